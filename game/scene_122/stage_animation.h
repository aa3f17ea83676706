#pragma once
// Scene 122's scripts of set parts 6 to 11 (actor 3, frame timers (3, 5) to
// (3, 8)), each waiting at step 0 until the set is built. A: part 6's frames
// cycled until actor 0's slot 0 reaches step 7, faded in with part 8 from
// 16,299,999 us, then part 7 shown in its place, its frames cycled and faded out
// with part 8 at 32.2 s. B: part 9 shown at 22.8 s cycling colours and spinning,
// moved in z while bobbing from 23.8 s, then twice more, faded out at 32.2 s. C:
// part 10 shown at 32.2 s with sound 522 and faded in. D: part 11 shown at 19.8
// s with its frames forwards, faded out at 22.8 s, shown again at 30.2 s at a
// second place with its frames backwards and faded out at 32.2 s. Ramps are
// tested first (never their ends); four rests follow script C's hold that no
// step leads to.
#include "game/scene_122/part9_routines.h"
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_122.h"

namespace game::scene_122 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// Alpha ramps on timer (3, id) over n frames: up to m, or down from m.
constexpr FrameRamp alpha_up(int32_t id, uint32_t n, float m, Target a, Target b) {
    return frame_ramp(3, id, n, ramp_to(a, 0.0f, m, b, 0.0f, m));
}
constexpr FrameRamp alpha_down(int32_t id, uint32_t n, float m, Target a, Target b) {
    return frame_ramp(3, id, n, ramp_to(a, m, -m, b, m, -m));
}
// Both colours' alpha of part k.
constexpr FrameRamp both_up(int32_t id, uint32_t k, uint32_t n) {
    return alpha_up(id, n, 127.0f, support_alpha(k), support_byte(k, 0x4F));
}
constexpr FrameRamp both_down(int32_t id, uint32_t k, uint32_t n) {
    return alpha_down(id, n, 127.0f, support_alpha(k), support_byte(k, 0x4F));
}
// A tested-first frame step on timer (3, id): done, the timer stopped (and the
// pass actions); else the hold actions.
template <class... A>
constexpr auto faded(uint32_t vram, int32_t i, int32_t id, uint32_t n, const A&... clauses) {
    return step(vram, i, frames_passed(3, id, n), frame_timer_stop(3, id), clauses...);
}
constexpr auto cycle6() { return subroutine(vram::part6_frames); }
constexpr auto cycle7() { return subroutine(vram::part7_frames); }
constexpr auto cycle9() { return subroutine(vram::part9_cycle); }
constexpr auto bob9() { return subroutine(vram::part9_bob); }
constexpr auto frames11() { return subroutine(vram::part11_frames); }
constexpr auto frames11_back() { return subroutine(vram::part11_frames_back); }
constexpr Target part9_y() { return support_part_field(9, 0x08); }
constexpr Target part9_z() { return support_part_field(9, 0x0C); }

// clang-format off
inline constexpr auto script_a = script(
    step(0x801E55C8, 0, record_copy_wait(3)),
    step(0x801E5714, 1, set_word(kFrames6, 0), set_word(kFrames7, 0), support_shown(8, 0)),
    step(0x801E5744, 2, at_time(16'299'999), frame_timer_start(3, 5), hold(cycle6())),
    faded(0x801E5798, 3, 5, 60, hold(alpha_up(5, 60, 127.0f, support_alpha(6), support_alpha(8)), support_shown(8, 1), cycle6())),
    step(0x801E58E4, 4, step_wait(0, 0, 7), support_shown(6, 0), set(support_alpha(7), Val::bits(127)),
         set(support_part_field(7, 0x1C), F(0x801EA53C)),
         support_at(7, 0.0f, 1.5f, 0.0f), hold(cycle6())),
    step(0x801E59AC, 5, at_time(32'199'996), frame_timer_start(3, 5), hold(cycle7())),
    faded(0x801E5A00, 6, 5, 60, support_shown(7, 0), support_shown(8, 0), hold(alpha_down(5, 60, 127.0f, support_alpha(7), support_alpha(8)), cycle7())),
    pass_steps(0x801E5B64, 7, 4),
    end_step(0x801E5BA4, 11));

