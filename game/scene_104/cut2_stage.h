#pragma once
// The second cut's camera (actor 0, slot 0: a 3 s path after 1.0 on its
// timer (0, 0), two fixed views between dialogue waits, a last 3.5 s path),
// its lights (two coloured directional lights and the ambient), the
// kind-1161 model at the origin on actor 2's holder, the two-part model of
// kinds 1162 and 722 on actor 3's holder and the script waiting for it.
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kCut2CameraRest = 12, kCut2LightsRest = 3, kCut2ModelRest = 3, kCut2PairRest = 3,
                         kCut2PairWaitRest = 2;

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
    step(0x801E7E7C, 1, model_setup(1161)),
    pass_step(0x801E7F74, 2),
    end_step(0x801E7F84, kCut2ModelRest));

inline constexpr auto cut2_pair_script = script(
    step(0x801E7F94, 0, load_kind(1162, 0x8038DD90, Counter::support), load_kind(722, 0x8038DDA8, Counter::support)),
    step(0x801E7FE8, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactPart, kCompactPart},
                     {animation(0, 1162, 0), animation(1, 722, 0)},
                     {part_fields(0, position(0.0f, 0.0f, -42.0f), heading(0), scale3(1.0f)),
                      part_fields(1, position(0.0f, 8.0f, -42.0f), heading(0), scale3(1.0f))})),
    pass_step(0x801E818C, 2),
    end_step(0x801E819C, kCut2PairRest));

// Waits for actor 3's slot 0 to have built the two parts (its step 2), then ends.
inline constexpr auto cut2_pair_wait_script = script(
    step(0x801E81AC, 0, record_copy_wait(3)),
    pass_step(0x801E81F0, 1),
    end_step(0x801E8200, kCut2PairWaitRest));

}  // namespace game::scene_104
