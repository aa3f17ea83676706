#pragma once
// The three-member cast's cut, the cast (actor 4): the set-up loading kinds
// 284 and 87, binding the request words of three cast indices and creating
// their controllers as a chain; the kind-284 script (placements, requests and
// transitions, following its own motion, lowered to the ground, a sound on a
// count of its calls) and the scripts of the two kind-87 actors.
#include "game/scene_100/scene_100_words.h"
#include "game/scene_steps/field_forms.h"

namespace game::scene_100 {

// The library's cast resource records (kind 284's, then kind 87's).
inline constexpr uint32_t kCast3CastRecords = 0x801E0A48;
// The kind-284 script's sub-state (steps 11-13), the root's height when the
// lowering starts, the count of step 28's calls; the kind-87 script's sub-state.
inline constexpr uint32_t kCast284Stage = 0x801FB9C8, kCast284Height = 0x801FB9CC, kCast284Calls = 0x801FB9D0;
inline constexpr uint32_t kCast87Stage = 0x801FBA50;

// A placement and the animation that follows it.
constexpr auto placed_playing(int32_t member, Val x, Val z, uint16_t angle, uint32_t id, uint16_t frame, uint16_t flags,
                              Val scale) {
    return otherwise_do(place(member, x, 0.0f, z, angle), anim_request(member, id, frame, flags, scale));
}
// Actor 0's script slot 0 at step n or later (the camera's progress).
constexpr ActorStep camera_at(int32_t n) { return step_wait(0, 0, n); }

// Cast index 0's root height, copied into the height word when the lowering
// starts, then lowered from it to 0.0 over five seconds of the scene clock.
constexpr Target kCast284RootY = member_field(0, 0x08);

inline constexpr auto cast3_cast_script = script(
    // cast_files_284_87_step
    step(0x801F7A0C, 0, load_kind(284, kCast3CastRecords, Counter::cast),
         service(sv::cast_set_anim_request_slot, {0, 0x801DAECCu}),
         service(sv::cast_set_transition_request_slot, {0, 0x801DAED0u}),
         load_kind(87, kCast3CastRecords + 24, Counter::cast), service(sv::cast_set_anim_request_slot, {1, 0x801DAF18u}),
         service(sv::cast_set_transition_request_slot, {1, 0x801DAF1Cu}),
         service(sv::cast_set_anim_request_slot, {2, 0x801DAFD8u})),
    // cast_controllers_284_87_step
    step(0x801F7AB0, 1, service(sv::cast_k284_set_attachment, {0}), service(sv::cast_k284_set_attachment_variant, {0}),
         service(sv::object_create_child, {cast_object(0), 0x801DAEB8u}), service(sv::cast_k87_set_alt_parts, {1}),
         service(sv::cast_k87_set_attachment, {0}), service(sv::cast_k87_set_attachment_variant, {0}),
         service(sv::object_create_child, {cast_object(1), 0x801DAF04u}), service(sv::cast_k87b_set_alt_parts, {1}),
         service(sv::object_create_child, {cast_object(2), 0x801DAFC4u}), service(sv::cast_enable_updates, {})),
    step(0x801F7B54, 2, member_exists(0), placed_playing(0, -3.5f, word(0x801FD3A8), 2048, 0x01B80017, 0, 1, 1.0f)),
    step(0x801F7C1C, 3, at_time(3'100'000), anim_request(0, 0x01B80017, 0, 256, 6.0f)),
    step(0x801F7C80, 4, camera_at(3), placed_playing(0, -3.5f, word(0x801FD3AC), 2048, 0x02A80019, 0, 0, 2.0f)),
    step(0x801F7D58, 5, to(7)),
    pass_step(0x801F7D68, 6),
    step(0x801F7D78, 7, at_time(17'099'999), placed_playing(0, 6.5f, word(0x801FD3B0), 6144, 0x01B8000B, 0, 0x1000, 2.0f)),
    step(0x801F7E4C, 8, at_time(20'099'999)),
    step(0x801F7E88, 9, at_time(23'099'999),
         otherwise_do(place(0, word(0x801FD3B4), 0.0f, word(0x801FD3B8), 6144), anim_request(0, 0x02A8000D, 0, 0, 3.0f))),
    step(0x801F7F5C, 10, at_time(25'099'999), placed_playing(0, -2.0f, word(0x801FD3BC), 6144, 0x01B80022, 0, 0x1100, 3.0f)),
    step(0x801F8030, 11, at_time(29'099'999), set_word(kCast284Stage, 0)),
    // cast_k284_transition_step: the transition, then the animation once it is over
    staged_step(0x801F8078, 12, kCast284Stage, stage(at_time(32'599'999), transition_request(0, 0x01B80019, 0, 0, 6.0f)),
                stage(no_transition_pending(sv::cast_k284), anim_request(0, 0x01B80019, 0, 0, 2.5f),
                      set_word(kCast284Stage, 0))),
    // cast_k284_anim_chain_step
    staged_step(0x801F8144, 13, kCast284Stage,
                stage(at_time(36'099'999), place(0, word(0x801FD3C0), 0.0f, word(0x801FD3C4), 3185),
                      anim_request(0, 0x0190002F, 0, 0, 3.0f)),
                stage(anim_done(sv::cast_k284), anim_request(0, 0x01900026, 0, 0, 3.0f)),
                stage(anim_done(sv::cast_k284), anim_request(0, 0x01900026, 0, 1, 1.0f))),
    step(0x801F82C0, 14, camera_at(12)),
    step(0x801F8300, 15, at_time(52'099'999)),
    step(0x801F833C, 16, camera_at(14)),
    pass_step(0x801F837C, 17),
    // cast_follow_motion_step
    step(0x801F838C, 18, at_time(68'100'000), placed_playing(0, word(0x801FD3C8), 8.0f, 2116, 0x01B8000D, 0, 0, 1.0f),
         hold(follow_motion(0, 3.0))),
    pass_step(0x801F8544, 19),
    // cast_follow_motion_forward_step
    step(0x801F8554, 20, at_time(70'533'333), placed_playing(0, 0.0f, 0.0f, 0, 0x02A8000E, 0, 0x1100, 2.0f),
         hold(follow_motion_forward(0, 10.0))),
    step(0x801F86E4, 21, at_time(74'533'333), set(member_field(0, 0x04), 5120.0f)),
    step(0x801F8744, 22, camera_at(20), place(0, word(0x801FD3CC), 19.0f, word(0x801FD3D0), 4096),
         anim_request(0, 0x02A80012, 0, 0x1000, 6.0f)),
    step(0x801F8820, 23, at_time(82'633'333), anim_request(0, 0x02A80012, 23, 0x1000, 1.0f),
         transition_request(0, 0x02A80014, 0, 0, 150.0f), copy_field(kCast284RootY, kCast284Height)),
    // cast_k284_descend_step: lowered until 87.6 s, then held at 0.0 until the transition is over
    step(0x801F88C8, 24, or_else(at_time(87'633'333), lower_from(0x801FD3D8, dword(0x801FD3E0), 5.0, kCast284RootY, kCast284Height, 0.0)),
         then_do(set(kCast284RootY, 0.0f)), no_transition_pending(sv::cast_k284), anim_request(0, 0x02A80015, 0, 0, 3.0f)),
    step(0x801F89DC, 25, at_time(94'633'333), anim_request(0, 0x02A80016, 0, 0, 3.0f), set_word(kCast284Calls, 0)),
    pass_steps(0x801F8A48, 26, 2),
    // cast_counted_sound_step: sixteen calls counted, the seventeenth plays
    step(0x801F8A68, 28, count_below(kCast284Calls, 16), sound(129)),
    // From 104.63 s the game calls the library's empty cast routine here every
    // frame; its address is not known, so only the clock is asked.
    end_step(0x801F8AB8, 29, before(from_time(104'633'333))),
    end_step(0x801F8AFC, 30));

// Cast index 1 (kind 87): placed once its model exists, the same times and
// camera progress as the kind-284 script, a chain of four animations, parked.
inline constexpr auto cast3_k87_script = script(
    step(0x801F8B0C, 0, record_copy_wait(4)),
    step(0x801F8B50, 1, member_exists(1), placed_playing(1, word(0x801FD3E8), word(0x801FD3EC), 2048, 0x02A80004, 0, 0x1100, 1.0f)),
    step(0x801F8C28, 2, at_time(23'099'999), placed_playing(1, 16.5f, word(0x801FD3F0), 6144, 0x02A8000C, 0, 0, 3.0f)),
    step(0x801F8D0C, 3, at_time(25'099'999), placed_playing(1, 0.0f, word(0x801FD3F4), 6144, 0x01B80023, 0, 0x1100, 3.0f)),
    step(0x801F8DE8, 4, at_time(29'099'999), set_word(kCast87Stage, 0)),
    // cast_k87_transition_step
    staged_step(0x801F8E30, 5, kCast87Stage, stage(at_time(32'599'999), transition_request(1, 0x01B8001A, 0, 0, 6.0f)),
                stage(no_transition_pending(sv::cast_k87), anim_request(1, 0x01B8001A, 0, 0, 2.5f), set_word(kCast87Stage, 0))),
    // cast_k87_anim_chain_step
    staged_step(0x801F8EFC, 6, kCast87Stage,
                stage(at_time(36'099'999), placed_playing(1, word(0x801FD3F8), word(0x801FD3FC), 7054, 0x01900028, 0, 0, 3.0f)),
                stage(anim_done(sv::cast_k87), anim_request(1, 0x01900026, 0, 0, 3.0f)),
                stage(anim_done(sv::cast_k87), anim_request(1, 0x01900026, 0, 0, 3.0f)),
                stage(anim_done(sv::cast_k87), anim_request(1, 0x01900026, 0, 1, 1.0f))),
    step(0x801F90D0, 7, camera_at(12)),
    step(0x801F9110, 8, at_time(52'099'999)),
    step(0x801F914C, 9, camera_at(14)),
    step(0x801F918C, 10, at_time(63'599'999), placed_playing(1, word(0x801FD400), -8.0f, 6690, 0x01900001, 0, 0x1100, 1.0f)),
    step(0x801F9270, 11, at_time(68'100'000),
         placed_playing(1, word(0x801FD404), word(0x801FD408), 7008, 0x01B8000B, 0, 0x1000, 1.0f)),
    step(0x801F9354, 12, at_time(69'366'666),
         placed_playing(1, word(0x801FD40C), word(0x801FD410), 7008, 0x0348008B, 0, 0, 2.0f)),
    step(0x801F9438, 13, at_time(70'533'333), set(member_field(1, 0x04), 5120.0f)),
    end_step(0x801F949C, 14),
    end_step(0x801F94AC, 15),
    end_step(0x801F94BC, 16));

// Cast index 2 (the second kind-87 controller): three animations, then its
// alternate parts hidden and its effect started and waited for.
inline constexpr auto cast3_k87b_script = script(
    step(0x801F94CC, 0, record_copy_wait(4)),
    step(0x801F9510, 1, member_exists(2), placed_playing(2, -5.5f, word(0x801FD414), 2048, 0x01B80018, 0, 1, 1.0f)),
    step(0x801F95F8, 2, at_time(3'100'000), anim_request(2, 0x01B80018, 0, 256, 6.0f)),
    step(0x801F965C, 3, at_time(13'099'999), placed_playing(2, -5.5f, word(0x801FD418), 2048, 0x02A8001A, 0, 0, 2.0f)),
    // cast_k87b_effect_step
    step(0x801F9750, 4, anim_done(sv::cast_k87b), service(sv::cast_k87b_alt_parts_hide, {1}),
         service(sv::cast_k87b_effect_start, {1})),
    step(0x801F9798, 5, query(sv::cast_k87b_effect_running, true)),
    pass_step(0x801F97C8, 6),
    end_step(0x801F97D8, 7),
    end_step(0x801F97E8, 8),
    end_step(0x801F97F8, 9),
    end_step(0x801F9808, 10),
    end_step(0x801F9818, 11),
    end_step(0x801F9828, 12));

}  // namespace game::scene_100
