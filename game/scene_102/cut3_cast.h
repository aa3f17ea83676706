#pragma once
// Cut 3's cast (actor 4): three kind-47 members and one of kind 284 loaded,
// bound and created; member 0 placed at (4, -34) with its animation asked
// again at once and waited for; members 1 and 2 placed with one animation
// each, waited for; member 3 at (22, 2, -29), its second animation at 1.2 s.
// The screen fades in from black and at 7.2 s out to white; one message once
// actor 6's slot 0 reaches step 2; sound 363 at 4.2 s.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut3Member1X = 0x80208A48, kCut3Member1Z = 0x80208A4C, kCut3Member2Z = 0x80208A50;
inline constexpr uint32_t kCut3Message = 0x80204A9C;

inline constexpr auto cut3_cast_script = script(
    step(0x801F3170, 0, kind47_trio_load(), kind284_load(3, kLibraryCastRecords + 24)),
    step(0x801F3244, 1, kind47_trio_create(), kind284_create(3), service(sv::cast_enable_updates, {})),
    step(0x801F32E8, 2, member_exists(0), place(0, 4.0f, 0.0f, -34.0f, 4096), anim_request(0, 0x03200029, 0, 1, 10.0f)),
    pass_steps(0x801F33B0, 3, 2),
    step(0x801F33D0, 5, at_time(0), anim_request(0, 0x03200029, 0, 0, 10.0f)),
    step(0x801F3430, 6, anim_done(sv::cast_k47)),
    pass_step(0x801F3460, 7),
    end_step(0x801F3470, 8));

inline constexpr auto cut3_member1_script = script(
    step(0x801F3480, 0, record_copy_wait(4)),
    step(0x801F34C4, 1, member_exists(1), place(1, F(kCut3Member1X), 0.0f, F(kCut3Member1Z), 2685), anim_request(1, 0x0320001A, 0, 0, 1.0f)),
    step(0x801F359C, 2, anim_done(sv::cast_k47b)),
    pass_steps(0x801F35CC, 3, 2),
    end_step(0x801F35EC, 5));

inline constexpr auto cut3_member2_script = script(
    step(0x801F35FC, 0, record_copy_wait(4)),
    step(0x801F3640, 1, member_exists(2), place(2, 24.0f, 0.0f, F(kCut3Member2Z), 4096), anim_request(2, 0x0320001A, 0, 0, 1.0f)),
    step(0x801F3728, 2, anim_done(sv::cast_k47c)),
    pass_steps(0x801F3758, 3, 2),
    end_step(0x801F3778, 5));

inline constexpr auto cut3_member3_script = script(
    step(0x801F3788, 0, record_copy_wait(4)),
    step(0x801F37CC, 1, member_exists(3), place(3, 22.0f, 2.0f, -29.0f, 7645), anim_request(3, 0x0348007A, 0, 1, 1.0f)),
    pass_steps(0x801F38C8, 2, 2),
    step(0x801F38E8, 4, at_time(1'200'000), anim_request(3, 0x03480010, 0, 0, 6.0f)),
    pass_step(0x801F394C, 5),
    end_step(0x801F395C, 6));

// In from black over 60 frames; at 7.2 s, once no fade runs (the clock asked
// first), out to white over 90; the skip halfword left as that fade sets it.
inline constexpr auto cut3_fade_script = script(
    step(0x801F396C, 0, fade_over(), fade_in(60)),
    step(0x801F39D8, 1, fade_over(), clear_skip()),
    pass_step(0x801F3A08, 2),
    step(0x801F3A18, 3, at_time(7'200'000), fade_over(), clear_skip(), fade(255, 255, 255, 90, 1)),
    step(0x801F3AA0, 4, fade_over()),
    pass_step(0x801F3AC8, 5),
    end_step(0x801F3AD8, 6));

inline constexpr auto cut3_message_script = script(
    step(0x801F3AE8, 0, step_wait(6, 0, 2), message_start(0.0f, kCut3Message)),
    step(0x801F3B3C, 1, message_done()),
    pass_steps(0x801F3B6C, 2, 2),
    end_step(0x801F3B8C, 4));

inline constexpr auto cut3_sound_script = script(
    pass_steps(0x801F3B9C, 0, 3),
    step(0x801F3BCC, 3, at_time(4'200'000), sound(363)),
    pass_step(0x801F3C18, 4),
    end_step(0x801F3C28, 5));

}  // namespace game::scene_102
