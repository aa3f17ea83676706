#pragma once
// What scene 107's scripts share: the step kit's forms, the driver words, the
// cast's fields and the shapes its steps repeat.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_107 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

// The driver pairs of actors 1-3 (object word, then gathered-table word).
inline constexpr uint32_t kActor2Pair = 0x8038D850, kActor3Pair = 0x8038D8CC;
// File 100's part templates: a full state record; a compact record.
inline constexpr uint32_t kFullPart = 0x8038D830, kCompactPart = 0x8038D88C;
// The library's cast_resource_records, 24 bytes each.
inline constexpr uint32_t kLibraryCastRecords = 0x801E0A48;

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// A camera path from t = 0 to t1 without field of view.
constexpr auto path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) { return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1); }
// The restart of the path timer both path services share.
constexpr auto restart() { return path_timer_start_no_fovy(); }
// Sync wait on the message script (actor 7's slot 0): at step n or later, then the wait list done.
constexpr auto sync(int32_t n) { return listed_wait(7, 0, n); }

// Cast member n's root-part fields.
constexpr Target member_x(uint32_t n) { return member_field(n, 0x04); }
constexpr Target member_y(uint32_t n) { return member_field(n, 0x08); }
constexpr Target member_z(uint32_t n) { return member_field(n, 0x0C); }
// Cast member n's root position without its heading.
constexpr auto position_of(uint32_t n, Val x, Val y, Val z) {
    return actions(set(member_x(n), x), set(member_y(n), y), set(member_z(n), z));
}

constexpr ServiceCall anim_slot(int32_t slot, uint32_t word) { return service(sv::cast_set_anim_request_slot, {slot, word}); }
constexpr ServiceCall transition_slot(int32_t slot, uint32_t word) { return service(sv::cast_set_transition_request_slot, {slot, word}); }
// A cast controller created under the object n first-child links below the cast manager.
constexpr ServiceCall create_member(uint32_t n, uint32_t object_template) {
    return service(sv::object_create_child, {cast_object(n), object_template});
}

// A fade of black with the director as its parent, the skip halfword cleared
// first; started only while none runs.
constexpr auto fade_step_at(uint32_t vram, int32_t i, uint64_t us, uint16_t frames, uint8_t mode) {
    return step(vram, i, fade_over(), at_time(us), clear_skip(), fade(0, 0, 0, frames, mode));
}
// A conversation's fades from `at`: in (mode 2) at 1.0 s, the skip halfword
// cleared again once it has ended, eight pass steps, out (mode 1) at `out_us`,
// its end waited for, at rest on step 13.
constexpr auto two_fades_script(uint32_t at, uint16_t in_frames, uint64_t out_us, uint16_t out_frames) {
    return script(fade_step_at(at, 0, 1'000'000, in_frames, 2), step(at + 0x88, 1, fade_over(), clear_skip()),
                  pass_steps(at + 0xB8, 2, 8), fade_step_at(at + 0x138, 10, out_us, out_frames, 1), step(at + 0x1C0, 11, fade_over()),
                  pass_step(at + 0x1E8, 12), end_step(at + 0x1F8, 13));
}

}  // namespace game::scene_107
