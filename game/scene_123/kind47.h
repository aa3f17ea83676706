#pragma once
// Scene 123's three kind-47 actors (actor 4's slots 2-4): each placed once its
// controller has made it, its idle started; the first plays a pair of
// requests at once and again after the message script's meetings 4 and 15,
// the second one after meeting 23; the third only idles.
#include "game/scene_123/cast_shapes.h"

namespace game::scene_123 {

// Slot n's turn to animation a and back to the idle 0x0320001A: the
// transition at once (or on `test`), the animation once taken, the idle's
// transition once it is done, the idle (h2 256, f) once that is taken.
constexpr auto to_anim(uint32_t vram, int32_t i, int32_t n, uint32_t a) { return step(vram, i, blend(n, a, 0, 0, 5.0f)); }
constexpr auto back_to_idle(uint32_t vram, int32_t i, const sv::CastKind& kind, int32_t n) {
    return step(vram, i, anim_done(kind), blend(n, 0x0320001A, 0, 0, 30.0f));
}

// clang-format off
inline constexpr auto kind47_first_script = script(
    step(0x801E5500, 0, record_copy_wait(4)),
    step(0x801E5544, 1, member_exists(2), place(2, F(0x801E7744), 0.0f, F(0x801E7748), 4096), anim(2, 0x0320001A, 0, 0x100, 10.0f)),
    pass_steps(0x801E562C, 2, 3),
    to_anim(0x801E565C, 5, 2, 0x0320001C),
    anim_taken(0x801E56A4, 6, k47, 2, 0x0320001C, 0, 7.0f),
    back_to_idle(0x801E56FC, 7, k47, 2),
    anim_taken(0x801E5754, 8, k47, 2, 0x0320001A, 0x100, 10.0f),
    step(0x801E57AC, 9, sync(4)),
    step(0x801E5800, 10, sync(15)),
    to_anim(0x801E5854, 11, 2, 0x0320001C),
    anim_taken(0x801E589C, 12, k47, 2, 0x0320001C, 0, 7.0f),
    back_to_idle(0x801E58F4, 13, k47, 2),
    anim_taken(0x801E594C, 14, k47, 2, 0x0320001A, 0x100, 10.0f),
    step(0x801E59A4, 15, sync(20)),
    pass_step(0x801E59F8, 16),
    end_step(0x801E5A08, 17),
    end_steps(0x801E5A18, 18, 3));

inline constexpr auto kind47_second_script = script(
    step(0x801E5A48, 0, record_copy_wait(4)),
    step(0x801E5A8C, 1, member_exists(3), place(3, F(0x801E774C), 0.0f, F(0x801E7750), 3429), anim(3, 0x0320001A, 0, 0x1100, 3.0f)),
    pass_steps(0x801E5B84, 2, 3),
    step(0x801E5BB4, 5, sync(23)),
    to_anim(0x801E5C08, 6, 3, 0x03200027),
    anim_taken(0x801E5C50, 7, k47b, 3, 0x03200027, 0, 6.0f),
    back_to_idle(0x801E5CA8, 8, k47b, 3),
    anim_taken(0x801E5D00, 9, k47b, 3, 0x0320001A, 0x100, 3.0f),
    step(0x801E5D58, 10, sync(28)),
    pass_step(0x801E5DAC, 11),
    end_step(0x801E5DBC, 12));

inline constexpr auto kind47_third_script = script(
    step(0x801E5DCC, 0, record_copy_wait(4)),
    step(0x801E5E10, 1, member_exists(4), place(4, F(0x801E7754), 0.0f, F(0x801E7758), 4824), anim(4, 0x0320001A, 0, 0x1100, 10.0f)),
    pass_steps(0x801E5F18, 2, 4),
    end_step(0x801E5F58, 6));
// clang-format on

}  // namespace game::scene_123
