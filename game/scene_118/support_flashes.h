#pragma once
// Scene 118's flashes of support parts 7 and 8 (made hidden with image
// entries): each flash places the part, shows it at full alpha and fades it
// over 5 frames (part 7) or over 10 frames while it grows from scale 1.0 to
// 18.1 (part 8), then hides it. Part 7 flashes when actor 0's slot 0 reaches
// step 17 and at 1,149,999 us; part 8 also when actor 4's slot 0 reaches step 30.
#include "game/scene_118/support_pulses.h"

namespace game::scene_118 {

// A flash start: position, heading, (part 8) scale 1.0 in x and y, alpha 255,
// shown, then frame timer (3, part) started.
constexpr auto flash_start(uint32_t k, Val x, Val y, Val z, uint16_t h) {
    return support_placed(k, x, y, z, h);
}
constexpr auto shown(uint32_t k) {
    return actions(set(support_alpha(k), Val::bits(255)), set(support_visible(k), Val::bits(1)), frame_timer_start(3, static_cast<int32_t>(k)));
}
constexpr auto flash7_start(Val x, Val y, Val z, uint16_t h) { return actions(flash_start(7, x, y, z, h), shown(7)); }
constexpr auto flash8_start(Val x, Val y, Val z, uint16_t h) {
    return actions(flash_start(8, x, y, z, h), set(support_part_field(8, 0x18), 1.0f), set(support_part_field(8, 0x1C), 1.0f), shown(8));
}
// Part 7's fade: alpha (n / 5) x -255 + 255 while fewer than 5 frames have passed, then hidden.
constexpr auto fade7(uint32_t vram, int32_t i) {
    return step(vram, i, frames_passed(3, 7, 5), frame_timer_stop(3, 7), set(support_visible(7), Val::bits(0)),
                hold(frame_ramp(3, 7, 5, support_alpha(7), 255.0f, -255.0f)));
}
// Part 8's growing fade over 10 frames: scale x and y 19 f + 1, alpha f x -255 + 255.
constexpr auto fade8(uint32_t vram, int32_t i) {
    return step(vram, i, frames_passed(3, 8, 10), frame_timer_stop(3, 8), set(support_visible(8), Val::bits(0)),
                hold(frame_ramp(3, 8, 10, ramp_to(support_part_field(8, 0x18), 1.0f, 19.0f, support_part_field(8, 0x1C), 1.0f, 19.0f,
                                                  support_alpha(8), 255.0f, -255.0f))));
}

inline constexpr auto part7_flash_script = script(
    step(0x801E4E5C, 0, record_copy_wait(3)),
    pass_steps(0x801E4EA0, 1, 4),
    step(0x801E4EE0, 5, step_wait(0, 0, 17), flash7_start(word(0x801EDD0C), 10.5f, word(0x801EDD10), 6999)),
    fade7(0x801E4FB8, 6),
    pass_steps(0x801E50F8, 7, 8),
    step(0x801E5178, 15, at_time(1'149'999), flash7_start(word(0x801EDD14), word(0x801EDD18), word(0x801EDD1C), 2168)),
    fade7(0x801E524C, 16),
    end_step(0x801E538C, 17),
    pass_steps(0x801E539C, 18, 2),
    end_step(0x801E53BC, 20));

inline constexpr auto part8_flash_script = script(
    step(0x801E53CC, 0, record_copy_wait(3)),
    pass_steps(0x801E5410, 1, 4),
    step(0x801E5450, 5, step_wait(0, 0, 17), flash8_start(word(0x801EDD20), 10.5f, word(0x801EDD24), 6999)),
    fade8(0x801E5550, 6),
    step(0x801E56CC, 7, step_wait(4, 0, 30), flash8_start(word(0x801EDD28), word(0x801EDD2C), -78.5f, 7161)),
    fade8(0x801E57CC, 8),
    pass_steps(0x801E5948, 9, 8),
    step(0x801E59C8, 17, at_time(1'149'999), flash8_start(word(0x801EDD30), word(0x801EDD34), word(0x801EDD38), 2168)),
    fade8(0x801E5AC4, 18),
    end_step(0x801E5C40, 19),
    end_step(0x801E5C50, 20));

}  // namespace game::scene_118
