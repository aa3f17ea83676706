#pragma once
// What scene 106's scripts share: the step kit's forms and the shapes its steps
// repeat.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_106 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

// The driver pairs of actors 2 and 3 (object word, then gathered-table word).
inline constexpr uint32_t kActor2Pair = 0x8038D850, kActor3Pair = 0x8038D8CC;
// File 100's part templates: a full state record; a compact record.
inline constexpr uint32_t kFullPart = 0x8038D830, kCompactPart = 0x8038D88C;
// The library's cast_resource_records, 24 bytes each.
inline constexpr uint32_t kLibraryCastRecords = 0x801E0A48;

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// A camera path from t = 0 to t1 without field of view.
constexpr auto path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) { return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1); }
// The restart of the camera path timer.
constexpr auto restart() { return path_timer_start_no_fovy(); }
// Dialogue wait N: the dialogue (actor 7's slot 0) at step n or later, then the
// wait list done.
constexpr auto dialogue_wait(int32_t n) { return listed_wait(7, 0, n); }

// Cast member n's root-part fields.
constexpr Target member_x(uint32_t n) { return member_field(n, 0x04); }
constexpr Target member_z(uint32_t n) { return member_field(n, 0x0C); }

}  // namespace game::scene_106
