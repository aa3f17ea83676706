#pragma once
// The kind table of the main segment's data: word 0x80171CEC + 4k points to the
// asset record of kind k (from 1): +0 its two u16 file numbers (file A, file B),
// +4 its entry array (one word per entry).
#include <cstdint>

#include "game/support/routine.h"

namespace game::kinds {

inline constexpr uint32_t kTable = 0x80171CEC;
inline constexpr uint32_t kSegmentFileB = 0xD;  // segment of an entry in file B

inline uint32_t record(uint8_t* rdram, uint32_t kind) { return load_u32(rdram, kTable + 4 * kind); }
inline uint16_t file_a(uint8_t* rdram, uint32_t kind) { return load_u16(rdram, load_u32(rdram, record(rdram, kind))); }
inline uint16_t file_b(uint8_t* rdram, uint32_t kind) {
    return load_u16(rdram, load_u32(rdram, record(rdram, kind)) + 2);
}
inline uint32_t entry_array(uint8_t* rdram, uint32_t kind) { return load_u32(rdram, record(rdram, kind) + 4); }
inline uint32_t entry(uint8_t* rdram, uint32_t kind, uint32_t n) {
    return load_u32(rdram, entry_array(rdram, kind) + 4 * n);
}

// Entry `n` of the kind as a part's animation on its state record: the entry
// word at +0x28, the kind's two file numbers at +0x00 and +0x2C.
inline void put_animation(uint8_t* rdram, uint32_t state, uint32_t kind, uint32_t n) {
    store_u32(rdram, state + 0x28, entry(rdram, kind, n));
    store_u16(rdram, state + 0x00, file_a(rdram, kind));
    store_u16(rdram, state + 0x2C, file_b(rdram, kind));
}

}  // namespace game::kinds
