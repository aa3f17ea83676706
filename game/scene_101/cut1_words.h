#pragma once
// What cut 1's scripts share: the step kit's forms, the holders' words, the
// set pieces' fields and the cast members' placements.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_101 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT: the driver pairs, member fields, F, path
using ::game::steps::sound;     // the form, not the folder game/sound

// File 100's compact part templates A and B.
inline constexpr uint32_t kCompactA = kCompactPart, kCompactB = 0x8038D89C;
// The divisor of an actor timer's microseconds in the cast's lowering.
inline constexpr uint32_t kLowerScale = 0x801F5880;

// Set-piece part k of actor 3: a field of its compact record, guarded by the
// holder's part count.
constexpr Target set_piece(uint32_t k, uint32_t field, Width w = Width::f32) { return driver_part(kActor3Pair, k, 0x30, field, w); }

// An actor gate on the conductor: its slot 0 at step n, then the wait list done.
constexpr auto gate(int32_t n) { return listed_wait(7, 0, n); }

// A screen fade from black with the director as its parent, the skip halfword cleared first.
constexpr auto fade_in(uint16_t frames) { return actions(clear_skip(), fade(0, 0, 0, frames, 2)); }
constexpr auto fade_out(uint16_t frames) { return actions(clear_skip(), fade(0, 0, 0, frames, 1)); }

}  // namespace game::scene_101
