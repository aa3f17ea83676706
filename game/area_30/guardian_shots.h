#pragma once
// The guardian's shots whose set-ups differ only in their look: the straight
// shot and its trail (one part of kind 207), the orb and the homing orb (one
// part of kind 3 with kind 1207's entry); a set-up form each, a row per shot.
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_30::guardian {

struct BoltLook {
    uint32_t priority, scale_xy, scale_z;  // scales: module floats
    uint8_t colour[4], second[3];
    bool flies;  // the straight shot: 14 along its heading and its sound
};
inline constexpr BoltLook kStraightShot{0x80000300, 0x8024F090, 0x8024F094, {255, 255, 255, 200}, {0, 0, 255}, true};
inline constexpr BoltLook kShotTrail{0x80000600, 0x8024F098, 0x8024F09C, {64, 64, 255, 160}, {0, 0, 100}, false};
void bolt_setup(uint8_t* rdram, vuderu_context* ctx, const BoltLook* look);

struct OrbLook {
    uint32_t scale;  // module float
    bool homing;     // alpha 0 and the pulse angle 0; else the red look
    uint32_t sound;
};
inline constexpr OrbLook kOrbShot{0x8024F0B8, false, 0x315};
inline constexpr OrbLook kHomingOrb{0x8024F0C8, true, 0x313};
void orb_setup(uint8_t* rdram, vuderu_context* ctx, const OrbLook* look);

}  // namespace game::area_30::guardian
