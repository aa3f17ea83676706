#pragma once
// Scene 103's follower effects (children of actor 3's object): kind 1122's
// first file into file 100's record 0x8038DF70 (buffer 0x800) and a follower
// on the kind-283 member (slot 0) at once; at 11,800,001 µs one on the kind-41
// member (slot 1), once actor 3's slot 0 has reached step 2; and a script that
// only waits for that. A follower passes its controller's four accessor
// routines by address, the offset (0, 1, 0) and heading 0; it is made whether
// or not the member's actor exists.
#include "game/scene_103/scene_103_words.h"

namespace game::scene_103 {

// A controller's four accessor routines, passed as words.
struct Accessors {
    uint32_t a[4];
};
inline constexpr Accessors kKind283Accessors{{0x801D5288, 0x801D5294, 0x801D52A0, 0x801D52AC}};
inline constexpr Accessors kKind41Accessors{{0x801CE394, 0x801CE3A0, 0x801CE3AC, 0x801CE3B8}};

constexpr ServiceCall follower(int32_t slot, const Accessors& m) {
    return service(sv::spawn_cast_follow_effect, {slot, m.a[0], m.a[1], m.a[2], m.a[3], 0.0f, 1.0f, 0.0f, 0.0f});
}

inline constexpr auto kind283_follower_script = script(
    step(0x801E3228, 0, set_word(0x8038DF74, 0x800), load_kind_first(1122, 0x8038DF70)),
    step(0x801E3274, 1, follower(0, kKind283Accessors)),
    pass_steps(0x801E32E0, 2, 3),
    step(0x801E3310, 5, at_time(0)),
    pass_steps(0x801E3348, 6, 5),
    end_step(0x801E3398, 11),
    end_steps(0x801E33A8, 12, 4));

inline constexpr auto kind41_follower_script = script(
    step(0x801E33E8, 0, record_copy_wait(3)),
    pass_steps(0x801E342C, 1, 3),
    step(0x801E345C, 4, at_time(11'800'001), follower(1, kKind41Accessors)),
    pass_steps(0x801E34E4, 5, 5),
    end_step(0x801E3534, 10),
    end_steps(0x801E3544, 11, 5));

inline constexpr auto waiting_script = record_copy_script(0x801E3594, 9);

}  // namespace game::scene_103
