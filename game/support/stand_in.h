#pragma once
// Stand-ins. A routine the game has but that is known only by its contract
// (what its callers see of it) is a row of `not_known_returns_at_once` or
// `not_known_answers_none` (game/support/family.h) while no caller waits on
// it. One a caller waits on (a flag it should clear, a state it should install,
// an answer the caller needs) is a stand-in: it does what the wait ends on, the
// way that changes the least, and says once in the log what it stands in for
// and what of the game's routine is skipped (game/README.md). The forms of
// stand-ins live with the records they touch; they share what is here. A
// stand-in's form takes a `StandIn` and its name ends in "_stand_in"
// (game/support/family.h).
#include <cstdint>

#include "game/support/family.h"

namespace game {

// Once per routine (code file and address), whatever calls it:
// "<name> (0x%08X) stands in: <what>".
void stand_in_said(StandIn at, const char* what);

// A stand-in screen waits a bounded time for the player. The frames `object`
// has been in the screen at `at`, by the game's frame counter `now`: 0 on the
// frame it is entered (a screen not run on the frame before is entered again).
// Kept in the port's reserved RDRAM, a few screens at once; the one seen
// longest ago gives its place to a new one.
uint32_t stand_in_frames(uint8_t* rdram, Site at, uint32_t object, uint16_t now);

}  // namespace game
