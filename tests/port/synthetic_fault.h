#pragma once
// The synthetic game's routine that goes wrong (synthetic_game.cpp registers
// it). It is compiled as the game's own routines are (cv_game_code_options), so
// that the crash report is tried on the code the compiler makes of a routine's
// fault, not on the test code's cheaper shapes.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace cvtest {

// Reads the byte at a0 (the caller passes the address just past RDRAM's 8 MB).
void synthetic_fault_routine(uint8_t* rdram, vuderu_context* ctx);

}  // namespace cvtest
