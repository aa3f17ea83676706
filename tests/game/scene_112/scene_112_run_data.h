#pragma once
// Scene 112's data for the event-scene run, shared by its own run and the run
// that comes to it from scene 111: the twelve scripts given to the actors (the
// props on actor 3's slots 0-4, the cast on actor 4's slots 0-2, the messages
// on actor 7; as test data the camera on 0, the lights on 1, the fades on 6),
// the words the run plants in the library's and the module's data (the five
// wait lists naming the camera's and the kind-283 actor's sync steps), and the
// kinds it plants.
#include <vector>

#include "game/scene_112/camera.h"
#include "game/scene_112/cast.h"
#include "game/scene_112/closing.h"
#include "game/scene_112/scene_112.h"
#include "game/scene_112/stage.h"
#include "tests/game/scene_100/column_scene_run.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_112_run_test {

using namespace scene_100_run_test;
namespace s112 = game::scene_112;

// The sync steps of the camera and of the kind-283 actor at the five wait points.
constexpr uint32_t kCameraSyncs[] = {11, 12, 15, 16, 19}, kKind283Syncs[] = {14, 15, 19, 20, 24};
// The part kinds and the cast kinds the run plants.
constexpr uint32_t kAssetKinds[] = {611, 615, 1093}, kCastKinds[] = {41, 45, 283};
// The module's size in the dump, where its step tables go and the cut's end.
constexpr uint32_t kModuleBytes = 0x10000, kTablesAt = 0x801EA000, kCutEndUs = 25'000'000;
// Where the column is laid out from and wraps to.
constexpr float kColumnStart = -1100.0f, kColumnWrap = 1170.0f;

inline std::vector<std::vector<ActorScripts>> scene_112_cuts() {
    using event_scene_test::step_table;
    return {{{0, {step_table<&s112::camera_script>()}},
             {1, {step_table<&s112::lights_script>()}},
             {3, {step_table<&s112::prop_script>(), step_table<&s112::idle_script>(), step_table<&s112::first_drop_script>(),
                  step_table<&s112::second_drop_script>(), step_table<&s112::scroll_script>()}},
             {4, {step_table<&s112::kind41_script>(), step_table<&s112::kind45_script>(), step_table<&s112::kind283_script>()}},
             {6, {step_table<&s112::fade_script>()}},
             {7, {step_table<&s112::message_script>()}}}};
}

// The library's and file 38's words the run reads.
inline void scene_112_dump(FileBytes& f25, FileBytes& f38) {
    plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k283});
    for (uint32_t a = 0x801E6FD0; a <= 0x801E7244; a += 4) f38.single(a, 1.0f);
    for (uint32_t d : {0x801E7248u, 0x801E7250u, 0x801E7260u, 0x801E7270u, 0x801E7278u, 0x801E7288u}) f38.dword(d, 1e6);
    for (uint32_t a : {0x801E7258u, 0x801E7280u}) f38.word(a, 0x3EAAAAB0);
    for (uint32_t a : {0x801E7268u, 0x801E7290u}) f38.word(a, 0x3F444440);
    f38.single(0x801E7294, kColumnStart);
    f38.single(0x801E7298, kColumnWrap);
    f38.single(0x801E7150, -40.0f);
    f38.single(0x801E7154, 50.0f);
    f38.single(0x801E7158, 51.0f);
    for (uint32_t n = 0; n < 5; ++n) f38.words(s112::wait_list(n), {0, 0, kCameraSyncs[n], 4, 2, kKind283Syncs[n]});
}

// The run's scene as the column scenes' run fixture takes it.
struct Scene112 {
    static constexpr uint32_t kId = 112, kNumber = 12, kFile = s112::kFile;
    static constexpr uint32_t kModuleBytes = scene_112_run_test::kModuleBytes, kTablesAt = scene_112_run_test::kTablesAt,
                              kCutEndUs = scene_112_run_test::kCutEndUs;
    static constexpr const auto& kCastKinds = scene_112_run_test::kCastKinds;
    static constexpr const auto& kAssetKinds = scene_112_run_test::kAssetKinds;
    static std::vector<std::vector<ActorScripts>> cuts() { return scene_112_cuts(); }
    static void dump(FileBytes& f25, FileBytes& f38) { scene_112_dump(f25, f38); }
};

}  // namespace scene_112_run_test
