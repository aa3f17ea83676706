#pragma once
// Scene 119's second cut, the walker and the kind-45 actor (actor 4's slots 0
// and 1). The walker loads kinds 41, 45 and 47 into request slots 0-3 (one
// kind-47 record for both kind-47 controllers), makes the four controllers as
// a chain of first children under the cast manager (a parent read as 0 is
// reported and that creation skipped), places the kind-41 actor and runs its
// four phases; the kind-45 actor is placed and plays its loop between the
// message script's rendezvous.
#include "game/scene_119/scene_119.h"
#include "game/scene_steps/cast_phases.h"
#include "game/scene_steps/script.h"

namespace game::scene_119 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The phase words of the walker's four-phase step and of the kind-45 actor's two-phase step.
inline constexpr uint32_t kWalkerPhase = 0x801E8480, kCut2Kind45Phase = 0x801E84B8;

// Guarded requests (the kit's anim_taken) clear the phase word of the step
// after them.

// clang-format off
inline constexpr auto cut2_walker_script = script(
    step(0x801E5190, 0, cast_41_45_47_load(), anim_slot(3, 0x801DB334), transition_slot(3, 0x801DB338)),
    step(0x801E527C, 1, create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(1, 0x801DAD14), create_member(2, 0x801DB300),
         create_member(3, 0x801DB320), service(sv::cast_enable_updates, {})),
    step(0x801E5320, 2, member_exists(0), place(0, F(0x801E8CE8), 0.0f, F(0x801E8CEC), 6144), anim(0, 0x01B80025, 0, 256, 9.0f)),
    pass_steps(0x801E53E8, 3, 6),
    step(0x801E5448, 9, at_time(0), blend(0, 0x0348007A, 0, 0, 3.0f)),
    step(0x801E54A8, 10, no_transition_pending(k41), anim(0, 0x0348007A, 0, 256, 10.0f), set_word(kWalkerPhase, 0)),
    // The first phase asks at once; each later one waits for its own answer.
    staged_step(0x801E5508, 11, kWalkerPhase, stage(blend(0, 0x01B8003C, 0, 0, 3.0f)),
                stage(no_transition_pending(k41), anim(0, 0x01B8003C, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x0348007A, 0, 0, 3.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348007A, 0, 256, 10.0f))),
    end_step(0x801E5648, 12));

inline constexpr auto cut2_kind45_script = script(
    step(0x801E5658, 0, record_copy_wait(4)),
    step(0x801E569C, 1, member_exists(1), place(1, F(0x801E8CF0), 0.0f, F(0x801E8CF4), 3003), anim(1, 0x02A80045, 0, 256, 10.0f)),
    pass_steps(0x801E5774, 2, 3),
    step(0x801E57A4, 5, sync(33)),
    step(0x801E57F8, 6, blend(1, 0x02A8004D, 0, 0, 3.0f), loop_set(k45, 1)),
    anim_taken(0x801E5848, 7, sv::cast_k45, 1, 0x02A8004D, 0, 5.0f, set_word(kCut2Kind45Phase, 0)),
    // The loop stopped before the blend back is asked, in the same call.
    staged_step(0x801E58A8, 8, kCut2Kind45Phase, stage(anim_done(k45), loop_set(k45, 0), blend(1, 0x02A80045, 0, 0, 3.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A80045, 0, 256, 10.0f))),
    step(0x801E5970, 9, sync(38)),
    step(0x801E59C4, 10, sync(41)),
    pass_steps(0x801E5A18, 11, 3),
    step(0x801E5A48, 14, sync(46)),
    pass_step(0x801E5A9C, 15),
    end_step(0x801E5AAC, 16));
// clang-format on

}  // namespace game::scene_119
