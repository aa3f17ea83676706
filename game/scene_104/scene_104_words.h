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

}  // namespace game::scene_104
