#pragma once
// Scene 119's first cut, its camera script: the hold shot, cut on every
// frame until actor 4's slot 0 (the walker) has passed its turn at step 8;
// then the walk of 120 frames (written by hand, scene_119_steps.cpp); then the
// walker's model put back in view and the last shot.
#include "game/scene_119/scene_119.h"
#include "game/scene_steps/script.h"

namespace game::scene_119 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr auto cut1_camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), step_wait(4, 0, 9),
         hold(cut(F(0x801E8C30), {F(0x801E8C34), F(0x801E8C38), 12.6f}, {F(0x801E8C3C), 13.5f, -8.8f})),
         set(float_at(kBobHeight), 18.0f), set_word(kBobRising, 0), frame_timer_start(0, 0)),
    routine_step(0x801E1C94, 1, &walk_step),
    pass_steps(0x801E20E0, 2, 5),
    step(0x801E2130, 7, at_time(0), place(0, -113.0f, 10.5f, 30.0f, 6144),
         cut(F(0x801E8C88), {F(0x801E8C8C), -2.5f, 42.0f}, {F(0x801E8C90), F(0x801E8C94), 31.6f}), anim(0, 0x02A80037, 0, 1, 1.0f)),
    end_step(0x801E2244, 8));

}  // namespace game::scene_119
