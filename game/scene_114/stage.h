#pragma once
// Scene 114's set-up: the lights (created in the first frame, light 0 swept
// along x from the sweep word on every frame of step 2), actor 2's part of
// kind 1091, and the set-up script (actor 3, slot 0): the resources, the seven
// props with parts 0 and 1 hidden and sound 1719, part 0 shown at 20.6 s,
// its descent from 145.0 on timer (3, 0) from 21,933,334 us, its rise from
// exactly 25.0 from 32,966,667 us and then from 147.0, short of 268.0.
#include "game/scene_114/props.h"

namespace game::scene_114 {

inline constexpr auto lights_script = script(
    step(0x801E2D88, 0, lights_create()),
    // Light 0's direction here is replaced by the sweep from the next call on.
    step(0x801E2E1C, 1, light_count(3), light(0, 255, 0, 0, 0, 0, -100), light(1, 248, 29, 8, 57, -33, 72),
         light(2, 190, 117, 10, -126, -55, -94), ambient(8, 8, 3), set_word(kSweep.word, 16)),
    end_step(0x801E2ED8, 2, subroutine(kSweepRoutine)));

// Actor 2's part from file 100's template at 0x8038D840.
inline constexpr uint32_t kActor2Template = 0x8038D840, kActor2Record = 0x8038DD68;

inline constexpr auto actor2_script = script(
    step(0x801E2F00, 0, load_kind(1091, kActor2Record, Counter::none)),
    // func_801E2F34_1293704
    step(0x801E2F34, 1, model_setup(1091, kActor2Template)),
    end_step(0x801E302C, 2));

// Parts 0 and 1 from file 100's compact template, 2-6 from the module's.
inline constexpr uint32_t kPropTemplate = 0x8038D89C, kModuleTemplate = 0x801E8248;
// Parts 1, 3 and 6 drawn with the library's words.
inline constexpr uint32_t kPaleList = 0x801D9040, kGlowList = 0x801DA198;
// func_801E3114_12938E4: the seven parts made, gathered, animated and set;
// parts 0 and 1 hidden until their scripts show them.
constexpr auto prop_build() {
    return actions(
        stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                    {kPropTemplate, kPropTemplate, kModuleTemplate, kModuleTemplate, kModuleTemplate, kModuleTemplate, kModuleTemplate},
                    {animation(0, 611, 0), animation(1, 615, 0), animation(2, 611, 0), animation(3, 615, 0), animation(4, 1092, 1),
                     animation(5, 1092, 2), animation(6, 1092, 0)},
                    {with_fields(scaled(placed(0, -49.0f, 145.0f, 49.0f, 0x1000)), visible(0)),
                     with_fields(lit_part(placed(1, -49.0f, 145.0f, 49.0f, 0x1000), kPaleList), visible(0)),
                     scaled(placed(2, -49.0f, 97.0f, -49.0f, 0x800)), lit_part(placed(3, -49.0f, 97.0f, -49.0f, 0x800), kPaleList),
                     scaled(placed(4, -5.0f, 5.0f, -77.0f, 0)), scaled(placed(5, 20.0f, 5.0f, -77.0f, 0)),
                     lit_part(placed(6, 0.0f, 0.0f, 0.0f, 0), kGlowList)}),
        sound(1719));
}

inline constexpr auto setup_script = script(
    // func_801E303C_129380C
    step(0x801E303C, 0, seven_prop_resources()),
    // func_801E3114_12938E4
    step(0x801E3114, 1, prop_build()),
    step(0x801E3690, 2, at_time(20'600'000), set_bits(driver_part_own(kActor3Pair, 0, 0x22, Width::u8), 1)),
    step(0x801E36E4, 3, at_time(21'933'334), timer_start(3, 0)),
    part_move(0x801E3730, 4, 0, 0, kDescent, F(0x801E87E0), 0x801E87D8, 145.0f, -120.0f),
    step(0x801E37E0, 5, at_time(32'966'667), timer_start(3, 0)),
    // From exactly 25.0, unclamped: it ends short of 147.0 and restarts its timer.
    part_move(0x801E382C, 6, 0, 0, 4.0f, 4.0f, 0x801E87E8, 25.0f, 122.0f, timer_start(3, 0)),
    // 147.0 + 121.0 x (s x 0.25): a quarter of the seconds is the same float
    // as the seconds over 4.0. It ends short of 268.0.
    part_move(0x801E38E4, 7, 0, 0, 4.0f, 4.0f, 0x801E87F0, 147.0f, 121.0f),
    end_step(0x801E3990, 8));

}  // namespace game::scene_114
