#pragma once
// Scene 118's kind-328 actor (actor 4's slot 2, the third cast member): placed
// far off, brought in at 6 s 2.0 high with a 3.0 s fade-in and set hopping;
// staged animation requests between ten rendezvous with the dialogue; a
// 17-call delay with sound 604, two camera jolts of three calls each, sound
// 1655 moving from (10, 0, 0) to the origin over 90 frames while the actor
// waits, set down at the origin, and placed again hopping once actor 4's slot
// 0 reaches step 58.
#include "game/scene_118/kind45.h"
#include "game/vram/scene_118.h"

namespace game::scene_118 {

// The phase word of steps 8, 13 and 18 (step 34's call counter too), and the jolt counter behind it.
inline constexpr uint32_t kKind328Phase = 0x801ED0F8, kJoltCounter = 0x801ED0FC;

inline constexpr const sv::CastKind& k328 = sv::cast_k328;
constexpr Place k328_place(Val x, Val y, Val z, uint16_t h) { return place(2, x, y, z, h); }
constexpr ServiceCall k328_hop(int32_t on) { return service(sv::lib::cast_k328_set_bobbing, {on}); }
constexpr ServiceCall sound_path_step() { return service(sv::sound_path_step, {}); }
// Animation a once the last is done: over to it, then it as a plain request
// at `f` (stages on the phase word); the three-phase step then waits for it
// to be done.
constexpr auto k328_over_to(uint32_t a) { return stage(anim_done(k328), transition_request(2, a, 0, 0, 5.0f)); }
constexpr auto k328_then(uint32_t a, Val f) { return stage(no_transition_pending(k328), anim_request(2, a, 0, 0, f)); }
constexpr auto k328_three_phases(uint32_t vram, int32_t i, uint32_t a) {
    return staged_step(vram, i, kKind328Phase, k328_over_to(a), k328_then(a, 10.0f), stage(anim_done(k328)));
}
// A jolt: the camera at fovy, eye and look-at from the counter, on to the
// next step at the third call (`reset`: the counter back to 0).
template <class... A>
constexpr auto jolt_step(uint32_t vram, int32_t i, const CameraJolt& j, const A&... at_third) {
    return step(vram, i, before(j), module_word(kJoltCounter, Compare::ge, 3), at_third...);
}

// clang-format off
inline constexpr auto kind328_script = script(
    step(0x801E97A0, 0, record_copy_wait(4)),
    step(0x801E97E4, 1, member_exists(2), k328_place(5120.0f, 0.0f, 5120.0f, 3117), anim_request(2, 0x03200053, 0, 256, 15.0f)),
    pass_step(0x801E98C4, 2),
    step(0x801E98D4, 3, at_time(6'000'000), k328_place(0.0f, 2.0f, 0.0f, 3233),
         service(sv::lib::cast_k328_fade_start, {1, 2, 3.0f, 0, 255, 1, 0}), k328_hop(1)),
    step(0x801E99CC, 4, query(sv::lib::cast_k328_fade_done)),
    pass_step(0x801E99FC, 5),
    step(0x801E9A0C, 6, transition_request(2, 0x03200055, 0, 0, 5.0f)),
    step(0x801E9A54, 7, no_transition_pending(k328), anim_request(2, 0x03200055, 0, 0, 5.0f), set_word(kKind328Phase, 0)),
    k328_three_phases(0x801E9AB4, 8, 0x03200056),
    step(0x801E9B98, 9, listed_wait(7, 0, 4)),
    step(0x801E9BEC, 10, listed_wait(7, 0, 7)),
    step(0x801E9C40, 11, transition_request(2, 0x0320005D, 0, 0, 5.0f)),
    step(0x801E9C88, 12, no_transition_pending(k328), anim_request(2, 0x0320005D, 0, 0, 7.0f), set_word(kKind328Phase, 0)),
    staged_step(0x801E9CE8, 13, kKind328Phase,
                k328_over_to(0x0320005E), k328_then(0x0320005E, 10.0f), k328_over_to(0x0320005F), k328_then(0x0320005F, 4.0f),
                stage(anim_done(k328))),
    step(0x801E9E4C, 14, listed_wait(7, 0, 12)),
    step(0x801E9EA0, 15, listed_wait(7, 0, 15)),
    step(0x801E9EF4, 16, transition_request(2, 0x03200060, 0, 0, 5.0f)),
    step(0x801E9F3C, 17, no_transition_pending(k328), anim_request(2, 0x03200060, 0, 0, 6.0f), set_word(kKind328Phase, 0)),
    k328_three_phases(0x801E9F9C, 18, 0x0320005A),
    step(0x801EA080, 19, listed_wait(7, 0, 20)),
    step(0x801EA0D4, 20, listed_wait(7, 0, 23)),
    step(0x801EA128, 21, transition_request(2, 0x03200061, 0, 0, 30.0f)),
    step(0x801EA170, 22, no_transition_pending(k328), anim_request(2, 0x03200061, 0, 0, 6.0f)),
    step(0x801EA1C8, 23, anim_done(k328)),
    step(0x801EA1F8, 24, listed_wait(7, 0, 28)),
    step(0x801EA24C, 25, listed_wait(7, 0, 31)),
    step(0x801EA2A0, 26, transition_request(2, 0x03200062, 0, 0, 30.0f)),
    step(0x801EA2E8, 27, no_transition_pending(k328), anim_request(2, 0x03200062, 0, 256, 6.0f)),
    pass_step(0x801EA340, 28),
    step(0x801EA350, 29, listed_wait(7, 0, 36)),
    pass_steps(0x801EA3A4, 30, 2),
    step(0x801EA3C4, 32, at_time(0), transition_request(2, 0x03200063, 0, 0, 5.0f)),
    step(0x801EA424, 33, no_transition_pending(k328), anim_request(2, 0x03200063, 0, 0, 4.0f), set_word(kKind328Phase, 0)),
    step(0x801EA484, 34, count_below(kKind328Phase, 17), flag_setter(kKind328Phase, 0, 0), sound(604)),
    jolt_step(0x801EA4E0, 35,
              camera_jolt(kJoltCounter, jolt(word(0x801EDE90)), jolt(word(0x801EDE94), 0.5f),
                          jolt(word(0x801EDE9C), word(0x801EDE98)), jolt(-13.0f, word(0x801EDEA0)),
                          jolt(word(0x801EDEA8), word(0x801EDEA4)), jolt(word(0x801EDEAC), word(0x801EDEA4)),
                          jolt(word(0x801EDEB0), -0.5f)),
              set_word(kJoltCounter, 0)),
    jolt_step(0x801EA5FC, 36,
              camera_jolt(kJoltCounter, jolt(word(0x801EDEB4)), jolt(word(0x801EDEB8), -0.5f),
                          jolt(word(0x801EDEC0), word(0x801EDEBC)), jolt(word(0x801EDEC8), word(0x801EDEC4)),
                          jolt(word(0x801EDED0), word(0x801EDECC)), jolt(word(0x801EDED4), word(0x801EDECC)),
                          jolt(word(0x801EDED8), 0.5f))),
    pass_steps(0x801EA710, 37, 7),
    step(0x801EA780, 44, service_f(sv::sound_path_start, 2, {10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90, 1655, 4, 8, 10})),
    step(0x801EA7F0, 45, transition_request(2, 0x03200065, 0, 0, 5.0f), sound_path_step()),
    step(0x801EA840, 46, no_transition_pending(k328), anim_request(2, 0x03200065, 0, 0, 3.0f), hold(sound_path_step())),
    step(0x801EA8A0, 47, anim_done(k328), hold(sound_path_step())),
    step(0x801EA8E0, 48, at_time(825'000), k328_hop(0), k328_place(0.0f, 0.0f, 0.0f, 3784), anim_request(2, 0x03200069, 0, 1, 1.0f),
         hold(sound_path_step())),
    step(0x801EA9D8, 49, at_time(990'000), anim_request(2, 0x03200069, 0, 0, 3.0f)),
    step(0x801EAA3C, 50, anim_done(k328)),
    step(0x801EAA6C, 51, at_time(2'150'000), k328_place(word(0x801EDEDC), 0.0f, 7.5f, 5206), anim_request(2, 0x03200066, 0, 256, 6.0f)),
    pass_step(0x801EAB60, 52),
    step(0x801EAB70, 53, at_time(3'309'999)),
    pass_steps(0x801EABAC, 54, 5),
    step(0x801EABFC, 59, listed_wait(7, 0, 57)),
    pass_steps(0x801EAC50, 60, 2),
    step(0x801EAC70, 62, at_time(330'000), transition_request(2, 0x03200067, 0, 0, 5.0f)),
    step(0x801EACD4, 63, no_transition_pending(k328), anim_request(2, 0x03200067, 0, 0, 1.0f)),
    step(0x801EAD2C, 64, anim_done(k328), sound(604)),
    step(0x801EAD6C, 65, step_wait(4, 0, 58), k328_place(word(0x801EDEE0), 2.0f, word(0x801EDEE4), 5206),
         anim_request(2, 0x03200068, 0, 256, 1.0f), k328_hop(1)),
    step(0x801EAE70, 66, at_time(4'469'999)),
    pass_step(0x801EAEAC, 67),
    end_steps(0x801EAEBC, 68, 3));
// clang-format on

}  // namespace game::scene_118
