#pragma once
// Vertices as the game writes them into RDRAM, and the F3DEX2 geometry commands
// that use them.
#include <cstdint>
#include <cstring>

namespace cvtest {

struct TestVertex {
    int16_t x = 0, y = 0, z = 0;
    int16_t s = 0, t = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0xFF;
};

// A 16.16 value at an N64 address of host-order RDRAM words.
inline void putS16(uint8_t* rdram, uint32_t address, int16_t v) { std::memcpy(rdram + (address ^ 2), &v, 2); }
inline void putU8(uint8_t* rdram, uint32_t address, uint8_t v) { rdram[address ^ 3] = v; }

// The 16-byte vertex layout at `address`.
inline void plantVertex(uint8_t* rdram, uint32_t address, const TestVertex& v) {
    putS16(rdram, address + 0, v.x);
    putS16(rdram, address + 2, v.y);
    putS16(rdram, address + 4, v.z);
    putS16(rdram, address + 6, 0);
    putS16(rdram, address + 8, v.s);
    putS16(rdram, address + 10, v.t);
    putU8(rdram, address + 12, v.r);
    putU8(rdram, address + 13, v.g);
    putU8(rdram, address + 14, v.b);
    putU8(rdram, address + 15, v.a);
}

// The N64 viewport record at `address`: scale x, y, z, 0, then translation x, y,
// z, 0 (x and y in quarter pixels).
inline void plantViewport(uint8_t* rdram, uint32_t address, const int16_t (&values)[8]) {
    for (uint32_t k = 0; k < 8; ++k) putS16(rdram, address + 2 * k, values[k]);
}

// A 16.16 fixed-point matrix at `address`, row by row, as the game writes it: the
// sixteen integer halves, then the sixteen fraction halves.
inline void plantFixedMatrix(uint8_t* rdram, uint32_t address, const int32_t (&values)[16]) {
    for (uint32_t k = 0; k < 16; ++k) {
        putS16(rdram, address + 2 * k, static_cast<int16_t>(static_cast<uint32_t>(values[k]) >> 16));
        putS16(rdram, address + 32 + 2 * k, static_cast<int16_t>(values[k] & 0xFFFF));
    }
}

// G_VTX: `count` vertices into the buffer from `first`.
constexpr uint32_t vtxW0(uint32_t count, uint32_t first) { return 0x01000000u | (count << 12) | ((first + count) << 1); }
// G_TRI1 / G_TRI2 halves: buffer indices.
constexpr uint32_t triWord(uint32_t a, uint32_t b, uint32_t c) { return (a * 2) << 16 | (b * 2) << 8 | (c * 2); }
constexpr uint32_t tri1W0(uint32_t a, uint32_t b, uint32_t c) { return 0x05000000u | triWord(a, b, c); }
constexpr uint32_t tri2W0(uint32_t a, uint32_t b, uint32_t c) { return 0x06000000u | triWord(a, b, c); }
// G_MTX with the microcode's parameter bits (projection 4, load 2, push 1): the
// command carries them with the push bit inverted.
constexpr uint32_t mtxW0(uint32_t params) { return 0xDA380000u | (params ^ 1u); }
// G_MOVEWORD of index `index` at `offset`.
constexpr uint32_t moveWordW0(uint32_t index, uint32_t offset) { return 0xDB000000u | index << 16 | offset; }
// G_MOVEMEM of index `index` at offset / 8 `o`.
constexpr uint32_t moveMemW0(uint32_t index, uint32_t o) { return 0xDC000000u | o << 8 | index; }
// G_GEOMETRYMODE: keep mask, then the set bits in w1.
constexpr uint32_t geometryModeW0(uint32_t keep) { return 0xD9000000u | (keep & 0xFFFFFF); }

}  // namespace cvtest
