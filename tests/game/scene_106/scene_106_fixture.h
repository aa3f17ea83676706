#pragma once
// Scene 106 through the program's run sequence on Scene 100's fixture: area 90
// as scene 106 entered by start_area, files 25 and 32 loaded by the code-set
// loader, file 100 the scene module; the step tables behind file 32's own data
// give the cut's scripts to their actors: the camera 0, the lights 1, the
// model 2, the stage parts and their move 3 (slots 0, 1), the cast set-up with
// the kind-41 member and the kind-45, kind-47 and kind-321 members 4 (slots
// 0-3), the fades 6, the dialogue 7. File
// 32's floats are planted as F(a) = (a - 0x801EB800) / 4, so a view shows
// which float it took; the 78 triples name, meeting by meeting, the dialogue
// waits of the camera and the kind-41, kind-45 and kind-47 members (which fill
// every list exactly).
#include <map>
#include <tuple>
#include <vector>

#include "game/scene_106/camera.h"
#include "game/scene_106/closing.h"
#include "game/scene_106/dialogue.h"
#include "game/scene_106/kind45.h"
#include "game/scene_106/scene_106.h"
#include "game/scene_106/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_106_run_test {

using namespace scene_100_run_test;
namespace s106 = game::scene_106;

constexpr uint32_t kFile32Bytes = 0x18000, kTables = 0x801F6000;
constexpr uint32_t kFloatsFirst = 0x801EB83C, kFloatsLast = 0x801EB9B4;

inline float planted_float(uint32_t a) { return static_cast<float>(a - 0x801EB800) / 4.0f; }

// A meeting of the dialogue: its wait step (s + 1), its triple count, and
// the scripts (actor, slot, step) that wait on it in this run.
struct Gate {
    uint32_t actor, slot;
    int32_t step;
};
struct Meeting {
    int32_t wait_step;
    uint32_t count;
    std::vector<Gate> gates;
};
inline std::vector<Meeting> meetings() {
    const int32_t waits[] = {4,  7,  12, 15,  20,  23,  28,  31,  36,  39,  44,  47,  52,  55,  58,  61,  66,  69,  74,  77, 82,
                             85, 90, 97, 102, 105, 110, 113, 118, 121, 126, 129, 134, 137, 142, 145, 150, 153, 158, 161, 166};
    const uint32_t counts[] = {2, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                               2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 2, 1, 1};
    static_assert(std::size(counts) == 41);
    // The dialogue waits: threshold, then the script's step, of the camera
    // (actor 0), the kind-41 member (actor 4, slot 0) and the kind-45 member (slot 1).
    const std::map<int32_t, int32_t> camera = {{4, 6},    {7, 7},    {12, 9},   {23, 10},  {28, 12},  {39, 13},  {44, 15},
                                               {47, 16},  {52, 18},  {55, 19},  {58, 22},  {61, 23},  {66, 25},  {69, 26},
                                               {74, 28},  {77, 29},  {82, 31},  {85, 32},  {90, 34},  {97, 44},  {102, 46},
                                               {105, 47}, {110, 49}, {113, 52}, {118, 54}, {121, 55}, {126, 57}, {129, 58},
                                               {134, 60}, {137, 61}, {142, 63}, {145, 64}, {150, 66}, {153, 67}, {158, 69}};
    const std::map<int32_t, int32_t> kind41 = {{145, 15}, {150, 18}};
    const std::map<int32_t, int32_t> kind47 = {{47, 5},   {52, 8},   {61, 9},   {66, 12},  {69, 13},  {74, 16},  {77, 17},
                                               {82, 20},  {97, 25},  {102, 28}, {121, 29}, {126, 32}, {129, 33}, {134, 36},
                                               {137, 37}, {142, 40}, {153, 41}, {158, 44}, {161, 45}, {166, 48}};
    const std::map<int32_t, int32_t> kind45 = {{4, 6},   {7, 7},    {12, 10},  {15, 11},  {20, 14},  {23, 15},  {28, 18},
                                               {31, 19}, {36, 22},  {39, 23},  {44, 26},  {55, 27},  {58, 30},  {85, 31},
                                               {90, 34}, {105, 39}, {110, 42}, {113, 43}, {118, 46}, {145, 47}, {150, 50}};
    std::vector<Meeting> out;
    for (size_t i = 0; i < std::size(waits); ++i) {
        Meeting m{waits[i], counts[i], {}};
        if (camera.count(waits[i])) m.gates.push_back({0, 0, camera.at(waits[i])});
        if (kind41.count(waits[i])) m.gates.push_back({4, 0, kind41.at(waits[i])});
        if (kind45.count(waits[i])) m.gates.push_back({4, 1, kind45.at(waits[i])});
        if (kind47.count(waits[i])) m.gates.push_back({4, 2, kind47.at(waits[i])});
        out.push_back(m);
    }
    return out;
}

class Scene106Run : public Scene100Run {
protected:
    Scene106Run() {
        using event_scene_test::step_table;
        scene_id_ = 106;
        scene_number_ = 6;
        module_file_ = s106::kFile;
        module_bytes_ = kFile32Bytes;
        tables_at_ = kTables;
        cuts_ = {{{0, {step_table<&s106::camera_script>()}},
                  {1, {step_table<&s106::lights_script>()}},
                  {2, {step_table<&s106::model_script>()}},
                  {3, {step_table<&s106::stage_parts_script>(), step_table<&s106::stage_move_script>()}},
                  {4,
                   {step_table<&s106::cast_script>(), step_table<&s106::kind45_script>(), step_table<&s106::kind47_script>(),
                    step_table<&s106::kind321_script>()}},
                  {6, {step_table<&s106::fades_script>()}},
                  {7, {step_table<&s106::dialogue_script>()}}}};
        cut_end_us_ = {900'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f32) override {
        for (const auto cast : {sl::Cast::k41, sl::Cast::k45, sl::Cast::k47, sl::Cast::k321}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        // The library's full-screen fade: its object template and its part's.
        f25.words(0x801DA2BC, {0x46580000, 4, 0, sl::vram::screen_fade_setup_state, 0});
        f25.words(0x801DA2D0, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (uint32_t a = kFloatsFirst; a <= kFloatsLast; a += 4) f32.single(a, planted_float(a));
        f32.single(0x801EB9A8, 0.75f);
        f32.single(0x801EB9AC, 0.5f);
        uint32_t at = s106::kTriples;
        for (const Meeting& m : meetings()) {
            EXPECT_EQ(m.gates.size(), m.count) << m.wait_step;
            for (const Gate& g : m.gates) f32.words(at, {g.actor, g.slot, static_cast<uint32_t>(g.step)}), at += 12;
        }
        EXPECT_EQ(at, 0x801EB2CCu);
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 47u, 321u})
            plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        plant_asset_kind(1082);
    }

    // The frame each (actor, slot) passed each of its steps.
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, int> passed_;
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, uint64_t> passed_us_;
    int frames_ = 0;
    void watched_frame() {
        const std::pair<uint32_t, uint32_t> slots[] = {{0, 0}, {1, 0}, {3, 1}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {6, 0}, {7, 0}};
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const auto& [a, k] : slots) was[{a, k}] = slot_step(static_cast<int>(a), static_cast<int>(k));
        frame();
        for (const auto& [a, k] : slots)
            if (slot_step(static_cast<int>(a), static_cast<int>(k)) == was[{a, k}] + 1) {
                passed_[{a, k, was[{a, k}]}] = frames_;
                passed_us_[{a, k, was[{a, k}]}] = scene_us();
            }
        ++frames_;
    }
};

}  // namespace scene_106_run_test
