#pragma once
// Scene 106 through the program's run sequence on Scene 100's fixture: area 90
// as scene 106 entered by start_area, files 25 and 32 loaded by the code-set
// loader, file 100 the scene module; the step tables behind file 32's own data
// give the cut's camera (actor 0) and dialogue (actor 7) to their actors. File
// 32's floats are planted as F(a) = (a - 0x801EB800) / 4, so a view shows
// which float it took; the 78 triples name the camera's dialogue waits where
// the camera meets the dialogue, and the dialogue's own wait step in the
// places of the scripts this run does not play (their meetings then hold on
// the dialogue alone).
#include <map>
#include <tuple>
#include <vector>

#include "game/scene_106/camera.h"
#include "game/scene_106/dialogue.h"
#include "game/scene_106/scene_106.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_106_run_test {

using namespace scene_100_run_test;
namespace s106 = game::scene_106;

constexpr uint32_t kFile32Bytes = 0x18000, kTables = 0x801F6000;
constexpr uint32_t kFloatsFirst = 0x801EB83C, kFloatsLast = 0x801EB9A4;

inline float planted_float(uint32_t a) { return static_cast<float>(a - 0x801EB800) / 4.0f; }

// A meeting of the dialogue: its wait step (s + 1), its triple count, and the
// camera step that waits on it (-1: the camera does not).
struct Meeting {
    int32_t wait_step;
    uint32_t count;
    int32_t camera_step;
};
inline std::vector<Meeting> meetings() {
    const int32_t waits[] = {4,  7,  12, 15,  20,  23,  28,  31,  36,  39,  44,  47,  52,  55,  58,  61,  66,  69,  74,  77, 82,
                             85, 90, 97, 102, 105, 110, 113, 118, 121, 126, 129, 134, 137, 142, 145, 150, 153, 158, 161, 166};
    const uint32_t counts[] = {2, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                               2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 2, 1, 1};
    static_assert(std::size(counts) == 41);
    // The camera's dialogue waits: (threshold, camera step).
    const std::map<int32_t, int32_t> camera = {{4, 6},    {7, 7},    {12, 9},   {23, 10},  {28, 12},  {39, 13},  {44, 15},
                                               {47, 16},  {52, 18},  {55, 19},  {58, 22},  {61, 23},  {66, 25},  {69, 26},
                                               {74, 28},  {77, 29},  {82, 31},  {85, 32},  {90, 34},  {97, 44},  {102, 46},
                                               {105, 47}, {110, 49}, {113, 52}, {118, 54}, {121, 55}, {126, 57}, {129, 58},
                                               {134, 60}, {137, 61}, {142, 63}, {145, 64}, {150, 66}, {153, 67}, {158, 69}};
    std::vector<Meeting> out;
    for (size_t i = 0; i < std::size(waits); ++i)
        out.push_back({waits[i], counts[i], camera.count(waits[i]) ? camera.at(waits[i]) : -1});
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
        cuts_ = {{{0, {step_table<&s106::camera_script>()}}, {7, {step_table<&s106::dialogue_script>()}}}};
        cut_end_us_ = {900'000'000};
    }

    void add_to_dump(FileBytes&, FileBytes& f32) override {
        for (uint32_t a = kFloatsFirst; a <= kFloatsLast; a += 4) f32.single(a, planted_float(a));
        uint32_t at = s106::kTriples;
        for (const Meeting& m : meetings())
            for (uint32_t k = 0; k < m.count; ++k) {
                if (k == 0 && m.camera_step >= 0)
                    f32.words(at, {0, 0, static_cast<uint32_t>(m.camera_step)});
                else
                    f32.words(at, {7, 0, static_cast<uint32_t>(m.wait_step)});
                at += 12;
            }
        EXPECT_EQ(at, 0x801EB2CCu);
    }

    // The frame each (actor, slot) passed each of its steps.
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, int> passed_;
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, uint64_t> passed_us_;
    int frames_ = 0;
    void watched_frame() {
        const int32_t was[] = {slot_step(0, 0), slot_step(7, 0)};
        frame();
        const uint32_t actors[] = {0, 7};
        for (int k = 0; k < 2; ++k)
            if (slot_step(static_cast<int>(actors[k]), 0) == was[k] + 1) {
                passed_[{actors[k], 0, was[k]}] = frames_;
                passed_us_[{actors[k], 0, was[k]}] = scene_us();
            }
        ++frames_;
    }
};

}  // namespace scene_106_run_test
