#pragma once
// What C text of translated MIPS code includes: the function prefix, the casts,
// RDRAM access, the unaligned and 64-bit memory forms, the conversions, the
// relocated halves, 64-bit multiply and divide, and the diagnostics. The runtime
// functions that text calls (lookup, switch and break exits, Status, FCSR,
// pause_self) are the runtime's own, declared by their headers.
//
// RDRAM: the host pointer `rdram` stands for N64 address 0x80000000; an address is
// formed in 32 bits, 32-bit words are host words, halves lie at address XOR 2 and
// bytes at XOR 3. Every macro below names `rdram` and expects it in scope, as every
// generated function has it as its first parameter.
//
// The unit that holds generated text defines, for its own code:
//   int32_t* local_section_addresses;  run-time address of each of its sections
//   uint32_t base_event_index;         global index of its first event

#include <math.h>

#include <cstdint>
#include <cstring>

#include "modcompiler/float_helpers.h"
#include "os/message_queue.h"
#include "runtime/cop1_cs.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"
#include "runtime/vuderu_context.h"

#define VUDERU_FUNC extern "C"

extern "C" {
extern int32_t* local_section_addresses;
extern uint32_t base_event_index;
}

// Calls the callbacks of a global event; mod code raises its own events with it.
void vuderu_trigger_event(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index);
// Runs the functions registered on a hook slot, at a hooked function's entry or return.
void run_hook(uint8_t* rdram, vuderu_context* ctx, uint64_t slot);
// In place of a MIPS syscall at `vram`.
void vuderu_syscall_handler(uint8_t* rdram, vuderu_context* ctx, uint32_t vram);

using n64os::pause_self;

