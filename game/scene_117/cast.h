#pragma once
// Scene 117's kind-41 cast script (actor 4's first): the set-up loads kinds
// 41 and 45 and makes the chain of two; member 0 is placed at 8.85 s and
// plays its requests on slot 0, its two-phase steps keeping their phase in
// 0x801E9720; from step 14 it meets the messages script at its rendezvous.
#include "game/scene_117/scene_117_words.h"

namespace game::scene_117 {

// An animation request's values: slot, animation word, two halfwords, a float.
struct Request {
    int32_t slot;
    uint32_t a;
    uint16_t h1, h2;
    float f;
};
// A two-phase step on the phase word: phase 0 waits for the animation's end
// and asks the transition (phase 1, staying); phase 1 waits until no
// transition is pending and asks the animation, going on with the word left
// at 1. Any other phase stays.
template <const sv::CastKind& K>
constexpr auto two_phase(uint32_t vram, int32_t i, uint32_t phase, Request t, Request a) {
    return staged_step(vram, i, phase, stage(anim_done(K), blend(t.slot, t.a, t.h1, t.h2, t.f)),
                       stage(no_transition_pending(K), anim(a.slot, a.a, a.h1, a.h2, a.f)));
}
constexpr auto two_phase_41(uint32_t vram, int32_t i, Request t, Request a) { return two_phase<sv::cast_k41>(vram, i, kPhase0, t, a); }

// clang-format off
inline constexpr auto kind41_script = script(
    step(0x801E41C0, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C)),
    step(0x801E4254, 1, create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(1, 0x801DAD14), service(sv::cast_enable_updates, {})),
    later_steps(0x801E42BC, 2, 1),
    later_steps(0x801E4384, 3, 1),
    later_steps(0x801E4394, 4, 1),
    step(0x801E43F8, 5, anim_done(k41)),
    step(0x801E4428, 6, at_time(8'850'000), place(0, -86.0f, 0.0f, 113.0f, 5006), anim(0, 0x03480066, 0, 1, 1.0f)),
    later_steps(0x801E44FC, 7, 1),
    two_phase_41(0x801E4568, 8, {0, 0x04100036, 0, 0, 30.0f}, {0, 0x04100036, 0, 256, 10.0f}),
    pass_steps(0x801E4624, 9, 2),
    step(0x801E4644, 11, blend(0, 0x04100036, 0, 0, 30.0f)),
    later_steps(0x801E468C, 12, 1),
    pass_step(0x801E46E4, 13),
    step(0x801E46F4, 14, sync(4)),
    step(0x801E4748, 15, sync(15)),
    step(0x801E479C, 16, blend(0, 0x0348004D, 0, 0, 5.0f), set_word(kPhase0, 0)),
    later_steps(0x801E47E8, 17, 1),
    pass_step(0x801E48EC, 18),
    later_steps(0x801E48FC, 19, 1),
    step(0x801E4950, 20, sync(23)),
    pass_steps(0x801E49A4, 21, 2),
    later_steps(0x801E49C4, 23, 1),
    step(0x801E49D4, 24, sync(28)),
    step(0x801E4A28, 25, sync(39)),
    step(0x801E4A7C, 26, blend(0, 0x0348004D, 0, 0, 30.0f)),
    step(0x801E4AC4, 27, no_transition_pending(k41), anim(0, 0x0348004D, 0, 2, 6.0f), set_word(kPhase0, 0)),
    two_phase_41(0x801E4B24, 28, {0, 0x0348007A, 0, 0, 30.0f}, {0, 0x0348007A, 0, 256, 10.0f}),
    step(0x801E4BE0, 29, sync(44)),
    step(0x801E4C34, 30, sync(47)),
    pass_steps(0x801E4C88, 31, 2),
    later_steps(0x801E4CA8, 33, 1),
    step(0x801E4CB8, 34, sync(52)),
    step(0x801E4D0C, 35, sync(55)),
    step(0x801E4D60, 36, blend(0, 0x0348004D, 0, 0, 5.0f)),
    step(0x801E4DA8, 37, no_transition_pending(k41), anim(0, 0x0348004D, 0, 0, 3.0f)),
    step(0x801E4E00, 38, anim_done(k41), blend(0, 0x0348004E, 0, 0, 5.0f)),
    later_steps(0x801E4E58, 39, 1),
    later_steps(0x801E4EB0, 40, 1),
    later_steps(0x801E4EC0, 41, 1),
    step(0x801E4F14, 42, sync(93)),
    step(0x801E4F68, 43, blend(0, 0x0348004F, 0, 0, 30.0f)),
    step(0x801E4FB0, 44, no_transition_pending(k41), anim(0, 0x0348004F, 0, 0, 5.0f)),
    step(0x801E5008, 45, anim_done(k41), blend(0, 0x0348004E, 0, 0, 5.0f)),
    step(0x801E5060, 46, no_transition_pending(k41), anim(0, 0x0348004E, 0, 256, 7.0f)),
    later_steps(0x801E50B8, 47, 1),
    step(0x801E50C8, 48, sync(98)),
    pass_steps(0x801E511C, 49, 2),
    later_steps(0x801E513C, 51, 1),
    step(0x801E519C, 52, no_transition_pending(k41), anim(0, 0x03480050, 0, 0, 6.0f)),
    later_steps(0x801E51F4, 53, 1),
    later_steps(0x801E5224, 54, 1)
);
// clang-format on

}  // namespace game::scene_117
