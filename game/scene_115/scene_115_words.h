#pragma once
// What scene 115's scripts share: the step kit's forms and shapes and the
// module's routines by address.
#include "game/scene_115/scene_115.h"
#include "game/scene_115/scene_115_vram.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_115 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's light sweep and column scroll.
inline constexpr uint32_t kSweepRoutine = vram::func_801E2BE0_129A0E0, kColumnRoutine = vram::func_801E3B04_129B004;

}  // namespace game::scene_115
