#pragma once
// What scene 104's scripts share: the step kit's forms and the shapes the
// scenes' steps repeat.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/stage_forms.h"
#include "game/scene_steps/script.h"

namespace game::scene_104 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// A screen fade of black over 30 frames, the skip halfword cleared first (mode
// 2 in from black, 1 out to black).
constexpr auto black_fade(uint8_t mode) { return actions(clear_skip(), fade(0, 0, 0, 30, mode)); }

}  // namespace game::scene_104
