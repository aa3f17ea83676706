#pragma once
// What scene 105's scripts share: the step kit's forms, F and the sync wait
// on the message script (the meeting at its step 4).
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_105 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::shapes::F;
using ::game::steps::shapes::sync;
using ::game::steps::sound;     // the form, not the folder game/sound

}  // namespace game::scene_105