inline constexpr auto script_b = script(
    step(0x801E5BB4, 0, record_copy_wait(3)),
    step(0x801E5DF8, 1, at_time(22'799'999), support_at(9, 0.0f, 13.0f, F(0x801EA54C)), subroutine(vram::part9_nothing),
         support_shown(9, 1), frame_timer_start(3, 6)),
    faded(0x801E5EAC, 2, 6, 30, hold(both_up(6, 9, 30), cycle9())),
    step(0x801E5FE8, 3, at_time(23'799'999), subroutine(vram::part9_bob_start), frame_timer_start(3, 6),
         copy_field(part9_z(), kSavedZ), hold(cycle9())),
    faded(0x801E6064, 4, 6, 64, frame_timer_start(3, 6), copy_field(part9_z(), kSavedZ),
          hold(frame_ramp(3, 6, 64, toward(part9_z(), F(kSavedZ), 43.5f)), cycle9(), bob9())),
    faded(0x801E6148, 5, 6, 19, frame_timer_start(3, 6), copy_field(part9_y(), kSavedY), copy_field(part9_z(), kSavedZ),
          hold(frame_ramp(3, 6, 19, toward(part9_z(), F(kSavedZ), F(0x801EA550))), cycle9(), bob9())),
    faded(0x801E6244, 6, 6, 97,
          hold(frame_ramp(3, 6, 97, toward_at(toward_at(ramp_to(part9_y(), F(kSavedY), F(0x801EA554), part9_z(), F(kSavedZ),
                                                                  F(0x801EA558)), 0), 1)),
               cycle9())),
    step(0x801E6328, 7, at_time(32'199'996), frame_timer_start(3, 6), hold(cycle9())),
    faded(0x801E637C, 8, 6, 60, hold(both_down(6, 9, 60), cycle9())),
    pass_steps(0x801E64C4, 9, 3),
    end_step(0x801E64F4, 12));

inline constexpr auto script_c = script(
    step(0x801E6504, 0, record_copy_wait(3)),
    step(0x801E6548, 1, at_time(32'199'996), frame_timer_start(3, 7), support_shown(10, 1), sound(522)),
    faded(0x801E65B0, 2, 7, 60, set_bits(support_part_field(10, 0x30, Width::u32), 0xC01D96C8),
          hold(frame_ramp(3, 7, 60, ramp_to(support_alpha(10), 0.0f, 255.0f)))),
    pass_steps(0x801E66F8, 3, 3),
    end_step(0x801E6728, 6),
    end_steps(0x801E6738, 7, 4));

inline constexpr auto script_d = script(
    step(0x801E6778, 0, record_copy_wait(3)),
    step(0x801E68D4, 1, at_time(19'799'999), support_at(11, 0.0f, 13.0f, F(0x801EA55C)), frame_timer_start(3, 8),
         subroutine(vram::part11_frames_first), support_shown(11, 1)),
    faded(0x801E6988, 2, 8, 30, hold(both_up(8, 11, 30), frames11())),
    step(0x801E6AC4, 3, at_time(22'799'999), frame_timer_start(3, 8), hold(frames11())),
    faded(0x801E6B18, 4, 8, 30, hold(both_down(8, 11, 30), frames11())),
    step(0x801E6C60, 5, at_time(30'199'998), support_at(11, 0.0f, F(0x801EA560), F(0x801EA564)), frame_timer_start(3, 8),
         subroutine(vram::part11_frames_last), support_shown(11, 1)),
    faded(0x801E6D14, 6, 8, 30, hold(both_up(8, 11, 30), frames11_back())),
    step(0x801E6E50, 7, at_time(32'199'996), frame_timer_start(3, 8), hold(frames11_back())),
    faded(0x801E6EA4, 8, 8, 60, hold(both_down(8, 11, 60), frames11_back())),
    pass_steps(0x801E6FEC, 9, 3),
    end_step(0x801E701C, 12));
// clang-format on

}  // namespace game::scene_122
