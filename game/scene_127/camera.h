#pragma once
// Scene 127's camera script: file 100's option word on, the near distance and
// the first shot with sounds 145 and 1281; cuts at 12,300,000 us and at
// 18,699,998 us (the kind-41 actor placed at the second), at actor 3's step 4
// (the kind-45 actor placed) and at actor 4's slot-1 step 10 (both placed, the
// kind-45 actor's animation asked for); then two shots at the message
// script's meetings (actor 7's slot 0) and its rest.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, service(support_option_set, {1}), near(5.0f),
         cut(F(0x801E98A0), {F(0x801E98A4), F(0x801E98A8), 23.2f}, {F(0x801E98AC), 1.0f, 39.5f}), sound(145), sound(1281)),
    step(0x801E1C6C, 1, at_time(12'300'000), cut(F(0x801E98B0), {-4.0f, F(0x801E98B4), -23.5f}, {0.5f, 14.5f, -39.9f})),
    step(0x801E1CEC, 2, at_time(18'699'998),
         cut(F(0x801E98B8), {F(0x801E98BC), F(0x801E98C0), 83.6f}, {-0.5f, F(0x801E98C4), -41.7f}),
         place(0, 0.0f, 0.0f, -39.5f, 0x1000)),
    step(0x801E1DD8, 3, step_wait(3, 0, 4),
         cut(F(0x801E98C8), {-18.0f, F(0x801E98CC), -462.4f}, {F(0x801E98D0), F(0x801E98D4), -481.2f}),
         place(1, F(0x801E98D8), 0.0f, F(0x801E98DC), 0x1000)),
    step(0x801E1EDC, 4, step_wait(4, 1, 10),
         cut(F(0x801E98E0), {F(0x801E98E4), F(0x801E98E8), -435.4f}, {F(0x801E98EC), F(0x801E98F0), -464.8f}),
         place(0, F(0x801E98F4), 0.0f, F(0x801E98F8), 0x1000), place(1, F(0x801E98FC), 0.0f, F(0x801E9900), 0x1E38),
         anim(1, 0x02A80045, 0, 0, 3.0f)),
    pass_steps(0x801E2068, 5, 2),
    step(0x801E2088, 7, sync(23)),
    step(0x801E20DC, 8, cut(F(0x801E9904), {F(0x801E9908), F(0x801E990C), -452.0f}, {F(0x801E9910), F(0x801E9914), -465.9f})),
    step(0x801E2140, 9, sync(28)),
    step(0x801E2194, 10, sync(39)),
    step(0x801E21E8, 11, cut(F(0x801E9918), {F(0x801E991C), F(0x801E9920), -435.4f}, {F(0x801E9924), F(0x801E9928), -464.8f})),
    step(0x801E2250, 12, sync(44)),
    pass_step(0x801E22A4, 13),
    end_step(0x801E22B4, 14));
// clang-format on

}  // namespace game::scene_127
