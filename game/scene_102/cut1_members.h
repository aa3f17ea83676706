#pragma once
// Cut 1's cast members 1 to 6. Member 1 (kind 47) plays one-shot animations
// that blend back into its base animation 0x0320001A (the library's two-step,
// its state reset before each), a watched walk with footsteps and two
// repositionings, cue by cue along the conductor. Members 2 and 3 (kind 47)
// and 4 (the kind-328 controller's kind 47) are parked at x = 5120 until the
// conductor's step 67 and then stand at the set pieces' x. Members 5 and 6
// (kind 48) fade in and out on timers (4, 5) and (4, 6); member 6 slides from
// -9.0 towards 9.0 in 2 s.
#include <array>

#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kMember1Phase = 0x80208E24, kMember6Slide = 0x80208E20;
// Member 1's z at its first placement, at the walk's start, the z below which
// the walk ends, the z of the placement at step 29; member 4's stage z; the
// slide timer's microseconds per second.
inline constexpr uint32_t kMember1FirstZ = 0x80208848, kMember1WalkZ = 0x8020884C, kMember1WalkEnd = 0x80208850,
                          kMember1BackZ = 0x80208854, kMember4Z = 0x80208858, kSlideScale = 0x80208860;

// Member 1's two-step: A (0, 0, f), then the blend into 0x0320001A (0, 1, 15.0).
constexpr ServiceTest blend_back(uint32_t a, float f) { return two_step(1, sv::cast_k47, a, f, 0x0320001A, 1, 15.0f); }

inline constexpr auto cut1_member1_script = script(
    step(0x801E3D4C, 0, record_copy_wait(4)),
    step(0x801E3D90, 1, member_exists(1), place(1, 0.0f, 0.0f, F(kMember1FirstZ), 0), anim(1, 0x0320001A, 0, 1, 1.0f)),
    pass_step(0x801E3E5C, 2),
    step(0x801E3E6C, 3, two_step_reset(1)),
    step(0x801E3E98, 4, blend_back(0x0320001C, 3.0f)),
    step(0x801E3F20, 5, sync(5)),
    step(0x801E3F74, 6, sync(8)),
    step(0x801E3FC8, 7, anim(1, 0x0320001D, 0, 0, 3.0f), set_word(kMember1Phase, 0)),
    staged_step(0x801E4014, 8, kMember1Phase, stage(anim_done(sv::cast_k47), two_step_reset(1)),
                stage(blend_back(0x0320001E, 3.0f))),
    step(0x801E40E8, 9, sync(13)),
    step(0x801E413C, 10, sync(22)),
    step(0x801E4190, 11, two_step_reset(1)),
    step(0x801E41BC, 12, blend_back(0x03200021, 10.0f)),
    step(0x801E4244, 13, sync(27)),
    step(0x801E4298, 14, sync(39), set_word(kMember1Phase, 0)),
    // The walk: the controller moves the member; the step watches its z and
    // plays a footstep on every frame the walk stands at 0 or 18.
    staged_step(0x801E42F0, 15, kMember1Phase,
                stage(place(1, 0.0f, 0.0f, F(kMember1WalkZ), 4096), anim(1, 0x0320001B, 0, 256, 3.0f)),
                stage(field_compare(member_z(1), Compare::lt, F(kMember1WalkEnd)), transition_request(1, 0x0320001A, 0, 1, 30.0f),
                      hold(footstep(sv::cast_k47, 0x0320001B, 0, 18, point_sound_at(member_field(1, 0x04), 1185, 1.5f, 1.0f)))),
                stage(no_transition_pending(sv::cast_k47))),
    step(0x801E44EC, 16, sync(42)),
    step(0x801E4540, 17, sync(45), set_word(kMember1Phase, 0)),
    staged_step(0x801E4598, 18, kMember1Phase, stage(anim(1, 0x03200028, 0, 0, 6.0f), set(member_heading(1), Val::bits(4096))),
                stage(anim_done(sv::cast_k47))),
    step(0x801E4648, 19, sync(50)),
    step(0x801E469C, 20, sync(53)),
    step(0x801E46F0, 21, set(member_heading(1), Val::bits(0)), two_step_reset(1)),
    step(0x801E4738, 22, blend_back(0x0320001F, 10.0f)),
    step(0x801E47C0, 23, sync(58)),
    step(0x801E4814, 24, sync(67)),
    step(0x801E4868, 25, place(1, -100.0f, 0.0f, -29.0f, 0), anim(1, 0x03200031, 0, 4097, 1.0f)),
    pass_step(0x801E492C, 26),
    step(0x801E493C, 27, sync(70)),
    step(0x801E4990, 28, sync(89)),
    step(0x801E49E4, 29, place(1, 0.0f, 0.0f, F(kMember1BackZ), 0), anim(1, 0x0320001A, 0, 1, 1.0f)),
    pass_step(0x801E4AA0, 30),
    step(0x801E4AB0, 31, sync(92)),
    step(0x801E4B04, 32, sync(95)),
    step(0x801E4B58, 33, two_step_reset(1)),
    step(0x801E4B84, 34, blend_back(0x03200022, 10.0f)),
    step(0x801E4C0C, 35, sync(100)),
    step(0x801E4C60, 36, sync(103)),
    step(0x801E4CB4, 37, anim(1, 0x03200022, 0, 0, 10.0f)),
    step(0x801E4CFC, 38, anim_done(sv::cast_k47)),
    step(0x801E4D2C, 39, sync(108)),
    step(0x801E4D80, 40, sync(111)),
    step(0x801E4DD4, 41, transition_request(1, 0x0320001A, 0, 1, 60.0f)),
    step(0x801E4E1C, 42, no_transition_pending(sv::cast_k47)),
    step(0x801E4E4C, 43, sync(116)),
    step(0x801E4EA0, 44, sync(119)),
    step(0x801E4EF4, 45, two_step_reset(1)),
    step(0x801E4F20, 46, blend_back(0x0320001C, 10.0f)),
    step(0x801E4FA8, 47, sync(124)),
    step(0x801E4FFC, 48, sync(144)),
    step(0x801E5050, 49, two_step_reset(1)),
    step(0x801E507C, 50, blend_back(0x03200020, 10.0f)),
    step(0x801E5104, 51, sync(149)),
    step(0x801E5158, 52, sync(152)),
    step(0x801E51AC, 53, two_step_reset(1)),
    step(0x801E51D8, 54, blend_back(0x03200025, 10.0f)),
    step(0x801E5260, 55, sync(157)),
    step(0x801E52B4, 56, sync(160)),
    step(0x801E5308, 57, two_step_reset(1)),
    step(0x801E5334, 58, blend_back(0x0320001C, 10.0f)),
    step(0x801E53BC, 59, sync(165)),
    pass_step(0x801E5410, 60),
    end_step(0x801E5420, 61));

