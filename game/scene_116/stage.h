#pragma once
// Scene 116's stage: the lights (created in the first frame, light 0 swept
// along x from the sweep word), the four props on actor 3's support object
// (props 0 and 1 from file 100's template, 2 and 3 from the module's; kinds
// 611, 615, 612 and 1097; sound 1416), timer (3, 0) at 0.5 s, the part-1
// rise, the two idle scripts and the effect sequence.
#include "game/scene_116/scene_116_words.h"

namespace game::scene_116 {

inline constexpr auto lights_script = script(
    step(0x801E2090, 0, lights_create()),
    later_steps(0x801E2124, 1, 1),
    later_steps(0x801E21B8, 2, 1));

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

inline constexpr auto prop_script = script(
    later_steps(0x801E21E0, 0, 1),
    step(0x801E22A4, 1, prop_build()),
    step(0x801E25F8, 2, at_time(500'000), timer_start(3, 0)),
    later_steps(0x801E2644, 3, 1),
    end_step(0x801E26F8, 4));

inline constexpr auto prop1_script = script(
    later_steps(0x801E2708, 0, 1),
    later_steps(0x801E274C, 1, 1),
    later_steps(0x801E2798, 2, 1),
    later_steps(0x801E2844, 3, 1));

inline constexpr auto idle_a_script = script(step(0x801E2854, 0, record_copy_wait(3)), end_step(0x801E2898, 1));
inline constexpr auto idle_b_script = script(later_steps(0x801E28A8, 0, 1), end_step(0x801E28EC, 1));

inline constexpr auto effect_script = script(
    later_steps(0x801E28FC, 0, 1),
    later_steps(0x801E2940, 1, 1),
    later_steps(0x801E2990, 2, 1),
    later_steps(0x801E3064, 3, 1));

}  // namespace game::scene_116
