#pragma once
// The descending lift's two moving states: one form, a row each.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::area_20 {

// A frame of the platform's descent (part 1, speed +0x44): the speed stepped
// while it is within its limit, the platform moved, the state change at the
// stop height (after the move), the player's root part put at the platform's
// height and the camera's eye and look-at at that height plus the row's
// double, a kind-1 request sent directly.
struct LiftDescent {
    const char* name;
    uint32_t vram;
    bool braking;       // false: while the speed > -1.0, minus [step]; true: while [limit] >= speed, plus [step]
    uint32_t limit_at;  // the double bounding the braking
    uint32_t step_at;   // the double added or taken off
    float stop_y;       // the state changes at this height or below
    uint32_t next;
    uint16_t stop_sound;  // with the counter cleared and a rumble, when nonzero
    uint32_t site, number;
    uint32_t eye_x_at, eye_z_at, look_x_at, look_z_at, height_at;  // module floats, the height's double
};
void lift_descent(uint8_t* rdram, vuderu_context* ctx, const LiftDescent* row);

}  // namespace game::area_20
