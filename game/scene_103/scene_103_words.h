#pragma once
// What scene 103's scripts share: the step kit's forms, the camera's path
// shapes and the hand-overs with the message script.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_103 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// A camera path from t = 0 to t1 without field of view.
constexpr auto path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) { return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1); }
// The restart of the path timer.
constexpr auto restart() { return path_timer_start_no_fovy(); }
// A hand-over with the message script (actor 7's slot 0): at step n or later, then the wait list done.
constexpr auto hand_over(int32_t n) { return listed_wait(7, 0, n); }

}  // namespace game::scene_103
