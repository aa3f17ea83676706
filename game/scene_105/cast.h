#pragma once
// Scene 105's cast (actor 4): kinds 41, 45 and 47 loaded into the library's
// records 0-2 and request slots 0-2, their controllers a chain of first
// children (the kind-45 attachment off), the updates enabled last; each member
// placed with its first animation once its actor exists; the kind-47 member's
// sequence on 0x801E2C00 (the transition, the animation again once it has
// ended, the transition back, the base animation) and the meeting.
#include "game/scene_105/scene_105_words.h"

namespace game::scene_105 {

inline constexpr uint32_t kKind47Sequence = 0x801E2C00;

// Member n's placement and first animation (made once its actor exists).
constexpr auto placement(int32_t n, Val x, Val z, uint16_t heading, uint32_t anim) {
    return actions(place(n, x, 0.0f, z, heading), anim_request(n, anim, 0, 0x100, 10.0f));
}

inline constexpr auto cast_script = script(
    step(0x801E2040, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C),
         cast_load(47, 2, 0x801DB314, 0x801DB318)),
    step(0x801E210C, 1, create_cast_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_cast_member(1, 0x801DAD14), create_cast_member(2, 0x801DB300),
         service(sv::cast_enable_updates, {})),
    step(0x801E2190, 2, member_exists(0), placement(0, 11.0f, -30.0f, 0x1333, 0x0348007A)),
    pass_steps(0x801E2258, 3, 4),
    end_step(0x801E2298, 7));

inline constexpr auto kind45_script = script(
    step(0x801E22A8, 0, record_copy_wait(4)),
    step(0x801E22EC, 1, member_exists(1), placement(1, 0.0f, -45.0f, 0, 0x02A8005C)),
    pass_steps(0x801E23B8, 2, 4),
    end_step(0x801E23F8, 6));

inline constexpr const sv::CastKind& k47 = sv::cast_k47;

inline constexpr auto kind47_script = script(
    step(0x801E2408, 0, record_copy_wait(4)),
    step(0x801E244C, 1, member_exists(2), placement(2, -4.0f, -39.0f, 0xC71, 0x0320001A)),
    pass_steps(0x801E2534, 2, 2),
    step(0x801E2554, 4, transition_request(2, 0x03200021, 0, 0, 30.0f), set_word(kKind47Sequence, 0)),
    staged_step(0x801E25A0, 5, kKind47Sequence,
                stage(no_transition_pending(k47), anim_request(2, 0x03200021, 0, 0, 9.0f)),
                stage(anim_done(k47), transition_request(2, 0x0320001A, 0, 0, 15.0f)),
                stage(no_transition_pending(k47), anim_request(2, 0x0320001A, 0, 0x100, 10.0f))),
    step(0x801E26A4, 6, sync(4)),
    pass_step(0x801E26F8, 7),
    end_step(0x801E2708, 8));

}  // namespace game::scene_105
