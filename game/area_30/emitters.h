#pragma once
// The burst and jet emitters of areas 30-39 and the room's ambient controller
// copies that make them: the set-up forms with a row per copy.
#include <cstdint>

#include "game/support/routine.h"
#include "game/vram/area_30.h"

namespace game::area_30::emitter {

// Freezable, counter 0, then `next`.
void emitter_init(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

// What the two ambient controllers differ in: their camera request's words
// and floats, the phase-2 follow, the burst emitters' height, their schedule
// and position tables, and the state the set-up installs.
struct AmbientCopy {
    uint32_t site, number;
    uint32_t eye_x_at, eye_z_at;  // module floats of the phase-0 view
    float eye_y, look_y;
    uint32_t follow_z_at, follow_k_at;  // module floats of the phase-2 follow
    float burst_y;
    uint32_t schedule, positions;
    uint32_t run;
};
inline constexpr AmbientCopy kAmbientA{0x8024EB60, 406, 0x8024EBEC, 0x8024EBE8, 370.0f, 280.0f, 0x8024EBF0, 0x8024EBF4,
                                       230.0f, 0x80249958, 0x802497A8, vram::ambient_controller_run_a};
inline constexpr AmbientCopy kAmbientB{0x8024EB98, 556, 0x8024EBFC, 0x8024EBF8, 110.0f, 20.0f, 0x8024EC00, 0x8024EC04,
                                       -30.0f, 0x8024996C, 0x80249880, vram::ambient_controller_run_b};
void ambient_init(uint8_t* rdram, vuderu_context* ctx, const AmbientCopy* copy);
void ambient_run(uint8_t* rdram, vuderu_context* ctx, const AmbientCopy* copy);

}  // namespace game::area_30::emitter
