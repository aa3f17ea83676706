#pragma once
// Scene 119's first cut, its stage: the light script (its ambient pulsing
// every frame from step 2 on), the step-wait script, the stage part, the six
// support parts on actor 3's driver object, and the five record-copy scripts
// on them: one setting two words nothing reads, one pulsing support part 2's
// alpha every frame from its step 2 on, three that only wait.
#include "game/scene_119/scene_119.h"
#include "game/scene_119/stage_shapes.h"
#include "game/vram/scene_119.h"

namespace game::scene_119 {

inline constexpr uint32_t kCut1AmbientPulse = vram::cut1_ambient_pulse, kCut1AlphaPulse = vram::cut1_alpha_pulse;

inline constexpr auto cut1_light_script = script(
    step(0x801E2254, 0, lights_create()),
    step(0x801E247C, 1, light_setup(kAmbientPulse.direction)),
    step(0x801E2540, 2, subroutine(kCut1AmbientPulse)),
    step(0x801E2568, 3, subroutine(kCut1AmbientPulse)),
    step(0x801E2590, 4, subroutine(kCut1AmbientPulse)),
    end_step(0x801E25B8, 5, subroutine(kCut1AmbientPulse)));

inline constexpr auto cut1_step_wait_script = step_wait_script(0x801E25E0);
inline constexpr auto cut1_stage_script = stage_script(0x801E2670);

// Part 0 drawn with the library's list 0x801D9768, opaque white.
inline constexpr auto cut1_support_cast_script = support_cast_script(
    0x801E27DC, 0x801E2DC8,
    support_cast(kCompactPart, 0x801E80F8, 0x801E80F8, 0x801E8108, 0x801E80E8,
                 part_fields(0, position(0.0f, 0.0f, 0.0f), field_word(0x30, 0xC01D9768), field_word(0x24, 256),
                             colour_bytes(255, 255, 255, 255), heading(0), scale3(1.0f)),
                 0xC01D9FE8));

inline constexpr auto cut1_flag_script = flag_script(0x801E2E08, 0x801E8130);

inline constexpr auto cut1_alpha_pulse_script = script(
    step(0x801E2EB8, 0, record_copy_wait(3)),
    step(0x801E3030, 1, flag_setter(kAlphaPulse.direction, 1, 0)),
    step(0x801E3054, 2, subroutine(kCut1AlphaPulse)),
    step(0x801E307C, 3, subroutine(kCut1AlphaPulse)),
    step(0x801E30A4, 4, subroutine(kCut1AlphaPulse)),
    end_step(0x801E30CC, 5, subroutine(kCut1AlphaPulse)));

inline constexpr auto cut1_first_wait_script = record_copy_script(0x801E30F4);
inline constexpr auto cut1_second_wait_script = record_copy_script(0x801E3178);
inline constexpr auto cut1_third_wait_script = record_copy_script(0x801E31FC);

}  // namespace game::scene_119
