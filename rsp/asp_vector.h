#pragma once
// The audio microcode's vector unit, as far as its commands use it: 32 registers
// of eight 16-bit elements, the quad/double/long loads and stores between DMEM and
// registers, and the accumulator readouts. A lane's accumulator is a signed 48-bit
// value, held here in an int64_t; the commands compute each lane's accumulator
// from the products of their operation sequences.
#include <algorithm>
#include <cstdint>

#include "rsp/rsp_dmem.h"

namespace rsp {

struct VReg {
    int16_t e[8];
};

// `RspVectorState`: created zeroed for every task.
struct RspVectorState {
    VReg v[32] = {};
};

inline int16_t clamp16(int64_t x) {
    return static_cast<int16_t>(std::clamp<int64_t>(x, -32768, 32767));
}

// Keeps the low 48 bits of an accumulator, sign-extended.
inline int64_t acc48(int64_t acc) { return static_cast<int64_t>(static_cast<uint64_t>(acc) << 16) >> 16; }

// mid readout: clamp16(ACC >> 16).
inline int16_t acc_mid(int64_t acc) { return clamp16(acc48(acc) >> 16); }

// low readout with the unsigned clamp.
inline uint16_t acc_low(int64_t acc) {
    acc = acc48(acc);
    const int64_t hm = acc >> 16;
    if (hm >= -32768 && hm <= 32767) return static_cast<uint16_t>(acc);
    return acc < 0 ? 0 : 0xFFFF;
}

// The same readouts for an accumulator known to lie within 48 bits, as the
// sums of a few 16-bit products do.
inline int16_t acc_mid_fit(int64_t acc) { return clamp16(acc >> 16); }
inline uint16_t acc_low_fit(int64_t acc) {
    const int64_t hm = acc >> 16;
    if (hm >= -32768 && hm <= 32767) return static_cast<uint16_t>(acc);
    return acc < 0 ? 0 : 0xFFFF;
}

// Fractional multiply of two signed halves: clamp16((2ab + 0x8000) >> 16).
inline int16_t vmulf(int16_t a, int16_t b) {
    const int32_t r = (int32_t{a} * b + 0x4000) >> 15;  // a * b never exceeds 2^30
    return static_cast<int16_t>(r > 32767 ? 32767 : r);
}

inline uint16_t u16(int16_t v) { return static_cast<uint16_t>(v); }

// Register byte i of a register: element i / 2, high byte first.
inline uint8_t vreg_byte(const VReg& r, unsigned i) {
    const uint16_t e = static_cast<uint16_t>(r.e[i >> 1]);
    return static_cast<uint8_t>((i & 1) ? e : e >> 8);
}
inline void vreg_set_byte(VReg& r, unsigned i, uint8_t b) {
    uint16_t e = static_cast<uint16_t>(r.e[i >> 1]);
    e = (i & 1) ? static_cast<uint16_t>((e & 0xFF00) | b) : static_cast<uint16_t>((e & 0x00FF) | (b << 8));
    r.e[i >> 1] = static_cast<int16_t>(e);
}

// Quad load: bytes from a to the end of its 16-byte block fill the register from
// byte 0; the remaining register bytes keep their contents.
inline void lqv(VReg& r, uint32_t a) {
    a &= kDmemMask;
    if ((a & 15) == 0) {
        for (int k = 0; k < 8; ++k) r.e[k] = dmem_s16(a + 2 * k);
        return;
    }
    const unsigned n = 16 - (a & 15);
    for (unsigned i = 0; i < n; ++i) vreg_set_byte(r, i, dmem_u8(a + i));
}

// Quad store: register bytes from 0 go to a up to the end of its 16-byte block.
inline void sqv(const VReg& r, uint32_t a) {
    a &= kDmemMask;
    if ((a & 15) == 0) {
        for (int k = 0; k < 8; ++k) dmem_set_u16(a + 2 * k, u16(r.e[k]));
        return;
    }
    const unsigned n = 16 - (a & 15);
    for (unsigned i = 0; i < n; ++i) dmem_set_u8(a + i, vreg_byte(r, i));
}

// Stores of n bytes (8 double, 4 long, 2 short) at any address, starting at
// register byte `first`.
inline void store_bytes(const VReg& r, unsigned first, uint32_t a, unsigned n) {
    for (unsigned i = 0; i < n; ++i) dmem_set_u8(a + i, vreg_byte(r, (first + i) & 15));
}

}  // namespace rsp
