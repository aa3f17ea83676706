#pragma once
// Cut 4's cast (actor 4) and the library's white screen fade: member 0 (kind
// 284) and member 1 (kind 41) at (200, 0, 0) with one animation, member 0's
// model fading from 255 to 127 at 12 s and to 0 at 20 s on timer (4, 0) while
// member 1's, hidden by a 0.5 fade from 0 to 0 first, fades to 127 and 255 on
// timer (4, 1); member 2 (kind 321) with a second animation at 16 s. The
// fade: opaque white to white of alpha 127 over 90 once actor 3's slot 0 has
// passed step 0, ten frames counted on 0x80208E10, the colours swapped at
// 24 s over 15, then the game's fade to white over a frame and the stop.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut4FadePhase = 0x80207058, kCut4FadeCounter = 0x80208E10;
inline constexpr uint32_t kCut4Member2X = 0x80208B40, kCut4Member2Z = 0x80208B44;

constexpr ServiceCall fade284(float t, int32_t a, int32_t b) { return model_fade_over(lib::cast_k284_fade_start, 0, t, a, b, 0); }
constexpr ServiceCall fade41(float t, int32_t a, int32_t b) { return model_fade_over(lib::cast_k41_fade_start, 1, t, a, b, 0); }

inline constexpr auto cut4_cast_script = script(
    step(0x801F465C, 0, kind284_load(0, kLibraryCastRecords), load_kind(41, kLibraryCastRecords + 24, Counter::cast),
         anim_slot(1, 0x801DAC70), transition_slot(1, 0x801DAC74), load_kind(321, kLibraryCastRecords + 48, Counter::cast),
         anim_slot(2, 0x801DB084), transition_slot(2, 0x801DB088)),
    step(0x801F4728, 1, kind284_create(0), create_member(1, 0x801DAC5C), service(sv::cast_k321_set_attachment, {0}),
         service(sv::cast_k321_set_attachment_variant, {0}), create_member(2, 0x801DB070), service(sv::cast_enable_updates, {})),
    step(0x801F47BC, 2, member_exists(0), place(0, 200.0f, 0.0f, 0.0f, 0), anim_request(0, 0x02A80012, 0, 0x1000, 6.0f)),
    step(0x801F4878, 3, anim_done(sv::cast_k284)),
    step(0x801F48A8, 4, at_time(12'000'000), fade284(4.0f, 255, 127)),
    step(0x801F4908, 5, query(lib::cast_k284_fade_done)),
    step(0x801F4938, 6, at_time(20'000'000), fade284(4.0f, 127, 0)),
    step(0x801F4994, 7, query(lib::cast_k284_fade_done)),
    end_steps(0x801F49C4, 8, 3));

inline constexpr auto cut4_member1_script = script(
    step(0x801F49F4, 0, record_copy_wait(4)),
    step(0x801F4A38, 1, member_exists(1), place(1, 200.0f, 0.0f, 0.0f, 0), fade41(0.5f, 0, 0)),
    step(0x801F4AFC, 2, query(lib::cast_k41_fade_done), anim_request(1, 0x02A80012, 0, 0x1000, 6.0f)),
    step(0x801F4B54, 3, anim_done(sv::cast_k41)),
    step(0x801F4B84, 4, at_time(12'000'000), fade41(4.0f, 0, 127)),
    step(0x801F4BE4, 5, query(lib::cast_k41_fade_done)),
    step(0x801F4C14, 6, at_time(20'000'000), fade41(4.0f, 127, 255)),
    step(0x801F4C74, 7, query(lib::cast_k41_fade_done)),
    end_steps(0x801F4CA4, 8, 3));

inline constexpr auto cut4_member2_script = script(
    step(0x801F4CD4, 0, record_copy_wait(4)),
    step(0x801F4D18, 1, member_exists(2), place(2, F(kCut4Member2X), 0.0f, F(kCut4Member2Z), 6144),
         anim_request(2, 0x02A80002, 0, 0x1001, 1.0f)),
    pass_step(0x801F4E00, 2),
    step(0x801F4E10, 3, at_time(16'000'000), anim_request(2, 0x02A80002, 0, 0x1000, 12.0f)),
    step(0x801F4E74, 4, anim_done(sv::cast_k321)),
    end_step(0x801F4EA4, 5));

// Step 1: a frame setting the counter, ten counting it down, one clearing the
// skip halfword, then the library's fade waited for; a phase past 2 holds.
inline constexpr auto cut4_fade_script = script(
    step(0x801F4EB4, 0, fade_over(), step_wait(3, 0, 1), service(lib::screen_fade_start, {255, 255, 255, 255, 255, 255, 255, 127, 90}),
         set_word(kCut4FadePhase, 0)),
    staged_step(0x801F4F48, 1, kCut4FadePhase, stage(set_word(kCut4FadeCounter, 10)),
                stage(module_word(kCut4FadeCounter, Compare::eq, 0), clear_skip(),
                      hold(sub(field_at(kCut4FadeCounter, Width::u32), Val::bits(1)))),
                stage(query(lib::screen_fade_running, true))),
    step(0x801F4FFC, 2, at_time(24'000'000), service(lib::screen_fade_restart, {255, 255, 255, 127, 255, 255, 255, 255, 15})),
    step(0x801F5078, 3, query(lib::screen_fade_running, true)),
    step(0x801F50A8, 4, clear_skip(), fade(255, 255, 255, 1, 1)),
    step(0x801F5100, 5, fade_over()),
    step(0x801F5128, 6, service(lib::screen_fade_stop, {})),
    end_step(0x801F5150, 7));

}  // namespace game::scene_102
