/*
 * Runs the camera as a chain of table steps, each naming its game address, its index and the forms
 * it is built from. The path steps share one path timer: steps 1 to 13 restart it after their
 * path, so the next path counts from zero again. Step 14 instead clears kFollowStage and hands
 * over to camera_follow_step, which returns 15 while it waits or runs. Once its path has finished
 * it restarts the timer and returns 16, so step 16 also begins from zero. The follow word must be
 * 0 on entry to step 15, because a leftover 1 would run the path without arming it.
 */
#pragma once
// Scene 111's camera (the module's first script): the near distance, sound 118
// and sixteen timed paths with field of view, from t = 0 each; cast member 0
// placed at the ends of steps 5 and 11; step 14 clearing the follow word, and
// step 15 (by hand) arming the path that follows member 0 on the frame actor
// 3's slot 2 reaches step 2 and running it from the next frame.
#include "game/scene_111/scene_111_words.h"

namespace game::scene_111 {

// Step 15: the follow path on its stage word (scene_111_steps.cpp).
void camera_follow_step(uint8_t* rdram, vuderu_context* ctx);

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(0), sound(118), path_timer_start()),
    step(0x801E1C3C, 1,
         fovy_path(3.5f, {-52.1f, 303.2f, 72.5f}, {F(0x801E6B58), F(0x801E6B5C), F(0x801E6B60)}, {F(0x801E6B50), F(0x801E6B64), F(0x801E6B68)},
               {F(0x801E6B50), F(0x801E6B6C), -58.5f}, F(0x801E6B54), F(0x801E6B54)),
         path_timer_start()),
    step(0x801E1D18, 2,
         fovy_path(2.0f, {14.5f, -7.7f, F(0x801E6B7C)}, {F(0x801E6B80), -2.0f, F(0x801E6B84)}, {F(0x801E6B70), 15.5f, F(0x801E6B74)},
               {F(0x801E6B70), 15.5f, F(0x801E6B74)}, F(0x801E6B78), F(0x801E6B78)),
         path_timer_start()),
    step(0x801E1DE0, 3,
         fovy_path(2.0f, {7.2f, 8.2f, F(0x801E6B8C)}, {F(0x801E6B90), 7.0f, F(0x801E6B94)}, {F(0x801E6B98), F(0x801E6B9C), F(0x801E6BA0)},
               {F(0x801E6BA4), F(0x801E6BA8), F(0x801E6BAC)}, F(0x801E6B88), F(0x801E6B88)),
         path_timer_start()),
    step(0x801E1EC4, 4,
         fovy_path(F(0x801E6BB0), {7.1f, 35.7f, -32.0f}, {5.5f, F(0x801E6BB4), F(0x801E6BB8)}, {19.5f, F(0x801E6BBC), F(0x801E6BC0)},
               {F(0x801E6BC4), F(0x801E6BC8), F(0x801E6BCC)}, 71.0f, 71.0f),
         path_timer_start()),
    step(0x801E1FA8, 5,
         fovy_path(F(0x801E6BD4), {-16.4f, 110.7f, F(0x801E6BD8)}, {F(0x801E6BDC), F(0x801E6BE0), -9.5f}, {F(0x801E6BE4), 59.5f, -29.0f},
               {F(0x801E6BE8), F(0x801E6BEC), F(0x801E6BF0)}, F(0x801E6BD0), F(0x801E6BD0)),
         place(0, 9.0f, 0.0f, -2.0f, 5074), path_timer_start()),
    step(0x801E20F4, 6,
         fovy_path(1.5f, {9.1f, 5.4f, F(0x801E6C00)}, {F(0x801E6C04), F(0x801E6C08), -13.0f}, {F(0x801E6BF4), F(0x801E6BF8), F(0x801E6BFC)},
               {F(0x801E6BF4), F(0x801E6BF8), F(0x801E6BFC)}, 71.0f, 71.0f),
         path_timer_start()),
    step(0x801E21C0, 7,
         fovy_path(2.5f, {-34.3f, 7.1f, 25.0f}, {-35.0f, F(0x801E6C0C), F(0x801E6C10)}, {F(0x801E6C14), F(0x801E6C18), F(0x801E6C1C)},
               {F(0x801E6C20), 23.5f, F(0x801E6C24)}, F(0x801E6C28), F(0x801E6C2C)),
         path_timer_start()),
    step(0x801E22AC, 8,
         fovy_path(2.0f, {-68.0f, 27.9f, F(0x801E6C40)}, {F(0x801E6C44), F(0x801E6C48), F(0x801E6C4C)},
               {F(0x801E6C30), F(0x801E6C34), F(0x801E6C38)}, {F(0x801E6C30), F(0x801E6C34), F(0x801E6C38)}, F(0x801E6C3C),
               F(0x801E6C3C)),
         path_timer_start()),
    step(0x801E2374, 9,
         fovy_path(F(0x801E6C54), {-10.8f, 96.0f, F(0x801E6C58)}, {F(0x801E6C5C), F(0x801E6C60), F(0x801E6C64)},
               {F(0x801E6C68), F(0x801E6C6C), F(0x801E6C70)}, {F(0x801E6C74), F(0x801E6C78), F(0x801E6C7C)}, F(0x801E6C50),
               F(0x801E6C50)),
         path_timer_start()),
    step(0x801E2454, 10,
         fovy_path(1.0f, {-32.6f, 16.4f, F(0x801E6C80)}, {-34.0f, F(0x801E6C84), F(0x801E6C88)}, {F(0x801E6C8C), F(0x801E6C90), F(0x801E6C94)},
               {F(0x801E6C98), F(0x801E6C9C), 61.5f}, 32.5f, 29.5f),
         path_timer_start()),
    step(0x801E2540, 11,
         fovy_path(1.5f, {-73.8f, 34.9f, F(0x801E6CA0)}, {F(0x801E6CA4), F(0x801E6CA8), F(0x801E6CAC)}, {-58.0f, F(0x801E6CB0), F(0x801E6CB4)},
               {F(0x801E6CB8), 20.0f, F(0x801E6CBC)}, 41.5f, F(0x801E6CC0)),
         place(0, -46.0f, 8.0f, 58.0f, 0xE0B), path_timer_start()),
    step(0x801E2698, 12,
         fovy_path(1.0f, {F(0x801E6CC4), F(0x801E6CC8), F(0x801E6CCC)}, {F(0x801E6CC4), F(0x801E6CC8), F(0x801E6CCC)},
               {F(0x801E6CD4), F(0x801E6CD8), F(0x801E6CDC)}, {-53.5f, F(0x801E6CE0), F(0x801E6CE4)}, F(0x801E6CD0), F(0x801E6CD0)),
         path_timer_start()),
    step(0x801E276C, 13,
         fovy_path(1.0f, {-54.9f, 61.5f, F(0x801E6CE8)}, {F(0x801E6CEC), F(0x801E6CF0), F(0x801E6CF4)}, {-40.0f, F(0x801E6CF8), F(0x801E6CFC)},
               {F(0x801E6D00), F(0x801E6D04), F(0x801E6D08)}, 50.5f, 50.5f),
         path_timer_start()),
    // No restart here: step 15 starts the timer when it arms the follow path.
    step(0x801E284C, 14,
         fovy_path(2.0f, {-30.3f, 39.9f, 40.0f}, {F(0x801E6D0C), F(0x801E6D10), F(0x801E6D14)}, {-43.5f, F(0x801E6D18), 52.0f},
               {-48.0f, F(0x801E6D1C), F(0x801E6D20)}, 50.5f, 50.5f),
         set_word(kFollowStage, 0)),
    routine_step(0x801E292C, 15, &camera_follow_step),
    step(0x801E2BD8, 16,
         fovy_path(5.0f, {-62.9f, 156.9f, 64.0f}, {F(0x801E6D54), 195.0f, 52.0f}, {F(0x801E6D58), F(0x801E6D5C), F(0x801E6D60)},
               {F(0x801E6D64), F(0x801E6D68), F(0x801E6D6C)}, 50.5f, 50.5f)),
    end_step(0x801E2CAC, 17));

}  // namespace game::scene_111
