#pragma once
// Scene 119's second cut, its stage: the light script without a pulse (the
// ambient stays (40, 40, 40)), the step-wait and stage scripts, the six
// support parts (part 0 undressed, parts 1 and 2 drawn with the library's
// list 0x801D9F00), and the five record-copy scripts, one of which hides
// support part 2 at its step 3.
#include "game/scene_119/stage_shapes.h"

namespace game::scene_119 {

inline constexpr auto cut2_light_script = script(
    step(0x801E4598, 0, lights_create()),
    step(0x801E45DC, 1, light_setup(0x801E833C)),
    pass_steps(0x801E46A0, 2, 3),
    end_step(0x801E46D0, 5));

inline constexpr auto cut2_step_wait_script = step_wait_script(0x801E46E0);
inline constexpr auto cut2_stage_script = stage_script(0x801E4770);

inline constexpr auto cut2_support_cast_script = support_cast_script(
    0x801E48DC, 0x801E4E54,
    support_cast(0x801E83A0, 0x801E83A0, 0x801E83B0, 0x801E83C0, 0x801E83A0, at_origin(0, scale3(1.0f)), 0xC01D9F00));

inline constexpr auto cut2_flag_script = flag_script(0x801E4E94, 0x801E83E8);

// Support part 2's visible byte, through actor 3's table and part count.
inline constexpr auto cut2_hiding_script = script(
    step(0x801E4F44, 0, record_copy_wait(3)),
    step(0x801E4F90, 1, flag_setter(0x801E8408, 1, 0)),
    pass_step(0x801E4FB4, 2),
    step(0x801E4FC4, 3, set(driver_part_own(kActor3Pair, 2, 0x22, Width::u8), Val::bits(0))),
    pass_step(0x801E4FE4, 4),
    end_step(0x801E4FF4, 5));

inline constexpr auto cut2_first_wait_script = record_copy_script(0x801E5004);
inline constexpr auto cut2_second_wait_script = record_copy_script(0x801E5088);
inline constexpr auto cut2_third_wait_script = record_copy_script(0x801E510C);

}  // namespace game::scene_119
