#pragma once
// Scene 125's camera script (actor 0's slot 0): the near distance and sound
// 140 at once with the opening shot and the bob's start; three paths, the bob
// writing the eye's y after each path call and on every call of the waits
// between them (the pose the first two paths leave saved for the next); the
// shot of 7.4 s after the bob's last call; at 8,399,999 us a shot with the
// kind-328 actor placed in it; fixed views at the message script's meetings
// (actor 7, slot 0); a path from 1 s into the next phase and timed shots with
// the cast placed for them. Six rests follow the hold that no step leads to.
#include "game/scene_125/scene_125.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_125.h"

namespace game::scene_125 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The camera slot's eye and look-at copied into the saved pose.
constexpr auto save_pose() {
    return actions(copy_field(camera_field(0x30), kSavedEye), copy_field(camera_field(0x34), kSavedEye + 4),
                   copy_field(camera_field(0x38), kSavedEye + 8), copy_field(camera_field(0x3C), kSavedLook),
                   copy_field(camera_field(0x40), kSavedLook + 4), copy_field(camera_field(0x44), kSavedLook + 8));
}
inline constexpr Vec3 kSavedEyeAt{F(kSavedEye), F(kSavedEye + 4), F(kSavedEye + 8)};
inline constexpr Vec3 kSavedLookAt{F(kSavedLook), F(kSavedLook + 4), F(kSavedLook + 8)};
constexpr Subroutine bob() { return subroutine(vram::bob_step); }

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1CDC, 0, before(near(5.0f)), at_time(0), sound(140),
         shot({-111.5f, F(0x801E7808), 335.0f}, {F(0x801E780C), 13.0f, 335.0f}), subroutine(vram::bob_start), path_timer_start()),
    step(0x801E1D78, 1,
         camera_path(0.0f, F(0x801E781C), {-111.5f, F(0x801E7814), F(0x801E7810)}, {-51.0f, F(0x801E7814), F(0x801E7810)},
                     {F(0x801E7820), 13.0f, F(0x801E7810)}, {F(0x801E7824), 13.0f, F(0x801E7810)}, F(0x801E7818), F(0x801E7818)),
         save_pose(), hold(bob())),
    step(0x801E1E90, 2, before(bob()), at_time(1'899'999), path_timer_start()),
    step(0x801E1EE0, 3,
         camera_path(0.0f, F(0x801E782C), kSavedEyeAt, {0.0f, F(0x801E7830), F(0x801E7834)},
                     kSavedLookAt, {0.0f, 13.0f, F(0x801E7838)}, F(0x801E7828), F(0x801E7828)),
         save_pose(), hold(bob())),
    step(0x801E2008, 4, before(bob()), at_time(3'400'000), path_timer_start()),
    step(0x801E2058, 5,
         camera_path(0.0f, 2.0f, kSavedEyeAt, {0.0f, F(0x801E7840), F(0x801E7844)},
                     kSavedLookAt, {0.0f, 13.0f, 121.5f}, F(0x801E783C), F(0x801E783C)),
         hold(bob())),
    step(0x801E2124, 6, before(bob()), at_time(7'400'000),
         cut(F(0x801E7848), {F(0x801E784C), F(0x801E7850), 14.4f}, {F(0x801E7854), F(0x801E7858), 2.0f})),
    step(0x801E21A8, 7, at_time(8'399'999),
         cut(F(0x801E785C), {0.0f, F(0x801E7860), 60.3f}, {0.0f, 12.5f, 113.7f}), place(2, 0.0f, 2.0f, 95.0f, 4096)),
    pass_steps(0x801E22B4, 8, 2),
    step(0x801E22D4, 10, sync(4)),
    step(0x801E2328, 11,
         cut(F(0x801E7864), {F(0x801E7868), 7.5f, 118.1f}, {F(0x801E786C), F(0x801E7870), 58.3f}),
         set(member_heading(0), Val::bits(0)), set(member_heading(1), Val::bits(0))),
    step(0x801E23C4, 12, sync(9)),
    step(0x801E2418, 13, sync(12)),
    step(0x801E246C, 14, cut(F(0x801E7874), {0.0f, 11.0f, 72.8f}, {0.0f, F(0x801E7878), 113.7f})),
    step(0x801E24CC, 15, sync(17)),
    pass_steps(0x801E2520, 16, 2),
    step(0x801E2540, 18, at_time(1'000'000), path_timer_start()),
    step(0x801E258C, 19,
         camera_path(0.0f, 28.5f, {0.0f, 11.0f, F(0x801E7884)}, {0.0f, F(0x801E7888), F(0x801E788C)},
                     {0.0f, F(0x801E7890), F(0x801E787C)}, {0.0f, F(0x801E7894), F(0x801E787C)}, F(0x801E7880), F(0x801E7880))),
    step(0x801E2638, 20, at_time(29'500'000),
         cut(F(0x801E7898), {F(0x801E789C), F(0x801E78A0), 66.4f}, {F(0x801E78A4), F(0x801E78A8), 86.6f})),
    step(0x801E26BC, 21, at_time(34'500'000),
         cut(F(0x801E78AC), {F(0x801E78B0), 17.0f, 10.9f}, {F(0x801E78B4), 15.0f, -10.2f}),
         place(0, F(0x801E78B8), 0.0f, F(0x801E78BC), 0), place(1, F(0x801E78C0), 0.0f, F(0x801E78C4), 0)),
    step(0x801E281C, 22, at_time(44'000'000),
         cut(F(0x801E78C8), {F(0x801E78CC), F(0x801E78D0), 68.2f}, {F(0x801E78D4), F(0x801E78D8), 44.8f}),
         place(1, F(0x801E78DC), 0.0f, F(0x801E78E0), 4096), place(3, F(0x801E78E4), 0.0f, F(0x801E78E8), 4096)),
    step(0x801E29B0, 23, at_time(48'299'999),
         cut(F(0x801E78EC), {F(0x801E78F0), F(0x801E78F4), 3.9f}, {F(0x801E78F8), F(0x801E78FC), 45.7f}),
         place(3, F(0x801E7900), 0.0f, 69.0f, 4096)),
    end_steps(0x801E2AD4, 24, 7));
// clang-format on

}  // namespace game::scene_125
