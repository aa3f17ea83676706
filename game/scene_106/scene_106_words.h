#pragma once
// What scene 106's scripts share: the step kit's forms and the shapes the
// scenes' steps repeat (driver pairs, file 100's part templates, the library's
// cast records, F, path, restart, sync and the members' fields).
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_106 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

}  // namespace game::scene_106
