#pragma once
// Scene 127's kind-45 actor (request slot 1), the script the cast script's
// progress opens: placed once its controller has made it, a short run of
// animations once actor 0's slot 0 reaches step 4 (sound 1658 at four frames
// of one of them), seven blocks of a timed loop, the way back to the resting
// animation and the waits on two of the message script's meetings, then a
// turn of 68 units a frame that the animation or 30 frames of timer (4, 1)
// end, and its rest. Blocks 1-5 and 7 share one shape (six steps in
// 0x20C bytes, block 7 without its second wait); block 6 moves the
// loop switch.

#include "game/scene_127/scene_127.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr const sv::CastKind& k45 = sv::cast_k45;
// The kind-45 actor's resting animation.
inline constexpr uint32_t kStand = 0x02A80045;

// The sound at the kind-45 actor's root while animation 0x02A80057 stands at frame h.
constexpr auto k45_cue(int32_t h) {
    return if_then(current_anim_is(k45, 0x02A80057, h), member_sound(1, 1658, word(0x801E9980)));
}
// A timed loop of animation a started: its transition, then the loop switched on.
constexpr auto loop_start(uint32_t vram, int32_t i, uint32_t a) { return step(vram, i, blend(1, a, 0, 0, 5.0f), loop_set(k45, 1)); }
// Animation a (h2, f) once no transition is pending.
constexpr auto k45_after(uint32_t vram, int32_t i, uint32_t a, uint16_t h2, Val f) {
    return anim_taken(vram, i, k45, 1, a, h2, f);
}
// Once the animation is done: the loop off and the transition back to the rest.
constexpr auto loop_stop(uint32_t vram, int32_t i) {
    return step(vram, i, anim_done(k45), loop_set(k45, 0), blend(1, kStand, 0, 0, 5.0f));
}
// The resting animation once no transition is pending.
constexpr auto back_at_rest(uint32_t vram, int32_t i) { return k45_after(vram, i, kStand, 256, 10.0f); }

// A block's first four steps at vram v from step b: the loop of animation a
// started, a asked for (f), then once done the loop off and back to the rest.
constexpr auto block_head(uint32_t v, int32_t b, uint32_t a, Val f) {
    return Pack{loop_start(v, b, a), k45_after(v + 0x50, b + 1, a, 0, f), loop_stop(v + 0xA8, b + 2), back_at_rest(v + 0x10C, b + 3)};
}
// A block with its two waits on the message script's meetings s1 and s2.
constexpr auto block(uint32_t v, int32_t b, uint32_t a, Val f, int32_t s1, int32_t s2) {
    return pack_cat(block_head(v, b, a, f), Pack{step(v + 0x164, b + 4, sync(s1)), step(v + 0x1B8, b + 5, sync(s2))});
}
template <class... R>
constexpr auto script_of(const Pack<R...>& rows) {
    return ::game::steps::apply([](const auto&... r) { return script(r...); }, rows);
}

// clang-format off
inline constexpr auto kind45_script = script_of(pack_cat(
    Pack{
        step(0x801E5144, 0, record_copy_wait(4)),
        step(0x801E5188, 1, member_exists(1), place(1, F(0x801E9978), 0.0f, F(0x801E997C), 0x1000), anim(1, 0x04100022, 0, 1, 1.0f)),
        pass_step(0x801E5260, 2),
        step(0x801E5270, 3, step_wait(0, 0, 4)),
        step(0x801E52B0, 4, anim(1, 0x04100022, 0, 0, 5.0f), to(7)),
        step(0x801E52F8, 5, anim_done(k45), blend(1, 0x0410002F, 0, 0, 30.0f)),
        k45_after(0x801E5350, 6, 0x0410002F, 0, 5.0f),
        step(0x801E53A8, 7, anim_done(k45), blend(1, 0x02A80057, 0, 0, 15.0f)),
        k45_after(0x801E5400, 8, 0x02A80057, 0, 3.0f),
        step(0x801E5458, 9, anim_done(k45), hold(first_of(k45_cue(18), k45_cue(51), k45_cue(63), k45_cue(72)))),
        pass_steps(0x801E5520, 10, 2)},
    block(0x801E5540, 12, 0x02A8004E, 5.0f, 6, 15),
    block(0x801E574C, 18, 0x02A8004D, 5.0f, 20, 23),
    block(0x801E5958, 24, 0x02A8004F, 5.5f, 28, 31),
    block(0x801E5B64, 30, 0x02A80046, 3.0f, 36, 39),
    block(0x801E5D70, 36, 0x02A8004F, 5.5f, 44, 47),
    // Block 6: the loop switched off only once no transition is pending, just before the rest.
    Pack{
        loop_start(0x801E5F7C, 42, 0x02A8004E),
        k45_after(0x801E5FCC, 43, 0x02A8004E, 0, 5.0f),
        step(0x801E6024, 44, anim_done(k45), blend(1, kStand, 0, 0, 5.0f)),
        step(0x801E607C, 45, no_transition_pending(k45), loop_set(k45, 0), anim(1, kStand, 0, 256, 10.0f)),
        step(0x801E60E0, 46, sync(52)),
        step(0x801E6134, 47, sync(55))},
    // Block 7: one wait.
    block_head(0x801E6188, 48, 0x02A8004D, 5.0f),
    Pack{
        step(0x801E62EC, 52, sync(60)),
        pass_steps(0x801E6340, 53, 2),
        step(0x801E6360, 55, at_time(0), blend(1, 0x02A80050, 0, 0, 5.0f)),
        step(0x801E63C0, 56, no_transition_pending(k45), anim(1, 0x02A80050, 0, 0, 3.0f), frame_timer_start(4, 1)),
        step(0x801E6424, 57, either(anim_done(k45), frames_passed(4, 1, 30)), frame_timer_stop(4, 1), blend(1, kStand, 0, 0, 5.0f),
             hold(turn(member_heading(1), -68))),
        back_at_rest(0x801E64CC, 58),
        end_step(0x801E6524, 59)}));
// clang-format on

}  // namespace game::scene_127
