#pragma once
// Scene 127's kind-286 actor (request slot 2) and the closing fade. The actor
// is placed once its controller has made it, z and animation by the variant
// word (which the opener sets to 1); at 1.3 s sound 530 and its fade on timer
// (4, 2): 90 frames from alpha 255 down to 127, then its x captured and 180
// frames down to 0 while it sinks to y = -5.0 and trembles about that x, and
// at the end it is moved out to x = 5120.0. The closing script starts the
// fade to black at 3.3 s with sound 10 and waits for it.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The module routines of the second fade stage: the x captured, and one frame's tremble.
inline constexpr uint32_t kCapture = 0x801E66F4, kTremble = 0x801E6738;
inline constexpr uint32_t cast_k286_set_alpha = sv::cast_k286_set_alpha;

// The kind-286 actor's alpha start + span x e / n handed to cast_k286_set_alpha.
constexpr RampTargets k286_alpha(Val start, Val span) {
    return {.n = 1, .target = {}, .start = {start}, .span = {span}, .service = cast_k286_set_alpha};
}
// The placement's variant: z from [A], unturned by half a turn, animation a (0, 1, 1.0).
constexpr auto variant(uint32_t z, uint32_t a) {
    return actions(set(member_z(2), word(z)), set(member_heading(2), Val::bits(0x1000)), anim(2, a, 0, 1, 1.0f));
}

// clang-format off
inline constexpr auto kind286_script = script(
    step(0x801E6534, 0, record_copy_wait(4), set_word(kVariant, 1)),
    step(0x801E6584, 1, member_exists(2), set(member_x(2), 0.0f), set(member_y(2), 0.0f),
         first_of(if_then(module_word(kVariant, Compare::ne, 0), variant(0x801E9984, 0x01900017)),
                  otherwise_do(variant(0x801E9988, 0x01900018)))),
    pass_step(0x801E66E4, 2),
    step(0x801E6790, 3, at_time(1'299'999), frame_timer_start(4, 2), sound(530)),
    step(0x801E67E4, 4, before(frame_ramp(4, 2, 90, k286_alpha(255.0f, -128.0f))), frames_passed(4, 2, 90),
         frame_timer_stop(4, 2), subroutine(kCapture), frame_timer_start(4, 2)),
    routine_step(0x801E691C, 5, &kind286_second_fade),
    pass_steps(0x801E6AA0, 6, 4),
    end_step(0x801E6AE0, 10));

inline constexpr auto closing_script = script(
    step(0x801E6AF0, 0, at_time(300'000)),
    pass_steps(0x801E6B2C, 1, 5),
    step(0x801E6B7C, 6, at_time(3'299'999), clear_skip(), fade(0, 0, 0, 15, 1), sound(10)),
    step(0x801E6BF8, 7, fade_over()),
    end_step(0x801E6C20, 8));
// clang-format on

}  // namespace game::scene_127
