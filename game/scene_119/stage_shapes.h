#pragma once
// What scene 119's two cuts build alike: the lights' set-up, the step-wait,
// stage and support-cast scripts, the support cast of six parts on actor 3's
// driver object (the record-copy scripts that wait on it are the kit's). Each
// cut's header makes its scripts from these at its own addresses.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_119 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// File 100's template of the stage part.
inline constexpr uint32_t kStageTemplate = 0x8038D840;

// Three lights (two grey, one black) and the ambient (40, 40, 40), then the
// flag setter of the word pair at `flags`.
constexpr auto light_setup(uint32_t flags) {
    return actions(light_count(3), light(0, 179, 179, 179, -64, -64, 26), light(1, 179, 179, 179, 64, 64, -26),
                   light(2, 0, 0, 0, 32, 64, -32), ambient(40, 40, 40), flag_setter(flags, 1, 0));
}

// Waits until actor 1's slot 0 has passed its set-up, then four passes and the rest.
constexpr auto step_wait_script(uint32_t vram) {
    return script(step(vram, 0, step_wait(1, 0, 2)), pass_steps(vram + 0x40, 1, 4), end_step(vram + 0x80, 5));
}

// Kind 1123's files (no counter), then the stage part on actor 2's driver object.
constexpr auto stage_script(uint32_t vram) {
    return script(step(vram, 0, load_kind(1123, 0x8038DD68, Counter::none)), step(vram + 0x34, 1, model_setup(1123, kStageTemplate)),
                  pass_steps(vram + 0x12C, 2, 3), end_step(vram + 0x15C, 5));
}

// The six support parts: created from the templates (the last two by a
// counted loop), gathered, animated from kinds 1123 and 1124, then dressed:
// part 0 as the cut gives it; parts 1 and 2 drawn with `band` (part 2 with
// alpha 0), part 3 with the library's list 0x801DA088 at alpha 127, parts 4
// and 5 at scale 1.0, part 4 at x -145.0.
constexpr StageBuild support_cast(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3, uint32_t loop, PartRow part0, uint32_t band) {
    return stage_build(
        kActor3Pair, kActor3Pair + 4, 0x30, {t0, t1, t2, t3, loop, loop},
        {animation(0, 1123, 2), animation(1, 1123, 3), animation(2, 1123, 4), animation(3, 1123, 5), animation(4, 1124, 0),
         animation(5, 1124, 2)},
        {part0,
         at_origin(1, field_word(0x30, band), field_word(0x24, 768), colour_bytes(0, 255, 255, 255), second_colour_bytes(255, 255, 255, 255)),
         at_origin(2, field_word(0x30, band), field_word(0x24, 768), colour_bytes(0, 255, 255, 0), second_colour_bytes(255, 255, 255, 255)),
         at_origin(3, field_word(0x30, 0xC01DA088), field_word(0x24, 256), colour_bytes(255, 255, 255, 127)),
         placed(4, -145.0f, 0.0f, 0.0f, 0, scale3(1.0f)), at_origin(5, scale3(1.0f))});
}

// Kind 1124's files (counted as support files); once actor 2's slot 0 is at
// step 2 the support cast is built; three passes (from `passes`) and the rest.
constexpr auto support_cast_script(uint32_t vram, uint32_t passes, const StageBuild& build) {
    return script(step(vram, 0, load_kind(1124, support_record(0), Counter::support)), step(vram + 0x3C, 1, step_wait(2, 0, 2), build),
                  pass_steps(passes, 2, 3), end_step(passes + 0x30, 5));
}

// Waits on actor 3's set-up (an empty routine follows the wait), sets the
// pair of words at `flags` that nothing reads, three passes, the rest.
constexpr auto flag_script(uint32_t vram, uint32_t flags) {
    return script(step(vram, 0, record_copy_wait(3)), step(vram + 0x4C, 1, flag_setter(flags, 1, 0)), pass_steps(vram + 0x70, 2, 3),
                  end_step(vram + 0xA0, 5));
}

}  // namespace game::scene_119
