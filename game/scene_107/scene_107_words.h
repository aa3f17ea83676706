#pragma once
// What scene 107's scripts share: the step kit's forms, the driver words, the
// cast's fields and the shapes its steps repeat.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_107 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;     // the form, not the folder game/sound

// A conversation's fades from `at`: in (mode 2) at 1.0 s, the skip halfword
// cleared again once it has ended, eight pass steps, out (mode 1) at `out_us`,
// its end waited for, at rest on step 13.
constexpr auto two_fades_script(uint32_t at, uint16_t in_frames, uint64_t out_us, uint16_t out_frames) {
    return script(fade_step_at(at, 0, 1'000'000, in_frames, 2), step(at + 0x88, 1, fade_over(), clear_skip()),
                  pass_steps(at + 0xB8, 2, 8), fade_step_at(at + 0x138, 10, out_us, out_frames, 1), step(at + 0x1C0, 11, fade_over()),
                  pass_step(at + 0x1E8, 12), end_step(at + 0x1F8, 13));
}

}  // namespace game::scene_107
