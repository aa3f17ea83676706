#pragma once
// The three-member cast's cut, the fades and the sounds: a black fade in at
// 1 s, two short white fades at 77.0 and 77.5 s, the black fade out at 102.1
// s, the skip halfword released around them; sounds at their times, two
// steps that play two sounds on a sub-state word, and for fifteen seconds a
// run of sounds on a count of the step's own calls.
#include <tuple>

#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr auto cast3_fade_script = script(
    step(0x801F9838, 0, fade_over(), at_time(1'000'000), clear_skip(), fade(0, 0, 0, 30, 2)),
    step(0x801F98C0, 1, fade_over(), clear_skip()),
    // Starts its fade whether or not one runs.
    step(0x801F98F0, 2, at_time(77'033'333), clear_skip(), fade(255, 255, 255, 15, 1)),
    step(0x801F9964, 3, fade_over()),
    step(0x801F998C, 4, fade_over(), at_time(77'533'333), clear_skip(), fade(255, 255, 255, 15, 2)),
    step(0x801F9A14, 5, fade_over(), clear_skip()),
    step(0x801F9A44, 6, fade_over(), at_time(102'133'333), clear_skip(), fade(0, 0, 0, 15, 1)),
    step(0x801F9ACC, 7, fade_over()),
    end_step(0x801F9AF4, 8));

// The sub-state of steps 1, 10 and 12 (0, 1, 2; any other value holds them)
// and the count of step 10's calls.
inline constexpr uint32_t kCast3SoundStage = 0x801FBB08, kCast3SoundCalls = 0x801FBB0C;

// The timed sound of sub-state `stage` at its time; the sub-state moves on.
constexpr auto sound_at_stage(int32_t stage, uint64_t us, int32_t id) {
    return when_all(Pack<ModuleWord, Clock>{module_word(kCast3SoundStage, Compare::eq, stage), at_time(us)}, sound(id),
                    set_word(kCast3SoundStage, stage + 1));
}
inline constexpr auto cast3_sound_script = script(
    step(0x801F9B04, 0, at_time(0), sound(481), set_word(kCast3SoundStage, 0)),
    staged_step(0x801F9B54, 1, kCast3SoundStage, stage(at_time(1'000'000), sound(482)), stage(at_time(3'100'000), sound(128))),
    step(0x801F9BEC, 2, at_time(9'100'000), sound(484)),
    step(0x801F9C38, 3, at_time(13'099'999), sound(999)),
    step(0x801F9C84, 4, at_time(15'633'000), sound(1000)),
    step(0x801F9CD0, 5, at_time(16'099'999), sound(485)),
    step(0x801F9D1C, 6, at_time(23'400'000), sound(486)),
    step(0x801F9D68, 7, at_time(25'099'999), sound(488)),
    step(0x801F9DB4, 8, at_time(34'099'999), sound(500)),
    step(0x801F9E00, 9, at_time(42'099'999), sound(1689), set_word(kCast3SoundStage, 0), set_word(kCast3SoundCalls, 0)),
    // sound_frame_cue_step: the timed sounds by the sub-state; at the last
    // one the step moves on without counting; otherwise the call is counted
    // and a cue of its count plays.
    step(0x801F9E5C, 10, module_word(kCast3SoundStage, Compare::eq, 2), at_time(57'099'999), sound(498),
         set_word(kCast3SoundStage, 0),
         hold(first_of(sound_at_stage(0, 52'099'999, 496), sound_at_stage(1, 54'099'999, 487)),
              call_cues(kCast3SoundCalls, {{0, 489}, {30, 490}, {54, 491}, {84, 492}, {114, 493}, {174, 494}, {213, 495},
                                           {402, 497}}))),
    step(0x801FA008, 11, at_time(68'100'000), sound(1688)),
    staged_step(0x801FA054, 12, kCast3SoundStage, stage(at_time(70'533'333), sound(258)),
                stage(at_time(77'533'333), sound(501))),
    step(0x801FA0EC, 13, at_time(102'133'333), sound(10)),
    step(0x801FA138, 14, at_time(103'633'333), sound(502)),
    end_step(0x801FA184, 15),
    // The module's closing constant steps.
    pass_steps(0x801FA194, 16, 4),
    end_step(0x801FA1D4, 20));

}  // namespace game::scene_100
