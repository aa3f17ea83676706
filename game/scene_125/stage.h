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
#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/stage_forms.h"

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
                      recipe(Recipe::product,
                             ramp_to(support_part_field(first, 0x04), 0.0f, 15.0f, support_part_field(first + 1, 0x04), 0.0f,
                                     -15.0f)));
}
constexpr auto slide_shut(uint32_t first, int32_t id) {
    return frame_ramp(3, id, 10,
                      ramp_to(support_part_field(first, 0x04), 15.0f, -15.0f, support_part_field(first + 1, 0x04), -15.0f,
                              15.0f));
}

// The module's eight part templates (16 bytes each from 0x801E7200), copied
// to the builder's stack as one block; the creations use three of them.
inline constexpr uint32_t kTemplateBlock = 0x801E7200;
inline constexpr uint32_t kSolid = 0x801E7210, kListed = 0x801E7240, kListedPair = 0x801E7250;
// A part drawn (the kit's drawn) at the origin with a library display list
// (bit 30 set), written before its mode, then its first colour.

// Nine parts of kind 1136 on the set object: six from the first template,
// one from the second, two from the third, gathered, given their entries;
// then each part's compact record in part order: the two pairs at z 125.0 and
// -125.0 and part 4 at the origin, unturned, scale 1.0; parts 5 to 8 drawn
// with display lists (part 5 scaled 1.0 after its colour, part 8 blended with
// its second colour).
constexpr StageBuild set_build() {
    StageBuild b = stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                               {kSolid, kSolid, kSolid, kSolid, kSolid, kSolid, kListed, kListedPair, kListedPair},
                               {animation(0, 1136, 6), animation(1, 1136, 7), animation(2, 1136, 6), animation(3, 1136, 7),
                                animation(4, 1136, 0), animation(5, 1136, 2), animation(6, 1136, 3), animation(7, 1136, 4),
                                animation(8, 1136, 8)},
                               {placed(0, 0.0f, 0.0f, 125.0f, 0, scale3(1.0f)), placed(1, 0.0f, 0.0f, 125.0f, 0, scale3(1.0f)),
                                placed(2, 0.0f, 0.0f, -125.0f, 0, scale3(1.0f)), placed(3, 0.0f, 0.0f, -125.0f, 0, scale3(1.0f)),
                                placed(4, 0.0f, 0.0f, 0.0f, 0, scale3(1.0f)),
                                with_fields(drawn(at_origin(5), 0xC01D9768, 0x100, 255, 255, 255, 255), scale3(1.0f)),
                                drawn(at_origin(6), 0xC01D96C8, 0x100, 255, 255, 255, 255),
                                drawn(at_origin(7), 0xC01DA058, 0x100, 255, 255, 255, 255),
                                with_fields(drawn(at_origin(8), 0xC01DA0B8, 0x300, 0, 0, 0, 127), second_colour_bytes(63, 93, 41, 127))});
    return from_template_copy(b, stack_copy(kTemplateBlock, 128));
}

// clang-format off
inline constexpr auto set_script = script(
    step(0x801E2C6C, 0, load_kind(1136, support_record(0), Counter::support)),
    step(0x801E2CA8, 1, set_build()),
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
