#pragma once
// Cut 3's opening camera: a first view; the second once actor 4's slot 2
// reaches its step 8 (no wait list tested); the third after the conductor's
// step 40; from its step 56 a three-second path of the eye towards a fixed
// look-at point; at rest after its step 59.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

inline constexpr auto cut3_camera_script = script(
    step(0x801EBD18, 0, shot({F(0x801F5948), F(0x801F594C), -3.0f}, {F(0x801F5950), F(0x801F5954), -24.3f})),
    step(0x801EBD70, 1, sync(11)),
    step(0x801EBDC4, 2, step_wait(4, 2, 8), shot({11.0f, F(0x801F5958), -26.3f}, {F(0x801F595C), 13.5f, -30.4f})),
    step(0x801EBE3C, 3, sync(14)),
    step(0x801EBE90, 4, sync(40)),
    step(0x801EBEE4, 5, shot({F(0x801F5960), F(0x801F5964), -4.3f}, {F(0x801F5968), F(0x801F596C), -23.5f})),
    step(0x801EBF3C, 6, sync(45)),
    step(0x801EBF90, 7, sync(56)),
    step(0x801EBFE4, 8, path_timer_start_no_fovy()),
    step(0x801EC00C, 9,
         path(3.0f, {16.4f, 9.6f, F(0x801F5978)}, {F(0x801F597C), F(0x801F5980), F(0x801F5984)},
              {F(0x801F5970), F(0x801F5974), -23.5f}, {F(0x801F5970), F(0x801F5974), -23.5f})),
    step(0x801EC0B8, 10, sync(59)),
    pass_step(0x801EC10C, 11),
    end_step(0x801EC11C, 12));

}  // namespace game::scene_101
