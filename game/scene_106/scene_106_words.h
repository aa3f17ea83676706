#pragma once
// What scene 106's scripts share: the step kit's forms and the shapes its steps
// repeat.
#include "game/scene_steps/script.h"

namespace game::scene_106 {

using namespace ::game::steps; // NOLINT: the forms are the tables' words

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// A camera path from t = 0 to t1 without field of view.
constexpr auto path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) {
  return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1);
}
// The restart of the camera path timer.
constexpr auto restart() { return path_timer_start_no_fovy(); }
// Dialogue wait N: the dialogue (actor 7's slot 0) at step n or later, then the
// wait list done.
constexpr auto dialogue_wait(int32_t n) { return listed_wait(7, 0, n); }

} // namespace game::scene_106
