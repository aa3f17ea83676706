#pragma once
// What scene 116's scripts share: the step kit's forms and shapes, the
// module's words and routines by address and the cast's kinds.
#include "game/scene_116/scene_116.h"
#include "game/scene_116/scene_116_vram.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_116 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's light sweep.
inline constexpr uint32_t kSweepRoutine = vram::func_801E20CC_12A034C;

// The stage words of member 0's and member 1's walks.
inline constexpr uint32_t kWalk0Stage = 0x801E4E9C, kWalk1Stage = 0x801E4EE0;
// The effect sequence's stage word (0 to 11).
inline constexpr uint32_t kEffectStage = 0x801E4E70;

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;

}  // namespace game::scene_116
