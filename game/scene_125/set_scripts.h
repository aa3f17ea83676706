#pragma once
// Scene 125's set scripts on the set object (actor 3). The set script loads
// kind 1136 into the first support record and builds the nine set parts, then
// slides set parts 0 and 1 apart by 15.0 over 10 frames from 6.4 s (sound 512
// first) and back from 9,066,666 us (the timer first, then sound 513), each
// slide written before its timer is tested. The panel script waits for the
// set, then for the kind-45 script (actor 4's slot 1) at step 33, and slides
// set parts 2 and 3 the same way with sound 514, holds them open for 31
// frames, and slides them back with sound 515. Each ends in two rests, the
// second one no step leads to.
#include "game/scene_125/scene_125.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_125 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// A pair of set parts (first, first + 1) slid along x on frame timer (3, id)
// over 10 frames: opening, the first to t x 15.0 and the second to -15.0 x t;
// closing, the first to t x -15.0 + 15.0 and the second to t x 15.0 + -15.0.
// Written on every call, the timer tested after.
constexpr auto slide_open(uint32_t first, int32_t id) {
    return frame_ramp(3, id, 10,
                      recipe(Recipe::product, ramp_to(set_field(first, 0x04), 0.0f, 15.0f, set_field(first + 1, 0x04), 0.0f, -15.0f)));
}
constexpr auto slide_shut(uint32_t first, int32_t id) {
    return frame_ramp(3, id, 10, ramp_to(set_field(first, 0x04), 15.0f, -15.0f, set_field(first + 1, 0x04), -15.0f, 15.0f));
}

// clang-format off
inline constexpr auto set_script = script(
    step(0x801E2C6C, 0, load_kind(1136, support_record(0), Counter::support)),
    later_steps(0x801E2CA8, 1, 1),
    step(0x801E34F4, 2, at_time(6'400'000), sound(512), frame_timer_start(3, 0)),
    step(0x801E354C, 3, before(slide_open(0, 0)), frames_passed(3, 0, 10), frame_timer_stop(3, 0)),
    step(0x801E360C, 4, at_time(9'066'666), frame_timer_start(3, 0), sound(513)),
    step(0x801E3660, 5, before(slide_shut(0, 0)), frames_passed(3, 0, 10), frame_timer_stop(3, 0)),
    pass_steps(0x801E372C, 6, 3),
    end_steps(0x801E375C, 9, 2));

inline constexpr auto panel_script = script(
    step(0x801E377C, 0, record_copy_wait(3)),
    pass_steps(0x801E37C0, 1, 4),
    step(0x801E3800, 5, step_wait(4, 1, 33), sound(514), frame_timer_start(3, 1)),
    step(0x801E3858, 6, before(slide_open(2, 1)), frames_passed(3, 1, 10), frame_timer_stop(3, 1), set_word(kPanelHold, 0)),
    step(0x801E3920, 7, count_below(kPanelHold, 31), sound(515), frame_timer_start(3, 1)),
    step(0x801E397C, 8, before(slide_shut(2, 1)), frames_passed(3, 1, 10), frame_timer_stop(3, 1)),
    end_steps(0x801E3A48, 9, 2));
// clang-format on

}  // namespace game::scene_125
