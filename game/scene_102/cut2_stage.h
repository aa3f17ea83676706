#pragma once
// Cut 2's lights (actor 1) and stages: one light and an amber ambient; actor
// 2's kind-728 piece at the origin; actor 3's seven parts of kinds 729 and 727
// (two translucent); then in actor 3's other slots the swing (part 1 turned
// half a turn in 3 s on timer (3, 1) between the conductor's steps 187 and
// 190), the sink (part 4 lowered to -23.0 over 1.5 s after a 1.5 s pause on
// timer (3, 4), between its steps 101 and 104) and four idle scripts.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kSwingPhase = 0x802061E8, kSinkPhase = 0x80206230;
inline constexpr uint32_t kSwingScale = 0x802089A0, kSinkScale = 0x802089A8;  // the timers' microseconds per second

inline constexpr auto cut2_light_script = script(
    step(0x801EACF0, 0, lights_create()),
    step(0x801EAD2C, 1, amber_lights()),
    pass_steps(0x801EAD90, 2, 3),
    end_step(0x801EADC0, 5));

inline constexpr auto cut2_stage1_script = script(
    step(0x801EADD0, 0, load_kind(728, 0x8038DD68, Counter::none)),
    step(0x801EAE04, 1, model_setup(728)),
    pass_steps(0x801EAEFC, 2, 3),
    end_step(0x801EAF2C, 5));

inline constexpr auto cut2_stage2_script = script(
    step(0x801EAF3C, 0, seven_parts_load()),
    step(0x801EAF90, 1, seven_parts(0)),
    pass_steps(0x801EB394, 2, 2),
    end_step(0x801EB3B4, 4));

inline constexpr auto cut2_swing_script = script(
    step(0x801EB3C4, 0, record_copy_wait(3)),
    pass_step(0x801EB408, 1),
    step(0x801EB418, 2, sync(187), set_word(kSwingPhase, 0)),
    // Heading = trunc(t / 3.0 x 180.0 x 2048.0 / 90.0) in single; none written on the frame 3.0 s pass.
    staged_step(0x801EB470, 3, kSwingPhase, stage(timer_start(3, 1)),
                stage(timer_passed(3, 1, 3.0f), timer_stop(3, 1),
                      hold(seconds_ramp(3, 1, 3.0f, kSwingScale,
                                        recipe(Recipe::degrees, ramp_to(support_part_field(1, 0x12, Width::u16), 0.0f, 180.0f)))))),
    step(0x801EB570, 4, sync(190)),
    pass_step(0x801EB5C4, 5),
    end_step(0x801EB5D4, 6));

inline constexpr auto cut2_idle1_script = record_copy_script(0x801EB5E4, 3);
inline constexpr auto cut2_idle2_script = record_copy_script(0x801EB668, 3);

inline constexpr auto cut2_sink_script = script(
    step(0x801EB6EC, 0, record_copy_wait(3)),
    pass_step(0x801EB730, 1),
    step(0x801EB740, 2, sync(101), set_word(kSinkPhase, 0)),
    // A 1.5 s pause, the timer restarted, then y = t / 1.5 x -23.0; none written on the frame 1.5 s pass.
    staged_step(0x801EB798, 3, kSinkPhase, stage(timer_start(3, 4)), stage(timer_passed(3, 4, 1.5f), timer_stop(3, 4), timer_start(3, 4)),
                stage(timer_passed(3, 4, 1.5f), timer_stop(3, 4),
                      hold(seconds_ramp(3, 4, 1.5f, kSinkScale,
                                        recipe(Recipe::product, ramp_to(support_part_field(4, 0x08), 0.0f, -23.0f)))))),
    step(0x801EB8B4, 4, sync(104)),
    pass_step(0x801EB908, 5),
    end_step(0x801EB918, 6));

inline constexpr auto cut2_idle3_script = record_copy_script(0x801EB928, 3);
inline constexpr auto cut2_idle4_script = record_copy_script(0x801EB9AC, 3);

}  // namespace game::scene_102
