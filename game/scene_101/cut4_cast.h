#pragma once
// Cut 4's cast (actor 4, slot 0): cut 3's four kinds loaded and chained;
// member 0 placed, then after the conductor's step 11 an animation with sound
// 356 at its position 222, after its step 14 a transition into a second
// animation whose positions 180, 210, 249, 294 and 327 sound 1636 for the
// rest of the cut. Members 1 (kind 49) and 3 (kind 87) parked at x 5120.0.
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut3_stage.h"

namespace game::scene_101 {

inline constexpr uint32_t kCut4CastState = 0x801F4CC8;

inline constexpr auto cut4_cast_script = [] {
    const sv::CastKind& m = sv::cast_k284;
    return script(
        step(0x801F0160, 0, load_kind(284, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DAECC), transition_slot(0, 0x801DAED0),
             load_kind(49, kLibraryCastRecords + 24, Counter::cast), anim_slot(1, 0x801DB198),
             load_kind(50, kLibraryCastRecords + 48, Counter::cast), anim_slot(2, 0x801DB258), transition_slot(2, 0x801DB25C),
             load_kind(87, kLibraryCastRecords + 72, Counter::cast), anim_slot(3, 0x801DAF18)),
        step(0x801F0244, 1, four_member_chain()),
        step(0x801F0320, 2, member_exists(0), place(0, F(0x801F5A2C), 0.0f, F(0x801F5A30), 0),
             anim_request(0, 0x03480012, 0, 4097, 1.0f)),
        gate_step(0x801F03E4, 3, 11),
        step(0x801F0438, 4, anim_request(0, 0x03480012, 0, 0, 6.0f)),
        // The sound is tested before the end of the animation.
        step(0x801F0480, 5, before(when(current_anim_is(m, 0x03480012, 222), point_sound_at(member_x(0), 356, F(0x801F5A34), 1.0f))),
             anim_done(m)),
        gate_step(0x801F0508, 6, 14),
        pass_step(0x801F055C, 7),
        step(0x801F056C, 8, set_word(kCut4CastState, 0)),
        staged_step(0x801F0584, 9, kCut4CastState, stage(transition_request(0, 0x02A80016, 0, 0, 15.0f)),
                    stage(no_transition_pending(m), anim_request(0, 0x02A80016, 0, 0, 3.0f))),
        // The first of the five positions that matches sounds.
        end_step(0x801F0634, 10,
                 when(any_of(current_anim_is(m, 0x02A80016, 180), current_anim_is(m, 0x02A80016, 210), current_anim_is(m, 0x02A80016, 249),
                             current_anim_is(m, 0x02A80016, 294), current_anim_is(m, 0x02A80016, 327)),
                      point_sound_at(member_x(0), 1636, F(0x801F5A38), 1.0f))));
}();

inline constexpr auto cut4_member1_script = parked_member_script(
    0x801F06FC, 0x801F0740, 0x801F0810, place(1, 5120.0f, 0.0f, F(0x801F5A3C), 0), anim_request(1, 0x03480000, 0, 4097, 1.0f));
inline constexpr auto cut4_member3_script = parked_member_script(
    0x801F16B4, 0x801F1700, 0x801F17F8, place(3, 5120.0f, 0.0f, -32.0f, 2958), anim_request(3, 0x02A80004, 0, 4353, 1.0f));

}  // namespace game::scene_101
