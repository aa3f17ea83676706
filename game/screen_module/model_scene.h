#pragma once
// The model scene's variables and the kind-80 actor's animation states, one
// form with a row per state.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::screen_module {

inline constexpr uint32_t scene_phase = 0x801CFE02;    // u8: 0 waiting, 1, 2 shots, 3 caption, 4 last shot
inline constexpr uint32_t caption_value = 0x801CFE03;  // u8
inline constexpr uint32_t last_shot_frames = 0x801CFE00;  // u16
inline constexpr uint32_t rise_speed = 0x801CFE04;     // float
inline constexpr uint32_t kRiseFall = 0x801CFCE8;      // double

// One actor state: when its condition holds, the pose vector set, the extra
// step done and `next` installed (0: none).
struct ActorStep {
    enum Extra : uint8_t { kNone, kRiseSpeed, kRising, kFirstShot, kSecondShot };
    uint32_t pose;
    Extra extra;
    uint32_t next;
};
void scene_actor_step(uint8_t* rdram, vuderu_context* ctx, Site at, const ActorStep& step);

}  // namespace game::screen_module
