#pragma once
// What scene 114's scripts share: the step kit's forms and shapes, the
// module's words and routines by address.
#include "game/scene_114/scene_114.h"
#include "game/vram/scene_114.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_114 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The colour pulse's reset and frame; the light sweep.
inline constexpr uint32_t kPulseReset = vram::func_801E3F28_12946F8, kPulseTick = vram::func_801E3F3C_129470C;
inline constexpr uint32_t kSweepRoutine = vram::func_801E2DC4_1293594;
// The cast's two kinds.
inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;
// The effect-model script's stage word; the kind-41 script's stage word and
// its once-only sound flag; the kind-45 script's stage word and the height
// its moves start from.
inline constexpr uint32_t kEffectStage = 0x801E82F4;
inline constexpr uint32_t kCastStage = 0x801E83B4, kSoundFlag = 0x801E83B8, kLiftStage = 0x801E83BC;
inline constexpr uint32_t kRiseStage = 0x801E8468, kRiseFrom = 0x801E846C;

}  // namespace game::scene_114
