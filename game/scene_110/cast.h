#pragma once
// Scene 110's cast: the set-up (kinds 44 and 322 into the library's records 0
// and 1 and request slots 0 and 1, the chain of two controllers and the
// updates enabled); cast member 0 (kind 44, actor 4's slot 0) parked at x
// 5120.0, placed at 37.166667 s, its animations from 47.833335 s and its timed
// loop on with sound 1586 on the 54th counted frame, off again 22 frames
// later; cast member 1 (kind 322) placed at once once the set-up has run, its
// animations on the scene clock and on the camera reaching step 10, its loop
// on with sound 1587 on the 86th counted frame and off 35 frames later.
#include "game/scene_110/scene_110_words.h"

namespace game::scene_110 {

// The frame counts of the two loop steps (s32, each set to 0 by the step before).
inline constexpr uint32_t kMember0Frames = 0x801E4D70, kMember1Frames = 0x801E4DB8;
inline constexpr const sv::CastKind& k44 = sv::cast_k44;
inline constexpr const sv::CastKind& k322 = sv::cast_k322;


inline constexpr auto kind44_script = script(
    step(0x801E3A38, 0, cast_load(44, 0, 0x801DB968, 0x801DB96C), cast_load(322, 1, 0x801DBA24, 0x801DBA28)),
    step(0x801E3ACC, 1, create_member(0, 0x801DB954), create_member(1, 0x801DBA10), service(sv::cast_enable_updates, {})),
    step(0x801E3B24, 2, member_exists(0), place(0, 5120.0f, 0.0f, -96.0f, 0), anim_request(0, 0x0348007A, 0, 256, 10.0f)),
    pass_step(0x801E3BE8, 3),
    // The chain not tested: step 2 found it.
    step(0x801E3BF8, 4, at_time(37'166'667), place(0, F(0x801E51F8), 0.0f, -96.0f, 0), anim_request(0, 0x0348007A, 0, 256, 10.0f)),
    pass_step(0x801E3CC8, 5),
    step(0x801E3CD8, 6, at_time(47'833'335), transition_request(0, 0x03480076, 0, 0, 35.0f)),
    step(0x801E3D3C, 7, no_transition_pending(k44), anim_request(0, 0x03480076, 0, 0, 5.0f)),
    step(0x801E3D94, 8, anim_done(k44)),
    step(0x801E3DC4, 9, at_time(56'833'335), transition_request(0, 0x03480077, 0, 0, 5.0f)),
    step(0x801E3E28, 10, no_transition_pending(k44), anim_request(0, 0x03480077, 0, 0, 5.0f), set_word(kMember0Frames, 0)),
    // Counted on every call, the count before the call compared signed.
    step(0x801E3E88, 11, count_calls_signed(kMember0Frames, 53), loop_set(k44, 1), sound(1586)),
    step(0x801E3EEC, 12, count_calls_signed(kMember0Frames, 75), loop_set(k44, 0)),
    end_steps(0x801E3F40, 13, 3));

inline constexpr auto kind322_script = script(
    step(0x801E3F70, 0, record_copy_wait(4)),
    step(0x801E3FB4, 1, member_exists(1), place(1, 46.0f, 0.0f, F(0x801E51FC), 0x5BE), anim(1, 0x01B8003D, 0, 256, 10.0f)),
    pass_step(0x801E408C, 2),
    step(0x801E409C, 3, at_time(9'500'000), blend(1, 0x01B8003E, 0, 0, 5.0f)),
    step(0x801E4100, 4, no_transition_pending(k322), anim(1, 0x01B8003E, 0, 0, 5.0f)),
    // Back to 0x01B8003D once the controller reports the animation done.
    step(0x801E4158, 5, anim_done(k322), blend(1, 0x01B8003D, 0, 0, 5.0f)),
    step(0x801E41B0, 6, no_transition_pending(k322), anim(1, 0x01B8003D, 0, 0x100, 10.0f)),
    pass_steps(0x801E4208, 7, 3),
    step(0x801E4238, 10, at_time(16'000'000), blend(1, 0x01B8003F, 0, 0, 20.0f)),
    step(0x801E429C, 11, no_transition_pending(k322), anim(1, 0x01B8003F, 0, 0, 4.0f)),
    step(0x801E42F4, 12, anim_done(k322)),
    step(0x801E4324, 13, at_time(20'800'000), blend(1, 0x01B80040, 0, 0, 5.0f)),
    step(0x801E4388, 14, no_transition_pending(k322), anim(1, 0x01B80040, 0, 0, 6.0f)),
    step(0x801E43E0, 15, anim_done(k322)),
    step(0x801E4410, 16, at_time(24'500'000), blend(1, 0x01B80041, 0, 0, 20.0f)),
    step(0x801E4474, 17, no_transition_pending(k322), anim(1, 0x01B80041, 0, 0, 6.0f)),
    pass_step(0x801E44CC, 18),
    step(0x801E44DC, 19, at_time(28'500'000)),
    pass_steps(0x801E4518, 20, 4),
    // The camera (actor 0's slot 0) at its step 10 or later.
    step(0x801E4558, 24, step_wait(0, 0, 10), blend(1, 0x01B80042, 0, 0, 15.0f)),
    step(0x801E45BC, 25, no_transition_pending(k322), service(sv::cast_k322_set_alt_look, {1}), anim(1, 0x01B80042, 0, 0, 5.0f)),
    step(0x801E4620, 26, anim_done(k322)),
    step(0x801E4650, 27, at_time(35'500'000)),
    pass_steps(0x801E468C, 28, 2),
    step(0x801E46AC, 30, at_time(37'166'667)),
    step(0x801E46E8, 31, at_time(42'833'335), blend(1, 0x01B80043, 0, 0, 5.0f)),
    step(0x801E474C, 32, no_transition_pending(k322), anim(1, 0x01B80043, 0, 0, 10.0f)),
    pass_step(0x801E47A4, 33),
    step(0x801E47B4, 34, at_time(52'833'335), blend(1, 0x01B80044, 0, 0, 5.0f)),
    step(0x801E4818, 35, no_transition_pending(k322), anim(1, 0x01B80044, 0, 0, 6.0f)),
    pass_step(0x801E4870, 36),
    step(0x801E4880, 37, at_time(63'833'335), blend(1, 0x01B80045, 0, 0, 5.0f)),
    step(0x801E48E4, 38, no_transition_pending(k322), anim(1, 0x01B80045, 0, 0, 6.0f), set_word(kMember1Frames, 0)),
    step(0x801E4944, 39, count_calls_signed(kMember1Frames, 85), loop_set(k322, 1), sound(1587)),
    step(0x801E49A0, 40, count_calls_signed(kMember1Frames, 120), loop_set(k322, 0)),
    end_step(0x801E49F4, 41));

}  // namespace game::scene_110
