#pragma once
// Scene 123's camera script (actor 0's slot 0): option 1, the near distance
// and sounds 116 and 1588 at once; fixed views at the message script's meetings
// (actor 7, slot 0: steps 4, 15 and 20), step 6 placing three of the cast; the
// take-over once the cast script (actor 4) reaches step 15, which stores the
// camera's offsets from the kind-41 actor (scene_123_steps.cpp); then the
// camera follows that actor every frame, but for two views held 62 frames
// each once the cast script passes step 19.
#include "game/scene_123/scene_123.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_123 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// A fixed view: field of view, eye, look-at point.
constexpr auto view(Val f, Vec3 e, Vec3 l) { return actions(fovy(f), eye(e), look_at(l)); }
constexpr Subroutine follow() { return subroutine(kFollow); }

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, service(sv::support_option_set, {1}), near(5.0f), sound(116),
         view(F(0x801E7630), {F(0x801E7634), 16.5f, 126.3f}, {F(0x801E7638), F(0x801E763C), 84.5f}), sound(1588)),
    pass_steps(0x801E1C6C, 1, 2),
    step(0x801E1C8C, 3, view(F(0x801E7640), {F(0x801E7644), F(0x801E7648), 85.4f}, {F(0x801E764C), 10.5f, 106.2f})),
    step(0x801E1CF4, 4, sync(4)),
    step(0x801E1D48, 5, sync(15)),
    step(0x801E1D9C, 6, view(F(0x801E7650), {22.5f, F(0x801E7654), 94.7f}, {F(0x801E7658), F(0x801E765C), 106.4f}),
         place(0, -2.5f, 0.0f, F(0x801E7660), 0), place(1, F(0x801E7664), 0.0f, F(0x801E7668), 1410),
         place(3, F(0x801E766C), 0.0f, F(0x801E7670), 4250)),
    step(0x801E1F78, 7, sync(20)),
    pass_step(0x801E1FCC, 8),
    step(0x801E1FDC, 9, view(F(0x801E7674), {F(0x801E7678), F(0x801E767C), 112.3f}, {F(0x801E7680), F(0x801E7684), 83.8f})),
    routine_step(0x801E20F4, 10, &camera_take_over_step),
    step(0x801E2518, 11, follow()),
    step(0x801E2540, 12, before(follow()), step_wait(4, 0, 20),
         view(F(0x801E76BC), {F(0x801E76C0), 15.5f, 155.2f}, {-2.0f, F(0x801E76C4), 167.0f}),
         position_of(1, F(0x801E76C8), 0.0f, F(0x801E76CC)), set_word(kCameraCount, 0)),
    step(0x801E2630, 13, count_below(kCameraCount, 61),
         view(F(0x801E76D0), {-10.5f, F(0x801E76D4), 132.8f}, {F(0x801E76D8), 13.0f, 127.5f}), set(member_y(1), 20.0f),
         set_word(kCameraCount, 0)),
    step(0x801E26E4, 14, count_below(kCameraCount, 61), follow()),
    end_step(0x801E2734, 15, follow()));
// clang-format on

}  // namespace game::scene_123
