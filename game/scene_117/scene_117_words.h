#pragma once
// What scene 117's scripts share: the step kit's forms and shapes, the
// module's words and routines by address.
#include "game/scene_117/scene_117.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_117.h"

namespace game::scene_117 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's light sweep (light 0 white, then along y from its word).
inline constexpr uint32_t kSweepRoutine = vram::scene117_light_sweep;

// The phase words of member 0's and member 1's multi-phase steps.
inline constexpr uint32_t kPhase0 = 0x801E9720, kPhase1 = 0x801E9800;

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;

}  // namespace game::scene_117
