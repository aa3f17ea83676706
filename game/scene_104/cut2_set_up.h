#pragma once
// The second cut's camera (actor 0, slot 0: a 3 s path after 1.0 on its
// timer (0, 0), two fixed views between dialogue waits, a last 3.5 s path),
// its lights (two coloured directional lights and the ambient) and the
// kind-1161 model at the origin on actor 2's holder.
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kCut2CameraRest = 12, kCut2LightsRest = 3, kCut2ModelRest = 3;

inline constexpr auto cut2_camera_script = script(
    step(0x801E791C, 0, timer_start(0, 0)),
    step(0x801E794C, 1, timer_passed(0, 0, 1.0f), timer_stop(0, 0), clear_skip(), restart()),
    step(0x801E79A4, 2,
         path(3.0f, {19.3f, 54.4f, F(0x801EC724)}, {F(0x801EC728), F(0x801EC72C), F(0x801EC730)},
              {F(0x801EC734), F(0x801EC738), F(0x801EC73C)}, {F(0x801EC740), F(0x801EC744), 7.5f})),
    step(0x801E7A68, 3, sync(11)),
    step(0x801E7ABC, 4, shot({F(0x801EC748), 2.0f, 10.9f}, {F(0x801EC74C), F(0x801EC750), -10.7f})),
    step(0x801E7B18, 5, sync(16)),
    step(0x801E7B6C, 6, sync(27)),
    step(0x801E7BC0, 7, shot({F(0x801EC754), 41.0f, 51.8f}, {F(0x801EC758), F(0x801EC75C), -7.3f})),
    step(0x801E7C1C, 8, sync(32)),
    step(0x801E7C70, 9, restart()),
    step(0x801E7C98, 10,
         path(3.5f, {11.2f, 41.0f, F(0x801EC76C)}, {F(0x801EC770), 58.5f, F(0x801EC774)},
              {F(0x801EC760), F(0x801EC764), F(0x801EC768)}, {F(0x801EC760), F(0x801EC764), F(0x801EC768)})),
    pass_step(0x801E7D40, 11),
    end_step(0x801E7D50, kCut2CameraRest));

inline constexpr auto cut2_lights_script = script(
    step(0x801E7D60, 0, lights_create()),
    step(0x801E7D9C, 1, light_count(2), light(0, 204, 127, 51, -105, -111, 10), light(1, 25, 178, 229, 17, 41, -81),
         ambient(78, 96, 73)),
    pass_step(0x801E7E28, 2),
    end_step(0x801E7E38, kCut2LightsRest));

inline constexpr auto cut2_model_script = script(
    step(0x801E7E48, 0, load_kind(1161, 0x8038DD68, Counter::none)),
    step(0x801E7E7C, 1, model_set_up(1161)),
    pass_step(0x801E7F74, 2),
    end_step(0x801E7F84, kCut2ModelRest));

}  // namespace game::scene_104
