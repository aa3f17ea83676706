#pragma once
// Cut 1's cast (actor 4, slot 0): the kinds of the five members loaded and
// their request slots bound; the five controllers created as a chain; member
// 0 (kind 284) parked, placed at 5.5 s, after the conductor's step 102 and at
// its later clock times, lowered by 2.0 over 3 s from where its animation
// ends, and from 26 s falling with the set.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

inline constexpr uint32_t kLowerPhase = 0x801F3DDC, kLowerStart = 0x801F5A60, kMember0FallBase = 0x801F3DE0;
// The kind-87 controllers' sync words are set through the library's
// cast_k87_set_items and cast_k87b_set_items.

inline constexpr auto cut1_cast_script = script(
    step(0x801E4D90, 0, load_kind(284, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DAECC), transition_slot(0, 0x801DAED0),
         load_kind(49, kLibraryCastRecords + 24, Counter::cast), anim_slot(1, 0x801DB198), transition_slot(1, 0x801DB19C),
         load_kind(50, kLibraryCastRecords + 48, Counter::cast), anim_slot(2, 0x801DB258), transition_slot(2, 0x801DB25C),
         load_kind(87, kLibraryCastRecords + 72, Counter::cast), anim_slot(3, 0x801DAF18), transition_slot(3, 0x801DAF1C),
         anim_slot(4, 0x801DAFD8)),
    step(0x801E4EA4, 1, service(sv::cast_k284_set_attachment, {0}), service(sv::cast_k284_set_attachment_variant, {0}),
         create_member(0, 0x801DAEB8), service(sv::cast_k49_set_attachment, {1}), service(sv::cast_k49_set_attachment_variant, {1}),
         create_member(1, 0x801DB184), service(sv::cast_k50_set_attachment, {1}), service(sv::cast_k50_set_attachment_variant, {0}),
         create_member(2, 0x801DB244), service(sv::cast_k87_set_items, {0}), service(sv::cast_k87_set_attachment, {1}),
         service(sv::cast_k87_set_attachment_variant, {1}), create_member(3, 0x801DAF04), service(sv::cast_k87b_set_items, {0}),
         create_member(4, 0x801DAFC4), service(sv::cast_enable_updates, {})),
    step(0x801E4FAC, 2, member_exists(0), place(0, word(0x801F5864), 0.0f, word(0x801F5868), 4096),
         anim_request(0, 0x03480017, 0, 0x1000, 4.0f)),
    pass_step(0x801E5074, 3),
    step(0x801E5084, 4, at_time(5'500'000), place(0, 5.0f, 0.0f, word(0x801F586C), 4096),
         anim_request(0, 0x0348000D, 0, 0x1100, 5.0f)),
    step(0x801E5150, 5, step_wait(7, 0, 102)),
    pass_steps(0x801E5190, 6, 2),
    step(0x801E51B0, 8, anim_request(0, 0x01B80019, 0, 1, 1.0f)),
    step(0x801E51F8, 9, at_time(0), place(0, word(0x801F5870), 0.0f, word(0x801F5874), 4096),
         anim_request(0, 0x01B80019, 0, 0, 1.5f)),
    step(0x801E52C8, 10, anim_done(sv::cast_k284)),
    pass_steps(0x801E52F8, 11, 5),
    step(0x801E5348, 16, at_time(2'000'000), place(0, 0.0f, word(0x801F5878), -45.0f, 0),
         anim_request(0, 0x0348000F, 0, 0x1000, 3.0f), set_word(kLowerPhase, 0)),
    // Lowered from the y the animation ends at: y = start + t x (-2.0 / 3.0).
    staged_step(0x801E5420, 17, kLowerPhase,
                stage(anim_done(sv::cast_k284), copy(member_y(0), float_at(kLowerStart)), timer_start(4, 0)),
                stage(timer_passed(4, 0, 3.0f), timer_stop(4, 0),
                      hold(seconds_ramp(4, 0, 3.0f, kLowerScale,
                                        recipe(Recipe::widened, ramp_to(member_y(0), word(kLowerStart), -2.0f)))))),
    step(0x801E553C, 18, at_time(26'000'000), fall_running(), copy(member_y(0), float_at(kMember0FallBase))),
    step(0x801E55AC, 19, fall_stopped(), hold(fall_step(member_y(0), kMember0FallBase))),
    end_step(0x801E5614, 20));

}  // namespace game::scene_101
