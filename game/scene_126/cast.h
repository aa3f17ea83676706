#pragma once
// Scene 126's three cast scripts (actor 4). The cast script loads kinds 41,
// 285 and 286 into request slots 0-2, creates their controllers as a chain
// of first children and enables the updates; places the kind-41 actor with
// its first animation and changes it to its second on the 32nd frame after
// 8.3 s. The kind-285 script places its actor with its scale multiplied,
// shows it at 10.3 s (alpha 255, sound 529, its place captured), lets it
// tremble until 11.3 s and through the fade-out (step 5 by hand), after which
// it stands at x = 5120.0. The kind-286 script places its actor out of view,
// brings it in at 10.3 s, animates it once the kind-285 script reaches step 6
// and changes it again at 17.0 s. Rests follow each script's hold.
#include "game/scene_126/scene_126.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_126.h"

namespace game::scene_126 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// clang-format off
inline constexpr auto cast_script = script(
    step(0x801E3D2C, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(285, 1, 0x801DBAD4, 0x801DBAD8),
         cast_load(286, 2, 0x801DBB74, 0x801DBB78)),
    step(0x801E3DF8, 1, create_member(0, 0x801DAC5C), create_member(1, 0x801DBAC0), create_member(2, 0x801DBB60),
         service(sv::cast_enable_updates, {})),
    step(0x801E3E6C, 2, member_exists(0), place(0, 0.0f, 0.0f, F(0x801E5A64), 0), anim(0, 0x04100026, 0, 272, 3.0f)),
    pass_step(0x801E3F28, 3),
    step(0x801E3F38, 4, at_time(8'300'000), set_word(kKind41Delay, 0)),
    step(0x801E3F80, 5, count_below(kKind41Delay, 31), blend(0, 0x04100044, 0, 0, 5.0f)),
    step(0x801E3FEC, 6, no_transition_pending(sv::cast_k41), anim(0, 0x04100044, 0, 0, 3.0f)),
    pass_step(0x801E4044, 7),
    end_step(0x801E4054, 8),
    end_steps(0x801E4064, 9, 2));

inline constexpr auto kind285_script = script(
    step(0x801E4084, 0, record_copy_wait(4)),
    step(0x801E40C8, 1, member_exists(1), place(1, 0.0f, 0.0f, F(0x801E5A6C), 0x1000), mul(member_field(1, 0x18), F(0x801E5A68)),
         mul(member_field(1, 0x1C), F(0x801E5A68)), mul(member_field(1, 0x20), F(0x801E5A68)), anim(1, 0x01B80046, 0, 1, 1.0f)),
    pass_step(0x801E4200, 2),
    step(0x801E42D8, 3, at_time(10'300'000), subroutine(vram::func_801E4210_12E32E0), service(sv::cast_k285_set_alpha, {255}),
         anim(1, 0x01B80046, 0, 256, 6.0f), sound(529)),
    step(0x801E4358, 4, at_time(11'300'000), frame_timer_start(4, 1), hold(subroutine(vram::func_801E4284_12E3354))),
    routine_step(0x801E43AC, 5, &func_801E43AC_12E347C),
    end_step(0x801E455C, 6),
    end_steps(0x801E456C, 7, 4));

inline constexpr auto kind286_script = script(
    step(0x801E45AC, 0, record_copy_wait(4)),
    step(0x801E45F0, 1, member_exists(2), place(2, 5120.0f, 0.0f, F(0x801E5A70), 0x1000), anim(2, 0x03480066, 0, 1, 1.0f)),
    pass_step(0x801E46D8, 2),
    step(0x801E46E8, 3, at_time(10'300'000), place(2, 0.0f, 0.0f, F(0x801E5A74), 0x1000)),
    step(0x801E47B0, 4, step_wait(4, 1, 6), anim(2, 0x03480066, 0, 0, 4.0f)),
    step(0x801E4814, 5, anim_done(sv::cast_k286)),
    step(0x801E4844, 6, at_time(17'000'000), blend(2, 0x01900016, 0, 0, 30.0f)),
    step(0x801E48A8, 7, no_transition_pending(sv::cast_k286), anim(2, 0x01900016, 0, 256, 1.0f)),
    end_step(0x801E4900, 8),
    end_steps(0x801E4910, 9, 2));
// clang-format on

}  // namespace game::scene_126
