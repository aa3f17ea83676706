#pragma once
// Scene 109's lights script (actor 1): the scene lit again on every frame a
// step stays by the light programme (lights.cpp), the rig switched as the
// camera script (actor 0's slot 0) passes steps 18, 21, 23, 25, 26 and 29;
// light 0's sweep from 28.099998 s, light 2's blink from 33.599998 s. On the
// frame a step moves on the lights keep the frame before's values.
#include "game/scene_109/scene_109.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_109.h"

namespace game::scene_109 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

constexpr auto relight() { return subroutine(vram::scene109_light_update); }
// The camera script at step n or later: the rig word set; else the lights again.
constexpr auto rig_when_camera_at(uint32_t vram, int32_t i, int32_t n, int32_t rig) {
    return step(vram, i, step_wait(0, 0, n), set_word(kLightRig, rig), hold(relight()));
}

inline constexpr auto lights_script = script(
    step(0x801E3720, 0, lights_create()),
    step(0x801E398C, 1, set_word(kLightRig, 1), set_word(kSweepOn, 0), set_word(kSweepValue, 16), set_word(kBlinkOn, 0),
         set_word(kBlinkPhase, 0), set_word(kBlinkCount, 0)),
    step(0x801E39D4, 2, at_time(28'099'998), set_word(kSweepOn, 1), hold(relight())),
    step(0x801E3A28, 3, before(from_time(33'599'998, set_word(kBlinkOn, 1))), step_wait(0, 0, 19), set_word(kLightRig, 0),
         hold(relight())),
    rig_when_camera_at(0x801E3A98, 4, 22, 1),
    rig_when_camera_at(0x801E3AEC, 5, 23, 0),
    rig_when_camera_at(0x801E3B3C, 6, 25, 1),
    rig_when_camera_at(0x801E3B90, 7, 26, 0),
    step(0x801E3BE0, 8, step_wait(0, 0, 29), hold(relight())),
    end_step(0x801E3C2C, 9, set_word(kLightRig, 1), relight()),
    end_step(0x801E3C60, 10));

}  // namespace game::scene_109
