#pragma once
// What scene 114's scripts share: the step kit's forms and shapes, the
// module's words and routines by address.
#include "game/scene_114/scene_114.h"
#include "game/scene_114/scene_114_vram.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_114 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The colour pulse's reset and frame.
inline constexpr uint32_t kPulseReset = vram::func_801E3F28_12946F8, kPulseTick = vram::func_801E3F3C_129470C;

}  // namespace game::scene_114
