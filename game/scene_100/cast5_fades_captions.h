#pragma once
// The five-member cast's cut, the closing fades (a short one at the start, the
// skip fade's at 123.22 s, each only while no other fade runs) and the
// caption: typed from 5.5 s into text slot 0, one character every fifth call,
// then replaced; the kind-87 loops switched at 33.9 s and 35.9 s and handed
// between the two kind-87 controllers from 91.62 s for 206 calls.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr auto cast5_fade_script = script(
    step(0x801EF6A8, 0, fade_over(), clear_skip(), fade(0, 0, 0, 1, 2)),
    step(0x801EF714, 1, fade_over(), clear_skip()),
    step(0x801EF744, 2, at_time(123'216'666), fade_over(), clear_skip(), fade(0, 0, 0, 15, 1)),
    step(0x801EF7CC, 3, fade_over()),
    end_step(0x801EF7F4, 4), end_step(0x801EF804, 5), end_step(0x801EF814, 6), end_step(0x801EF824, 7),
    end_step(0x801EF834, 8), end_step(0x801EF844, 9));

// The caption's stroke count, delay and buffer; its text's address word; the
// two texts that replace it.
inline constexpr uint32_t kCast5Strokes = 0x801FD458, kCast5Delay = 0x801FD45C, kCast5Buffer = 0x801FD460;
inline constexpr uint32_t kCast5Caption = 0x801FB6E0, kCast5TextA = 0x801FBC40, kCast5TextB = 0x801FBC44;
// The hand-over's call count and phase.
inline constexpr uint32_t kLoopCalls = 0x801FB6E4, kLoopPhase = 0x801FB6E8;

// Phase p at time t: the loop handed to the first (or second) controller.
constexpr auto loop_phase(int32_t p, uint64_t t, bool first) {
    return when_all(Pack<ModuleWord, Clock>{module_word(kLoopPhase, Compare::eq, p), at_time(t)},
                    loop_set(sv::cast_k87, first ? 1 : 0), loop_set(sv::cast_k87b, first ? 0 : 1), set_word(kLoopPhase, p + 1));
}

inline constexpr auto cast5_caption_script = script(
    step(0x801EF854, 0, at_time(5'500'000), set_word(kCast5Strokes, 0), set_word(kCast5Delay, 0)),
    // typewriter_text_step: 24 strokes of prefixes of 1-23 bytes (the 24th one byte again) at (80, 186)
    step(0x801EF8A4, 1, one_line_typewriter(kCast5Strokes, kCast5Delay, kCast5Buffer, kCast5Caption, 23, 24, 80, 186, -20, 457)),
    step(0x801EF9B8, 2, service(sv::text_print, {0, 0, 0, kCast5TextA}), service(sv::text_print, {1, 0, 0, kCast5TextB})),
    step(0x801EFA0C, 3, at_time(33'900'000), sound(1576), loop_set(sv::cast_k87, 1)),
    step(0x801EFA60, 4, at_time(35'900'000), loop_set(sv::cast_k87, 0)),
    step(0x801EFAAC, 5, at_time(49'400'000)),
    pass_step(0x801EFAE8, 6),
    step(0x801EFAF8, 7, at_time(64'000'000)),
    pass_step(0x801EFB34, 8),
    step(0x801EFB44, 9, at_time(91'616'666), set_word(kLoopCalls, 0), set_word(kLoopPhase, 0), loop_set(sv::cast_k87, 1),
         loop_set(sv::cast_k87b, 0)),
    // loop_alternation_step: the phase's hand-over, then the call counted; both loops stopped on the 206th call
    step(0x801EFBA4, 10,
         before(first_of(loop_phase(0, 92'616'666, false), loop_phase(1, 96'116'666, true), loop_phase(2, 97'116'666, false))),
         count_calls(kLoopCalls, 205), loop_set(sv::cast_k87, 0), loop_set(sv::cast_k87b, 0)),
    end_step(0x801EFCD4, 11), end_step(0x801EFCE4, 12), end_step(0x801EFCF4, 13), end_step(0x801EFD04, 14),
    end_step(0x801EFD14, 15), end_step(0x801EFD24, 16), end_step(0x801EFD34, 17), end_step(0x801EFD44, 18),
    end_step(0x801EFD54, 19), end_step(0x801EFD64, 20));

}  // namespace game::scene_100
