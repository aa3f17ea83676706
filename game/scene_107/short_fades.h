#pragma once
// The short conversation's fades: at 1.0 s (30, mode 2) and 15.1 s (15, mode
// 1), neither begun while a fade runs; the skip halfword cleared before each
// and once more when the first has ended.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr auto short_fade_script = two_fades_script(0x801E7864, 30, 15'100'000, 15);

}  // namespace game::scene_107
