#pragma once
// Scene 121's part-4 script: once the set exists it waits until 6.3 s, shows
// part 4 at alpha 0 with sound 609 and starts frame timer (3, 9); then for 150
// frames it fades the part in, grows and bounces its y scale and spins it
// (by hand, scene_121_steps.cpp), and rests. Two rests follow that no step
// leads to.
#include "game/scene_121/scene_121.h"
#include "game/scene_steps/script.h"

namespace game::scene_121 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

inline constexpr auto part4_script = script(
    step(0x801E3400, 0, record_copy_wait(3)),
    step(0x801E3444, 1, at_time(6'300'000), flag_setter(kFadeInDone, 0, 0), set(support_part_field(4, 0x4B, Width::u8), Val::bits(0)),
         set(support_visible(4), Val::bits(1)), frame_timer_start(3, 9), sound(609)),
    routine_step(0x801E34D8, 2, &part4_grow_step),
    end_step(0x801E37D4, 3),
    end_steps(0x801E37E4, 4, 2));

}  // namespace game::scene_121
