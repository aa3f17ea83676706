#pragma once
// What cut 1's scripts share: the step kit's forms, the holders' words, the
// set pieces' fields and the cast members' placements.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_101 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

// The holders of actors 2 and 3 (object word, then gathered-table word), in file 100's data.
inline constexpr uint32_t kActor2Pair = 0x8038D850, kActor3Pair = 0x8038D8CC;
// File 100's part templates: a full state record; compact records A and B.
inline constexpr uint32_t kFullPart = 0x8038D830, kCompactA = 0x8038D88C, kCompactB = 0x8038D89C;
// The divisor of an actor timer's microseconds in the cast's lowering.
inline constexpr uint32_t kLowerScale = 0x801F5880;

// Set-piece part k of actor 3: a field of its compact record, guarded by the
// holder's part count.
constexpr Target set_piece(uint32_t k, uint32_t field, Width w = Width::f32) { return driver_part(kActor3Pair, k, 0x30, field, w); }
// Cast member n's root-part fields.
constexpr Target member_x(uint32_t n) { return member_field(n, 0x04); }
constexpr Target member_y(uint32_t n) { return member_field(n, 0x08); }
constexpr Target member_z(uint32_t n) { return member_field(n, 0x0C); }
constexpr Target member_heading(uint32_t n) { return member_field(n, 0x12, Width::u16); }

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// A camera path from t = 0 to t1 without field of view.
constexpr auto path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) { return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1); }

// An actor gate on the conductor: its slot 0 at step n, then the wait list done.
constexpr auto gate(int32_t n) { return listed_wait(7, 0, n); }

// A screen fade from black with the director as its parent, the skip halfword cleared first.
constexpr auto fade_in(uint16_t frames) { return actions(clear_skip(), fade(0, 0, 0, frames, 2)); }
constexpr auto fade_out(uint16_t frames) { return actions(clear_skip(), fade(0, 0, 0, frames, 1)); }

}  // namespace game::scene_101