namespace vuderu::generated {

inline uint32_t offset_of(uint32_t addr) { return addr - 0x80000000u; }

template <typename T>
inline T& at(uint8_t* rdram, uint32_t addr) {
    return *reinterpret_cast<T*>(rdram + offset_of(addr));
}

inline uint32_t word(uint8_t* rdram, uint32_t addr) { return at<uint32_t>(rdram, addr); }
inline uint64_t dword(uint8_t* rdram, uint32_t addr) {
    return (uint64_t{word(rdram, addr)} << 32) | word(rdram, addr + 4);
}
inline void set_dword(uint8_t* rdram, uint32_t addr, uint64_t value) {
    at<uint32_t>(rdram, addr) = static_cast<uint32_t>(value >> 32);
    at<uint32_t>(rdram, addr + 4) = static_cast<uint32_t>(value);
}

// The big-endian unaligned forms. k is the address's byte within its word (or doubleword).
inline gpr lwl(uint8_t* rdram, gpr current, uint32_t addr) {
    const uint32_t shift = 8 * (addr & 3);
    const uint32_t keep = shift ? static_cast<uint32_t>(current) & ((1u << shift) - 1) : 0;
    return static_cast<gpr>(static_cast<int32_t>((word(rdram, addr & ~3u) << shift) | keep));
}
inline gpr lwr(uint8_t* rdram, gpr current, uint32_t addr) {
    const uint32_t shift = 8 * (3 - (addr & 3));
    const uint32_t keep = static_cast<uint32_t>(current) & ~(0xFFFFFFFFu >> shift);
    return static_cast<gpr>(static_cast<int32_t>((word(rdram, addr & ~3u) >> shift) | keep));
}
inline gpr ldl(uint8_t* rdram, gpr current, uint32_t addr) {
    const uint32_t shift = 8 * (addr & 7);
    const uint64_t keep = shift ? current & ((uint64_t{1} << shift) - 1) : 0;
    return (dword(rdram, addr & ~7u) << shift) | keep;
}
inline gpr ldr(uint8_t* rdram, gpr current, uint32_t addr) {
    const uint32_t shift = 8 * (7 - (addr & 7));
    return (dword(rdram, addr & ~7u) >> shift) | (current & ~(~uint64_t{0} >> shift));
}
inline void swl(uint8_t* rdram, uint32_t addr, gpr value) {
    const uint32_t shift = 8 * (addr & 3);
    uint32_t& w = at<uint32_t>(rdram, addr & ~3u);
    w = (w & ~(0xFFFFFFFFu >> shift)) | (static_cast<uint32_t>(value) >> shift);
}
inline void swr(uint8_t* rdram, uint32_t addr, gpr value) {
    const uint32_t shift = 8 * (3 - (addr & 3));
    uint32_t& w = at<uint32_t>(rdram, addr & ~3u);
    w = (w & ~(0xFFFFFFFFu << shift)) | (static_cast<uint32_t>(value) << shift);
}
inline void sdl(uint8_t* rdram, uint32_t addr, gpr value) {
    const uint32_t shift = 8 * (addr & 7);
    const uint64_t d = dword(rdram, addr & ~7u);
    set_dword(rdram, addr & ~7u, (d & ~(~uint64_t{0} >> shift)) | (value >> shift));
}
inline void sdr(uint8_t* rdram, uint32_t addr, gpr value) {
    const uint32_t shift = 8 * (7 - (addr & 7));
    const uint64_t d = dword(rdram, addr & ~7u);
    set_dword(rdram, addr & ~7u, (d & ~(~uint64_t{0} << shift)) | (value << shift));
}

// Truncations with the conversions' rule: NaN and values out of range give the minimum.
inline int32_t trunc_w(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int32_t>(value) : INT32_MIN;
}
inline int64_t trunc_l(double value) {
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0 ? static_cast<int64_t>(value)
                                                                             : INT64_MIN;
}

// Division with the MIPS results for a zero divisor (LO = -1 or 1 by the dividend's
// sign, all ones unsigned; HI = the dividend) and no trap for the minimum by -1.
inline void div32(int32_t a, int32_t b, uint64_t* lo, uint64_t* hi) {
    if (b == 0) {
        *lo = static_cast<uint64_t>(a >= 0 ? -1 : 1);
        *hi = static_cast<uint64_t>(int64_t{a});
    } else {
        *lo = static_cast<uint64_t>(int64_t{static_cast<int32_t>(int64_t{a} / b)});
        *hi = static_cast<uint64_t>(int64_t{static_cast<int32_t>(int64_t{a} % b)});
    }
}
inline void divu32(uint32_t a, uint32_t b, uint64_t* lo, uint64_t* hi) {
    *lo = static_cast<uint64_t>(int64_t{static_cast<int32_t>(b == 0 ? 0xFFFFFFFFu : a / b)});
    *hi = static_cast<uint64_t>(int64_t{static_cast<int32_t>(b == 0 ? a : a % b)});
}
inline void ddiv(int64_t a, int64_t b, uint64_t* lo, uint64_t* hi) {
    if (b == 0) {
        *lo = static_cast<uint64_t>(a >= 0 ? -1 : 1);
        *hi = static_cast<uint64_t>(a);
    } else if (b == -1 && a == INT64_MIN) {
        *lo = static_cast<uint64_t>(a);
        *hi = 0;
    } else {
        *lo = static_cast<uint64_t>(a / b);
        *hi = static_cast<uint64_t>(a % b);
    }
}
inline void ddivu(uint64_t a, uint64_t b, uint64_t* lo, uint64_t* hi) {
    *lo = b == 0 ? ~uint64_t{0} : a / b;
    *hi = b == 0 ? a : a % b;
}
inline void dmult(int64_t a, int64_t b, uint64_t* lo, uint64_t* hi) {
    const __int128 product = static_cast<__int128>(a) * b;
    *lo = static_cast<uint64_t>(product);
    *hi = static_cast<uint64_t>(static_cast<unsigned __int128>(product) >> 64);
}
inline void dmultu(uint64_t a, uint64_t b, uint64_t* lo, uint64_t* hi) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    *lo = static_cast<uint64_t>(product);
    *hi = static_cast<uint64_t>(product >> 64);
}

// The upper half paired with a sign-extended lower half, as MIPS HI16/LO16 relocations.
inline uint32_t hi16(uint32_t address) { return ((address + 0x8000u) >> 16) & 0xFFFFu; }
inline uint32_t lo16(uint32_t address) { return address & 0xFFFFu; }

// Diagnostics: report, never change state.
void check_fr(vuderu_context* ctx, int fpr);
void nan_check(double value);
void trace_entry(const char* function);
void trace_return(const char* function);

}  // namespace vuderu::generated

#define S32(x) ((int32_t)(x))
#define U32(x) ((uint32_t)(x))
#define S64(x) ((int64_t)(x))
#define U64(x) ((uint64_t)(x))
#define SIGNED(x) ((int64_t)(x))

#define ADD32(a, b) ((gpr)(int64_t)(int32_t)((uint32_t)(a) + (uint32_t)(b)))
#define SUB32(a, b) ((gpr)(int64_t)(int32_t)((uint32_t)(a) - (uint32_t)(b)))

#define MUL_S(a, b) ((a) * (b))
#define MUL_D(a, b) ((a) * (b))
#define DIV_S(a, b) ((a) / (b))
#define DIV_D(a, b) ((a) / (b))

