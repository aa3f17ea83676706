#pragma once
// Scene 114's camera: the near distance 5.0 on every run of the opening, which
// plays sound 131 and starts the path timer at once; paths with field of view,
// the chained ones restarting the timer on the frame they end; clock waits at
// 14,666,666, 21,933,334 and 30,966,667 us holding the last shot until the
// next path starts.
#include "game/scene_114/scene_114_words.h"

namespace game::scene_114 {

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(0), sound(131), path_timer_start()),
    step(0x801E1C3C, 1,
         fovy_path(F(0x801E84F4), {-4.1f, 5.2f, F(0x801E84F8)}, {9.5f, F(0x801E84FC), F(0x801E8500)},
                   {F(0x801E8504), F(0x801E8508), F(0x801E850C)}, {F(0x801E8510), F(0x801E8514), -0.5f}, F(0x801E84F0), F(0x801E84F0)),
         path_timer_start()),
    later_steps(0x801E1D20, 2, 2),
    step(0x801E1EE4, 4,
         fovy_path(F(0x801E8568), {5.4f, -1.4f, F(0x801E856C)}, {F(0x801E8570), F(0x801E8574), F(0x801E8578)},
                   {F(0x801E857C), F(0x801E8580), F(0x801E8584)}, {F(0x801E8588), F(0x801E858C), F(0x801E8590)}, F(0x801E8564),
                   F(0x801E8564)),
         path_timer_start()),
    later_steps(0x801E1FC8, 5, 3),
    step(0x801E2260, 8, at_time(14'666'666), restart()),
    later_steps(0x801E22AC, 9, 2),
    step(0x801E23D4, 11,
         fovy_path(F(0x801E864C), {11.9f, -0.5f, F(0x801E8650)}, {F(0x801E8654), 4.0f, F(0x801E8658)}, {-25.0f, F(0x801E8644), F(0x801E865C)},
                   {F(0x801E8660), F(0x801E8644), 34.0f}, F(0x801E8648), F(0x801E8648)),
         path_timer_start()),
    step(0x801E24AC, 12,
         fovy_path(F(0x801E8664), {-37.9f, 49.8f, 50.5f}, {F(0x801E8668), F(0x801E866C), F(0x801E8670)}, {F(0x801E8674), F(0x801E8678), 33.5f},
                   {-26.5f, F(0x801E867C), F(0x801E8680)}, F(0x801E8684), F(0x801E8688))),
    step(0x801E2588, 13, at_time(21'933'334), restart()),
    step(0x801E25D4, 14,
         fovy_path(F(0x801E868C), {7.6f, -0.2f, F(0x801E8690)}, {F(0x801E8694), F(0x801E8698), -19.5f}, {F(0x801E869C), 31.5f, F(0x801E86A0)},
                   {F(0x801E86A4), 50.0f, F(0x801E86A8)}, F(0x801E86AC), 47.0f),
         path_timer_start()),
    later_steps(0x801E26C0, 15, 2),
    step(0x801E2888, 17,
         fovy_path(F(0x801E8708), {-46.9f, 61.6f, F(0x801E870C)}, {F(0x801E8710), F(0x801E8714), F(0x801E8718)},
                   {F(0x801E871C), 26.5f, F(0x801E8720)}, {F(0x801E8724), F(0x801E8728), 40.5f}, F(0x801E872C), F(0x801E8730))),
    step(0x801E2964, 18, at_time(30'966'667), restart()),
    later_steps(0x801E29B0, 19, 1),
    step(0x801E2A94, 20,
         fovy_path(2.0f, {-28.4f, 49.7f, F(0x801E875C)}, {F(0x801E8760), F(0x801E8764), F(0x801E8768)}, {F(0x801E876C), 26.0f, F(0x801E8770)},
                   {F(0x801E8774), F(0x801E8778), F(0x801E877C)}, 50.0f, 35.5f),
         restart()),
    later_steps(0x801E2B80, 21, 4));

}  // namespace game::scene_114
