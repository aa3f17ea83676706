#pragma once
// Cut 5's first eleven scripts: a script of nothing; the camera against the
// conductor (actor 7), views and short moves, sound 137 at 2.5 s; the lights
// (black, then at 2.5 s red-orange with a dim ambient, from 3.8 s the light's
// colour fade and the ambient fade side by side on timers (1, 0) and (1,
// 22232), each until its done word is set); actor 2's kind-728 model; actor
// 3's seven parts with kinds 167 and 733 loaded; four scripts that wait for
// the parts and two that swap parts 5 and 6 at 3.0 s by their visible bytes.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kLightFadeDone = 0x80208E2C, kAmbientFadeDone = 0x80208E30;
inline constexpr uint32_t kAmbientFade = 0x80208BFC;  // duration, start red, end colour (five floats)
// The support module's kind-167 record and the 12-byte file record of kind 733 (its second word the buffer size).
inline constexpr uint32_t kKind167Record = 0x8038DDC0, kKind733File = 0x8038DF70;

inline constexpr auto cut5_idle_script = script(pass_steps(0x801F5160, 0, 4), end_step(0x801F51A0, 4));

inline constexpr auto cut5_camera_script = script(
    step(0x801F51B0, 0, shot({F(0x80208B48), F(0x80208B4C), 52.0f}, {F(0x80208B50), 3.5f, -27.0f})),
    step(0x801F5204, 1, sync(3)),
    step(0x801F5258, 2, sync(6)),
    step(0x801F52AC, 3, shot({10.5f, 1.0f, 22.7f}, {F(0x80208B54), F(0x80208B58), -25.2f})),
    pass_step(0x801F5308, 4),
    step(0x801F5318, 5, path_timer_start_no_fovy()),
    step(0x801F5340, 6,
         path(1.5f, {10.5f, 1.0f, F(0x80208B5C)}, {F(0x80208B60), F(0x80208B64), F(0x80208B68)}, {F(0x80208B6C), F(0x80208B70), F(0x80208B74)},
              {F(0x80208B78), 9.5f, -28.0f}),
         path_timer_start_no_fovy()),
    step(0x801F540C, 7,
         path(1.0f, {-2.1f, 17.0f, -44.5f}, {F(0x80208B80), F(0x80208B84), F(0x80208B88)}, {0.0f, 20.0f, F(0x80208B7C)},
              {0.0f, 20.0f, F(0x80208B7C)})),
    step(0x801F54AC, 8, at_time(2'500'000), shot({F(0x80208B8C), F(0x80208B90), 4.6f}, {F(0x80208B94), F(0x80208B98), 30.0f}), sound(137)),
    step(0x801F5528, 9, at_time(3'000'000), path_timer_start_no_fovy()),
    step(0x801F5574, 10,
         path(F(0x80208BA4), {-11.1f, 6.4f, F(0x80208BA8)}, {4.0f, 6.0f, F(0x80208BAC)}, {5.5f, F(0x80208B9C), F(0x80208BA0)},
              {5.5f, F(0x80208B9C), F(0x80208BA0)}),
         path_timer_start_no_fovy()),
    step(0x801F5630, 11,
         path(F(0x80208BB4), {22.7f, -6.0f, F(0x80208BB8)}, {F(0x80208BBC), F(0x80208BC0), F(0x80208BC4)}, {0.0f, F(0x80208BB0), F(0x80208BC8)},
              {F(0x80208BCC), F(0x80208BB0), F(0x80208BD0)})),
    pass_step(0x801F56E0, 12),
    step(0x801F56F0, 13, sync(19)),
    step(0x801F5744, 14, shot({F(0x80208BD4), F(0x80208BD8), -20.7f}, {0.5f, F(0x80208BDC), 48.4f})),
    step(0x801F57A0, 15, sync(24)),
    step(0x801F57F4, 16, sync(35)),
    step(0x801F5848, 17, path_timer_start_no_fovy()),
    step(0x801F5870, 18,
         path(1.5f, {24.5f, 35.3f, F(0x80208BE8)}, {0.0f, F(0x80208BEC), F(0x80208BF0)}, {-22.0f, F(0x80208BE0), F(0x80208BE4)},
              {-22.0f, F(0x80208BE0), F(0x80208BE4)})),
    step(0x801F5910, 19, sync(38)),
    step(0x801F5964, 20, sync(41)),
    step(0x801F59B8, 21, shot({F(0x80208BF4), -6.0f, 24.4f}, {0.0f, F(0x80208BF8), 50.4f})),
    step(0x801F5A10, 22, sync(46)),
    pass_step(0x801F5A64, 23),
    end_step(0x801F5A74, 24));

