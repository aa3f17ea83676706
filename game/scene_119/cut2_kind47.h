#pragma once
// Scene 119's second cut, the two kind-47 actors (actor 4's slots 2 and 3,
// cast members 2 and 3, request slots 2 and 3): each placed once its
// controller has made it, then short sequences between the message script's
// rendezvous: a blend to an animation, that animation once taken, and the
// two phases back to a resting one.
#include "game/scene_119/cut2_cast.h"

namespace game::scene_119 {

// The phase words of the two actors' two-phase steps.
inline constexpr uint32_t kKind47Phase = 0x801E8500, kKind47bPhase = 0x801E8570;

inline constexpr const sv::CastKind& k47 = sv::cast_k47;
inline constexpr const sv::CastKind& k47b = sv::cast_k47b;

// clang-format off
inline constexpr auto cut2_kind47_script = script(
    step(0x801E5ABC, 0, record_copy_wait(4)),
    step(0x801E5B00, 1, member_exists(2), place(2, F(0x801E8CF8), 0.0f, F(0x801E8CFC), 2048), anim(2, 0x0320003A, 0, 256, 10.0f)),
    pass_steps(0x801E5BE8, 2, 3),
    step(0x801E5C18, 5, sync(3)),
    step(0x801E5C6C, 6, blend(2, 0x0320003B, 0, 0, 30.0f)),
    anim_taken(0x801E5CB4, 7, sv::cast_k47, 2, 0x0320003B, 0, 10.0f, set_word(kKind47Phase, 0)),
    back_to_rest<sv::cast_k47>(0x801E5D14, 8, kKind47Phase, 2, 0x0320003A, 30.0f, 10.0f),
    step(0x801E5DD0, 9, sync(8)),
    step(0x801E5E24, 10, sync(25)),
    step(0x801E5E78, 11, blend(2, 0x03200039, 0, 0, 30.0f)),
    anim_taken(0x801E5EC0, 12, sv::cast_k47, 2, 0x03200039, 0, 3.0f, set_word(kKind47Phase, 0)),
    back_to_rest<sv::cast_k47>(0x801E5F20, 13, kKind47Phase, 2, 0x0320003A, 30.0f, 7.0f),
    step(0x801E5FDC, 14, sync(30)),
    step(0x801E6030, 15, sync(41)),
    step(0x801E6084, 16, blend(2, 0x03200039, 0, 0, 30.0f)),
    anim_taken(0x801E60CC, 17, sv::cast_k47, 2, 0x03200039, 0, 3.0f, set_word(kKind47Phase, 0)),
    back_to_rest<sv::cast_k47>(0x801E612C, 18, kKind47Phase, 2, 0x0320001A, 30.0f, 7.0f),
    step(0x801E61E8, 19, sync(46)),
    step(0x801E623C, 20, sync(49)),
    pass_step(0x801E6290, 21),
    // Asked without waiting for a pending blend.
    step(0x801E62A0, 22, anim(2, 0x03200039, 0, 0, 3.0f), set_word(kKind47Phase, 0)),
    back_to_rest<sv::cast_k47>(0x801E62EC, 23, kKind47Phase, 2, 0x0320001A, 30.0f, 7.0f),
    step(0x801E63A8, 24, sync(54)),
    pass_step(0x801E63FC, 25),
    end_step(0x801E640C, 26));

inline constexpr auto cut2_kind47b_script = script(
    step(0x801E641C, 0, record_copy_wait(4)),
    step(0x801E6460, 1, member_exists(3), place(3, F(0x801E8D00), 0.0f, F(0x801E8D04), 288), anim(3, 0x0320001A, 0, 256, 7.0f)),
    pass_steps(0x801E6558, 2, 3),
    step(0x801E6588, 5, sync(11)),
    pass_steps(0x801E65DC, 6, 3),
    step(0x801E660C, 9, sync(14)),
    step(0x801E6660, 10, sync(17)),
    step(0x801E66B4, 11, blend(3, 0x03200039, 0, 0, 30.0f)),
    anim_taken(0x801E66FC, 12, sv::cast_k47b, 3, 0x03200039, 0, 3.0f, set_word(kKind47bPhase, 0)),
    back_to_rest<sv::cast_k47b>(0x801E675C, 13, kKind47bPhase, 3, 0x0320001A, 30.0f, 7.0f),
    step(0x801E6818, 14, sync(22)),
    step(0x801E686C, 15, sync(49)),
    pass_steps(0x801E68C0, 16, 3),
    step(0x801E68F0, 19, sync(54)),
    pass_step(0x801E6944, 20),
    end_step(0x801E6954, 21));
// clang-format on

}  // namespace game::scene_119
