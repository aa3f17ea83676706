#pragma once
// What scene 116's scripts share: the step kit's forms and shapes, the
// module's words and routines by address and the cast's kinds.
#include "game/scene_116/scene_116.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_116.h"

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

// A rise on timer (A, id): the target -32.0 + 13.0 (t / 2.5) until the timer
// passes 2.5 s; that call writes nothing (the value ends short of -19.0) and
// makes the ending's actions after the timer's stop.
template <class... E>
constexpr auto rise(uint32_t vram, int32_t i, int32_t actor, int32_t id, uint32_t per_second, Target target, const E&... ending) {
    return timed_ramp(vram, i, actor, id, 2.5f, seconds_ramp(actor, id, 2.5f, per_second, target, -32.0f, 13.0f), ending...);
}

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;

}  // namespace game::scene_116
