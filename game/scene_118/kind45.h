#pragma once
// Scene 118's kind-45 actor (actor 4's slot 1, the second cast member): placed
// once its controller has made it, then timed animations, five rendezvous with
// the dialogue, and on frame timer (4, 1) a leap (a rise over 20 frames of the
// arc, then, after a pause in the air, a landing on its last 5), a slide from
// the height it landed at, a drop onto a new point with a second landing and a
// second slide. The arcs are set to 10.0 high over 25 frames each time.
#include "game/scene_118/kind41.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/motion_forms.h"

namespace game::scene_118 {

// Step 12's phase word; the height saved before each slide, where the slide starts.
inline constexpr uint32_t kKind45Phase = 0x801ECFF0, kSlideStartHeight = 0x801ECFF8;

inline constexpr const sv::CastKind& k45 = sv::cast_k45;
constexpr Place k45_place(Val x, Val z, uint16_t h) { return place(1, x, 0.0f, z, h); }
constexpr auto k45_arc_start() { return actions(frame_timer_start(4, 1), service_f(sv::lib::arc_params_set, 1, {10.0f, 25})); }
// A stretch of the arc on timer (4, 1) from frame `shift`, x and z from the
// rates and starts at xr, x0, zr, z0 and the sparks' values at ec, ed; the
// step goes on once `frames` have passed.
constexpr auto k45_arc(uint32_t vram, int32_t i, uint32_t shift, uint32_t frames, uint32_t xr, uint32_t x0, uint32_t zr, uint32_t z0,
                       uint32_t ec, uint32_t ed) {
    return step(vram, i, before(arc_move(4, 1, shift, 25.0f, word(x0), word(xr), word(z0), word(zr), sparks(1, word(ec), word(ed)))),
                frames_passed(4, 1, frames), frame_timer_stop(4, 1));
}
// A landing: the arc's last 5 frames from frame 20, its six floats at `data`
// (x rate and start, z rate and start, the sparks' values), then its final actions.
template <class... A>
constexpr auto k45_landing(uint32_t vram, int32_t i, uint32_t data, const A&... final_actions) {
    return build(k45_arc(vram, i, 20, 5, data, data + 4, data + 8, data + 12, data + 16, data + 20), final_actions...);
}
// The height saved and timer (4, 1) started once no transition is pending.
constexpr auto k45_slide_start(uint32_t vram, int32_t i) {
    return step(vram, i, no_transition_pending(k45), copy_field(member_field(1, 0x08), kSlideStartHeight), frame_timer_start(4, 1));
}
// A slide over 25 frames: x = [XS] + [XR] u, y toward [YE] from the saved
// height, z = [ZS] + [ZR] u (the five floats at `data`: XR, XS, YE, ZR, ZS).
constexpr auto k45_slide(uint32_t vram, int32_t i, uint32_t data) {
    return step(vram, i,
                before(checked_frame_ramp(
                    4, 1, 25,
                    toward_at(ramp_to(member_field(1, 0x04), word(data + 4), word(data), member_field(1, 0x08), word(kSlideStartHeight),
                                      word(data + 8), member_field(1, 0x0C), word(data + 16), word(data + 12)),
                              1))),
                frames_passed(4, 1, 25), frame_timer_stop(4, 1));
}

// clang-format off
inline constexpr auto kind45_script = script(
    step(0x801E8104, 0, record_copy_wait(4)),
    step(0x801E8148, 1, member_exists(1), k45_place(word(0x801EDDE4), word(0x801EDDE8), 3117), anim_request(1, 0x03480012, 0, 17, 1.0f)),
    pass_steps(0x801E8220, 2, 5),
    step(0x801E8270, 7, at_time(6'460'000), k45_place(word(0x801EDDEC), word(0x801EDDF0), 2048), anim_request(1, 0x02A80052, 0, 256, 7.0f)),
    pass_step(0x801E8354, 8),
    step(0x801E8364, 9, at_time(7'809'999)),
    step(0x801E83A0, 10, transition_request(1, 0x02A80053, 0, 0, 5.0f)),
    step(0x801E83E8, 11, no_transition_pending(k45), anim_request(1, 0x02A80053, 0, 0, 5.0f), set_word(kKind45Phase, 0)),
    staged_step(0x801E8448, 12, kKind45Phase,
                stage(anim_done(k45)),
                stage(at_time(8'949'999), transition_request(1, 0x02A80030, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim_request(1, 0x02A80030, 0, 256, 6.0f))),
    pass_steps(0x801E8530, 13, 4),
    step(0x801E8570, 17, at_time(0), k45_place(word(0x801EDDF4), word(0x801EDDF8), 2048), anim_request(1, 0x02A80056, 0, 1, 1.0f)),
    step(0x801E8650, 18, at_time(660'000), sound(575), anim_request(1, 0x02A80056, 0, 0, 3.0f)),
    step(0x801E86C0, 19, anim_done(k45)),
    step(0x801E86F0, 20, at_time(2'150'000), k45_place(word(0x801EDDFC), word(0x801EDE00), 2760),
         anim_request(1, 0x02A80052, 0, 256, 7.0f)),
    pass_step(0x801E87D4, 21),
    step(0x801E87E4, 22, at_time(3'309'999)),
    pass_steps(0x801E8820, 23, 2),
    step(0x801E8840, 25, transition_request(1, 0x02A80054, 0, 0, 30.0f)),
    step(0x801E8888, 26, no_transition_pending(k45), anim_request(1, 0x02A80054, 0, 256, 7.0f)),
    pass_step(0x801E88E0, 27),
    step(0x801E88F0, 28, listed_wait(7, 0, 57)),
    step(0x801E8944, 29, listed_wait(7, 0, 60)),
    step(0x801E8998, 30, transition_request(1, 0x02A80052, 0, 0, 30.0f)),
    step(0x801E89E0, 31, no_transition_pending(k45), anim_request(1, 0x02A80052, 0, 0, 7.0f)),
    step(0x801E8A38, 32, anim_done(k45)),
    step(0x801E8A68, 33, listed_wait(7, 0, 63)),
    step(0x801E8ABC, 34, listed_wait(7, 0, 66)),
    step(0x801E8B10, 35, transition_request(1, 0x02A80054, 0, 0, 30.0f)),
    step(0x801E8B58, 36, no_transition_pending(k45), anim_request(1, 0x02A80054, 0, 256, 7.0f)),
    pass_step(0x801E8BB0, 37),
    step(0x801E8BC0, 38, listed_wait(7, 0, 71)),
    pass_steps(0x801E8C14, 39, 2),
    step(0x801E8C34, 41, at_time(1'149'999), sound(607), transition_request(1, 0x02A80055, 0, 0, 5.0f)),
    step(0x801E8CA4, 42, no_transition_pending(k45), k45_arc_start()),
    k45_arc(0x801E8CF4, 43, 0, 20, 0x801EDE04, 0x801EDE08, 0x801EDE0C, 0x801EDE10, 0x801EDE14, 0x801EDE18),
    step(0x801E8EC0, 44, at_time(1'980'000), set(member_field(1, 0x12, Width::u16), Val::bits(2048)), k45_arc_start()),
    k45_landing(0x801E8F3C, 45, 0x801EDE1C, transition_request(1, 0x01B80036, 0, 0, 5.0f), sound(605)),
    k45_slide_start(0x801E9134, 46),
    k45_slide(0x801E9198, 47, 0x801EDE34),
    pass_steps(0x801E92B4, 48, 2),
    step(0x801E92D4, 50, k45_place(word(0x801EDE48), word(0x801EDE4C), 2048), anim_request(1, 0x02A80055, 8, 0, 1.0f), k45_arc_start()),
    k45_landing(0x801E93B8, 51, 0x801EDE50, sound(605), transition_request(1, 0x01B80036, 0, 0, 5.0f)),
    k45_slide_start(0x801E95B0, 52),
    k45_slide(0x801E9614, 53, 0x801EDE68),
    end_steps(0x801E9730, 54, 7));
// clang-format on

}  // namespace game::scene_118
