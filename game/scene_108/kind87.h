#pragma once
// Scene 108's kind-87 actor (cast actor 2, request slot 2; actor 4's slot 2):
// placed once its part exists, then by the scene clock alone: three moves on
// frame timer (4, 2) (the count taken unsigned; each ending when 55 frames
// have passed and the animation is done on one frame, moving on past t = 1
// until then), the clock move ending at 12.6 s, and blends with their
// requests, two-stage on 0x801E8E98.
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

constexpr auto move_start(uint16_t h2) { return actions(anim(2, 0x02A80024, 0, h2, 5.0f), frame_timer_start(4, 2)); }
constexpr auto move55(uint32_t vram, int32_t i, Val x0, Val dx, Val z0, Val dz) {
    return step(vram, i, frames_passed(4, 2, 55), anim_done(k87), frame_timer_stop(4, 2),
                hold(frame_ramp(4, 2, 55, ramp_to(member_x(2), x0, dx, member_z(2), z0, dz))));
}

inline constexpr auto kind87_script = script(
    step(0x801E67BC, 0, record_copy_wait(4)),
    step(0x801E6800, 1, member_exists(2), place(2, F(0x801E96E4), -470.0f, F(0x801E96E8), 5647), anim(2, 0x02A8000C, 0, 1, 1.0f)),
    pass_step(0x801E68EC, 2),
    step(0x801E68FC, 3, at_time(4'000'000), anim(2, 0x02A8000C, 0, 0, 3.0f)),
    step(0x801E6960, 4, anim_done(k87)),
    step(0x801E6990, 5, at_time(4'500'000), anim(2, 0x01B80023, 0, 0x100, 3.0f)),
    pass_steps(0x801E69F4, 6, 9),
    step(0x801E6A84, 15, at_time(1'500'000), place(2, F(0x801E96EC), -470.0f, F(0x801E96F0), 7265), move_start(0x1000)),
    move55(0x801E6B88, 16, F(0x801E96F8), F(0x801E96F4), F(0x801E96FC), 3.5f),
    step(0x801E6C88, 17, at_time(3'000'000), move_start(0x1000)),
    move55(0x801E6CF8, 18, F(0x801E9704), F(0x801E9700), F(0x801E9708), 1.5f),
    step(0x801E6DF8, 19, at_time(6'000'000), move_start(0x1000)),
    move55(0x801E6E68, 20, F(0x801E9710), F(0x801E970C), F(0x801E9714), 1.5f),
    step(0x801E6F68, 21, at_time(8'000'000), move_start(0x1100)),
    step(0x801E6FD8, 22, at_time(12'600'000), frame_timer_stop(4, 2), set_word(kKind87Stage, 0),
         hold(frame_ramp(4, 2, 138, ramp_to(member_x(2), -56.0f, F(0x801E9718), member_z(2), F(0x801E9720), F(0x801E971C))))),
    staged_step(0x801E70D0, 23, kKind87Stage, stage(blend(2, 0x02A80026, 0, 0x1000, 12.0f)),
                stage(no_transition_pending(k87), anim(2, 0x02A80026, 0, 0x1000, 1.5f))),
    step(0x801E7180, 24, anim_done(k87)),
    step(0x801E71B0, 25, at_time(14'600'000), anim(2, 0x02A80026, 0, 0x1000, 1.5f)),
    step(0x801E7214, 26, anim_done(k87)),
    step(0x801E7244, 27, at_time(15'600'000), anim(2, 0x02A80026, 0, 0x1000, 1.5f), set_word(kKind87Stage, 0)),
    staged_step(0x801E72B0, 28, kKind87Stage, stage(anim_done(k87), blend(2, 0x01B8001A, 0, 0x1000, 6.0f)),
                stage(no_transition_pending(k87))),
    step(0x801E734C, 29, at_time(16'600'000), anim(2, 0x01B8001A, 0, 0x1000, 1.5f)),
    step(0x801E73B0, 30, anim_done(k87)),
    step(0x801E73E0, 31, at_time(18'600'000), blend(2, 0x02A80027, 0, 0x1000, 15.0f), set_word(kKind87Stage, 0)),
    staged_step(0x801E744C, 32, kKind87Stage, stage(no_transition_pending(k87), anim(2, 0x02A80027, 0, 0x1000, 2.0f)),
                stage(anim_done(k87))),
    step(0x801E74E8, 33, at_time(19'600'000), blend(2, 0x01900016, 0, 0x1000, 15.0f)),
    step(0x801E754C, 34, no_transition_pending(k87), anim(2, 0x01900016, 0, 0x100, 1.0f)),
    pass_steps(0x801E75A4, 35, 5),
    end_step(0x801E75F4, 40));

}  // namespace game::scene_108
