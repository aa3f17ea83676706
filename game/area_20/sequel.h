#pragma once
// Forms of the sequel to the kind-48 cutscene: the timed camera move that
// ends in a cut, and the set-up of the two spinning effects.
#include <cstdint>

#include "game/area_20/scene_steps.h"

namespace game::area_20 {

// The counter +0x90 stepped and the timed move sent every frame; once it is
// there the cut, a drifting sprite when the row says so, the counter cleared,
// the final move's eye speed +0x94 from module data when the row names it,
// the next state.
struct TimedCut {
    StagedView timed, cut;
    bool sprite;
    uint32_t speed_at;
    uint32_t next;
};
void timed_cut(uint8_t* rdram, vuderu_context* ctx, const TimedCut* row);

// A spinning effect's part: kind 549 entry 1 with its model animation, its
// display list, at (x, -128.0, z), scaled by its factors +0x90..+0x98 times
// the row's double, in its two colours.
struct SpinEffect {
    const char* name;
    uint32_t vram;
    Coord side, height;  // +0x90 and +0x98, +0x94
    uint32_t scale_at, x_at, z_at;
    uint8_t colour[4], second[3];
    uint32_t next;
};
void spin_effect(uint8_t* rdram, vuderu_context* ctx, const SpinEffect* row);

}  // namespace game::area_20
