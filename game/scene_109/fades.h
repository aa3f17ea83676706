#pragma once
// Scene 109's fade script: black at 0.5 s (30 frames, mode 2), the library's
// framebuffer effect started after 4.5 s and after 57.366664 s (each tried on
// every frame until it starts, then waited for), the closing black fade at
// 65.366668 s (60 frames, mode 1), none begun while a fade runs. The timeline
// script: clock waits from 10.5 s to 49.133331 s between pass steps, at rest
// on step 25 (steps 26-30 unreached).
#include "game/scene_109/scene_109_words.h"

namespace game::scene_109 {

// The framebuffer effect: started (tried every frame), then its end.
constexpr ServiceTest effect_started() { return service_test(sv::framebuffer_effect_start, {}); }
constexpr ServiceResult effect_over() { return query(sv::fullscreen_effect_done); }

inline constexpr auto fade_script = script(
    fade_step_at(0x801E7828, 0, 500'000, 30, 2),
    step(0x801E78B0, 1, fade_over(), clear_skip()),
    step(0x801E78E0, 2, at_time(4'500'000)),
    step(0x801E791C, 3, effect_started()),
    step(0x801E794C, 4, effect_over()),
    step(0x801E797C, 5, at_time(57'366'664)),
    step(0x801E79B8, 6, effect_started()),
    step(0x801E79E8, 7, effect_over()),
    fade_step_at(0x801E7A18, 8, 65'366'668, 60, 1),
    step(0x801E7AA0, 9, fade_over()),
    end_step(0x801E7AC8, 10));

// A clock wait at T followed by a pass step.
constexpr auto tick(uint32_t vram, int32_t i, uint64_t us) { return step(vram, i, at_time(us)); }

inline constexpr auto timeline_script = script(
    pass_step(0x801E7AD8, 0),
    tick(0x801E7AE8, 1, 10'500'000), pass_step(0x801E7B24, 2),
    tick(0x801E7B34, 3, 12'000'000), pass_step(0x801E7B70, 4),
    tick(0x801E7B80, 5, 13'100'000), pass_step(0x801E7BBC, 6),
    tick(0x801E7BCC, 7, 15'300'000), pass_step(0x801E7C08, 8),
    tick(0x801E7C18, 9, 16'799'999), pass_step(0x801E7C54, 10),
    tick(0x801E7C64, 11, 18'199'998), pass_step(0x801E7CA0, 12),
    tick(0x801E7CB0, 13, 23'299'999), pass_step(0x801E7CEC, 14),
    tick(0x801E7CFC, 15, 26'099'998), pass_step(0x801E7D38, 16),
    tick(0x801E7D48, 17, 32'599'998), pass_step(0x801E7D84, 18),
    tick(0x801E7D94, 19, 36'599'998), pass_step(0x801E7DD0, 20),
    tick(0x801E7DE0, 21, 46'533'332), pass_step(0x801E7E1C, 22),
    tick(0x801E7E2C, 23, 49'133'331), pass_step(0x801E7E68, 24),
    end_steps(0x801E7E78, 25, 6));

}  // namespace game::scene_109
