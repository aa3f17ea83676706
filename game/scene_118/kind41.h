#pragma once
// Scene 118's cast set-up and kind-41 actor: the three cast kinds loaded into
// request slots 0-2, their controllers chained under the cast manager (a
// parent missing on the way is reported and that creation skipped), then the
// kind-41 actor placed once its controller has made it and played through the
// cut: timed animations, the dialogue's rendezvous, a leap over [0x801ECEE4]
// frames with sparks, a glide of 0.17000008 s, two runs of 5 frames while an
// animation plays, and a fall that speeds up for 30 frames. Steps 27, 29, 30,
// 38 and 39 are written by hand (scene_118_steps.cpp).
#include "game/scene_118/support_flashes.h"

namespace game::scene_118 {

// The leap's length in frames (s32); the phase words of the runs and the
// drop; the fall's speed and its increase per frame.
inline constexpr uint32_t kLeapFrames = 0x801ECEE4, kRunAnimPhase = 0x801ECEE8, kRunMovePhase = 0x801ECEEC;
inline constexpr uint32_t kFallSpeed = 0x801ECEF4, kFallSpeedStep = 0x801ECEF8;

void kind41_leap_step(uint8_t* rdram, vuderu_context* ctx);
void kind41_glide_step(uint8_t* rdram, vuderu_context* ctx);
void kind41_runs_step(uint8_t* rdram, vuderu_context* ctx);
void kind41_drop_step(uint8_t* rdram, vuderu_context* ctx);
void kind41_fall_step(uint8_t* rdram, vuderu_context* ctx);

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
// The kind-41 actor placed (x, y, z, heading), and its heading alone.
constexpr Place k41_place(Val x, Val y, Val z, uint16_t h) { return place(0, x, y, z, h); }

// clang-format off
inline constexpr auto kind41_script = script(
    step(0x801E6948, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C),
         cast_load(328, 2, 0x801DB374, 0x801DB378)),
    step(0x801E6A14, 1, create_cast_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_cast_member(1, 0x801DAD14),
         service(sv::lib::cast_k328_use_kind_47, {0}), create_cast_member(2, 0x801DB360),
         service(sv::cast_enable_updates, {})),
    step(0x801E6AA0, 2, member_exists(0), k41_place(48.0f, 0.0f, -48.0f, 0), anim_request(0, 0x01B80030, 0, 256, 4.0f)),
    pass_step(0x801E6B64, 3),
    step(0x801E6B74, 4, at_time(1'000'000), transition_request(0, 0x01B80031, 0, 0, 30.0f)),
    step(0x801E6BD8, 5, no_transition_pending(k41), anim_request(0, 0x01B80031, 0, 0, 5.0f)),
    step(0x801E6C30, 6, anim_done(k41)),
    step(0x801E6C60, 7, at_time(2'000'000), transition_request(0, 0x01B80032, 0, 0, 30.0f)),
    step(0x801E6CC4, 8, no_transition_pending(k41), anim_request(0, 0x01B80032, 0, 0, 10.0f)),
    pass_step(0x801E6D1C, 9),
    step(0x801E6D2C, 10, at_time(5'000'000), transition_request(0, 0x01B80033, 0, 0, 3.0f)),
    step(0x801E6D90, 11, no_transition_pending(k41), anim_request(0, 0x01B80033, 0, 0, 3.0f)),
    step(0x801E6DE8, 12, anim_done(k41), heading_to(0, 7168), anim_request(0, 0x04100026, 0, 256, 3.0f)),
    pass_steps(0x801E6E5C, 13, 2),
    step(0x801E6E7C, 15, listed_wait(7, 0, 7)),
    step(0x801E6ED0, 16, transition_request(0, 0x0348005E, 0, 0, 30.0f)),
    step(0x801E6F18, 17, no_transition_pending(k41), anim_request(0, 0x0348005E, 0, 0, 1.0f)),
    pass_step(0x801E6F70, 18),
    step(0x801E6F80, 19, listed_wait(7, 0, 12)),
    pass_steps(0x801E6FD4, 20, 4),
    step(0x801E7014, 24, at_time(330'000), k41_place(48.0f, 0.0f, -48.0f, 6712)),
    step(0x801E70C4, 25, step_wait(0, 0, 17), sound(607), transition_request(0, 0x01B80034, 0, 0, 2.0f)),
    step(0x801E7134, 26, no_transition_pending(k41), anim_request(0, 0x01B80034, 0, 0, 1.0f), frame_timer_start(4, 0),
         service_f(sv::lib::arc_params_set, 1, {10.0f, word(kLeapFrames)})),
    routine_step(0x801E71AC, 27, &kind41_leap_step),
    step(0x801E7360, 28, at_time(4'460'000), k41_place(word(0x801EDD5C), 13.5f, word(0x801EDD60), 7054), timer_start(4, 0)),
    routine_step(0x801E7420, 29, &kind41_glide_step),
    routine_step(0x801E7624, 30, &kind41_runs_step),
    step(0x801E7968, 31, at_time(4'960'000), transition_request(0, 0x01B80037, 0, 0, 3.0f)),
    step(0x801E79CC, 32, no_transition_pending(k41), anim_request(0, 0x01B80037, 0, 256, 6.0f)),
    pass_steps(0x801E7A24, 33, 4),
    step(0x801E7A64, 37, set_word(kRunAnimPhase, 0)),
    routine_step(0x801E7A7C, 38, &kind41_drop_step),
    routine_step(0x801E7BC8, 39, &kind41_fall_step),
    step(0x801E7C60, 40, at_time(2'150'000), k41_place(word(0x801EDDD4), 0.0f, word(0x801EDDD8), 6144),
         transition_request(0, 0x01B8003B, 0, 0, 3.0f)),
    step(0x801E7D34, 41, no_transition_pending(k41), anim_request(0, 0x01B8003B, 0, 256, 7.0f)),
    pass_step(0x801E7D8C, 42),
    step(0x801E7D9C, 43, at_time(3'309'999)),
    pass_steps(0x801E7DD8, 44, 5),
    step(0x801E7E28, 49, listed_wait(7, 0, 57)),
    pass_steps(0x801E7E7C, 50, 2),
    step(0x801E7E9C, 52, k41_place(word(0x801EDDDC), 0.0f, word(0x801EDDE0), 6881), anim_request(0, 0x01B80039, 0, 1, 1.0f)),
    step(0x801E7F54, 53, step_wait(4, 1, 50), anim_request(0, 0x01B80039, 0, 0, 3.0f)),
    pass_step(0x801E7FB8, 54),
    step(0x801E7FC8, 55, anim_done(k41)),
    step(0x801E7FF8, 56, at_time(3'639'999), transition_request(0, 0x04100029, 0, 0, 5.0f)),
    step(0x801E805C, 57, no_transition_pending(k41), anim_request(0, 0x04100029, 0, 0, 6.0f)),
    step(0x801E80B4, 58, anim_done(k41)),
    end_steps(0x801E80E4, 59, 2));
// clang-format on

}  // namespace game::scene_118
