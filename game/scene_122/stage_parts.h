#pragma once
// Scene 122's scripts of set parts 2, 3, 4, and 5 with 22 (actor 3, frame
// timers (3, 1) to (3, 4)), each waiting at step 0 until the set is built:
// part 2 shown at 36.2 s and its colour raised from black over 60 frames; part
// 3's three stroke sequences (from 5.6 s; once the kind-41 actor's z is below
// 60.0, black then; after its white at 35.2 s), leaving it at x = -19.0; part
// 4's colour raised from black at 13.8 s over 30 frames; parts 5 and 22 shown at
// 13.8 s, both colours' alpha raised to 122 and from 14.8 s lowered to 4. The
// ramps tested first never write their ends; those written first write the
// passing frame's value too. Two rests follow the parts-5-and-22 hold that no
// step leads to.
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_122 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// Set part k's first colour R, G, B from one ramp value (start + span x f).
constexpr RampTargets grey_of(uint32_t k, Val start, Val span) {
    return ramp_to(support_byte(k, 0x48), start, span, support_byte(k, 0x49), start, span, support_byte(k, 0x4A), start, span);
}
constexpr auto first_colour(uint32_t k, uint8_t v) {
    return actions(set(support_byte(k, 0x48), Val::bits(v)), set(support_byte(k, 0x49), Val::bits(v)),
                   set(support_byte(k, 0x4A), Val::bits(v)));
}
// Both colours' alpha of parts 5 and 22: three from the ramp, the fourth the same byte.
constexpr auto twin_alpha(uint32_t id, Val start, Val span) {
    return actions(frame_ramp(3, id, 30,
                              ramp_to(support_byte(5, 0x4B), start, span, support_byte(5, 0x4F), start, span,
                                      support_byte(22, 0x4B), start, span)),
                   copy(support_byte(22, 0x4B), support_byte(22, 0x4F)));
}
// Timer (3, id) stopped and started again for the next stroke.
constexpr auto restart(int32_t id) { return actions(frame_timer_stop(3, id), frame_timer_start(3, id)); }
// A stroke tested first: on the passing frame nothing is written.
template <class... A>
constexpr auto stroke(uint32_t vram, int32_t i, uint32_t frames, RampTargets to, const A&... on_end) {
    return step(vram, i, frames_passed(3, 2, frames), on_end..., hold(frame_ramp(3, 2, frames, to)));
}
// A stroke written first: the passing frame's value is written too.
template <class... A>
constexpr auto written_stroke(uint32_t vram, int32_t i, uint32_t frames, RampTargets to, const A&... on_end) {
    return step(vram, i, before(frame_ramp(3, 2, frames, to)), frames_passed(3, 2, frames), on_end...);
}
constexpr Target part3_x() { return support_part_field(3, 0x04); }
constexpr Target part3_z() { return support_part_field(3, 0x0C); }

// clang-format off
inline constexpr auto part2_script = script(
    step(0x801E4468, 0, record_copy_wait(3)),
    step(0x801E44AC, 1, at_time(36'199'996), frame_timer_start(3, 1), set(support_visible(2), Val::bits(1))),
    step(0x801E450C, 2, frames_passed(3, 1, 60), frame_timer_stop(3, 1), hold(frame_ramp(3, 1, 60, grey_of(2, 0.0f, 255.0f)))),
    pass_steps(0x801E4654, 3, 3),
    end_step(0x801E4684, 6));

inline constexpr auto part3_script = script(
    step(0x801E4694, 0, record_copy_wait(3)),
    step(0x801E46D8, 1, at_time(5'600'000), frame_timer_start(3, 2), sound(519)),
    stroke(0x801E472C, 2, 10, ramp_to(part3_z(), 68.0f, -3.0f), restart(2)),
    step(0x801E47E4, 3, frames_passed(3, 2, 5), restart(2)),
    stroke(0x801E483C, 4, 17, recipe(Recipe::product, ramp_to(part3_x(), 0.0f, F(0x801EA528))), restart(2)),
    stroke(0x801E48E8, 5, 5, ramp_to(part3_x(), F(0x801EA530), F(0x801EA52C)), restart(2)),
    stroke(0x801E49A0, 6, 3, ramp_to(part3_x(), F(0x801EA538), F(0x801EA534)), frame_timer_stop(3, 2)),
    step(0x801E4A4C, 7, field_compare(member_z(0), Compare::lt, 60.0f), first_colour(3, 0), frame_timer_start(3, 2), sound(520)),
    written_stroke(0x801E4AF4, 8, 12, ramp_to(part3_x(), -19.0f, 19.0f), restart(2)),
    step(0x801E4BAC, 9, frames_passed(3, 2, 8), restart(2)),
    written_stroke(0x801E4C04, 10, 10, ramp_to(part3_z(), 65.0f, -3.0f), frame_timer_stop(3, 2)),
    step(0x801E4CB0, 11, at_time(35'199'996), first_colour(3, 255)),
    pass_steps(0x801E4D2C, 12, 4),
    step(0x801E4D6C, 16, at_time(0), frame_timer_start(3, 2), sound(524)),
    written_stroke(0x801E4DBC, 17, 10, ramp_to(part3_z(), 62.0f, 3.0f), restart(2)),
    step(0x801E4E74, 18, frames_passed(3, 2, 5), restart(2)),
    written_stroke(0x801E4ECC, 19, 17, recipe(Recipe::product, ramp_to(part3_x(), 0.0f, -19.0f)), frame_timer_stop(3, 2)),
    end_step(0x801E4F6C, 20));

inline constexpr auto part4_script = script(
    step(0x801E4F7C, 0, record_copy_wait(3)),
    step(0x801E4FC0, 1, at_time(13'800'000), frame_timer_start(3, 3)),
    step(0x801E500C, 2, frames_passed(3, 3, 30), frame_timer_stop(3, 3), hold(frame_ramp(3, 3, 30, grey_of(4, 0.0f, 255.0f)))),
    pass_steps(0x801E5154, 3, 4),
    end_step(0x801E5194, 7));

inline constexpr auto twin_script = script(
    step(0x801E51A4, 0, record_copy_wait(3)),
    step(0x801E51E8, 1, at_time(13'800'000), frame_timer_start(3, 4), set(support_visible(5), Val::bits(1)),
         set(support_visible(22), Val::bits(1)), sound(521)),
    step(0x801E5260, 2, frames_passed(3, 4, 30), frame_timer_stop(3, 4), hold(twin_alpha(4, 0.0f, 127.0f))),
    step(0x801E53B8, 3, at_time(14'800'000), frame_timer_start(3, 4)),
    step(0x801E5404, 4, frames_passed(3, 4, 30), frame_timer_stop(3, 4), hold(twin_alpha(4, 127.0f, -127.0f))),
    pass_steps(0x801E5568, 5, 3),
    end_steps(0x801E5598, 8, 3));
// clang-format on

}  // namespace game::scene_122
