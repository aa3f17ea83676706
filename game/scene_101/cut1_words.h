#pragma once
// What cut 1's scripts share: the step kit's forms and shapes (the set pieces'
// fields, the gates on the conductor, the fades) and the holders' words.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_101 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT: the driver pairs, member fields, F, path, sync, fades
using ::game::steps::sound;     // the form, not the folder game/sound

// File 100's compact part templates A and B.
inline constexpr uint32_t kCompactA = kCompactPart, kCompactB = 0x8038D89C;
// The divisor of an actor timer's microseconds in the cast's lowering.
inline constexpr uint32_t kLowerScale = 0x801F5880;

}  // namespace game::scene_101
