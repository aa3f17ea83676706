#pragma once
// The one rule for a missing object or part: where a created object, a gathered
// part or a record word should be, the game finds 0 or a word outside RDRAM.
// `present` reports that once per routine address and answers false; the caller
// skips the write or call and goes on.
#include <cstdint>

#include "runtime/rdram.h"

namespace game {

inline bool in_rdram(uint32_t word, uint32_t bytes = 1) {
    return static_cast<uint32_t>(word - vuderu::kRdramVramBase) <= vuderu::kRdramSize - bytes;
}

// True when `word` (with `bytes` of record from it) lies in RDRAM; otherwise one
// report naming the routine, its address and what is missing, then false.
bool present_or_skip(uint32_t word, const char* routine, uint32_t vram, const char* what, uint32_t bytes = 4);

}  // namespace game
