#pragma once
// The last cut's camera: a first view with the near distance at 5.0; once the
// dialogue (actor 7, slot 0) is at step 3, a 2 s path that turns only the
// look-at; a fixed view at 4.3 s; from 4.8 s nine paths back to back on the one
// path timer, each but the last starting the next on the frame it ends; then
// four steps that hold their own index.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr auto cut6_camera_script = script(
    step(0x801FAEBC, 0, near(5.0f), shot({-24.0f, F(0x80208C38), -16.6f}, {F(0x80208C3C), F(0x80208C40), 36.7f})),
    step(0x801FAF24, 1, sync(3)),
    pass_step(0x801FAF78, 2),
    step(0x801FAF88, 3, at_time(0), path_timer_start_no_fovy()),
    step(0x801FAFD0, 4,
         path(2.0f, {-24.0f, F(0x80208C44), F(0x80208C48)}, {-24.0f, F(0x80208C44), F(0x80208C48)},
              {F(0x80208C4C), F(0x80208C50), F(0x80208C54)}, {F(0x80208C58), F(0x80208C5C), F(0x80208C60)})),
    step(0x801FB084, 5, at_time(4'300'000), shot({F(0x80208C64), 75.0f, 23.7f}, {0.0f, F(0x80208C68), 2.6f})),
    step(0x801FB0F8, 6, at_time(4'800'000), path_timer_start_no_fovy()),
    step(0x801FB144, 7,
         path(2.0f, {-10.5f, 11.4f, 40.0f}, {2.0f, F(0x80208C74), F(0x80208C78)}, {-0.5f, F(0x80208C6C), F(0x80208C70)},
              {-0.5f, F(0x80208C6C), F(0x80208C70)}),
         path_timer_start_no_fovy()),
    step(0x801FB1FC, 8,
         path(1.0f, {F(0x80208C7C), 44.0f, 19.0f}, {F(0x80208C7C), F(0x80208C84), F(0x80208C88)}, {F(0x80208C80), F(0x80208C8C), F(0x80208C90)},
              {F(0x80208C80), F(0x80208C94), -23.0f}),
         path_timer_start_no_fovy()),
    step(0x801FB2C0, 9,
         path(1.0f, {-1.9f, 9.2f, F(0x80208CA0)}, {F(0x80208CA4), F(0x80208CA8), F(0x80208CAC)}, {-1.0f, F(0x80208C98), F(0x80208C9C)},
              {-1.0f, F(0x80208C98), F(0x80208C9C)}),
         path_timer_start_no_fovy()),
    step(0x801FB37C, 10,
         path(2.0f, {23.5f, 9.8f, F(0x80208CB8)}, {F(0x80208CBC), F(0x80208CC0), F(0x80208CC4)}, {-0.5f, F(0x80208CB0), F(0x80208CB4)},
              {-0.5f, F(0x80208CB0), F(0x80208CB4)}),
         path_timer_start_no_fovy()),
    step(0x801FB434, 11,
         path(2.5f, {16.2f, 4.6f, F(0x80208CC8)}, {8.0f, F(0x80208CCC), F(0x80208CD0)}, {4.5f, F(0x80208CD4), -38.5f},
              {4.5f, F(0x80208CD8), F(0x80208CDC)}),
         path_timer_start_no_fovy()),
    step(0x801FB500, 12,
         path(1.0f, {-0.8f, 19.4f, F(0x80208CE4)}, {-8.0f, F(0x80208CE8), F(0x80208CEC)}, {F(0x80208CE0), 18.0f, -37.0f},
              {F(0x80208CE0), 18.0f, -37.0f}),
         path_timer_start_no_fovy()),
    step(0x801FB5BC, 13,
         path(F(0x80208CF0), {11.3f, 5.8f, F(0x80208CF4)}, {F(0x80208CF8), 11.0f, F(0x80208CFC)}, {4.5f, F(0x80208D00), -38.5f},
              {F(0x80208D04), F(0x80208D08), F(0x80208D0C)}),
         path_timer_start_no_fovy()),
    step(0x801FB690, 14,
         path(7.0f, {-7.9f, 19.3f, -18.0f}, {F(0x80208D18), F(0x80208D1C), F(0x80208D20)}, {4.0f, F(0x80208D10), F(0x80208D14)},
              {4.0f, F(0x80208D10), F(0x80208D14)}),
         path_timer_start_no_fovy()),
    step(0x801FB74C, 15,
         path(5.0f, {-2.6f, 19.7f, F(0x80208D24)}, {7.5f, F(0x80208D28), F(0x80208D2C)}, {34.5f, 6.0f, 0.0f}, {34.5f, 6.0f, 0.0f})),
    end_steps(0x801FB7F0, 16, 5));

}  // namespace game::scene_102
