#pragma once
// Scene 125's kind-41 actor (actor 4's slot 0, the first cast member): its
// steps 0 and 1 load the four controllers' kinds and create them as a chain
// of first children (kind 328 kept as 328); then the actor is placed once its
// controller has made it, and plays its animations and transitions on the
// scene clock, at the message script's meetings (actor 7) and at the camera
// script's step 22. A counter from step 5 plays sound 1655 when one of steps
// 7 to 9 finds it at 18.
#include "game/scene_125/cast_shapes.h"

namespace game::scene_125 {

constexpr auto k41_counted() { return call_cues(kKind41Counter, {{18, 1655}}); }

// clang-format off
inline constexpr auto kind41_script = script(
    step(0x801E44F4, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C),
         cast_load(328, 2, 0x801DB374, 0x801DB378), cast_load(285, 3, 0x801DBAD4, 0x801DBAD8)),
    step(0x801E45F8, 1, create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(1, 0x801DAD14),
         service(sv::lib::cast_k328_use_kind_47, {0}), create_member(2, 0x801DB360), create_member(3, 0x801DBAC0),
         service(sv::cast_enable_updates, {})),
    step(0x801E46A4, 2, member_exists(0), place(0, F(0x801E7904), 0.0f, F(0x801E7908), 1024), anim(0, 0x0348007A, 0, 256, 10.0f)),
    pass_step(0x801E476C, 3),
    step(0x801E477C, 4, at_time(7'400'000), blend(0, 0x0348005F, 0, 0, 5.0f)),
    step(0x801E47E0, 5, no_transition_pending(k41), anim(0, 0x0348005F, 0, 0, 3.0f), set_word(kKind41Counter, 0)),
    step(0x801E4840, 6, call_cues(kKind41Counter, {})),
    step(0x801E4864, 7, k41_counted()),
    step(0x801E48B0, 8, k41_counted()),
    step(0x801E48FC, 9, sync(4), k41_counted()),
    pass_step(0x801E497C, 10),
    step(0x801E498C, 11, anim(0, 0x04100026, 0, 256, 3.0f)),
    pass_step(0x801E49D4, 12),
    step(0x801E49E4, 13, sync(9)),
    pass_steps(0x801E4A38, 14, 3),
    step(0x801E4A68, 17, step_wait(0, 0, 22), blend(0, 0x01B80026, 0, 0, 5.0f)),
    step(0x801E4ACC, 18, no_transition_pending(k41), anim(0, 0x01B80026, 0, 256, 3.0f)),
    pass_step(0x801E4B24, 19),
    step(0x801E4B34, 20, at_time(36'500'000), blend(0, 0x01B80028, 0, 0, 5.0f)),
    step(0x801E4B98, 21, no_transition_pending(k41), anim(0, 0x01B80028, 0, 0, 3.0f)),
    step(0x801E4BF0, 22, anim_done(k41), blend(0, 0x01B80029, 0, 0, 20.0f)),
    step(0x801E4C48, 23, no_transition_pending(k41), anim(0, 0x01B80029, 0, 256, 10.0f)),
    step(0x801E4CA0, 24, at_time(40'000'000), blend(0, 0x01B8002A, 0, 0, 5.0f)),
    step(0x801E4D04, 25, no_transition_pending(k41), anim(0, 0x01B8002A, 0, 0, 3.0f)),
    step(0x801E4D5C, 26, anim_done(k41), blend(0, 0x01B8002B, 0, 0, 5.0f)),
    step(0x801E4DB4, 27, no_transition_pending(k41), anim(0, 0x01B8002B, 0, 256, 10.0f)),
    step(0x801E4E0C, 28, at_time(44'000'000), blend(0, 0x01B80026, 0, 0, 5.0f)),
    step(0x801E4E70, 29, no_transition_pending(k41), anim(0, 0x01B80026, 0, 0, 3.0f)),
    end_step(0x801E4EC8, 30));
// clang-format on

}  // namespace game::scene_125
