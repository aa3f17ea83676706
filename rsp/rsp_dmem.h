#pragma once
// The RSP data memory (DMEM): 4096 bytes shared by the task runner and the
// microcode. Like RDRAM it holds big-endian 32-bit words as host words: the byte
// at DMEM address A is host byte A ^ 3, the half at an even A is host half A ^ 2.
// Every address wraps at 4096.
#include <cstdint>
#include <cstring>

namespace rsp {

inline constexpr uint32_t kDmemSize = 0x1000;
inline constexpr uint32_t kDmemMask = kDmemSize - 1;

// The one process-wide DMEM.
extern uint8_t dmem[kDmemSize];

inline uint8_t dmem_u8(uint32_t a) { return dmem[(a & kDmemMask) ^ 3]; }
inline void dmem_set_u8(uint32_t a, uint8_t v) { dmem[(a & kDmemMask) ^ 3] = v; }

inline uint16_t dmem_u16(uint32_t a) {
    a &= kDmemMask;
    if ((a & 1) == 0) {
        uint16_t v;
        std::memcpy(&v, dmem + (a ^ 2), 2);
        return v;
    }
    return static_cast<uint16_t>((dmem_u8(a) << 8) | dmem_u8(a + 1));
}
inline int16_t dmem_s16(uint32_t a) { return static_cast<int16_t>(dmem_u16(a)); }

inline void dmem_set_u16(uint32_t a, uint16_t v) {
    a &= kDmemMask;
    if ((a & 1) == 0) {
        std::memcpy(dmem + (a ^ 2), &v, 2);
        return;
    }
    dmem_set_u8(a, static_cast<uint8_t>(v >> 8));
    dmem_set_u8(a + 1, static_cast<uint8_t>(v));
}

inline uint32_t dmem_u32(uint32_t a) {
    a &= kDmemMask;
    if ((a & 3) == 0) {
        uint32_t v;
        std::memcpy(&v, dmem + a, 4);
        return v;
    }
    return (uint32_t{dmem_u8(a)} << 24) | (uint32_t{dmem_u8(a + 1)} << 16) |
           (uint32_t{dmem_u8(a + 2)} << 8) | dmem_u8(a + 3);
}

inline void dmem_set_u32(uint32_t a, uint32_t v) {
    a &= kDmemMask;
    if ((a & 3) == 0) {
        std::memcpy(dmem + a, &v, 4);
        return;
    }
    for (int i = 0; i < 4; ++i) dmem_set_u8(a + i, static_cast<uint8_t>(v >> (24 - 8 * i)));
}

// Byte i of `to` set from byte i of `from` for i = 0..n-1 in rising order, each
// read after the bytes before it are written; whole host words when both are
// word-aligned, nothing wraps, and no byte is read after being written.
inline void dmem_copy(uint32_t to, uint32_t from, uint32_t n) {
    to &= kDmemMask;
    from &= kDmemMask;
    if (((to | from | n) & 3) == 0 && to + n <= kDmemSize && from + n <= kDmemSize && (to <= from || to >= from + n)) {
        std::memmove(dmem + to, dmem + from, n);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) dmem_set_u8(to + i, dmem_u8(from + i));
}

}  // namespace rsp
