#pragma once
// Cut 5's effect burst and cast set-up (actor 4, slot 0): eight effect models
// between 2.5 and 2.9 s (type 0, rotation (0, 194, z) in degrees, factors
// 1.5, colours (255, 255, 112) and (216, 32, 0), 20 frames each); the seven
// members loaded (kinds 47 x3, 50, 87 x2, 283), bound and created as a chain;
// member 0 placed at (12, -1) and its animations on the clock and the
// dialogue (actor 7).
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// One effect of the burst: spawn_effect_model's sixteen words (the last twelve on the stack).
constexpr ServiceCall burst_effect(float x, float y, float z, int32_t rot_z) {
    return service(lib::spawn_effect_model, {0, x, y, z, 0, 194, rot_z, 1.5f, 1.5f, 255, 255, 112, 216, 32, 0, 20});
}

inline constexpr auto cut5_burst_script = script(
    pass_step(0x801F6810, 0),
    step(0x801F6820, 1, at_time(2'500'000), burst_effect(6.0f, 9.0f, 45.0f, 328), burst_effect(-5.0f, 9.0f, 44.0f, 0)),
    step(0x801F6934, 2, at_time(2'600'000), burst_effect(0.0f, 13.0f, 40.0f, 0)),
    step(0x801F69DC, 3, at_time(2'700'000), burst_effect(4.0f, 15.0f, 38.0f, 5), burst_effect(-5.0f, 16.0f, 34.0f, 287)),
    step(0x801F6AF4, 4, at_time(2'800'000), burst_effect(-4.0f, 20.0f, 36.0f, 5), burst_effect(0.0f, 19.0f, 36.0f, 311)),
    step(0x801F6C0C, 5, at_time(2'900'000), burst_effect(3.0f, 21.0f, 35.0f, 336)),
    pass_steps(0x801F6CB8, 6, 7),
    step(0x801F6D28, 13, at_time(6'800'000)),
    pass_steps(0x801F6D64, 14, 5),
    end_step(0x801F6DB4, 19));

inline constexpr auto cut5_cast_script = script(
    step(0x801F6DC4, 0, kind47_trio_load(), load_kind(50, kLibraryCastRecords + 24, Counter::cast), anim_slot(3, 0x801DB258),
         transition_slot(3, 0x801DB25C), load_kind(87, kLibraryCastRecords + 48, Counter::cast), anim_slot(4, 0x801DAF18),
         transition_slot(4, 0x801DAF1C), anim_slot(5, 0x801DAFD8), transition_slot(5, 0x801DAFDC),
         load_kind(283, kLibraryCastRecords + 72, Counter::cast), anim_slot(6, 0x801DB660), transition_slot(6, 0x801DB664)),
    step(0x801F6F28, 1, kind47_trio_create(), service(sv::cast_k50_set_attachment, {0}), service(lib::cast_k50_set_attachment_variant, {0}),
         create_member(3, 0x801DB244), service(lib::cast_k87_set_items, {0}), service(sv::cast_k87_set_attachment, {0}),
         service(lib::cast_k87_set_attachment_variant, {0}), create_member(4, 0x801DAF04), service(lib::cast_k87b_set_items, {0}),
         create_member(5, 0x801DAFC4), service(lib::cast_k283_set_attachment, {0}), service(lib::cast_k283_set_attachment_variant, {0}),
         create_member(6, 0x801DB64C), service(sv::cast_enable_updates, {})),
    step(0x801F7074, 2, member_exists(0), place(0, 12.0f, 0.0f, -1.0f, 6257), anim_request(0, 0x0320001A, 0, 1, 1.0f)),
    pass_step(0x801F713C, 3),
    step(0x801F714C, 4, sync(6)),
    step(0x801F71A0, 5, anim_request(0, 0x03200024, 0, 0, 3.0f)),
    step(0x801F71E8, 6, anim_done(sv::cast_k47)),
    pass_step(0x801F7218, 7),
    step(0x801F7228, 8, at_time(2'500'000), anim_request(0, 0x03200026, 0, 1, 3.0f)),
    pass_step(0x801F728C, 9),
    step(0x801F729C, 10, at_time(3'000'000), anim_request(0, 0x03200026, 0, 0, 3.0f)),
    step(0x801F7300, 11, anim_done(sv::cast_k47)),
    pass_step(0x801F7330, 12),
    step(0x801F7340, 13, sync(19)),
    step(0x801F7394, 14, anim_request(0, 0x03200024, 0, 0, 10.0f)),
    step(0x801F73DC, 15, anim_done(sv::cast_k47)),
    step(0x801F740C, 16, sync(24)),
    step(0x801F7460, 17, sync(35)),
    step(0x801F74B4, 18, anim_request(0, 0x03480010, 0, 0x1000, 1.0f)),
    step(0x801F74FC, 19, anim_done(sv::cast_k47)),
    step(0x801F752C, 20, sync(38)),
    pass_step(0x801F7580, 21),
    end_step(0x801F7590, 22));

}  // namespace game::scene_102
