#pragma once
// Scene 103's cast (actor 4): kinds 41, 283 and 47 into the library's records
// 0-2 and request slots 0-2, their controllers a chain of first children (the
// kind-283 attachment off), the updates enabled last. The kind-41 member
// through the three phases (its move on timer (4, 0) with sound 1654, step
// 17's sounds 1703 for 4.000001 units, its y held at 0.0 from step 19, the
// final series on 0x801E625C); the kind-283 member (its loop, three
// hand-overs, sound 1654 for 7.8 units on timer (4, 1), then sound 532 at its
// place and x 5120.0); the kind-47 member placed three times. Placements
// after the first of each member walk the chain without a wait (a missing
// link reported once, nothing written).
#include "game/scene_103/scene_103_words.h"

namespace game::scene_103 {

inline constexpr uint32_t kKind41Series = 0x801E625C;
inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k283 = sv::cast_k283;
inline constexpr const sv::CastKind& k47 = sv::cast_k47;
// Step 17's threshold: 4.000001, a hair past 4.0.
inline constexpr Val kStep17Units = Val::bits(0x40800002);

constexpr auto y_held() { return set(member_y(0), 0.0f); }

inline constexpr auto cast_script = script(
    step(0x801E3678, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(283, 1, 0x801DB660, 0x801DB664),
         cast_load(47, 2, 0x801DB314, 0x801DB318)),
    step(0x801E3744, 1, create_cast_member(0, 0x801DAC5C), service(sv::cast_k283_set_attachment, {0}),
         service(sv::cast_k283_set_attachment_variant, {0}), create_cast_member(1, 0x801DB64C), create_cast_member(2, 0x801DB300),
         service(sv::cast_enable_updates, {})),
    step(0x801E37C8, 2, member_exists(0), place(0, F(0x801E6AE8), 54.0f, 0.0f, 0x800), anim_request(0, 0x0348007A, 0, 0, 1.0f)),
    pass_step(0x801E3890, 3),
    step(0x801E38A0, 4, transition_request(0, 0x01680003, 0, 0, 15.0f)),
    step(0x801E38E8, 5, no_transition_pending(k41), anim_request(0, 0x01680003, 0, 0x1100, 1.0f), timer_start(4, 0)),
    // The move: x = [0x801E6AF8] + 13.0 t; not moved and no sound on the call the unit passes.
    step(0x801E394C, 6, timer_passed(4, 0, 1.0f), timer_stop(4, 0), transition_request(0, 0x0348007A, 0, 0, 15.0f),
         hold(seconds_ramp(4, 0, 1.0f, 0x801E6AF0, member_x(0), F(0x801E6AF8), 13.0f),
              footstep(k41, 0x01680003, 20, 40, member_sound(0, 1654, F(0x801E6AFC))))),
    step(0x801E3A8C, 7, no_transition_pending(k41), anim_request(0, 0x03480019, 0, 0, 1.0f)),
    step(0x801E3AE4, 8, anim_done(k41)),
    step(0x801E3B14, 9, at_time(11'000'000), anim_request(0, 0x0348001A, 0, 0, 3.0f)),
    step(0x801E3B78, 10, anim_done(k41)),
    pass_steps(0x801E3BA8, 11, 4),
    // The second phase.
    step(0x801E3BE8, 15, at_time(3'799'999), anim_request(0, 0x0168001F, 0, 1, 1.0f), place(0, F(0x801E6B00), 23.0f, -41.0f, 0x1800)),
    step(0x801E3CC0, 16, at_time(7'800'000), anim_request(0, 0x0168001F, 0, 0x102, 2.0f), timer_start(4, 0)),
    step(0x801E3D30, 17, timer_passed(4, 0, kStep17Units), timer_stop(4, 0),
         hold(footstep(k41, 0x0168001F, 0, 16, member_sound(0, 1703, F(0x801E6B04))))),
    step(0x801E3DE8, 18, at_time(11'800'001), place(0, -3.0f, 0.0f, F(0x801E6B08), 0), anim_request(0, 0x0348001E, 0, 0x100, 5.0f)),
    step(0x801E3EB8, 19, y_held()),
    step(0x801E3EE4, 20, y_held()),
    step(0x801E3F10, 21, y_held()),
    // The third phase.
    step(0x801E3F3C, 22, before(y_held()), at_time(5'000'000), set_word(kKind41Series, 0)),
    // The final series, one state a call; at state 5 the sound on every frame a position holds; 6 or more: only the hold.
    staged_step(0x801E3FA0, 23, kKind41Series, before(y_held()),
                stage(anim_request(0, 0x0348001F, 0, 0, 6.0f)),
                stage(anim_done(k41), anim_request(0, 0x03480020, 0, 0, 5.0f)),
                stage(anim_done(k41), anim_request(0, 0x03480021, 0, 0, 5.0f)),
                stage(anim_done(k41), transition_request(0, 0x01B8001B, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim_request(0, 0x01B8001B, 0, 0x100, 2.0f)),
                stage(any_of(current_anim_is(k41, 0x01B8001B, 24), current_anim_is(k41, 0x01B8001B, 60)),
                      member_sound(0, 1654, F(0x801E6B24)), to(5))),
    end_steps(0x801E41A4, 24, 7));

inline constexpr auto kind283_script = script(
    step(0x801E4214, 0, record_copy_wait(4)),
    step(0x801E4258, 1, member_exists(1), place(1, -4.0f, 0.0f, F(0x801E6B28), 0), anim_request(1, 0x0348001C, 0, 1, 1.0f)),
    step(0x801E432C, 2, at_time(8'000'000), anim_request(1, 0x0348001C, 0, 0, 3.0f)),
    step(0x801E4390, 3, anim_done(k283)),
    pass_step(0x801E43C0, 4),
    loop_play(0x801E43D0, 5, k283, 1, 0x0348001D, 4.0f),
    loop_end(0x801E4420, 6, k283),
    step(0x801E4460, 7, sync(4)),
    step(0x801E44B4, 8, sync(7)),
    pass_steps(0x801E4508, 9, 2),
    step(0x801E4528, 11, sync(12)),
    step(0x801E457C, 12, anim_request(1, 0x03480052, 0, 1, 1.0f)),
    step(0x801E45C4, 13, at_time(0), anim_request(1, 0x03480052, 0, 0x100, 2.0f), timer_start(4, 1)),
    step(0x801E4630, 14, timer_passed(4, 1, 7.8f), timer_stop(4, 1), member_sound(1, 532, F(0x801E6B2C)), set(member_x(1), 5120.0f),
         hold(footstep(k283, 0x03480052, 20, 56, member_sound(1, 1654, F(0x801E6B30))))),
    pass_steps(0x801E4754, 15, 4),
    end_step(0x801E4794, 19),
    end_steps(0x801E47A4, 20, 1));

inline constexpr auto kind47_script = script(
    step(0x801E47B4, 0, record_copy_wait(4)),
    step(0x801E47F8, 1, member_exists(2), place(2, 4.0f, 0.0f, F(0x801E6B34), 0), anim_request(2, 0x0320002D, 0, 0x100, 6.0f)),
    pass_steps(0x801E48DC, 2, 3),
    step(0x801E490C, 5, at_time(11'800'001), position_of(2, 3.0f, 0.0f, F(0x801E6B38)), anim_request(2, 0x0320002E, 0, 0x100, 6.0f)),
    pass_steps(0x801E49E0, 6, 4),
    step(0x801E4A20, 10, anim_request(2, 0x0320002F, 0, 0, 5.0f)),
    step(0x801E4A68, 11, anim_done(k47)),
    // The third phase.
    step(0x801E4AA0, 12, at_time(5'000'000), position_of(2, 4.0f, 0.0f, F(0x801E6B3C)), anim_request(2, 0x03200030, 0, 0, 1.0f)),
    step(0x801E4B74, 13, anim_done(k47)),
    end_step(0x801E4BA4, 14),
    end_steps(0x801E4BB4, 15, 1));

}  // namespace game::scene_103
