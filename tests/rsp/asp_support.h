#pragma once
// Test helpers for the audio microcode: a synthetic microcode data image, a
// big-endian model of DMEM, and running command lists through aspMain.
#include <array>
#include <cstdint>
#include <vector>

#include "rsp/microcode_exit.h"
#include "tests/support/rdram_fixture.h"

namespace asptest {

// DMEM as plain big-endian bytes (the reference models work on this).
struct BeMem {
    std::array<uint8_t, 4096> b{};
    uint8_t u8(uint32_t a) const { return b[a & 0xFFF]; }
    void set_u8(uint32_t a, uint8_t v) { b[a & 0xFFF] = v; }
    uint16_t u16(uint32_t a) const { return static_cast<uint16_t>((u8(a) << 8) | u8(a + 1)); }
    int16_t s16(uint32_t a) const { return static_cast<int16_t>(u16(a)); }
    void set_u16(uint32_t a, uint16_t v) {
        set_u8(a, static_cast<uint8_t>(v >> 8));
        set_u8(a + 1, static_cast<uint8_t>(v));
    }
    uint32_t u32(uint32_t a) const { return (uint32_t{u16(a)} << 16) | u16(a + 2); }
    void set_u32(uint32_t a, uint32_t v) {
        set_u16(a, static_cast<uint16_t>(v >> 16));
        set_u16(a + 2, static_cast<uint16_t>(v));
    }
};

// The command entry points of the microcode, by opcode.
extern const uint16_t kEntryPoints[16];

// Synthetic microcode data (DMEM 0x000-0xF7F): constants K4 = 32, K5 = 2048,
// K6 = 0x7FFF, the jump table, ADPCM masks and multipliers, the resampler's
// constant vectors, a cubic interpolation table at 0x0C0 and the envelope
// weights C0B0.
BeMem synthetic_microcode_data();

// Writes the jump table into a memory image.
void write_jump_table(BeMem& m);

// Copies between the big-endian image and rsp::dmem.
void put_dmem(const BeMem& m);
BeMem get_dmem();

// Physical RDRAM access in the RSP's byte order.
inline uint8_t rd_u8(uint8_t* rdram, uint32_t a) { return rdram[a ^ 3]; }
inline void rd_set_u8(uint8_t* rdram, uint32_t a, uint8_t v) { rdram[a ^ 3] = v; }
void rd_set_u16(uint8_t* rdram, uint32_t a, uint16_t v);
int16_t rd_s16(uint8_t* rdram, uint32_t a);
void rd_set_u32(uint8_t* rdram, uint32_t a, uint32_t v);
uint32_t rd_u32(uint8_t* rdram, uint32_t a);

struct Cmd {
    uint32_t w0, w1;
};

// Writes the list at RDRAM `list_addr`, points the task record in DMEM at it with
// the given byte size (default 8 per command) and runs aspMain.
MicrocodeExit run_list(uint8_t* rdram, const std::vector<Cmd>& list, uint32_t list_addr = 0x100000,
                       int64_t size = -1);

// Fixed-width helpers for reference models.
inline int16_t clamp16(int64_t x) { return static_cast<int16_t>(x < -32768 ? -32768 : x > 32767 ? 32767 : x); }
inline int64_t sext48(int64_t a) { return static_cast<int64_t>(static_cast<uint64_t>(a) << 16) >> 16; }
inline int16_t mid(int64_t acc) { return clamp16(sext48(acc) >> 16); }
inline uint16_t lowu(int64_t acc) {
    acc = sext48(acc);
    const int64_t h = acc >> 16;
    if (h >= -32768 && h <= 32767) return static_cast<uint16_t>(acc & 0xFFFF);
    return acc < 0 ? 0 : 0xFFFF;
}

}  // namespace asptest
