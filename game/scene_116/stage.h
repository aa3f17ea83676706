#pragma once
// Scene 116's stage: the lights (created in the first frame, two red, light
// 0 swept along x from the sweep word on every later call), the five kinds
// and the file record of 0xE000, the four props on actor 3's support object
// (props 0 and 1 from file 100's template, 2 and 3 from the module's; kinds
// 611, 615, 612 and 1097; sound 1416), props 0 and 1 each risen from -32.0
// by 13.0 over 2.5 s (prop 0 on timer (3, 0) from 0.5 s, with sound 595 at
// its end; prop 1 on timer (3, 1) from 0.5 s), the two idle scripts and the
// twelve effect models from 5.3 s to 8.0 s, one per call.
#include "game/scene_116/scene_116_words.h"

namespace game::scene_116 {

inline constexpr auto lights_script = script(
    step(0x801E2090, 0, lights_create()),
    step(0x801E2124, 1, light_count(2), light(0, 255, 0, 0, 0, 0, -100), light(1, 255, 0, 0, 60, -63, 1), ambient(92, 43, 6),
         set_word(kSweep.word, 16)),
    end_step(0x801E21B8, 2, subroutine(kSweepRoutine)));

// Props 0 and 1 from file 100's part template, 2 and 3 from the module's.
inline constexpr uint32_t kPropTemplate = 0x8038D89C, kModuleTemplate = 0x801E4E2C;
// Prop 1 drawn with the library's word 0x801D9040.
inline constexpr uint32_t kLibraryWord = 0x801D9040;
constexpr PartRow prop(uint8_t n, float y, float z) { return with_fields(placed(n, 0.0f, y, z, 0), scale3(1.0f)); }

// func_801E22A4_12A0524: four parts made, gathered, animated and set; all four stay visible.
constexpr auto prop_build() {
    return actions(stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kPropTemplate, kPropTemplate, kModuleTemplate, kModuleTemplate},
                               {animation(0, 611, 0), animation(1, 615, 0), animation(2, 612, 0), animation(3, 1097, 0)},
                               {prop(0, -32.0f, -200.0f), lit_part(prop(1, -32.0f, -200.0f), kLibraryWord), prop(2, 0.0f, -200.0f),
                                prop(3, 0.0f, 0.0f)}),
                   sound(1416));
}

inline constexpr uint32_t kFileRecords = 0x8038DF70;

inline constexpr auto prop_script = script(
    step(0x801E21E0, 0, load_kind(611, support_record(0), Counter::support), load_kind(615, support_record(1), Counter::support),
         load_kind(612, support_record(2), Counter::support), load_kind(1097, support_record(3), Counter::support),
         load_kind(167, support_record(4), Counter::support), set_word(kFileRecords + 4, 0xE000), load_kind_first(733, kFileRecords)),
    step(0x801E22A4, 1, prop_build()),
    step(0x801E25F8, 2, at_time(500'000), timer_start(3, 0)),
    rise(0x801E2644, 3, 3, 0, 0x801E5010, support_part_field(0, 0x08), sound(595)),
    end_step(0x801E26F8, 4));

inline constexpr auto prop1_script = script(
    step(0x801E2708, 0, record_copy_wait(3)),
    step(0x801E274C, 1, at_time(500'000), timer_start(3, 1)),
    rise(0x801E2798, 2, 3, 1, 0x801E5018, support_part_field(1, 0x08)),
    end_step(0x801E2844, 3));

inline constexpr auto idle_a_script = script(step(0x801E2854, 0, record_copy_wait(3)), end_step(0x801E2898, 1));
inline constexpr auto idle_b_script = script(step(0x801E28A8, 0, record_copy_wait(3)), end_step(0x801E28EC, 1));


inline constexpr auto effect_script = script(
    step(0x801E28FC, 0, record_copy_wait(3)),
    step(0x801E2940, 1, at_time(5'000'000), set_word(kEffectStage, 0), sound(596)),
    // func_801E2990_12A0C10: one effect a call at most, each at its time; the
    // twelfth goes on with the stage word left at 11; a stage of 12 or more
    // (unsigned) stays.
    staged_step(0x801E2990, 2, kEffectStage,
                flame_stage(5'300'000, {432.0f, 44.0f, 0.0f}, 0, 270, 0, 6.0f),
                flame_stage(5'500'000, {352.0f, 49.0f, 0.0f}, 0, 270, 0, 7.0f),
                flame_stage(5'800'000, {292.0f, 44.0f, 6.0f}, 0, 270, 0, 6.0f),
                flame_stage(6'000'000, {252.0f, 49.0f, -9.0f}, 0, 270, 0, 7.0f),
                flame_stage(6'300'000, {244.0f, 49.0f, 0.0f}, 0, 270, 0, 7.0f),
                flame_stage(6'500'000, {234.0f, 44.0f, 0.0f}, 0, 270, 0, 6.0f),
                flame_stage(6'800'000, {218.0f, 49.0f, 7.0f}, 0, 270, 0, 7.0f),
                flame_stage(7'000'000, {200.0f, 49.0f, 0.0f}, 0, 270, 0, 7.0f),
                flame_stage(7'300'000, {188.0f, 44.0f, 0.0f}, 0, 270, 0, 6.0f),
                flame_stage(7'500'000, {176.0f, 44.0f, -4.0f}, 0, 270, 0, 6.0f),
                flame_stage(7'800'000, {168.0f, 49.0f, -3.0f}, 0, 270, 0, 7.0f),
                flame_stage(8'000'000, {156.0f, 18.0f, -13.0f}, 0, 270, 0, 7.0f)),
    end_step(0x801E3064, 3));

}  // namespace game::scene_116
