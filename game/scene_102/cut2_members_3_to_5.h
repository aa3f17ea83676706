#pragma once
// Cut 2's cast members 3 (kind 284), 4 (kind 43) and 5 (kind 283) and its
// screen fades: member 3 parked, dropped from 21.0 in 0.5 s at 6 s on timer
// (4, 3) (the fraction in single, the product and sum in double) with sound
// 360, then its animations; member 4 placed at the conductor's step 55 with
// its kind-43 model fade in, parked again after 117; member 5 placed at 85.
// The fades: in over 60 frames at the start; after the conductor's step 187
// and a 2 s pause on timer (6, 0), out over 30 frames with sound 8.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kMember3Drop = 0x80206474, kCut2FadePause = 0x80206510;
inline constexpr uint32_t kMember3DropZ = 0x802089E4, kMember3DropScale = 0x802089E8;

inline constexpr auto cut2_member3_script = script(
    step(0x801EE63C, 0, record_copy_wait(4)),
    step(0x801EE680, 1, member_exists(3), place(3, 5120.0f, 3.0f, -28.0f, 0), anim_request(3, 0x03480011, 0, 1, 1.0f)),
    step(0x801EE778, 2, at_time(6'000'000), place(3, 0.0f, 21.0f, F(kMember3DropZ), 4096), anim_request(3, 0x03480011, 0, 1, 1.0f),
         timer_start(4, 3), set_word(kMember3Drop, 0)),
    staged_step(0x801EE890, 3, kMember3Drop,
                stage(timer_passed(4, 3, 0.5f), timer_stop(4, 3), anim_request(3, 0x03480011, 0, 0, 3.0f), sound(360),
                      hold(seconds_ramp(4, 3, 0.5f, kMember3DropScale,
                                        recipe(Recipe::sum_double, ramp_to(member_y(3), 21.0f, -21.0f))))),
                // The clock asked only once the animation is done.
                stage(anim_done(sv::cast_k284), at_time(6'500'000), anim_request(3, 0x03480010, 0, 0, 6.0f)),
                stage(anim_done(sv::cast_k284))),
    pass_step(0x801EEA28, 4),
    step(0x801EEA38, 5, anim_request(3, 0x0348007A, 0, 256, 10.0f)),
    pass_step(0x801EEA80, 6),
    step(0x801EEA90, 7, sync(4)),
    pass_step(0x801EEAE4, 8),
    end_step(0x801EEAF4, 9));

inline constexpr auto cut2_member4_script = script(
    step(0x801EEB04, 0, record_copy_wait(4)),
    step(0x801EEB48, 1, member_exists(4), parked(4)),
    pass_step(0x801EEC40, 2),
    step(0x801EEC50, 3, sync(55)),
    step(0x801EECA4, 4, place(4, -4.0f, 3.0f, -33.0f, 0), anim_request(4, 0x0348007A, 0, 1, 10.0f),
         model_fade(lib::cast_k43_fade_start, 4, 0, 127)),
    step(0x801EEDC0, 5, query(lib::cast_k43_fade_done)),
    step(0x801EEDF0, 6, sync(58)),
    step(0x801EEE44, 7, sync(117)),
    step(0x801EEE98, 8, set(member_x(4), 5120.0f)),
    step(0x801EEED8, 9, sync(122)),
    pass_step(0x801EEF2C, 10),
    end_step(0x801EEF3C, 11));

inline constexpr auto cut2_member5_script = script(
    step(0x801EEF4C, 0, record_copy_wait(4)),
    step(0x801EEF90, 1, member_exists(5), place(5, 5120.0f, 0.0f, 0.0f, 0), anim_request(5, 0x03480023, 0, 1, 1.0f)),
    pass_step(0x801EF09C, 2),
    step(0x801EF0AC, 3, sync(85)),
    step(0x801EF100, 4, place(5, -22.0f, 3.0f, -28.0f, 512), anim_request(5, 0x03480023, 0, 1, 1.0f)),
    pass_step(0x801EF20C, 5),
    step(0x801EF21C, 6, sync(90)),
    pass_step(0x801EF270, 7),
    end_step(0x801EF280, 8));

inline constexpr auto cut2_fade_script = script(
    step(0x801EF290, 0, fade_over(), fade_in(60)),
    step(0x801EF2FC, 1, fade_over(), clear_skip()),
    pass_step(0x801EF32C, 2),
    step(0x801EF33C, 3, sync(187), set_word(kCut2FadePause, 0)),
    staged_step(0x801EF394, 4, kCut2FadePause, stage(timer_start(6, 0)), stage(timer_passed(6, 0, 2.0f), timer_stop(6, 0))),
    step(0x801EF418, 5, fade_over(), fade_out(30), sound(8)),
    step(0x801EF48C, 6, fade_over()),
    step(0x801EF4B4, 7, sync(190)),
    pass_step(0x801EF508, 8),
    end_step(0x801EF518, 9));

}  // namespace game::scene_102
