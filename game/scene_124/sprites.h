#pragma once
// Scene 124's sprite script (on the set object): once the set stands (actor
// 3's slot 0 at step 2) sound 1282; the sprites posed (the first six upright
// at full size, the other eight turned by 6144 at half size) and reset; the
// frame timer (3, 1); the timeline placing the sprites one by one over 235
// frames (by hand); then every sprite animated on every call (its rest).
#include <utility>

#include "game/scene_124/scene_124.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_124.h"

namespace game::scene_124 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

// Sprite i's rotation halfwords (x, y, z) and scale floats.
constexpr auto sprite_pose(uint32_t i, uint16_t turn_z, Val scale_xy) {
    const uint32_t k = kFirstSpritePart + i;
    return actions(set(support_part_field(k, 0x10, Width::u16), Val::bits(0)), set(support_part_field(k, 0x12, Width::u16), Val::bits(0)),
                   set(support_part_field(k, 0x14, Width::u16), Val::bits(turn_z)), set(support_part_field(k, 0x18), scale_xy),
                   set(support_part_field(k, 0x1C), scale_xy), set(support_part_field(k, 0x20), 1.0f));
}
template <std::size_t... I>
constexpr auto sprite_poses(std::index_sequence<I...>) {
    return actions(sprite_pose(I, I < 6 ? 0 : 6144, I < 6 ? Val(1.0f) : Val(0.5f))...);
}
// Sprite animate for every sprite in order (the rest's actions, and the timeline's).
template <std::size_t... I>
constexpr auto animate_each(std::index_sequence<I...>) {
    return actions(service(vram::sprite_animate, {static_cast<int32_t>(I)})...);
}
inline constexpr auto kAnimateAll = animate_each(std::make_index_sequence<kSprites>{});

inline constexpr auto sprite_script = script(
    step(0x801E2CF0, 0, record_copy_wait(3), sound(1282)),
    step(0x801E2F70, 1, sprite_poses(std::make_index_sequence<kSprites>{}), subroutine(vram::sprite_reset)),
    step(0x801E3420, 2, frame_timer_start(3, 1)),
    routine_step(0x801E3450, 3, &sprite_timeline),
    end_step(0x801E37B8, 4, kAnimateAll));

}  // namespace game::scene_124
