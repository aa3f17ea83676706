#pragma once
// The frame's display list as the builder's routines write it: one command (two
// big-endian words) at the write pointer, which then moves on by 8; and the
// addresses of the boot segment's words and data the draw routines share.
#include <cstdint>

#include "game/support/routine.h"

namespace game::dlist {

inline constexpr uint32_t kKernelState = 0x800892B0;
inline constexpr uint32_t kWritePointer = 0x8008D5BC;
inline constexpr uint32_t kLastRenderList = 0x8008D548;  // kernel_state +0x4298
inline constexpr uint32_t kVertexPointer = 0x8008D540;   // kernel_state +0x4290
inline constexpr uint32_t kVertexBuffers = 0x8008D530;   // start, end of buffer 0; of buffer 1
inline constexpr uint32_t kCurrentView = kKernelState + 0x1B0;
inline constexpr uint32_t kScissor = kKernelState + 0x1B4;  // s16 left, top, right, bottom

// The frame records' display-list areas: 64 KB at the head of each record, the
// second one cut short where the kernel block begins; the last 16 bytes are kept
// for the two commands with which the kernel ends a list.
inline constexpr uint32_t kFrameRecord0 = 0x800692B0, kFrameRecordSize = 0x10048;
inline constexpr uint32_t kAreaBytes = 0x10000, kKernelTail = 16;

// Writes one command. A write pointer inside a frame record whose area is full
// drops the command (reported once in a while) instead of writing into the
// record's matrix units and on into the kernel block.
bool emit(uint8_t* rdram, uint32_t w0, uint32_t w1);  // false: dropped

inline void pipe_sync(uint8_t* rdram) { emit(rdram, 0xE7000000, 0); }
inline void call_list(uint8_t* rdram, uint32_t list) { emit(rdram, 0xDE000000, list); }
inline void segment(uint8_t* rdram, uint32_t n, uint32_t base) { emit(rdram, 0xDB060000 + 4 * n, base); }
inline uint32_t physical(uint32_t addr) { return addr - 0x80000000u; }
inline uint32_t rgba(uint8_t* rdram, uint32_t at) { return load_u32(rdram, at); }

// The palette load shared by the colour-index images: 256 colours at `palette`.
void palette_load(uint8_t* rdram, uint32_t palette);

// A colour-index image of w x h texels at `texels` loaded through tile 7 and
// set up as render tile 0: format 0 = 4-bit (palette bank `bank`), 1 = 8-bit,
// any other value loads nothing. `tile_bits` are the two tiles' clamp, mirror
// and mask bits.
void ci_texture_load(uint8_t* rdram, uint32_t format, uint32_t texels, int32_t w, int32_t h, uint32_t bank,
                     uint32_t tile_bits);

// The texture start moved so that a rectangle clipped at the left or top edge
// still shows the right texels: c is the 10.2 corner, d the s5.10 step.
inline int32_t clip_adjust(int32_t c, int32_t d) {
    if (c >= 0) return 0;
    const int32_t p = (static_cast<int16_t>(c) * static_cast<int16_t>(d)) >> 7;
    return d < 0 ? (p > 0 ? p : 0) : (p < 0 ? p : 0);
}

// The state record of a part: +0x2C, or the compact one at +0x30 when +0x2C is 0.
inline uint32_t part_state(uint8_t* rdram, uint32_t part) {
    const uint32_t s = load_u32(rdram, part + 0x2C);
    return s != 0 ? s : load_u32(rdram, part + 0x30);
}

bool high_resolution(uint8_t* rdram, vuderu_context* ctx);

// The number of `stride`-byte records from `first` that lie inside RDRAM, at
// most `count`; fewer is reported once in a while, naming the routine.
uint32_t records_in_rdram(const char* routine, uint32_t first, uint32_t count, uint32_t stride);

}  // namespace game::dlist
