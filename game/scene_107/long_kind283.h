#pragma once
// The long conversation's kind-283 actor (cast actor 1, request slot 1):
// placed once its part exists, in step with the message script a 4 s move
// along z with footsteps on its animation's halfwords 15 or 42, looped
// animations, blends with requests (step 20 sounding on its counter, by
// hand) and three stage sequences, on the stage word 0x801F34DC.
#include "game/scene_107/short_kind41.h"

namespace game::scene_107 {

inline constexpr uint32_t kLongKind283Stage = 0x801F34DC, kLongKind283Sounds = 0x801F34E0;
inline constexpr const sv::CastKind& k283 = sv::cast_k283;

// Step 20: the blend into 0x03480037 and its request, the sound on the frame the counter reads 4.
void long_kind283_counted_step(uint8_t* rdram, vuderu_context* ctx);

// The stage word 0 and the loop on.
constexpr auto stage0_loop(uint32_t vram, int32_t i) { return step(vram, i, set_word(kLongKind283Stage, 0), loop_set(k283, 1)); }
// The blend into A, A requested, at its end the loop off (step 76: at once).
constexpr auto blend_request(uint32_t vram, int32_t i, uint32_t a, Val f) {
    return staged_step(vram, i, kLongKind283Stage, stage(blend(1, a, 0, 0, 15.0f)), stage(no_transition_pending(k283), anim(1, a, 0, 0, f)),
                       stage(anim_done(k283), loop_set(k283, 0)));
}

inline constexpr auto long_kind283_script = script(
    step(0x801EB860, 0, record_copy_wait(4)),
    step(0x801EB8A4, 1, member_exists(1), place(1, 12.5f, 0.0f, -10.0f, 4096), anim(1, 0x03480036, 0, 1, 1.0f)),
    pass_steps(0x801EB97C, 2, 3),
    step(0x801EB9AC, 5, sync(11)),
    pass_steps(0x801EBA00, 6, 2),
    step(0x801EBA20, 8, sync(14)),
    step(0x801EBA74, 9, sync(17)),
    loop_play(0x801EBAC8, 10, k283, 1, 0x03480036, 3.0f),
    loop_end(0x801EBB18, 11, k283),
    step(0x801EBB58, 12, sync(22)),
    pass_step(0x801EBBAC, 13),
    step(0x801EBBBC, 14, at_time(0), set_word(kLongKind283Stage, 0)),
    // The move: z = -10.0 + (-29.0 x (0.25 x q)); not moved on the frame the 4 s pass.
    staged_step(0x801EBC00, 15, kLongKind283Stage, stage(blend(1, 0x03480052, 0, 0, 15.0f)),
                stage(no_transition_pending(k283), anim(1, 0x03480052, 0, 0x1100, 1.5f), timer_start(4, 1)),
                stage(timer_passed(4, 1, 4.0f), timer_stop(4, 1),
                      hold(seconds_ramp(4, 1, 4.0f, 0x801F4A70, member_z(1), -10.0f, -29.0f),
                           footstep(k283, 0x03480052, 15, 42, member_sound(1, 1656, F(0x801F4A78)))))),
    pass_steps(0x801EBDC4, 16, 2),
    step(0x801EBDE4, 18, sync(29)),
    stage0_loop(0x801EBE38, 19),
    routine_step(0x801EBE6C, 20, &long_kind283_counted_step),
    step(0x801EBFC0, 21, sync(34)),
    step(0x801EC014, 22, sync(37)),
    stage0_loop(0x801EC068, 23),
    // func_801EC09C_126356C
    staged_step(0x801EC09C, 24, kLongKind283Stage, stage(blend(1, 0x03480038, 0, 0, 15.0f)),
                stage(no_transition_pending(k283), anim(1, 0x03480038, 0, 0, 3.0f)),
                stage(anim_done(k283), anim(1, 0x03480039, 0, 0, 3.0f)),
                stage(anim_done(k283), anim(1, 0x0348003A, 0, 0, 3.0f)), stage(anim_done(k283), anim(1, 0x0348003A, 0, 0, 3.0f)),
                stage(anim_done(k283), blend(1, 0x0348003E, 0, 0, 15.0f)),
                stage(no_transition_pending(k283), loop_set(k283, 0), anim(1, 0x0348003E, 0, 256, 6.0f))),
    step(0x801EC2A0, 25, sync(42)),
    step(0x801EC2F4, 26, sync(67)),
    loop_play(0x801EC348, 27, k283, 1, 0x03480040, 4.0f),
    loop_end(0x801EC398, 28, k283),
    step(0x801EC3D8, 29, sync(72)),
    step(0x801EC42C, 30, sync(75)),
    loop_play(0x801EC480, 31, k283, 1, 0x03480041, 4.0f),
    loop_end(0x801EC4D0, 32, k283),
    step(0x801EC510, 33, sync(80)),
    step(0x801EC564, 34, sync(83)),
    loop_play(0x801EC5B8, 35, k283, 1, 0x03480040, 4.0f),
    loop_end(0x801EC608, 36, k283),
    step(0x801EC648, 37, sync(88)),
    step(0x801EC69C, 38, sync(91)),
    loop_play(0x801EC6F0, 39, k283, 1, 0x03480041, 4.0f),
    loop_end(0x801EC740, 40, k283),
    step(0x801EC780, 41, sync(96)),
    step(0x801EC7D4, 42, sync(99)),
    stage0_loop(0x801EC828, 43),
    // func_801EC85C_1263D2C
    staged_step(0x801EC85C, 44, kLongKind283Stage, stage(blend(1, 0x0348003A, 0, 0, 15.0f)),
                stage(no_transition_pending(k283), anim(1, 0x0348003A, 0, 0, 3.0f)),
                stage(anim_done(k283), anim(1, 0x0348003A, 0, 0, 3.0f)),
                stage(anim_done(k283), anim(1, 0x0348003A, 0, 0, 3.0f)), stage(anim_done(k283), blend(1, 0x0348003E, 0, 0, 15.0f)),
                stage(no_transition_pending(k283), loop_set(k283, 0), anim(1, 0x0348003E, 0, 256, 6.0f))),
    step(0x801ECA20, 45, sync(104)),
    step(0x801ECA74, 46, sync(123)),
    stage0_loop(0x801ECAC8, 47),
    blend_request(0x801ECAFC, 48, 0x03480040, 4.0f),
    step(0x801ECBDC, 49, sync(128)),
    step(0x801ECC30, 50, sync(139)),
    loop_play(0x801ECC84, 51, k283, 1, 0x03480040, 4.0f),
    loop_end(0x801ECCD4, 52, k283),
    step(0x801ECD14, 53, sync(144)),
    step(0x801ECD68, 54, sync(147)),
    pass_steps(0x801ECDBC, 55, 2),
    step(0x801ECDDC, 57, sync(152)),
    step(0x801ECE30, 58, sync(155)),
    step(0x801ECE84, 59, set_word(kLongKind283Stage, 0)),
    // func_801ECE9C_126436C
    staged_step(0x801ECE9C, 60, kLongKind283Stage, stage(blend(1, 0x0348003A, 0, 0, 30.0f)),
                stage(no_transition_pending(k283), anim(1, 0x0348003A, 0, 0, 3.0f)),
                stage(anim_done(k283), anim(1, 0x0348003A, 0, 0, 3.0f)),
                stage(anim_done(k283), anim(1, 0x0348003A, 0, 0, 3.0f)), stage(anim_done(k283), blend(1, 0x03480040, 0, 0, 30.0f)),
                stage(no_transition_pending(k283))),
    step(0x801ED034, 61, sync(158)),
    step(0x801ED088, 62, sync(161)),
    loop_play(0x801ED0DC, 63, k283, 1, 0x03480040, 4.0f),
    loop_end(0x801ED12C, 64, k283),
    step(0x801ED16C, 65, sync(166)),
    step(0x801ED1C0, 66, sync(169)),
    loop_play(0x801ED214, 67, k283, 1, 0x03480041, 4.0f),
    loop_end(0x801ED264, 68, k283),
    step(0x801ED2A4, 69, sync(174)),
    step(0x801ED2F8, 70, sync(177)),
    stage0_loop(0x801ED34C, 71),
    blend_request(0x801ED380, 72, 0x0348003F, 4.0f),
    step(0x801ED460, 73, sync(182)),
    step(0x801ED4B4, 74, sync(185)),
    stage0_loop(0x801ED508, 75),
    // Step 76: at stage 2 the loop off and on at once.
    staged_step(0x801ED53C, 76, kLongKind283Stage, stage(blend(1, 0x0348003B, 0, 0, 15.0f)),
                stage(no_transition_pending(k283), anim(1, 0x0348003B, 0, 0, 9.0f)), stage(loop_set(k283, 0))),
    step(0x801ED60C, 77, sync(190)),
    pass_steps(0x801ED660, 78, 3),
    end_step(0x801ED690, 81));

}  // namespace game::scene_107