#define CV_GEN_ADDR(a, b) ((uint32_t)((uint32_t)(a) + (uint32_t)(b)))
#define MEM_W(a, b) (::vuderu::generated::at<int32_t>(rdram, CV_GEN_ADDR(a, b)))
#define MEM_WU(a, b) (::vuderu::generated::at<uint32_t>(rdram, CV_GEN_ADDR(a, b)))
#define MEM_H(a, b) (::vuderu::generated::at<int16_t>(rdram, CV_GEN_ADDR(a, b) ^ 2u))
#define MEM_HU(a, b) (::vuderu::generated::at<uint16_t>(rdram, CV_GEN_ADDR(a, b) ^ 2u))
#define MEM_B(a, b) (::vuderu::generated::at<int8_t>(rdram, CV_GEN_ADDR(a, b) ^ 3u))
#define MEM_BU(a, b) (::vuderu::generated::at<uint8_t>(rdram, CV_GEN_ADDR(a, b) ^ 3u))
#define LD(base, offset) (::vuderu::generated::dword(rdram, CV_GEN_ADDR(base, offset)))
#define SD(value, offset, base) (::vuderu::generated::set_dword(rdram, CV_GEN_ADDR(base, offset), (value)))

#define do_lwl(rdram, current, base, offset) ::vuderu::generated::lwl(rdram, current, CV_GEN_ADDR(base, offset))
#define do_lwr(rdram, current, base, offset) ::vuderu::generated::lwr(rdram, current, CV_GEN_ADDR(base, offset))
#define do_ldl(rdram, current, base, offset) ::vuderu::generated::ldl(rdram, current, CV_GEN_ADDR(base, offset))
#define do_ldr(rdram, current, base, offset) ::vuderu::generated::ldr(rdram, current, CV_GEN_ADDR(base, offset))
#define do_swl(rdram, offset, base, value) ::vuderu::generated::swl(rdram, CV_GEN_ADDR(base, offset), value)
#define do_swr(rdram, offset, base, value) ::vuderu::generated::swr(rdram, CV_GEN_ADDR(base, offset), value)
#define do_sdl(rdram, offset, base, value) ::vuderu::generated::sdl(rdram, CV_GEN_ADDR(base, offset), value)
#define do_sdr(rdram, offset, base, value) ::vuderu::generated::sdr(rdram, CV_GEN_ADDR(base, offset), value)

#define CVT_S_W(x) ((float)(int32_t)(x))
#define CVT_W_S(x) (::N64Vuderu::convert_w_from_s(x))
#define CVT_D_W(x) ((double)(int32_t)(x))
#define CVT_W_D(x) (::N64Vuderu::convert_w_from_d(x))
#define CVT_D_S(x) ((double)(x))
#define CVT_S_D(x) ((float)(x))
#define CVT_D_L(x) ((double)(int64_t)(x))
#define CVT_L_D(x) (::N64Vuderu::convert_l_from_d(x))
#define CVT_S_L(x) ((float)(int64_t)(x))
#define CVT_L_S(x) (::N64Vuderu::convert_l_from_s(x))
#define TRUNC_W_S(x) (::vuderu::generated::trunc_w((double)(x)))
#define TRUNC_W_D(x) (::vuderu::generated::trunc_w(x))
#define TRUNC_L_S(x) (::vuderu::generated::trunc_l((double)(x)))
#define TRUNC_L_D(x) (::vuderu::generated::trunc_l(x))

#define RELOC_HI16(section, offset) (::vuderu::generated::hi16((uint32_t)local_section_addresses[section] + (offset)))
#define RELOC_LO16(section, offset) (::vuderu::generated::lo16((uint32_t)local_section_addresses[section] + (offset)))
#define REF_RELOC_HI16(section, offset) (::vuderu::generated::hi16((uint32_t)section_addresses[section] + (offset)))
#define REF_RELOC_LO16(section, offset) (::vuderu::generated::lo16((uint32_t)section_addresses[section] + (offset)))

#define DIV32(a, b, lo, hi) ::vuderu::generated::div32(a, b, lo, hi)
#define DIVU32(a, b, lo, hi) ::vuderu::generated::divu32(a, b, lo, hi)
#define DMULT(a, b, lo, hi) ::vuderu::generated::dmult(a, b, lo, hi)
#define DMULTU(a, b, lo, hi) ::vuderu::generated::dmultu(a, b, lo, hi)
#define DDIV(a, b, lo, hi) ::vuderu::generated::ddiv(a, b, lo, hi)
#define DDIVU(a, b, lo, hi) ::vuderu::generated::ddivu(a, b, lo, hi)

#define CHECK_FR(ctx, fpr) ::vuderu::generated::check_fr(ctx, fpr)
#define NAN_CHECK(value) ::vuderu::generated::nan_check(value)
#define TRACE_ENTRY() ::vuderu::generated::trace_entry(__func__);
#define TRACE_RETURN() ::vuderu::generated::trace_return(__func__);
