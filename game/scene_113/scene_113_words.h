#pragma once
// What scene 113's scripts share: the step kit's forms and shapes and the
// module's routines by address.
#include "game/scene_113/scene_113.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_113.h"

namespace game::scene_113 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's routines: the light sweep, the pulse's reset and step, the column's rise.
inline constexpr uint32_t kSweepRoutine = vram::func_801E3B78_128AB58, kPulseReset = vram::func_801E4A04_128B9E4,
                          kPulseRoutine = vram::func_801E4A18_128B9F8, kColumnRoutine = vram::func_801E5204_128C1E4;

}  // namespace game::scene_113
