#pragma once
// The steps every resident state shares: the talk check, the pose check, the
// blend gate, the sound-and-pause, and the resident's fields and animation
// references.
#include <cstdint>

#include "game/field/actor_type_steps.h"

namespace game::field::resident {

using namespace actor_steps;

// Fields of a resident.
inline constexpr uint32_t kTurnStep = 0x90, kNoticeCountdown = 0x92, kNoticing = 0x93;
inline constexpr uint32_t kTargetX = 0x94, kTargetZ = 0x96, kRange = 0x9A, kHomeSize = 0x9C, kInHome = 0x9D;
inline constexpr uint32_t kFirstState = 0xB0;

// Animation references of code file 10 (12 bytes each).
inline constexpr uint32_t kAnimRef2 = 0x8021AFE8, kAnimRef1 = 0x8021AFF8;

// The field sub-mode is 0 and the player within the talk radius: the facing
// relation kept, the talk begun, the talk camera installed. True when it fired.
bool talk_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
// The selection mask and `object_may_act` allow it: the pose hold installed
// with its blend restarted. True when it fired.
bool pose_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
bool may_act(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
// True while the model still blends toward `ref` (the state ends its frame).
inline bool blend_gate(uint8_t* rdram, vuderu_context* ctx, const Actor& a, uint32_t ref, uint32_t frames) {
    return blend_step(rdram, ctx, a, ref, frames) == 1;
}
// Blend restarted, the sound when seen, `pause` installed; the state goes on.
void sound_and_pause(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t pause);
// The counter +0x3C advanced; on every 60th value (the one read) a chance of 2
// in 3 of the sound-and-pause.
void maybe_pause(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t pause);

// `object_turn_toward_point` by up to `step` toward the player or toward the
// wander target.
void turn_toward_player(uint8_t* rdram, vuderu_context* ctx, const Actor& a, int16_t step);
void turn_toward_target(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
void wander_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
inline int16_t turn_step(uint8_t* rdram, uint32_t object) { return load_s16(rdram, object + kTurnStep); }

}  // namespace game::field::resident
