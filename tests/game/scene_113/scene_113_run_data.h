#pragma once
// Scene 113's data for the event-scene run, shared by its own run and the run
// that comes to it from scene 112: the seventeen scripts given to the actors
// (the stage and effect scripts on actor 3's slots 0-10, the cast on actor 4's
// slots 0 and 1, the sync script on actor 7; as test data the camera on 0,
// the lights on 1, the fades on 6), the words the run plants in the library's
// and file 39's data (each of the 23 wait lists naming the scripts whose sync
// waits have its wait step as their threshold) and the kinds it plants.
#include <vector>

#include "game/scene_113/camera.h"
#include "game/scene_113/cast.h"
#include "game/scene_113/closing.h"
#include "game/scene_113/effects.h"
#include "game/scene_113/scene_113.h"
#include "game/scene_113/stage.h"
#include "tests/game/scene_100/column_scene_run.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_113_run_test {

using namespace scene_100_run_test;
namespace s113 = game::scene_113;

// The sync script's wait steps, their lists, and the sync steps of the
// camera (0, 0), kind 41 (4, 0) and kind 283 (4, 1) waiting on each (0: none).
constexpr ListedPoint kPoints[] = {
    {4, 0x801EA908, 9, 13, 0},   {7, 0x801EA920, 10, 0, 0},  {10, 0x801EA92C, 13, 0, 0}, {13, 0x801EA938, 14, 0, 7},
    {18, 0x801EA950, 17, 0, 11}, {21, 0x801EA968, 18, 0, 12}, {26, 0x801EA980, 20, 0, 16}, {29, 0x801EA998, 21, 0, 0},
    {32, 0x801EA9A4, 24, 0, 0},  {35, 0x801EA9B0, 25, 0, 17}, {40, 0x801EA9C8, 28, 0, 21}, {47, 0x801EA9E0, 48, 30, 36},
    {52, 0x801EAA04, 51, 34, 40}, {55, 0x801EAA28, 52, 0, 41}, {60, 0x801EAA40, 55, 0, 45}, {63, 0x801EAA58, 56, 35, 0},
    {66, 0x801EAA70, 60, 39, 0}, {69, 0x801EAA88, 61, 40, 46}, {74, 0x801EAAAC, 64, 44, 50}, {77, 0x801EAAD0, 65, 0, 51},
    {82, 0x801EAAE8, 68, 0, 55}, {85, 0x801EAB00, 69, 0, 56}, {90, 0x801EAB18, 72, 0, 60},
};
// The part kinds and the cast kinds the run plants.
constexpr uint32_t kAssetKinds[] = {611, 615, 1091, 1092, 1093, 167}, kCastKinds[] = {41, 283};
// The module's size in the dump, where its step tables go and the cut's end.
constexpr uint32_t kModuleBytes = 0x10000, kTablesAt = 0x801EC000, kCutEndUs = 120'000'000;
// Where the two columns are laid out from and where the first restarts.
constexpr float kColumnStart = 900.0f, kColumnRestart = -1100.0f, kSecondColumn = -300.0f;

inline std::vector<std::vector<ActorScripts>> scene_113_cuts() {
    using event_scene_test::step_table;
    return {{{0, {step_table<&s113::camera_script>()}},
             {1, {step_table<&s113::lights_script>()}},
             {3, {step_table<&s113::setup_script>(), step_table<&s113::idle_script_a>(), step_table<&s113::idle_script_b>(),
                  step_table<&s113::pulse_script>(), step_table<&s113::idle_script_c>(), step_table<&s113::idle_script_d>(),
                  step_table<&s113::idle_script_e>(), step_table<&s113::idle_script_f>(), step_table<&s113::column_script>(),
                  step_table<&s113::effect_script_a>(), step_table<&s113::effect_script_b>()}},
             {4, {step_table<&s113::kind41_script>(), step_table<&s113::kind283_script>()}},
             {6, {step_table<&s113::fade_script>()}},
             {7, {step_table<&s113::sync_script>()}}}};
}

// The library's and file 39's words the run reads.
inline void scene_113_dump(FileBytes& f25, FileBytes& f39) {
    plant_controllers(f25, {sl::Cast::k41, sl::Cast::k283});
    for (uint32_t a = 0x801EB040; a <= 0x801EB39C; a += 4) f39.single(a, 1.0f);
    f39.single(0x801EB35C, kColumnStart);
    f39.single(0x801EB360, kColumnRestart);
    f39.single(0x801EB364, kSecondColumn);
    f39.single(0x801EB390, -44.5f);
    f39.words(s113::kPropTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
    plant_lists(f39, kPoints);
}

// The rendezvous the lists name: per wait step the scripts that leave with it.
inline std::vector<Exchange> scene_113_exchanges() { return exchanges_of(kPoints); }

// The scripts' rests: (actor, slot, step) of the camera, the sync script,
// kinds 41 and 283, the fade, the column and the two effect scripts.
struct Rest {
    int actor, slot;
    int32_t step;
};
constexpr Rest kRests[] = {{0, 0, 77}, {7, 0, 97}, {4, 0, 46}, {4, 1, 66}, {6, 0, 12}, {3, 8, 10}, {3, 9, 12}, {3, 10, 8}};
template <class StepOf>
bool at_rest(StepOf step_of) {
    for (const Rest& r : kRests)
        if (step_of(r.actor, r.slot) != r.step) return false;
    return true;
}

// The run's scene as the column scenes' run fixture takes it.
struct Scene113 {
    static constexpr uint32_t kId = 113, kNumber = 13, kFile = s113::kFile;
    static constexpr uint32_t kModuleBytes = scene_113_run_test::kModuleBytes, kTablesAt = scene_113_run_test::kTablesAt,
                              kCutEndUs = scene_113_run_test::kCutEndUs;
    static constexpr const auto& kCastKinds = scene_113_run_test::kCastKinds;
    static constexpr const auto& kAssetKinds = scene_113_run_test::kAssetKinds;
    static std::vector<std::vector<ActorScripts>> cuts() { return scene_113_cuts(); }
    static void dump(FileBytes& f25, FileBytes& f39) { scene_113_dump(f25, f39); }
};

}  // namespace scene_113_run_test
