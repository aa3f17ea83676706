#pragma once
// What scene 108's scripts share: the step kit's forms and shapes (the
// footsteps among them), the stage words, the cast's kinds and the heading.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_108 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The stage words of the kind-41, kind-48 and kind-87 actor scripts and of the sound script.
inline constexpr uint32_t kKind41Stage = 0x801E8D50, kKind48Stage = 0x801E8DF8, kKind87Stage = 0x801E8E98,
                          kSoundStage = 0x801E9148;

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k48 = sv::cast_k48;
inline constexpr const sv::CastKind& k87 = sv::cast_k87;

}  // namespace game::scene_108
