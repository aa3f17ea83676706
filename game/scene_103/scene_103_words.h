#pragma once
// What scene 103's scripts share: the step kit's forms and shapes (the
// camera's paths, the hand-overs with the message script).
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_103 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT: F, path, restart, sync, the member fields
using ::game::steps::sound;     // the form, not the folder game/sound

}  // namespace game::scene_103
