#pragma once
// What scene 110's scripts share: the step kit's forms and shapes, and the
// module's routines by address.
#include "game/scene_110/scene_110.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_110.h"

namespace game::scene_110 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's routines: the texture flip's reset and tick, the emitters' set, tick and enable.
inline constexpr uint32_t kFlipReset = vram::func_801E34C0_127C570, kFlipTick = vram::func_801E34D4_127C584;
inline constexpr uint32_t kEmitter1Set = vram::func_801E3584_127C634, kEmitter1Tick = vram::emitter1_tick,
                          kEmitter1Enable = vram::emitter1_enable;
inline constexpr uint32_t kEmitter2Set = vram::emitter2_set_point, kEmitter2Tick = vram::func_801E3820_127C8D0,
                          kEmitter2Enable = vram::func_801E38A4_127C954;

}  // namespace game::scene_110