// The ambient fade on timer (1, 22232): duration and start red from the data, start green 27.3 and blue 7.7, the end colour from the data.
inline constexpr ServiceTest kAmbientFadeEnded{
    service_f(lib::scene_ambient_fade_step, 2,
              {F(kAmbientFade), F(kAmbientFade + 4), 27.3f, 7.7f, F(kAmbientFade + 8), F(kAmbientFade + 12), F(kAmbientFade + 16)}),
    false};

inline constexpr auto cut5_light_script = script(
    step(0x801F5A84, 0, lights_create()),
    step(0x801F5AC0, 1, light_count(1), light(0, 0, 0, 0, 0, 0, 0), ambient(135, 99, 28)),
    pass_step(0x801F5B24, 2),
    step(0x801F5B34, 3, at_time(2'500'000), light(0, 229, 76, 0, 0, 0, 100), ambient(37, 27, 7)),
    pass_steps(0x801F5BAC, 4, 2),
    step(0x801F5BCC, 6, at_time(3'799'999), timer_start_1(0), service(lib::scene_ambient_fade_start, {}), set_word(kLightFadeDone, 0),
         set_word(kAmbientFadeDone, 0)),
    // Each fade called every frame until it reports its end (the light's over 3.0000002, the bits 0x40400001), then left alone.
    step(0x801F5C30, 7,
         before(when(module_word(kLightFadeDone, Compare::eq, 0),
                     light_fade(0, 0, Val::bits(0x40400001), {255.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 100.0f}),
                     set_word(kLightFadeDone, 1)),
                when(module_word(kAmbientFadeDone, Compare::eq, 0), kAmbientFadeEnded, set_word(kAmbientFadeDone, 1))),
         module_word(kLightFadeDone, Compare::ne, 0), module_word(kAmbientFadeDone, Compare::ne, 0)),
    pass_steps(0x801F5D4C, 8, 3),
    end_step(0x801F5D7C, 11));

inline constexpr auto cut5_stage1_script = script(
    step(0x801F5D8C, 0, load_kind(728, 0x8038DD68, Counter::none)),
    step(0x801F5DC0, 1, model_setup(728)),
    pass_steps(0x801F5EB8, 2, 5),
    end_step(0x801F5F08, 7));

inline constexpr auto cut5_stage2_script = script(
    step(0x801F5F18, 0, seven_parts_load(), load_kind(167, kKind167Record, Counter::support), set_word(kKind733File + 4, 0xE000),
         load_kind_first(733, kKind733File)),
    step(0x801F5FAC, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactA, kCompactA, kCompactA, kCompactA, kCompactB, kCompactA, kCompactA},
                     {animation(0, 729, 0), animation(1, 729, 1), animation(2, 729, 2), animation(3, 729, 3), animation(4, 727, 0),
                      animation(5, 729, 4), animation(6, 729, 5)},
                     {placed(0, 22.0f, 0.0f, -28.0f, 0), placed(1, 22.0f, 0.0f, -28.0f, 0), placed(2, -22.0f, 0.0f, -28.0f, 0),
                      placed(3, -22.0f, -23.0f, -28.0f, 0), glass(4, -22.0f, 0.0f, -28.0f, 512), placed(5, 0.0f, 0.0f, 0.0f, 0, visible(1)),
                      placed(6, 0.0f, 0.0f, 0.0f, 0, visible(0))})),
    pass_steps(0x801F6364, 2, 5),
    end_step(0x801F63B4, 7));

inline constexpr auto cut5_waiting_a_script = record_copy_script(0x801F63C4, 4);
inline constexpr auto cut5_waiting_b_script = record_copy_script(0x801F6458, 5);
inline constexpr auto cut5_waiting_c_script = record_copy_script(0x801F64FC, 5);
inline constexpr auto cut5_waiting_d_script = record_copy_script(0x801F65A0, 5);

// Part k of actor 3's stage shown (1) or hidden (0) at 3.0 s by its visible
// byte; `passes` the address of the three pass steps after it.
constexpr auto visibility_script(uint32_t vram, uint32_t passes, uint32_t part, uint8_t shown) {
    return script(step(vram, 0, record_copy_wait(3)), pass_step(vram + 0x44, 1),
                  step(vram + 0x54, 2, at_time(3'000'000), set_bits(driver_part_own(kActor3Pair, part, 0x22, Width::u8), shown)),
                  pass_steps(passes, 3, 3), end_step(passes + 0x30, 6));
}
inline constexpr auto cut5_hide5_script = visibility_script(0x801F6644, 0x801F66E8, 5, 0);
inline constexpr auto cut5_show6_script = visibility_script(0x801F6728, 0x801F67D0, 6, 1);

}  // namespace game::scene_102