// Members 2 and 3: parked, then at the conductor's step 67 at (x, 0, -29)
// with 0x03200031; the steps' addresses in order.
constexpr auto member_at_the_pieces(int32_t m, float x, const std::array<uint32_t, 9>& v) {
    return script(step(v[0], 0, record_copy_wait(4)), step(v[1], 1, member_exists(m), parked(m)), pass_step(v[2], 2),
                  step(v[3], 3, sync(67)), step(v[4], 4, place(m, x, 0.0f, -29.0f, 0), anim_request(m, 0x03200031, 0, 4097, 1.0f)),
                  pass_step(v[5], 5), step(v[6], 6, sync(70)), pass_step(v[7], 7), end_step(v[8], 8));
}
inline constexpr auto cut1_member2_script = member_at_the_pieces(
    2, -79.0f, {0x801E5430, 0x801E5474, 0x801E554C, 0x801E555C, 0x801E55B0, 0x801E5684, 0x801E5694, 0x801E56E8, 0x801E56F8});
inline constexpr auto cut1_member3_script = member_at_the_pieces(
    3, -58.0f, {0x801E5708, 0x801E574C, 0x801E5834, 0x801E5844, 0x801E5898, 0x801E597C, 0x801E598C, 0x801E59E0, 0x801E59F0});

inline constexpr auto cut1_member4_script = script(
    step(0x801E5A00, 0, record_copy_wait(4)),
    step(0x801E5A44, 1, member_exists(4), parked(4)),
    pass_step(0x801E5B3C, 2),
    step(0x801E5B4C, 3, sync(67)),
    step(0x801E5BA0, 4, place(4, -100.0f, 0.0f, F(kMember4Z), 0), anim_request(4, 0x0320002C, 0, 0x1100, 6.0f)),
    pass_steps(0x801E5C94, 5, 2),
    end_step(0x801E5CB4, 7));

constexpr auto fade5(int32_t a, int32_t b) { return model_fade(lib::cast_k48_fade_start, 5, a, b); }
constexpr auto fade6(int32_t a, int32_t b) { return model_fade(lib::cast_k48b_fade_start, 6, a, b); }
constexpr ServiceResult faded5() { return query(lib::cast_k48_fade_done); }
constexpr ServiceResult faded6() { return query(lib::cast_k48b_fade_done); }

inline constexpr auto cut1_member5_script = script(
    step(0x801E5CC4, 0, record_copy_wait(4)),
    step(0x801E5D08, 1, member_exists(5), parked(5)),
    pass_step(0x801E5E10, 2),
    step(0x801E5E20, 3, sync(127)),
    step(0x801E5E74, 4, place(5, -9.0f, 0.0f, -25.5f, 0), fade5(0, 127)),
    step(0x801E5F78, 5, faded5()),
    step(0x801E5FA8, 6, sync(130)),
    step(0x801E5FFC, 7, sync(144), fade5(127, 0)),
    step(0x801E606C, 8, faded5()),
    step(0x801E609C, 9, sync(149)),
    pass_step(0x801E60F0, 10),
    end_step(0x801E6100, 11));

inline constexpr auto cut1_member6_script = script(
    step(0x801E6110, 0, record_copy_wait(4)),
    step(0x801E6154, 1, member_exists(6), parked(6)),
    pass_step(0x801E626C, 2),
    step(0x801E627C, 3, sync(127)),
    step(0x801E62D0, 4, place(6, -9.0f, 0.0f, -25.5f, 0), anim_request(6, 0x03480000, 0, 0x1001, 1.0f), fade6(0, 127)),
    step(0x801E6404, 5, faded6()),
    step(0x801E6434, 6, sync(130)),
    step(0x801E6488, 7, sync(133), set_word(kMember6Slide, 0)),
    // The slide: x = -9.0 + (t / 2) x 18.0 until 2.0 s (no write on that frame, no snap to 9.0).
    staged_step(0x801E64E0, 8, kMember6Slide, stage(timer_start(4, 6)),
                stage(timer_passed(4, 6, 2.0f), timer_stop(4, 6),
                      hold(seconds_ramp(4, 6, 2.0f, kSlideScale, member_x(6), -9.0f, 18.0f)))),
    step(0x801E65E4, 9, sync(136)),
    step(0x801E6638, 10, sync(144), fade6(127, 0)),
    step(0x801E66A8, 11, faded6()),
    step(0x801E66D8, 12, sync(149)),
    pass_step(0x801E672C, 13),
    end_step(0x801E673C, 14));

}  // namespace game::scene_102
