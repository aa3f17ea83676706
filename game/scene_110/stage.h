#pragma once
// Scene 110's set-up and effect scripts: the lights (one green light that the
// flicker step turns red and back every 22 frames), actor 2's prop of kind
// 161, actor 3's prop of kind 162 with its texture flip and the first emitter
// (set disabled, enabled at 47.833335 s), the second emitter (spawning at
// (47.5, 16.0, 44.0), off at 52.833335 s, at (45.5, 16.0, 42.0) from
// 63.833335 s with no tick on that frame), the opening fade and the rest script.
#include "game/scene_110/scene_110_words.h"

namespace game::scene_110 {

// Light 0's flicker: green and red, 22 frames each (scene_110_steps.cpp).
void light_flicker_step(uint8_t* rdram, vuderu_context* ctx);
inline constexpr uint32_t kFlickerCount = 0x801E4CC4, kFlickerPhase = 0x801E4CC8;

inline constexpr auto lights_script = script(
    step(0x801E3020, 0, lights_create()),
    step(0x801E305C, 1, light_count(1), light_colour(0, 0, 255, 0), light_direction(0, 100, 0, 0), ambient(102, 102, 102)),
    routine_step(0x801E30C0, 2, &light_flicker_step),
    pass_steps(0x801E3154, 3, 2),
    end_step(0x801E3174, 5));

inline constexpr auto actor2_prop_script = script(
    step(0x801E3184, 0, load_kind(161, 0x8038DD68, Counter::none)),
    step(0x801E31B8, 1,
         stage_build(kActor2Pair, kActor2Pair + 4, 0x30, {kCompactPart}, {animation(0, 161, 0)},
                     {part_fields(0, position(0.0f, F(0x801E51E8), F(0x801E51EC)), scale3(1.0f), heading(0))})),
    pass_steps(0x801E32A8, 2, 3),
    end_step(0x801E32D8, 5));

// The three file records' size words, written before each load.
inline constexpr uint32_t kFileRecords = 0x8038DF70;
inline constexpr auto actor3_prop_script = script(
    step(0x801E32E8, 0, load_kind(162, 0x8038DD90, Counter::support), load_kind(167, 0x8038DDA8, Counter::support),
         set_word(kFileRecords + 4, 4096), load_kind_first(1090, kFileRecords), set_word(kFileRecords + 16, 16384),
         load_kind_first(168, kFileRecords + 12), set_word(kFileRecords + 28, 24576), load_kind_first(1138, kFileRecords + 24)),
    step(0x801E33BC, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactPart}, {animation(0, 162, 0)},
                     {part_fields(0, position(0.0f, 0.0f, 0.0f), heading(0), scale3(1.0f))}),
         service(sv::kind_entry_address, {word(kActor3Pair), field_address(driver_part(kActor3Pair, 0, 0x30, 0x40)), 1090, 0})),
    step(0x801E366C, 2, subroutine(kFlipReset), service_f(kEmitter1Set, 2, {45.5f, 16.5f, -94.5f}),
         service(kEmitter1Enable, {0})),
    step(0x801E36D0, 3, at_time(47'833'335), service(kEmitter1Enable, {1}), after(subroutine(kFlipTick), subroutine(kEmitter1Tick)),
         to(3)),
    pass_steps(0x801E3724, 4, 5),
    end_step(0x801E3774, 9));

inline constexpr auto second_emitter_script = script(
    step(0x801E3784, 0, record_copy_wait(3)),
    step(0x801E38B0, 1, service_f(kEmitter2Set, 2, {47.5f, 16.0f, 44.0f}), service(kEmitter2Enable, {1})),
    step(0x801E3910, 2, subroutine(kEmitter2Tick)),
    step(0x801E3938, 3, at_time(52'833'335), service(kEmitter2Enable, {0}), hold(subroutine(kEmitter2Tick))),
    step(0x801E398C, 4, at_time(63'833'335), service_f(kEmitter2Set, 2, {45.5f, 16.0f, 42.0f, 46.5f, 16.5f, 42.0f}),
         service(kEmitter2Enable, {1}), hold(subroutine(kEmitter2Tick))),
    end_step(0x801E3A10, 5, subroutine(kEmitter2Tick)));

// The opening fade: black, 30 frames, mode 2 at 0.5 s, not begun while one runs;
// the skip halfword cleared once it has ended.
inline constexpr auto fade_script = script(
    fade_step_at(0x801E4A04, 0, 500'000, 30, 2),
    step(0x801E4A8C, 1, fade_over(), clear_skip()),
    end_step(0x801E4ABC, 2));

inline constexpr auto rest_script = script(pass_step(0x801E4ACC, 0), end_steps(0x801E4ADC, 1, 5));

}  // namespace game::scene_110
