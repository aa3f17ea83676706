#pragma once
// The closing scripts: the kind-47 member (cast member 2: placed with its base
// animation once actor 4's slot 0 reaches step 2, then ten gestures in step
// with the dialogue, each four frames at least on the phase word 0x801EADAC);
// the kind-321 member (member 3: parked at x 5120.0, then moved in from the
// scene data and its animation twice more); the screen fades (in from black
// at 1 s with sound 116, the white flashes with the library's veil from 3 to
// 10 s, out to black with sound 10 once the dialogue reaches step 168, the
// skip halfword left as that last fade sets it).
#include "game/scene_106/scene_106_words.h"

namespace game::scene_106 {

namespace lib = ::game::step_services::lib;

inline constexpr uint32_t kGesturePhase = 0x801EADAC;
inline constexpr uint32_t kBaseAnimation = 0x0320001A;
inline constexpr const sv::CastKind& k47 = sv::cast_k47;
inline constexpr int32_t kFadesRest = 19;

// A gesture of slot 2, one thing a frame: over to G, then G once, over back,
// then the base animation again and on. The phase word stays 3.
constexpr auto gesture47(uint32_t vram, int32_t i, uint32_t g_anim, Val g) {
    return staged_step(vram, i, kGesturePhase, stage(transition_request(2, g_anim, 0, 0, 30.0f)),
                       stage(no_transition_pending(k47), anim_request(2, g_anim, 0, 0, g)),
                       stage(anim_done(k47), transition_request(2, kBaseAnimation, 0, 0, 30.0f)),
                       stage(no_transition_pending(k47), anim_request(2, kBaseAnimation, 0, 0x100, 10.0f)));
}
constexpr auto phase_reset(uint32_t vram, int32_t i) { return step(vram, i, set_word(kGesturePhase, 0)); }

// clang-format off
inline constexpr auto kind47_script = script(
    step(0x801E50FC, 0, record_copy_wait(4)),
    step(0x801E5140, 1, member_exists(2), place(2, -8.0f, 0.0f, -42.0f, 409), anim_request(2, kBaseAnimation, 0, 0x100, 10.0f)),
    pass_steps(0x801E5228, 2, 3),
    step(0x801E5258, 5, sync(47), set_word(kGesturePhase, 0)),
    gesture47(0x801E52B0, 6, 0x0320001C, 10.0f),
    pass_step(0x801E53F0, 7),
    step(0x801E5400, 8, sync(52)), step(0x801E5454, 9, sync(61)),
    phase_reset(0x801E54A8, 10), gesture47(0x801E54C0, 11, 0x0320001C, 10.0f),
    step(0x801E5600, 12, sync(66)), step(0x801E5654, 13, sync(69)),
    phase_reset(0x801E56A8, 14), gesture47(0x801E56C0, 15, 0x03200020, 10.0f),
    step(0x801E5800, 16, sync(74)), step(0x801E5854, 17, sync(77)),
    phase_reset(0x801E58A8, 18), gesture47(0x801E58C0, 19, 0x03200027, 6.0f),
    step(0x801E5A00, 20, sync(82)),
    pass_steps(0x801E5A54, 21, 4),
    step(0x801E5A94, 25, sync(97)),
    phase_reset(0x801E5AE8, 26), gesture47(0x801E5B00, 27, 0x03200020, 10.0f),
    step(0x801E5C40, 28, sync(102)), step(0x801E5C94, 29, sync(121)),
    phase_reset(0x801E5CE8, 30), gesture47(0x801E5D00, 31, 0x0320001C, 10.0f),
    step(0x801E5E40, 32, sync(126)), step(0x801E5E94, 33, sync(129)),
    phase_reset(0x801E5EE8, 34), gesture47(0x801E5F00, 35, 0x03200021, 10.0f),
    step(0x801E6040, 36, sync(134)), step(0x801E6094, 37, sync(137)),
    phase_reset(0x801E60E8, 38), gesture47(0x801E6100, 39, 0x0320001F, 10.0f),
    step(0x801E6240, 40, sync(142)), step(0x801E6294, 41, sync(153)),
    phase_reset(0x801E62E8, 42), gesture47(0x801E6300, 43, 0x03200020, 10.0f),
    step(0x801E6440, 44, sync(158)), step(0x801E6494, 45, sync(161)),
    phase_reset(0x801E64E8, 46), gesture47(0x801E6500, 47, 0x0320001C, 10.0f),
    step(0x801E6640, 48, sync(166)),
    pass_step(0x801E6694, 49),
    end_step(0x801E66A4, 50));

// Step 6 walks the chain without a test of the part (the kit's walk still
// reports a missing link and writes nothing).
inline constexpr auto kind321_script = script(
    step(0x801E66B4, 0, record_copy_wait(4)),
    step(0x801E66F8, 1, member_exists(3), place(3, 5120.0f, 0.0f, -39.0f, 3185), anim_request(3, 0x02A80002, 0, 0, 12.0f)),
    step(0x801E67F0, 2, anim_done(sv::cast_k321)),
    pass_steps(0x801E6820, 3, 3),
    step(0x801E6850, 6, at_time(0), place(3, F(0x801EB9B0), 0.0f, F(0x801EB9B4), 6144), anim_request(3, 0x02A80002, 0, 1, 1.0f)),
    pass_step(0x801E6950, 7),
    step(0x801E6960, 8, at_time(3'000'000), anim_request(3, 0x02A80002, 0, 0, 12.0f)),
    step(0x801E69C4, 9, anim_done(sv::cast_k321)),
    pass_steps(0x801E69F4, 10, 4),
    end_step(0x801E6A34, 14));

// The library's full-screen fade done (it answers 0).
constexpr auto library_fade_over() { return query(lib::screen_fade_running, true); }

inline constexpr auto fades_script = script(
    step(0x801E6A44, 0, fade_over(), at_time(1'000'000), screen_fade(0, 0, 0, 30, 2), sound(116)),
    step(0x801E6AD0, 1, fade_over(), clear_skip()),
    pass_steps(0x801E6B0C, 2, 3),
    step(0x801E6B3C, 5, at_time(1'000'000)),
    step(0x801E6B78, 6, fade_over(), screen_fade(255, 255, 255, 30, 1)),
    step(0x801E6BE0, 7, fade_over()),
    step(0x801E6C10, 8, at_time(3'000'000), screen_fade(255, 255, 255, 30, 2),
         service(lib::screen_fade_start, {255, 255, 255, 0, 255, 255, 255, 127, 30})),
    step(0x801E6CC0, 9, fade_over(), library_fade_over(), clear_skip()),
    step(0x801E6D14, 10, at_time(8'000'000), screen_fade(255, 255, 255, 30, 1),
         service(lib::screen_fade_restart, {255, 255, 255, 127, 255, 255, 255, 0, 30})),
    step(0x801E6DC0, 11, fade_over(), library_fade_over()),
    step(0x801E6E10, 12, at_time(10'000'000), screen_fade(255, 255, 255, 30, 2), service(lib::screen_fade_stop, {})),
    step(0x801E6E8C, 13, fade_over(), clear_skip()),
    pass_step(0x801E6EC8, 14),
    // The dialogue's step alone, no wait list.
    step(0x801E6ED8, 15, step_wait(7, 0, 168)),
    step(0x801E6F18, 16, fade_over(), screen_fade(0, 0, 0, 30, 1), sound(10)),
    step(0x801E6F88, 17, fade_over()),
    pass_step(0x801E6FB8, 18),
    end_step(0x801E6FC8, kFadesRest));
// clang-format on

}  // namespace game::scene_106
