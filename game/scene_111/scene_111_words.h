#pragma once
// What scene 111's scripts share: the step kit's forms and shapes, the
// module's words and routines by address, the cast's kinds and the request
// shapes its actor scripts repeat.
#include "game/scene_111/scene_111.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_111.h"

namespace game::scene_111 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module's routines: the light sweep, the glow's reset and tick.
inline constexpr uint32_t kSweepRoutine = vram::func_801E2CF8_127F3C8;
inline constexpr uint32_t kGlowReset = vram::func_801E3CA4_1280374, kGlowTick = vram::scene111_part_pulse;

// The camera's follow-path word (0 from step 14, 1 once the path is armed) and block.
inline constexpr uint32_t kFollowStage = 0x801E68E0, kFollowBlock = 0x801E6E50;
// The start heights of support parts 2 and 3.
inline constexpr uint32_t kPart2Start = 0x801E69B0, kPart3Start = 0x801E69C4;
// Member 0's phase word, frame counter and start height; member 1's stage word and start height.
inline constexpr uint32_t kKind41Phase = 0x801E6A58, kKind41Count = 0x801E6A5C, kKind41Start = 0x801E6A60;
inline constexpr uint32_t kKind45Stage = 0x801E6AB8, kKind45Start = 0x801E6ABC;

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;

// A rise of 121.0 in 10 s on actor timer (a, id): y = y0 + ((y0 + 121.0) - y0) t / 10.0, y0 the start word.
constexpr SecondsRamp rise(int32_t actor, int32_t id, uint32_t divisor, Target y, uint32_t start) {
    return seconds_ramp(actor, id, 10.0f, divisor, rise_to(y, F(start), 121.0f));
}

}  // namespace game::scene_111
