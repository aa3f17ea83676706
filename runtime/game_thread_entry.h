#pragma once
// How a game thread begins on its host thread.

#include <cstdint>

#include "runtime/vuderu_context.h"

// Runs a game thread from its entry routine at `entry` on a fresh register
// context (all zero but sp and a0, float mode FR = 0), after the current game's
// per-thread start hook. Returns when the thread's routine returns. Throws
// std::runtime_error when no registered game is current.
void run_game_thread_entry(uint8_t* rdram, uint32_t entry, gpr sp, gpr arg);
