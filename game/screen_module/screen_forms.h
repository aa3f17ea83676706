#pragma once
// Code file 24's forms: routines that differ only in data, one listing row each.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::screen_module {

// v0 the value of `bytes` (1 or 2) bytes stored at `address`.
void stored_value(uint8_t* rdram, vuderu_context* ctx, uint32_t address, uint32_t bytes);

// One frame of the fade object (a0 the object, a1 the gathered parts): its
// rectangle's alpha moved by the object's step; at the limit the status is 2
// and the object stays, or (`remove`) the status is 0 and the object goes.
void fade_step(uint8_t* rdram, vuderu_context* ctx, bool remove);

// A group of sprites fading in (a0 the object): its u16 +0x3C counts to
// `limit` + 1, then the first part's alpha + 3 (255 above 252) is given to the
// `count` parts from the part in `first_word`.
void group_fade_in(uint8_t* rdram, vuderu_context* ctx, uint32_t first_word, uint32_t count, uint32_t limit);

// A one-frame state: `callee` called with the registers as the routine got
// them (a0 the object, a1 the gathered parts), then `next` installed.
void call_then_install(uint8_t* rdram, vuderu_context* ctx, uint32_t callee, uint32_t next);

// A sliding model's frame (variant 0 or 1): the turn by +16 or -16 toward the
// half turn; variant 0 glows (while `gliding` also clearing +0x4D and +0x4F);
// while `gliding` it moves toward its place and holds on arrival.
void sliding_model_step(uint8_t* rdram, vuderu_context* ctx, uint32_t variant, bool gliding);

}  // namespace game::screen_module
