#pragma once
// What cut 1's scripts share: the step kit's forms, the holders' words, the
// gates on the conductor and the cast members' fields.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_102 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound
namespace lib = ::game::step_services::lib;

// The holders of actors 2 and 3 (object word, then gathered-table word), in file 100's data.
inline constexpr uint32_t kActor2Pair = 0x8038D850, kActor3Pair = 0x8038D8CC;
// File 100's part templates: a full state record; the compact records of kinds 726 and 727.
inline constexpr uint32_t kFullPart = 0x8038D830, kCompactA = 0x8038D88C, kCompactB = 0x8038D89C;

// Cast member n's root-part fields.
constexpr Target member_x(uint32_t n) { return member_field(n, 0x04); }
constexpr Target member_z(uint32_t n) { return member_field(n, 0x0C); }
constexpr Target member_heading(uint32_t n) { return member_field(n, 0x12, Width::u16); }

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }

// An actor gate on the conductor (actor 7, slot 0): at step n or later, then the wait list done.
constexpr auto gate(int32_t n) { return listed_wait(7, 0, n); }

// A camera move from t = 0 to t1 without field of view.
constexpr auto move(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) { return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1); }

// A black screen fade with the director as its parent, the skip halfword cleared first.
constexpr auto fade_in(uint16_t frames) { return actions(clear_skip(), fade(0, 0, 0, frames, 2)); }
constexpr auto fade_out(uint16_t frames) { return actions(clear_skip(), fade(0, 0, 0, frames, 1)); }

// A cast member parked far from the set once its part exists: (5120, 0, 0),
// heading 0, animation 0x03480000.
constexpr auto parked(int32_t m) {
    return actions(place(m, 5120.0f, 0.0f, 0.0f, 0), anim_request(m, 0x03480000, 0, 0x1001, 1.0f));
}

}  // namespace game::scene_102
