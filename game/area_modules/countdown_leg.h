#pragma once
// The modules' countdown state: each frame an optional camera request (its
// result not used) and up to two part moves (a compact record's y in double,
// or its heading), then the countdown; on the frame it reads 0 a sound, the
// next count, a part put at a height, an event flag and the next state.
#include <cstdint>

#include "game/area_modules/area_kit.h"

namespace game::area_modules {

struct PartMove {
    enum What : uint8_t { kNone, kY, kHeading };
    What what = kNone;
    uint8_t part = 0;
    double delta = 0.0;     // y: added in double; heading: added as an s16
    uint32_t delta_at = 0;  // nonzero: y's delta is the double of module data at that address
    int8_t sign = 1;
};

struct CountdownLeg {
    const char* name;  // the routine, for the missing-part report
    uint32_t vram;
    uint32_t counter;  // the user-area halfword counted down
    const CameraRow* camera = nullptr;
    PartMove moves[2] = {};
    // On the frame the countdown reads 0:
    uint16_t sound = 0;       // sound_play_twin when nonzero
    int16_t count = -1;       // the next state's countdown (-1: left as stored)
    int8_t set_part = -1;     // a part put at `set_y` (-1: none)
    float set_y = 0.0f;
    uint32_t flag = 0;        // event_flag_set when nonzero
    uint32_t next = 0;
};

void countdown_leg(uint8_t* rdram, vuderu_context* ctx, const CountdownLeg* leg);

}  // namespace game::area_modules
