#pragma once
// What scene 112's scripts share: the step kit's forms and shapes, the
// module's words and routines by address, the cast's kinds and the request
// shapes its actor scripts repeat.
#include "game/scene_112/scene_112.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_112.h"

namespace game::scene_112 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's routines: the light sweep and the column's scroll.
inline constexpr uint32_t kSweepRoutine = vram::func_801E2FA0_12848A0, kScrollRoutine = vram::func_801E4558_1285E58;

// Member 0's stage word and wait-frame counter; member 2's stage word.
inline constexpr uint32_t kKind41Stage = 0x801E6B48, kKind41Count = 0x801E6B4C, kKind283Stage = 0x801E6C34;

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;
inline constexpr const sv::CastKind& k283 = sv::cast_k283;


}  // namespace game::scene_112
