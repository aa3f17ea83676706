#pragma once
// The long conversation's fades: at 1.0 s (mode 2) and 5.3 s (mode 1), 30
// frames each, in the short conversation's shape.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr auto long_fade_script = two_fades_script(0x801EEA90, 30, 5'300'000, 30);

}  // namespace game::scene_107
