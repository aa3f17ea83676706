#pragma once
// Scene 112's cast: the set-up script loads kinds 41, 45 and 283, makes the
// chain of three and then plays member 0 (kind 41, slot 0): placed once its
// part exists, animations by the clock and by its controller, the counting
// wait with sound 1655 on its nineteenth frame, the five-stage sequence of
// step 25 and the waits on actor 0's slot at 23 and 26. Member 1 (kind 45,
// slot 1) waits for actor 4's step 2, is placed, animated, jumps from step
// 13 to 17 and is placed again at 7,983,333 us; member 2 (kind 283, slot 2)
// follows the clock to 11,933,333 us, then the message script's wait points,
// with its staged steps on 0x801E6C34 and its loop switched on and off.
#include "game/scene_112/scene_112_words.h"

namespace game::scene_112 {

inline constexpr auto kind41_script = script(
    // Kinds 41, 45 and 283 into the library's records 0-2 and request slots
    // 0-2; members 0, 1 and 2 down the chain, kinds 45 and 283 without
    // attachments, the updates enabled last.
    step(0x801E46C8, 0, cast_41_45_load(), cast_load(283, 2, 0x801DB660, 0x801DB664)),
    step(0x801E4794, 1, create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(1, 0x801DAD14), service(sv::cast_k283_set_attachment, {0}),
         service(sv::cast_k283_set_attachment_variant, {0}), create_member(2, 0x801DB64C), service(sv::cast_enable_updates, {})),
    step(0x801E4828, 2, member_exists(0), place(0, -51.0f, 0.0f, 46.0f, 0x1C12), anim(0, 0x0348007B, 0, 0, 10.0f)),
    step(0x801E48F0, 3, anim_done(k41), blend(0, 0x0348005E, 0, 0, 20.0f)),
    step(0x801E4948, 4, no_transition_pending(k41), anim(0, 0x0348005E, 0, 0, 6.0f)),
    step(0x801E49A0, 5, at_time(8'000'000), blend(0, 0x0348005F, 0, 0, 3.0f)),
    step(0x801E4A04, 6, no_transition_pending(k41), anim(0, 0x0348005F, 0, 0, 3.0f), set_word(kKind41Stage, 0), set_word(kKind41Count, 0)),
    // Nothing while the stage word is nonzero; else the frames counted (sound 1655 on the count 18) until the animation is done.
    step(0x801E4A6C, 7, module_word(kKind41Stage, Compare::eq, 0), or_else(anim_done(k41), call_cues(kKind41Count, {{18, 1655}})),
         set(member_heading(0), Val::bits(0x0C12)), anim(0, 0x0348005E, 0, 256, 6.0f)),
    step(0x801E4B20, 8, at_time(11'333'333), blend(0, 0x03480060, 0, 0, 3.0f)),
    step(0x801E4B84, 9, no_transition_pending(k41), anim(0, 0x03480060, 0, 0, 3.0f)),
    pass_step(0x801E4BDC, 10),
    step(0x801E4BEC, 11, at_time(11'933'333), blend(0, 0x03480064, 0, 0, 3.0f)),
    step(0x801E4C50, 12, no_transition_pending(k41), anim(0, 0x03480064, 0, 0, 3.0f)),
    step(0x801E4CA8, 13, anim_done(k41), blend(0, 0x0348005E, 0, 0, 3.0f)),
    step(0x801E4D00, 14, no_transition_pending(k41), anim(0, 0x0348005E, 0, 256, 6.0f)),
    pass_steps(0x801E4D58, 15, 6),
    step(0x801E4DB8, 21, at_time(0), blend(0, 0x04100026, 0, 0, 15.0f)),
    step(0x801E4E18, 22, no_transition_pending(k41), anim(0, 0x04100026, 0, 0, 3.0f)),
    pass_step(0x801E4E70, 23),
    step(0x801E4E80, 24, step_wait(0, 0, 23), blend(0, 0x03480061, 0, 0, 3.0f), set_word(kKind41Stage, 0)),
    // func_801E4EEC_12867EC: five stages, a stage word of 5 or more (unsigned) stays; on from the last, the word left at 4.
    staged_step(0x801E4EEC, 25, kKind41Stage, stage(no_transition_pending(k41), anim(0, 0x03480061, 0, 0, 5.0f)),
                stage(anim_done(k41), blend(0, 0x03480062, 0, 0, 3.0f)), stage(no_transition_pending(k41), anim(0, 0x03480062, 0, 0, 6.0f)),
                stage(anim_done(k41), blend(0, 0x0348005E, 0, 0, 3.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348005E, 0, 256, 10.0f))),
    pass_step(0x801E5070, 26),
    step(0x801E5080, 27, step_wait(0, 0, 26), blend(0, 0x03480074, 0, 0, 3.0f)),
    step(0x801E50E4, 28, no_transition_pending(k41), sound(575), anim(0, 0x03480074, 0, 0, 2.0f)),
    step(0x801E5148, 29, anim_done(k41)),
    end_step(0x801E5178, 30));

inline constexpr auto kind45_script = script(
    step(0x801E5188, 0, record_copy_wait(4)),
    step(0x801E51CC, 1, member_exists(1), place(1, -62.0f, 0.0f, 61.0f, 2830), anim(1, 0x02A80059, 0, 256, 6.0f)),
    pass_step(0x801E52A4, 2),
    step(0x801E52B4, 3, at_time(8'000'000)),
    step(0x801E52F0, 4, anim(1, 0x04100026, 0, 0, 6.0f)),
    step(0x801E5338, 5, anim_done(k45), blend(1, 0x02A80059, 0, 0, 15.0f)),
    step(0x801E5390, 6, no_transition_pending(k45), anim(1, 0x02A80059, 0, 256, 6.0f)),
    pass_steps(0x801E53E8, 7, 6),
    // Straight to 17: steps 14-16 never run in this scene.
    step(0x801E5448, 13, to(17)),
    end_step(0x801E5458, 14),
    pass_steps(0x801E5468, 15, 2),
    step(0x801E5488, 17, at_time(6'866'666), blend(1, 0x0348008B, 0, 0, 5.0f)),
    step(0x801E54EC, 18, no_transition_pending(k45), anim(1, 0x0348008B, 0, 0, 1.0f)),
    step(0x801E5544, 19, anim_done(k45)),
    step(0x801E5574, 20, at_time(7'983'333), place(1, F(0x801E72B0), 0.0f, F(0x801E72B4), 0x0C66), anim(1, 0x02A80033, 0, 256, 6.0f)),
    pass_steps(0x801E5658, 21, 2),
    end_steps(0x801E5678, 23, 3));

inline constexpr auto kind283_script = script(
    step(0x801E56A8, 0, record_copy_wait(4)),
    step(0x801E56EC, 1, member_exists(2), place(2, -36.0f, -23.0f, 36.0f, 0x1B8E), anim(2, 0x03480063, 0, 1, 1.0f)),
    pass_step(0x801E57D8, 2),
    step(0x801E57E8, 3, at_time(7'400'000), anim(2, 0x03480063, 0, 0, 2.0f), set_word(kKind283Stage, 0)),
    // Its last stage only moves on: the script leaves one call after the request.
    staged_step(0x801E5854, 4, kKind283Stage, stage(anim_done(k283), sound(574), blend(2, 0x02A80034, 0, 0, 3.0f)),
                stage(no_transition_pending(k283), anim(2, 0x02A80034, 0, 256, 10.0f)), stage()),
    step(0x801E5934, 5, at_time(11'333'333), blend(2, 0x03480065, 0, 0, 3.0f)),
    step(0x801E5998, 6, no_transition_pending(k283), anim(2, 0x03480065, 0, 0, 2.0f)),
    step(0x801E59F0, 7, anim_done(k283)),
    step(0x801E5A20, 8, at_time(11'933'333), place(2, -38.0f, 0.0f, F(0x801E72B8), 0x1B8E), anim(2, 0x03480066, 0, 1, 1.0f)),
    pass_steps(0x801E5B14, 9, 2),
    step(0x801E5B34, 11, anim(2, 0x03480066, 0, 0, 4.0f)),
    step(0x801E5B7C, 12, anim_done(k283), blend(2, 0x0348007C, 0, 0, 15.0f)),
    step(0x801E5BD4, 13, no_transition_pending(k283), anim(2, 0x0348007C, 0, 256, 10.0f)),
    step(0x801E5C2C, 14, sync(4)),
    step(0x801E5C80, 15, sync(7)),
    step(0x801E5CD4, 16, blend(2, 0x03480067, 0, 0, 3.0f), loop_set(k283, 1), set_word(kKind283Stage, 0)),
    staged_step(0x801E5D28, 17, kKind283Stage, stage(no_transition_pending(k283), anim(2, 0x03480067, 0, 0, 4.0f)),
                stage(anim_done(k283), loop_set(k283, 0), blend(2, 0x03480079, 0, 0, 2.0f)),
                stage(no_transition_pending(k283), anim(2, 0x03480079, 0, 256, 10.0f))),
    pass_step(0x801E5E38, 18),
    step(0x801E5E48, 19, sync(12)),
    step(0x801E5E9C, 20, sync(15)),
    step(0x801E5EF0, 21, blend(2, 0x03480068, 0, 0, 10.0f), loop_set(k283, 1)),
    step(0x801E5F40, 22, no_transition_pending(k283), anim(2, 0x03480068, 0, 0, 4.0f), set_word(kKind283Stage, 0)),
    staged_step(0x801E5FA0, 23, kKind283Stage, stage(anim_done(k283), loop_set(k283, 0), blend(2, 0x0348007C, 0, 0, 3.0f)),
                stage(no_transition_pending(k283), anim(2, 0x0348007C, 0, 256, 10.0f))),
    step(0x801E6068, 24, sync(20)),
    pass_steps(0x801E60BC, 25, 2),
    step(0x801E60DC, 27, step_wait(0, 0, 26), blend(2, 0x03480075, 0, 0, 3.0f)),
    step(0x801E6140, 28, no_transition_pending(k283), anim(2, 0x03480075, 0, 0, 2.0f)),
    step(0x801E6198, 29, anim_done(k283)),
    end_step(0x801E61C8, 30));

}  // namespace game::scene_112
