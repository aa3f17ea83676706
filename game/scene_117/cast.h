#pragma once
// Scene 117's kind-41 cast script (actor 4's first): the set-up loads kinds
// 41 and 45 and makes the chain of two; member 0 is placed once it has a
// part and again at 8.85 s and plays its requests on slot 0, its two- and
// three-phase steps keeping their phase in 0x801E9720; from step 14 it meets
// the messages script at its rendezvous.
#include "game/scene_117/scene_117_words.h"
#include "game/scene_steps/cast_phases.h"

namespace game::scene_117 {

// An animation request's values: slot, animation word, two halfwords, a float.
struct Request {
    int32_t slot;
    uint32_t a;
    uint16_t h1, h2;
    float f;
};
// Member 1's return animation 0x2A80029, after every block: its transition and animation.
constexpr AnimRequest back_transition() { return blend(1, 0x02A80029, 0, 0, 5.0f); }
constexpr AnimRequest back_animation(float f = 6.0f) { return anim(1, 0x02A80029, 0, 256, f); }
// Member 1's four phases on its phase word: transition A once the animation
// ends, animation A once it is taken; then, once that ends, the loop off and
// the transition back, and the animation back once taken (going on).
constexpr auto four_phase(uint32_t vram, int32_t i, Request t, Request a) {
    return staged_step(vram, i, kPhase1, stage(anim_done(k45), blend(t.slot, t.a, t.h1, t.h2, t.f)),
                       stage(no_transition_pending(k45), anim(a.slot, a.a, a.h1, a.h2, a.f)),
                       stage(anim_done(k45), loop_set(k45, 0), back_transition()), stage(no_transition_pending(k45), back_animation()));
}
// The loop off and the way back in two phases (the animation back with its own f).
constexpr auto back_with_loop_off(uint32_t vram, int32_t i, float f = 6.0f) {
    return staged_step(vram, i, kPhase1, stage(anim_done(k45), loop_set(k45, 0), back_transition()),
                       stage(no_transition_pending(k45), back_animation(f)));
}
// The way back in two phases with the loop switched off only before the animation back.
constexpr auto back_with_loop_off_late(uint32_t vram, int32_t i) {
    return staged_step(vram, i, kPhase1, stage(anim_done(k45), back_transition()),
                       stage(no_transition_pending(k45), loop_set(k45, 0), back_animation()));
}
// Member 1's request once no transition is pending, the phase word reset for the step after.
constexpr auto guarded_request(uint32_t vram, int32_t i, uint32_t id, float f) {
    return anim_taken(vram, i, k45, 1, id, 0, f, set_word(kPhase1, 0));
}

// clang-format off
inline constexpr auto kind41_script = script(
    step(0x801E41C0, 0, cast_41_45_load()),
    step(0x801E4254, 1, cast_41_45_create()),
    // Waits on member 0's first part.
    step(0x801E42BC, 2, member_exists(0), place(0, F(0x801EA1FC), 0.0f, 164.0f, 4391), anim(0, 0x03480012, 0, 1, 1.0f)),
    pass_step(0x801E4384, 3),
    step(0x801E4394, 4, at_time(3'000'000), anim(0, 0x03480012, 0, 0, 6.0f)),
    step(0x801E43F8, 5, anim_done(k41)),
    step(0x801E4428, 6, at_time(8'850'000), place(0, -86.0f, 0.0f, 113.0f, 5006), anim(0, 0x03480066, 0, 1, 1.0f)),
    step(0x801E44FC, 7, at_time(14'100'000), anim(0, 0x03480066, 0, 0, 4.0f), set_word(kPhase0, 0)),
    back_to_rest<sv::cast_k41>(0x801E4568, 8, kPhase0, 0, 0x04100036, 30.0f, 10.0f),
    pass_steps(0x801E4624, 9, 2),
    step(0x801E4644, 11, blend(0, 0x04100036, 0, 0, 30.0f)),
    step(0x801E468C, 12, no_transition_pending(k41), anim(0, 0x04100036, 0, 256, 10.0f)),
    pass_step(0x801E46E4, 13),
    step(0x801E46F4, 14, sync(4)),
    step(0x801E4748, 15, sync(15)),
    step(0x801E479C, 16, blend(0, 0x0348004D, 0, 0, 5.0f), set_word(kPhase0, 0)),
    // 0x348004D once, blended into 0x348004E, then 0x348004E again; each waits for the one before.
    staged_step(0x801E47E8, 17, kPhase0, stage(no_transition_pending(k41), anim(0, 0x0348004D, 0, 0, 6.0f)),
                stage(anim_done(k41), blend(0, 0x0348004E, 0, 0, 5.0f)), stage(no_transition_pending(k41), anim(0, 0x0348004E, 0, 256, 10.0f))),
    pass_step(0x801E48EC, 18),
    step(0x801E48FC, 19, sync(20)),
    step(0x801E4950, 20, sync(23)),
    pass_steps(0x801E49A4, 21, 3),
    step(0x801E49D4, 24, sync(28)),
    step(0x801E4A28, 25, sync(39)),
    step(0x801E4A7C, 26, blend(0, 0x0348004D, 0, 0, 30.0f)),
    step(0x801E4AC4, 27, no_transition_pending(k41), anim(0, 0x0348004D, 0, 2, 6.0f), set_word(kPhase0, 0)),
    back_to_rest<sv::cast_k41>(0x801E4B24, 28, kPhase0, 0, 0x0348007A, 30.0f, 10.0f),
    step(0x801E4BE0, 29, sync(44)),
    step(0x801E4C34, 30, sync(47)),
    pass_steps(0x801E4C88, 31, 3),
    step(0x801E4CB8, 34, sync(52)),
    step(0x801E4D0C, 35, sync(55)),
    step(0x801E4D60, 36, blend(0, 0x0348004D, 0, 0, 5.0f)),
    step(0x801E4DA8, 37, no_transition_pending(k41), anim(0, 0x0348004D, 0, 0, 3.0f)),
    step(0x801E4E00, 38, anim_done(k41), blend(0, 0x0348004E, 0, 0, 5.0f)),
    step(0x801E4E58, 39, no_transition_pending(k41), anim(0, 0x0348004E, 0, 256, 7.0f)),
    pass_step(0x801E4EB0, 40),
    step(0x801E4EC0, 41, sync(58)),
    step(0x801E4F14, 42, sync(93)),
    step(0x801E4F68, 43, blend(0, 0x0348004F, 0, 0, 30.0f)),
    step(0x801E4FB0, 44, no_transition_pending(k41), anim(0, 0x0348004F, 0, 0, 5.0f)),
    step(0x801E5008, 45, anim_done(k41), blend(0, 0x0348004E, 0, 0, 5.0f)),
    step(0x801E5060, 46, no_transition_pending(k41), anim(0, 0x0348004E, 0, 256, 7.0f)),
    pass_step(0x801E50B8, 47),
    step(0x801E50C8, 48, sync(98)),
    pass_steps(0x801E511C, 49, 2),
    step(0x801E513C, 51, at_time(0), blend(0, 0x03480050, 0, 0, 5.0f)),
    step(0x801E519C, 52, no_transition_pending(k41), anim(0, 0x03480050, 0, 0, 6.0f)),
    step(0x801E51F4, 53, anim_done(k41)),
    end_step(0x801E5224, 54)
);
// clang-format on

// The kind-45 cast script (member 1, slot 1): waits for actor 4's step 2 and
// member 1's part, is placed twice, then plays its blocks, each with the
// controller's loop on, back to 0x2A80029 with it off.
// clang-format off
inline constexpr auto kind45_script = script(
    step(0x801E5234, 0, record_copy_wait(4)),
    // Waits on member 1's first part, not on its object.
    step(0x801E5278, 1, member_exists(1), place(1, -8.0f, 0.0f, F(0x801EA200), 3117), anim(1, 0x03480012, 0, 17, 1.0f)),
    pass_step(0x801E5350, 2),
    step(0x801E5360, 3, at_time(5'599'999), anim(1, 0x03480012, 0, 16, 5.0f)),
    pass_step(0x801E53C4, 4),
    step(0x801E53D4, 5, at_time(8'850'000), place(1, F(0x801EA204), 0.0f, F(0x801EA208), 3640), anim(1, 0x03480066, 0, 1, 1.0f),
         set_word(kPhase1, 0)),
    // The clock asked in the first phase only.
    staged_step(0x801E54C0, 6, kPhase1, stage(at_time(9'100'000), anim(1, 0x03480066, 0, 0, 4.0f)),
                stage(anim_done(k45), blend(1, 0x02A80029, 0, 0, 20.0f)), stage(no_transition_pending(k45), back_animation()), stage()),
    pass_steps(0x801E55E4, 7, 2),
    step(0x801E5604, 9, loop_set(k45, 1), blend(1, 0x02A8002A, 0, 0, 5.0f)),
    guarded_request(0x801E5654, 10, 0x02A8002A, 5.0f),
    back_with_loop_off_late(0x801E56B4, 11),
    step(0x801E577C, 12, sync(4)),
    step(0x801E57D0, 13, sync(7)),
    step(0x801E5824, 14, loop_set(k45, 1), blend(1, 0x02A8002B, 0, 0, 5.0f)),
    guarded_request(0x801E5874, 15, 0x02A8002B, 5.0f),
    back_with_loop_off(0x801E58D4, 16),
    step(0x801E599C, 17, sync(12)),
    step(0x801E59F0, 18, sync(15)),
    step(0x801E5A44, 19, blend(1, 0x02A80041, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E5A94, 20, 0x02A80041, 4.0f),
    four_phase(0x801E5AF4, 21, {1, 0x02A80042, 0, 0, 5.0f}, {1, 0x02A80042, 0, 0, 4.0f}),
    step(0x801E5C4C, 22, sync(20)),
    step(0x801E5CA0, 23, sync(23)),
    step(0x801E5CF4, 24, blend(1, 0x02A8002E, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E5D44, 25, 0x02A8002E, 5.0f),
    back_with_loop_off(0x801E5DA4, 26),
    step(0x801E5E6C, 27, sync(28)),
    step(0x801E5EC0, 28, sync(31)),
    step(0x801E5F14, 29, blend(1, 0x02A8002B, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E5F64, 30, 0x02A8002B, 5.0f),
    back_with_loop_off(0x801E5FC4, 31),
    step(0x801E608C, 32, sync(36)),
    step(0x801E60E0, 33, sync(39)),
    step(0x801E6134, 34, blend(1, 0x02A8002E, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E6184, 35, 0x02A8002E, 5.0f),
    back_with_loop_off(0x801E61E4, 36),
    step(0x801E62AC, 37, sync(44)),
    step(0x801E6300, 38, sync(47)),
    step(0x801E6354, 39, blend(1, 0x02A80043, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E63A4, 40, 0x02A80043, 6.0f),
    four_phase(0x801E6404, 41, {1, 0x02A8002B, 0, 0, 5.0f}, {1, 0x02A8002B, 0, 0, 5.0f}),
    step(0x801E655C, 42, sync(52)),
    step(0x801E65B0, 43, sync(55)),
    step(0x801E6604, 44, blend(1, 0x02A80048, 0, 0, 5.0f)),
    guarded_request(0x801E664C, 45, 0x02A80048, 5.0f),
    back_to_rest<sv::cast_k45>(0x801E66AC, 46, kPhase1, 1, 0x02A80029, 5.0f, 10.0f),
    step(0x801E6768, 47, sync(58)),
    step(0x801E67BC, 48, sync(61)),
    step(0x801E6810, 49, blend(1, 0x02A8002E, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E6860, 50, 0x02A8002E, 5.0f),
    four_phase(0x801E68C0, 51, {1, 0x02A8002A, 0, 0, 5.0f}, {1, 0x02A8002A, 0, 0, 5.0f}),
    step(0x801E6A18, 52, sync(66)),
    step(0x801E6A6C, 53, sync(69)),
    step(0x801E6AC0, 54, blend(1, 0x02A80047, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E6B10, 55, 0x02A80047, 4.0f),
    back_with_loop_off(0x801E6B70, 56, 10.0f),
    step(0x801E6C38, 57, sync(74)),
    step(0x801E6C8C, 58, sync(77)),
    step(0x801E6CE0, 59, blend(1, 0x02A80044, 0, 0, 5.0f), loop_set(k45, 1)),
    guarded_request(0x801E6D30, 60, 0x02A80044, 4.0f),
    staged_step(0x801E6D90, 61, kPhase1, stage(anim_done(k45)), stage(), stage(loop_set(k45, 0))),
    step(0x801E6E1C, 62, sync(82)),
    step(0x801E6E70, 63, sync(85)),
    step(0x801E6EC4, 64, loop_set(k45, 1), blend(1, 0x02A80046, 0, 0, 5.0f)),
    guarded_request(0x801E6F14, 65, 0x02A80046, 3.0f),
    staged_step(0x801E6F74, 66, kPhase1, stage(anim_done(k45)), stage(anim(1, 0x02A80045, 0, 0, 10.0f)), stage(anim_done(k45), loop_set(k45, 0))),
    step(0x801E7030, 67, sync(90)),
    step(0x801E7084, 68, sync(93)),
    // The blend asked before the loop is switched on.
    step(0x801E70D8, 69, blend(1, 0x02A80049, 0, 0, 30.0f), loop_set(k45, 1)),
    guarded_request(0x801E7128, 70, 0x02A80049, 5.0f),
    staged_step(0x801E7188, 71, kPhase1, stage(anim_done(k45), blend(1, 0x02A8004A, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A8004A, 0, 0, 10.0f)), stage(anim_done(k45), loop_set(k45, 0))),
    step(0x801E7274, 72, sync(98)),
    pass_steps(0x801E72C8, 73, 2),
    step(0x801E72E8, 75, at_time(0), blend(1, 0x02A8004B, 0, 0, 5.0f)),
    // The phase word left as it is.
    step(0x801E7348, 76, no_transition_pending(k45), anim(1, 0x02A8004B, 0, 0, 6.0f)),
    step(0x801E73A0, 77, anim_done(k45)),
    end_step(0x801E73D0, 78)
);
// clang-format on

}  // namespace game::scene_117
