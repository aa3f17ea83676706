#pragma once
// What scene 105's scripts share: the step kit's forms and the wait on the
// message script.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_105 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// The meeting on the message script (actor 7's slot 0): at step 4 or later, then the wait list done.
constexpr auto meeting() { return listed_wait(7, 0, 4); }

}  // namespace game::scene_105
