#pragma once
// Scene 119's first cut, its two cast scripts (actor 4's slots 0 and 1). The
// walker loads kinds 41 and 45, makes their controllers (a parent read as 0
// is reported and that creation skipped), places the kind-41 actor and walks
// it with a footstep on the animation's frames 45 and 66, turns it, sends it
// out of view (x 5120.0) while the camera walks, and brings it back once the
// camera script rests. The second script places the kind-45 actor and runs
// its looped animation between the message script's two rendezvous.
#include "game/scene_119/scene_119.h"
#include "game/scene_steps/script.h"

namespace game::scene_119 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The phase of the kind-45 actor's two-phase step.
inline constexpr uint32_t kCut1Kind45Phase = 0x801E821C;


// clang-format off
inline constexpr auto cut1_walker_script = script(
    step(0x801E3280, 0, cast_41_45_load()),
    step(0x801E3314, 1, cast_41_45_create()),
    step(0x801E337C, 2, member_exists(0), place(0, -4.5f, 0.0f, -9.0f, 0), anim(0, 0x0348005E, 0, 256, 6.0f)),
    pass_step(0x801E3440, 3),
    step(0x801E3450, 4, at_time(4'300'000), blend(0, 0x01B8003A, 0, 0, 10.0f)),
    step(0x801E34B4, 5, no_transition_pending(k41), anim(0, 0x01B8003A, 0, 0, 3.0f)),
    // Done first: no footstep in the call that sees the animation done.
    step(0x801E350C, 6, anim_done(k41),
         hold(footstep(k41, 0x01B8003A, 45, 66, member_sound(0, 1655, F(0x801E8C98))))),
    step(0x801E35A8, 7, at_time(5'300'000)),
    step(0x801E35E4, 8, no_transition_pending(k41), set(member_heading(0), Val::bits(6144)), anim(0, 0x0168003F, 0, 256, 1.0f),
         member_sound(0, 1655, F(0x801E8C9C))),
    pass_step(0x801E3698, 9),
    step(0x801E36A8, 10, set(member_x(0), 5120.0f), anim(0, 0x0168003F, 0, 4352, 1.0f)),
    pass_steps(0x801E3710, 11, 5),
    step(0x801E3760, 16, step_wait(0, 0, 8)),
    step(0x801E37A0, 17, anim(0, 0x02A80037, 0, 0, 4.0f)),
    step(0x801E37E8, 18, anim_done(k41), blend(0, 0x02A80038, 0, 0, 3.0f)),
    step(0x801E3840, 19, no_transition_pending(k41), anim(0, 0x02A80038, 0, 256, 10.0f)),
    end_step(0x801E3898, 20));

inline constexpr auto cut1_kind45_script = script(
    step(0x801E38A8, 0, record_copy_wait(4)),
    step(0x801E38EC, 1, member_exists(1), place(1, -120.5f, -22.0f, 32.5f, 2048), anim(1, 0x02A80034, 0, 256, 10.0f)),
    pass_steps(0x801E39C8, 2, 3),
    step(0x801E39F8, 5, sync(3)),
    step(0x801E3A4C, 6, blend(1, 0x02A8004C, 0, 0, 3.0f), loop_set(k45, 1)),
    step(0x801E3A9C, 7, no_transition_pending(k45), anim(1, 0x02A8004C, 0, 0, 4.0f), set_word(kCut1Kind45Phase, 0)),
    // Once the loop's animation is done, the blend back; once taken, the
    // resting animation and the loop off (going on).
    staged_step(0x801E3AFC, 8, kCut1Kind45Phase, stage(anim_done(k45), blend(1, 0x02A80034, 0, 0, 3.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A80034, 0, 256, 10.0f), loop_set(k45, 0))),
    step(0x801E3BC0, 9, sync(8)),
    pass_step(0x801E3C14, 10),
    end_step(0x801E3C24, 11));
// clang-format on

}  // namespace game::scene_119
