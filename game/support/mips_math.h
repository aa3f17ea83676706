#pragma once
// MIPS arithmetic where C++ would be undefined or trap: float-to-integer
// conversions, integer division, variable shifts. Results are those of the
// VR4300 (and of the game's compiled code) bit for bit.

#include <cstdint>

namespace game::mips {

// ---- Float to integer ---------------------------------------------------------
// NaN and values out of range give 0x7FFFFFFF (0x7FFFFFFFFFFFFFFF for the 64-bit
// forms), as the FPU does with the invalid-operation exception masked.
inline constexpr int32_t kInvalidW = 0x7FFFFFFF;
inline constexpr int64_t kInvalidL = 0x7FFFFFFFFFFFFFFF;

template <typename F>
inline int32_t to_w(F rounded) {
    if (!(rounded >= F(-2147483648.0) && rounded < F(2147483648.0))) return kInvalidW;
    return static_cast<int32_t>(rounded);
}
template <typename F>
inline int64_t to_l(F rounded) {
    if (!(rounded >= F(-9223372036854775808.0) && rounded < F(9223372036854775808.0))) return kInvalidL;
    return static_cast<int64_t>(rounded);
}

// trunc.w.s / trunc.w.d: toward zero (what C's (int) cast compiles to).
inline int32_t trunc_w(float f) { return to_w(__builtin_truncf(f)); }
inline int32_t trunc_w(double d) { return to_w(__builtin_trunc(d)); }
// round.w / cvt.w in the default rounding mode: nearest, ties to even.
inline int32_t round_w(float f) { return to_w(__builtin_rintf(f)); }
inline int32_t round_w(double d) { return to_w(__builtin_rint(d)); }
inline int32_t floor_w(float f) { return to_w(__builtin_floorf(f)); }
inline int32_t floor_w(double d) { return to_w(__builtin_floor(d)); }
inline int32_t ceil_w(float f) { return to_w(__builtin_ceilf(f)); }
inline int32_t ceil_w(double d) { return to_w(__builtin_ceil(d)); }
inline int64_t trunc_l(float f) { return to_l(__builtin_truncf(f)); }
inline int64_t trunc_l(double d) { return to_l(__builtin_trunc(d)); }
// An unsigned conversion as compiled code does it: values of 2^31 and above are
// reduced by 2^31 first and the top bit set afterwards.
inline uint32_t trunc_uw(float f) {
    if (f >= 2147483648.0f) return static_cast<uint32_t>(trunc_w(f - 2147483648.0f)) | 0x80000000u;
    return static_cast<uint32_t>(trunc_w(f));
}

// Float to u32 as the game's compiled conversions store it: truncation toward
// zero, a negative result stored as 0xFFFFFFFF, values of 2^31 and above
// through the offset form of trunc_uw.
inline uint32_t trunc_uw_negative_max(float f) {
    if (f >= 2147483648.0f) return trunc_uw(f);
    const int32_t t = trunc_w(f);
    return t < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(t);
}
inline uint32_t trunc_uw_negative_max(double d) {
    if (d >= 2147483648.0) return static_cast<uint32_t>(trunc_w(d - 2147483648.0)) | 0x80000000u;
    const int32_t t = trunc_w(d);
    return t < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(t);
}

// ---- Integer division -------------------------------------------------------
// div / divu / ddivu as the hardware answers: quotient in lo, remainder in hi. A divisor
// of 0 gives lo = -1 (1 for a negative dividend) and hi = the dividend; INT_MIN / -1
// gives lo = INT_MIN and hi = 0.
struct Div32 {
    int32_t lo;
    int32_t hi;
};
inline Div32 div_s32(int32_t a, int32_t b) {
    if (b == 0) return {a < 0 ? 1 : -1, a};
    if (a == INT32_MIN && b == -1) return {INT32_MIN, 0};
    return {a / b, a % b};
}
struct DivU32 {
    uint32_t lo;
    uint32_t hi;
};
inline DivU32 div_u32(uint32_t a, uint32_t b) {
    if (b == 0) return {0xFFFFFFFFu, a};
    return {a / b, a % b};
}
struct DivU64 {
    uint64_t lo;
    uint64_t hi;
};
inline DivU64 div_u64(uint64_t a, uint64_t b) {
    if (b == 0) return {~uint64_t{0}, a};
    return {a / b, a % b};
}
// Code compiled with a zero-division check traps instead: the runtime's break
// exit at `vram`, the address of the check.
[[noreturn]] void division_trap(uint32_t vram);
inline int32_t div_checked(int32_t a, int32_t b, uint32_t vram) {
    if (b == 0) [[unlikely]] division_trap(vram);
    return div_s32(a, b).lo;
}
inline int32_t rem_checked(int32_t a, int32_t b, uint32_t vram) {
    if (b == 0) [[unlikely]] division_trap(vram);
    return div_s32(a, b).hi;
}

// ---- Shifts -------------------------------------------------------------------
// Variable shifts use only the low 5 (64-bit: 6) bits of the count.
inline uint32_t sllv(uint32_t v, uint32_t s) { return v << (s & 31); }
inline uint32_t srlv(uint32_t v, uint32_t s) { return v >> (s & 31); }
inline int32_t srav(int32_t v, uint32_t s) { return v >> (s & 31); }
inline uint64_t dsllv(uint64_t v, uint32_t s) { return v << (s & 63); }
inline uint64_t dsrlv(uint64_t v, uint32_t s) { return v >> (s & 63); }
inline int64_t dsrav(int64_t v, uint32_t s) { return v >> (s & 63); }

}  // namespace game::mips
