#pragma once
// Cut 3's camera (actor 0), lights (actor 1) and stages: two fixed views (the
// second after sound 146), then a 9 s move of the eye from 1.2 s; the amber
// light; actor 2's kind-728 model; actor 3's seven parts, part 1 at a quarter
// turn; then in actor 3's other slots part 1's 6 s turn from 4.2 s on timer
// (3, 1) and five scripts that wait for the parts and rest.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut3CameraPhase = 0x80206D30;
// The turn's doubles: microseconds per second, its length, the degrees it turns and the start.
inline constexpr uint32_t kCut3TurnScale = 0x80208A28, kCut3TurnLength = 0x80208A30, kCut3TurnSpan = 0x80208A38,
                          kCut3TurnStart = 0x80208A40;

inline constexpr auto cut3_camera_script = script(
    step(0x801F2474, 0, shot({F(0x802089F0), F(0x802089F4), 28.5f}, {F(0x802089F8), F(0x802089FC), -26.4f}), set_word(kCut3CameraPhase, 0)),
    // Sound 146 on the first frame; the second view on the next.
    staged_step(0x801F24D0, 1, kCut3CameraPhase, stage(sound(146)),
                stage(at_time(0), shot({F(0x80208A00), F(0x80208A04), -55.8f}, {F(0x80208A08), F(0x80208A0C), -35.2f}))),
    step(0x801F2578, 2, at_time(1'200'000), path_timer_start_no_fovy()),
    step(0x801F25C4, 3, path(9.0f, {9.1f, 58.8f, F(0x80208A18)}, {F(0x80208A1C), F(0x80208A20), -4.0f}, {22.5f, F(0x80208A10), F(0x80208A14)},
                             {22.5f, F(0x80208A10), F(0x80208A14)})),
    pass_step(0x801F2670, 4),
    end_step(0x801F2680, 5));

inline constexpr auto cut3_light_script = script(
    step(0x801F2690, 0, lights_create()),
    step(0x801F26CC, 1, amber_lights()),
    pass_step(0x801F2730, 2),
    step(0x801F2740, 3, at_time(1'200'000)),
    pass_steps(0x801F277C, 4, 2),
    end_step(0x801F279C, 6));

inline constexpr auto cut3_stage1_script = script(
    step(0x801F27AC, 0, load_kind(728, 0x8038DD68, Counter::none)),
    step(0x801F27E0, 1, model_setup(728)),
    pass_steps(0x801F28D8, 2, 2),
    end_step(0x801F28F8, 4));

inline constexpr auto cut3_stage2_script = script(
    step(0x801F2908, 0, seven_parts_load()),
    step(0x801F295C, 1, seven_parts(4096)),
    pass_steps(0x801F2D64, 2, 2),
    end_step(0x801F2D84, 4));

// Part 1's heading = trunc(a x 2048 / 90), a = float(D4 + D3 x (s / D2)) in
// double, s = float(e / D1) of the timer's microseconds; none written on the
// frame 6.0 s pass.
inline constexpr auto cut3_turn_script = script(
    step(0x801F2D94, 0, record_copy_wait(3)),
    pass_step(0x801F2DD8, 1),
    step(0x801F2DE8, 2, at_time(4'200'000), timer_start(3, 1)),
    step(0x801F2E34, 3, timer_passed(3, 1, 6.0f), timer_stop(3, 1),
         hold(timer_interp(3, 1, kCut3TurnScale, dword(kCut3TurnLength),
                           {heading_of_value(support_part_field(1, 0x12, Width::u16), dword(kCut3TurnStart), dword(kCut3TurnSpan))}))),
    pass_step(0x801F2F0C, 4),
    end_step(0x801F2F1C, 5));

inline constexpr auto cut3_waiting_a_script = record_copy_script(0x801F2F2C, 2);
inline constexpr auto cut3_waiting_b_script = record_copy_script(0x801F2FA0, 2);
inline constexpr auto cut3_waiting_c_script = record_copy_script(0x801F3014, 2);
inline constexpr auto cut3_waiting_d_script = record_copy_script(0x801F3088, 2);
inline constexpr auto cut3_waiting_e_script = record_copy_script(0x801F30FC, 2);

}  // namespace game::scene_102
