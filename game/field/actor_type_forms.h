#pragma once
// The forms of the field actor types' twin states: the resident's three pause
// states (the state each returns to), its two guards (the home test), the
// greeting and hopping actors' waits (the state each installs) and their
// finishes (the addresses of their ease fractions).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field {

// Talk check, face the player, blend to the idle pose; then back to `back`.
void resident_pause(uint8_t* rdram, vuderu_context* ctx, uint32_t back);
// The guard of modes 10 and 11: `home_test` is `player_in_home_circle` or
// `player_in_home_square`.
void resident_guard(uint8_t* rdram, vuderu_context* ctx, uint32_t home_test);
// Sub-mode 0 and the player within the talk radius: talk and `next`.
void actor_wait_for_talk(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
// The last camera move in front of the actor and its idle pose, with the eye
// and field-of-view fraction at `eye_fraction` and the look-at's at
// `look_fraction` (floats of code file 10's data).
struct FinishFractions {
    uint32_t eye_fraction, look_fraction;
};
void actor_finish(uint8_t* rdram, vuderu_context* ctx, FinishFractions f);

}  // namespace game::field
