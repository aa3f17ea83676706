#pragma once
// What scene 115's scripts share: the step kit's forms and shapes and the
// module's routines by address.
#include "game/scene_115/scene_115.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_115.h"

namespace game::scene_115 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's light sweep and column scroll.
inline constexpr uint32_t kSweepRoutine = vram::func_801E2BE0_129A0E0, kColumnRoutine = vram::func_801E3B04_129B004;

// The scene's rises on timer (A, id): the target [start] + 178.0 x (s / 5.0),
// s the timer's microseconds over the double [per_second]; unclamped, and the
// call in which the timer passes 5.0 s stops it and writes nothing.
constexpr auto rise_178(uint32_t vram, int32_t i, int32_t actor, int32_t id, uint32_t per_second, Target target, uint32_t start) {
    return timed_ramp(vram, i, actor, id, 5.0f, seconds_ramp(actor, id, 5.0f, per_second, target, F(start), 178.0f));
}

}  // namespace game::scene_115
