#pragma once
// Cut 2's cast (actor 4, slot 0): the kinds of the six members loaded (three
// of kind 47, then 284, 43 and 283) and their request slots bound; the six
// controllers created as a chain; member 0 parked until 5.5 s, then dropped
// from 21.0 in 0.5 s on timer (4, 0) (the fraction in single, the product and
// sum in double), landing with sound 359, walking until z < 10.0 and, after
// the conductor's step 15, until z < -30.0 (compared in double) with
// footsteps; turned and placed for its last animation.
#include "game/scene_102/scene_102_words.h"
#include "game/vram/scene_102.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut2Member0Phase = 0x80206298;
inline constexpr uint32_t kDropScale = 0x802089C8, kFirstWalkVolume = 0x802089D0, kSecondWalkVolume = 0x802089D4;

// A footstep of member 0 at the walk's two positions, the volume a float of the data.
constexpr auto footstep0(uint32_t second_id, int32_t second_at, uint32_t volume) {
    return when(any_of(current_anim_is(sv::cast_k47, 0x03200000, 0), current_anim_is(sv::cast_k47, second_id, second_at)),
                member_sound(0, 1185, F(volume)));
}

inline constexpr auto cut2_cast_script = script(
    step(0x801EBA30, 0, kind47_trio_load(), kind284_load(3, kLibraryCastRecords + 24),
         load_kind(43, kLibraryCastRecords + 48, Counter::cast), anim_slot(4, 0x801DB164),
         load_kind(283, kLibraryCastRecords + 72, Counter::cast), anim_slot(5, 0x801DB660), transition_slot(5, 0x801DB664)),
    step(0x801EBB64, 1, kind47_trio_create(), kind284_create(3), create_member(4, 0x801DB150), service(lib::cast_k283_set_attachment, {0}),
         service(lib::cast_k283_set_attachment_variant, {0}), create_member(5, 0x801DB64C), service(sv::cast_enable_updates, {})),
    step(0x801EBC64, 2, member_exists(0), place(0, 5120.0f, 0.0f, 90.0f, 4096), anim_request(0, 0x03480010, 0, 0x1001, 6.0f)),
    step(0x801EBD2C, 3, at_time(5'500'000), place(0, 0.0f, 21.0f, 17.0f, 4096), anim_request(0, 0x0320002B, 0, 1, 1.0f),
         set_word(kCut2Member0Phase, 0), timer_start(4, 0)),
    // The drop, the landing, the blend into the walk, the walk to z < 10.0 and the blend out.
    staged_step(0x801EBE14, 4, kCut2Member0Phase,
                stage(timer_passed(4, 0, 0.5f), timer_stop(4, 0), anim_request(0, 0x0320002B, 0, 0, 1.0f), sound(359),
                      hold(seconds_ramp(4, 0, 0.5f, kDropScale, recipe(Recipe::sum_double, ramp_to(member_y(0), 21.0f, -21.0f))))),
                stage(anim_done(sv::cast_k47), transition_request(0, 0x0320001B, 0, 0, 15.0f)),
                stage(no_transition_pending(sv::cast_k47), anim_request(0, 0x0320001B, 0, 256, 6.0f)),
                stage(field_compare(member_z(0), Compare::lt, 10.0), transition_request(0, 0x0320001A, 0, 0, 6.0f),
                      hold(footstep0(0x0320001B, 36, kFirstWalkVolume))),
                stage(no_transition_pending(sv::cast_k47))),
    pass_step(0x801EC0A8, 5),
    step(0x801EC0B8, 6, sync(15), set_word(kCut2Member0Phase, 0)),
    staged_step(0x801EC110, 7, kCut2Member0Phase, stage(transition_request(0, 0x0320001B, 0, 0, 6.0f)),
                stage(no_transition_pending(sv::cast_k47), anim_request(0, 0x0320001B, 0, 256, 3.0f)),
                stage(field_compare(member_z(0), Compare::lt, -30.0), hold(footstep0(0x0320001B, 18, kSecondWalkVolume)))),
    pass_step(0x801EC274, 8),
    step(0x801EC284, 9, sync(20)),
    step(0x801EC2D8, 10, sync(39)),
    step(0x801EC32C, 11, set(member_heading(0), Val::bits(0)), anim_request(0, 0x03480010, 0, 0x1001, 1.0f)),
    pass_step(0x801EC38C, 12),
    step(0x801EC39C, 13, sync(44)),
    step(0x801EC3F0, 14, sync(47)),
    step(0x801EC444, 15, set(member_x(0), 7.0f), set(member_z(0), -28.0f), anim_request(0, 0x0320001A, 0, 256, 5.0f)),
    pass_step(0x801EC4CC, 16),
    step(0x801EC4DC, 17, sync(52)),
    pass_step(0x801EC530, 18),
    end_step(0x801EC540, 19));

}  // namespace game::scene_102
