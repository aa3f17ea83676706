#pragma once
// The bit reader's byte source, shared by its routines and the header scans.
#include <cstdint>

namespace game::pic {
// The byte at the read pointer, which advances; 0 once the pointer is past
// the end of RDRAM (reported once).
uint32_t next_byte(uint8_t* rdram);
// True once the reader has run into the end of RDRAM.
bool reader_stopped(uint8_t* rdram);
}  // namespace game::pic
