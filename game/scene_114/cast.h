#pragma once
// Scene 114's cast and closing fade. The kind-41 script (actor 4, slot 0)
// loads kinds 41 and 45 and plays member 0: timed transitions, requests once
// the transition is taken, two sequences on the stage word (the first cut
// short by the clock at 13,966,667 us), sound 1414 at most once while step 21
// waits, placings at 14,466,667 and 27,066,667 us, then the last animations
// with member 0 lifted to 122.0 and on toward 243.0 on timer (4, 0). The
// kind-45 script waits for its step 2, puts member 1 out of view, places it
// at 20.6 s, moves it toward 25.0, raises it towards 147.0 and then 268.0 on
// timer (4, 1). The fade script closes the scene white at 38,966,667 us.
#include "game/scene_114/scene_114_words.h"

namespace game::scene_114 {

// Member 0's placing of steps 21 and 35.
constexpr Place placing() { return place(0, -28.0f, 0.0f, 31.0f, 0x1C00); }
// A step the script never reaches, sending it back to its set-up.
constexpr auto back_to_start(uint32_t vram, int32_t i) { return step(vram, i, to(0)); }

// Written by hand (scene_114_steps.cpp): kind-41 step 39 and kind-45 step 4.
void last_lift_step(uint8_t* rdram, vuderu_context* ctx);
void approach_step(uint8_t* rdram, vuderu_context* ctx);
// Step 39's counter of the calls spent in its animation phase 1; step 4's
// timer and ramp data.
inline constexpr uint32_t kPhaseOneCalls = 0x801E83C0;
inline constexpr uint32_t kLiftPerSecond1 = 0x801E88A8, kLiftPerSecond2 = 0x801E88B0;
inline constexpr uint32_t kApproachPerSecond = 0x801E88E8, kApproachSeconds = 0x801E88F0;

inline constexpr auto kind41_script = script(
    // func_801E5C3C_129640C
    step(0x801E5C3C, 0, cast_41_45_load()),
    step(0x801E5CD0, 1, cast_41_45_create()),
    // Waits on member 0's first part.
    step(0x801E5D38, 2, member_exists(0), place(0, 7.0f, 0.0f, 0.0f, 0), anim(0, 0x04100026, 0, 0, 3.0f)),
    step(0x801E5DF4, 3, anim_done(k41), blend(0, 0x0348005E, 0, 0, 60.0f)),
    step(0x801E5E4C, 4, no_transition_pending(k41), anim(0, 0x0348005E, 0, 0, 6.0f)),
    pass_step(0x801E5EA4, 5),
    step(0x801E5EB4, 6, at_time(3'299'999), blend(0, 0x03480043, 0, 0, 5.0f)),
    step(0x801E5F18, 7, no_transition_pending(k41)),
    pass_step(0x801E5F48, 8),
    step(0x801E5F58, 9, at_time(4'300'000), blend(0, 0x03480044, 0, 0, 2.0f)),
    step(0x801E5FBC, 10, no_transition_pending(k41), anim(0, 0x03480044, 0, 0, 4.0f)),
    pass_step(0x801E6014, 11),
    step(0x801E6024, 12, at_time(5'300'000), blend(0, 0x03480044, 0, 0, 2.0f)),
    step(0x801E6088, 13, no_transition_pending(k41), anim(0, 0x03480044, 0, 0, 4.0f)),
    pass_step(0x801E60E0, 14),
    step(0x801E60F0, 15, at_time(5'966'666), blend(0, 0x0410002B, 0, 0, 5.0f), set_word(kCastStage, 0)),
    // Twelve requests in turn, each once the one before is taken or done; the
    // clock at 13,966,667 us ends the step whatever the stage.
    staged_step(0x801E615C, 16, kCastStage, ends_when(at_time(13'966'667)),
                stage(no_transition_pending(k41), anim(0, 0x0410002B, 0, 0, 5.0f)),
                stage(anim_done(k41), blend(0, 0x0410002E, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0410002E, 0, 0, 3.0f)),
                stage(anim_done(k41), blend(0, 0x03480043, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480043, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x03480044, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480044, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x0410002B, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0410002B, 0, 0, 5.0f)),
                stage(anim_done(k41), blend(0, 0x0348005F, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348005F, 0, 0, 3.0f)),
                stage(anim_done(k41))),
    pass_step(0x801E649C, 17),
    step(0x801E64AC, 18, at_time(13'966'667), blend(0, 0x01B80024, 0, 0, 5.0f)),
    step(0x801E6510, 19, no_transition_pending(k41), anim(0, 0x01B80024, 0, 0, 2.0f)),
    step(0x801E6568, 20, set_word(kSoundFlag, 0)),
    // While it waits: sound 1414 once the animation is done, at most once while the flag stays 1.
    step(0x801E6580, 21, at_time(14'466'667), placing(), anim(0, 0x03480066, 0, 1, 1.0f),
         hold(when(module_word(kSoundFlag, Compare::eq, 0), anim_done(k41), sound(1414), set_word(kSoundFlag, 1)))),
    step(0x801E6688, 22, at_time(14'666'666), anim(0, 0x03480066, 0, 0, 3.0f)),
    step(0x801E66EC, 23, anim_done(k41), blend(0, 0x0348007B, 0, 0, 5.0f), set_word(kCastStage, 0)),
    // Three requests in turn; the last leaves the stage word at 2.
    staged_step(0x801E674C, 24, kCastStage, stage(no_transition_pending(k41), anim(0, 0x0348007B, 0, 0, 3.0f)),
                stage(anim_done(k41), blend(0, 0x03480045, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480045, 0, 0, 3.0f))),
    pass_step(0x801E6850, 25),
    // Over steps 27-34, which all send the script back to step 0.
    step(0x801E6860, 26, to(35)),
    back_to_start(0x801E6870, 27), back_to_start(0x801E6880, 28), back_to_start(0x801E6890, 29), back_to_start(0x801E68A0, 30),
    back_to_start(0x801E68B0, 31),
    back_to_start(0x801E68C0, 32), back_to_start(0x801E68D0, 33),
    back_to_start(0x801E68E0, 34),
    step(0x801E68F0, 35, at_time(27'066'667), placing(), anim(0, 0x03480046, 0, 1, 1.0f)),
    step(0x801E69C4, 36, at_time(27'966'667), anim(0, 0x03480046, 0, 256, 5.0f)),
    pass_step(0x801E6A28, 37),
    step(0x801E6A38, 38, at_time(30'966'667), blend(0, 0x03480047, 0, 0, 15.0f), set_word(kCastStage, 0), set_word(kLiftStage, 0)),
    // func_801E6AAC_129727C: the last animations and member 0's lift in two stages.
    routine_step(0x801E6AAC, 39, &last_lift_step),
    end_step(0x801E6D88, 40));

// Member 1's height from the height its move started at toward 147.0 over
// 4 s of timer (4, 1), unclamped: h0 + (147.0 - h0) x float(s) / 4.0.
constexpr auto rise_to_147() { return seconds_ramp(4, 1, 4.0f, 0x801E88F8, toward(member_y(1), F(kRiseFrom), 147.0f)); }
constexpr auto move_start() { return actions(set_word(kRiseStage, 0), copy_field(member_y(1), kRiseFrom)); }

inline constexpr auto kind45_script = script(
    step(0x801E6D98, 0, record_copy_wait(4)),
    // Far out of view, once member 1 has its part; no request.
    step(0x801E6DDC, 1, member_exists(1), place(1, 5120.0f, 145.0f, 42.0f, 3185)),
    step(0x801E6E84, 2, at_time(20'600'000), place(1, F(0x801E88B8), F(0x801E88BC), F(0x801E88C0), 0xC71),
         anim(1, 0x02A80039, 0, 256, 10.0f)),
    step(0x801E6F6C, 3, at_time(21'933'334), move_start(), timer_start(4, 1)),
    // func_801E6FE4_12977B4: member 1 toward 25.0 through eight phases.
    routine_step(0x801E6FE4, 4, &approach_step),
    step(0x801E7158, 5, at_time(32'966'667), move_start(), blend(1, 0x02A80039, 0, 0, 5.0f), timer_start(4, 1)),
    // Stage 1 at 36,966,667 us: the timer restarted from the height reached,
    // no rise on that frame. Stage 0 requests once the transition is taken and
    // rises; every other stage only rises (a pending transition delays only
    // the request).
    step(0x801E71F4, 6, module_word(kRiseStage, Compare::eq, 1), at_time(36'966'667), timer_stop(4, 1),
         copy_field(member_y(1), kRiseFrom), timer_start(4, 1),
         hold(when(module_word(kRiseStage, Compare::eq, 0), no_transition_pending(k45), anim(1, 0x02A80039, 0, 256, 10.0f),
                   set_word(kRiseStage, 1)),
              rise_to_147())),
    // Toward 268.0 until 40,966,667 us, unclamped; that call only stops the timer.
    step(0x801E7338, 7, at_time(40'966'667), timer_stop(4, 1),
         hold(seconds_ramp(4, 1, 4.0f, 0x801E8900, toward(member_y(1), F(kRiseFrom), 268.0f)))),
    end_step(0x801E73F0, 8));

inline constexpr auto fade_script = script(
    step(0x801E7400, 0, at_time(300'000)),
    pass_step(0x801E743C, 1),
    step(0x801E744C, 2, at_time(38'966'667)),
    // White over 60 frames, mode 1; the skip halfword cleared on the same frame.
    step(0x801E7488, 3, clear_skip(), fade(255, 255, 255, 60, 1)),
    step(0x801E74E0, 4, fade_over()),
    end_step(0x801E7508, 5));

}  // namespace game::scene_114
