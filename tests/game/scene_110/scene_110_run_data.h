#pragma once
// Scene 110's data for the event-scene run, shared by its own run and the run
// that comes to it from scene 109: the scripts given to the actors (test data:
// the camera to actor 0, the lights to actor 1, actor 2's prop to actor 2,
// actor 3's prop, the second emitter and the rest to actor 3's slots 0-2, the
// cast to actor 4's slots 0 and 1, the fade to actor 6), the words the run
// plants in the library's and the module's data, and the kinds it plants.
#include <vector>

#include "game/scene_110/camera.h"
#include "game/scene_110/cast.h"
#include "game/scene_110/scene_110.h"
#include "game/scene_110/stage.h"
#include "game/script_library/effect_records.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_110_run_test {

using namespace scene_100_run_test;
namespace s110 = game::scene_110;

constexpr uint32_t kFlakeTemplate = 0x801DA724, kFlakeType = 0x464C4B45;
// The part kinds and the cast kinds the run plants.
constexpr uint32_t kAssetKinds[] = {162, 1090, 167, 168}, kCastKinds[] = {44, 322, 40, 320};
// The module's size in the dump, where its step tables go and the cut's end.
constexpr uint32_t kModuleBytes = 0x10000, kTablesAt = 0x801EA000, kCutEndUs = 70'000'000;

inline std::vector<std::vector<ActorScripts>> scene_110_cuts() {
    using event_scene_test::step_table;
    return {{{0, {step_table<&s110::camera_script>()}},
             {1, {step_table<&s110::lights_script>()}},
             {2, {step_table<&s110::actor2_prop_script>()}},
             {3, {step_table<&s110::actor3_prop_script>(), step_table<&s110::second_emitter_script>(),
                  step_table<&s110::rest_script>()}},
             {4, {step_table<&s110::kind44_script>(), step_table<&s110::kind322_script>()}},
             {6, {step_table<&s110::fade_script>()}}}};
}

// The library's and file 36's words the run reads.
inline void scene_110_dump(FileBytes& f25, FileBytes& f36) {
    for (const auto cast : {sl::Cast::k44, sl::Cast::k322}) {
        const auto& k = sl::controller(cast);
        f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
    }
    // The camera's floats (each its distance from 0x801E4F00 in words, over 100), its two
    // path times read from the data 2 s; the members' placings.
    for (uint32_t a = 0x801E4F40; a < 0x801E51E8; a += 4) f36.single(a, static_cast<float>((a - 0x801E4F00) / 4) / 100.0f);
    for (uint32_t a : {0x801E50C8u, 0x801E50E8u}) f36.single(a, 2.0f);
    // The particles' object template (a type of the test's) and the library's floor.
    f25.words(kFlakeTemplate, {kFlakeType, 4, 0, sl::vram::snow_flake_setup_state, 0});
    f25.single(game::script_library::fx::kSnowFloor, -100.0f);
    f36.single(0x801E51F8, 44.5f);
    f36.single(0x801E51FC, -96.5f);
    f36.single(0x801E51E8, 12.0f);
    f36.single(0x801E51EC, 34.0f);
    f36.single(0x801E51F0, 0.5f);
    f36.single(0x801E51F4, 0.75f);
}

}  // namespace scene_110_run_test
