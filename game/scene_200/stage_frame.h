#pragma once
// The frame of scene 200's sixteen later stages, one form: the counter (kept
// under its limit in stages 7 and 13), the idle rule, the stage's events
// before the camera request, the request from the block, the drift (with the
// camera twist in stages 1 and 2), the wobble, events after it, and the end
// test with the next shot, the end events and the hand-over.
#include "game/scene_200/director.h"

namespace game::scene_200 {

// A stage's own events: a0 the director, its gathered table, c.
using StageEvent = void (*)(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t c);
enum class Until : uint8_t { at_least, exactly, message_and_idle, message, message_and_second_actor };
enum class Sway : uint8_t { none, half, doubles };

struct Stage {
    uint16_t count_limit = 0;  // c + 1 of this or more stores c + 1 - 256
    IdleRule idle{};
    uint32_t tag = 0, number = 0;
    Val fov = 35.0f;
    bool twisted = false;  // halfwords 0 and trunc(camera_twist), the twist drifted by the double at twist_drift
    uint32_t twist_drift = 0;
    uint32_t drift[6] = {};
    uint16_t drift_below = 0;  // drifts only while c is below it (0: always)
    Sway sway = Sway::none;
    uint32_t sway_even = 0, sway_odd = 0;
    bool sway_look_y = false;  // look-at y wobbled after eye y
    Until until = Until::at_least;
    uint16_t n = 0;
    bool sets_block = true;
    Val block[6] = {};
    bool clears_idle = false, resets_count = true;
    uint32_t next = 0;
};
// The stage's events before the request, after the wobble and at its end.
inline constexpr StageEvent kNoEvent = nullptr;
void stage_frame(uint8_t* rdram, vuderu_context* ctx, Site at, const Stage& s, StageEvent before, StageEvent after,
                 StageEvent end);

// scene200_spawn_effect_a or _b at (x, y, z) with scale s.
struct Spot {
    float x, y, z, s;
};
void spawn_effect(uint8_t* rdram, vuderu_context* ctx, uint32_t spawner, const Spot& p);

}  // namespace game::scene_200
