// Scene 115's cut played whole through the game's frame: area 90 entered
// through start_area as scene 115 loads files 25 and 41 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the
// library's director runs all fourteen scripts from step tables behind file
// 41's data (the support cast on actor 3's slots, both casts on actor 4's
// slots 0 and 1, the messages on actor 7, as the module's own waits name
// them; as test data the camera on 0, the lights on 1, the fades on 6) frame
// by frame through the real cast manager, controllers, effect spawners and
// support module, until every script rests. Each of the messages' nine wait
// lists names the camera's and the kind-45 script's waits on its wait step.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_115/camera.h"
#include "game/scene_115/cast.h"
#include "game/scene_115/closing.h"
#include "game/scene_115/effects.h"
#include "game/scene_115/lights.h"
#include "game/scene_115/props.h"
#include "game/scene_115/scene_115.h"
#include "game/scene_115/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_115_run_test {

using namespace scene_100_run_test;
namespace s115 = game::scene_115;

// The messages' wait steps, the lists set before them, and the steps of the
// camera (0, 0), kind 41 (4, 0) and kind 45 (4, 1) listed in each (0: none).
constexpr ListedPoint kPoints[] = {
    {4, 0x801E8314, 4, 0, 7},   {7, 0x801E832C, 5, 0, 8},   {12, 0x801E8344, 7, 0, 12},
    {15, 0x801E835C, 8, 0, 13}, {20, 0x801E8374, 10, 0, 17}, {23, 0x801E838C, 11, 0, 18},
    {28, 0x801E83A4, 13, 0, 22}, {31, 0x801E83BC, 14, 0, 23}, {36, 0x801E83D4, 16, 0, 27},
};
constexpr float kRiseStart = -3.5f, kColumnStart = -1000.0f, kColumnWrap = 1170.0f;

class Scene115CutRun : public Scene100Run {
protected:
    Scene115CutRun() {
        using event_scene_test::step_table;
        scene_id_ = 115;
        scene_number_ = 15;
        module_file_ = s115::kFile;
        module_bytes_ = 0x10000;
        cuts_ = {{{0, {step_table<&s115::camera_script>()}},
                  {1, {step_table<&s115::lights_script>()}},
                  {3, {step_table<&s115::setup_script>(), step_table<&s115::prop1_script>(), step_table<&s115::prop2_script>(),
                       step_table<&s115::column_script>(), step_table<&s115::shake_script>(), step_table<&s115::three_part_script>(),
                       step_table<&s115::idle_script>(), step_table<&s115::sprite_script>()}},
                  {4, {step_table<&s115::cast_script>(), step_table<&s115::kind45_script>()}},
                  {6, {step_table<&s115::fade_script>()}},
                  {7, {step_table<&s115::messages_script>()}}}};
        cut_end_us_ = {200'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f41) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        for (uint32_t t : {s115::kPart2Template, s115::kColumnTemplate}) f41.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (uint32_t d : {0x801E8848u, 0x801E8860u, 0x801E8910u, 0x801E8950u}) f41.dword(d, 1'000'000.0);
        for (uint32_t s : {0x801E8850u, 0x801E8868u, 0x801E8918u, 0x801E8958u}) f41.single(s, kRiseStart);
        f41.single(0x801E886C, kColumnStart);
        f41.single(0x801E8870, kColumnWrap);
        f41.single(0x801E88A0, 90.0f);  // keyframe sets 2's angle
        plant_lists(f41, kPoints);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {611u, 615u, 1094u, 1093u, 1095u, 167u}) plant_asset_kind(kind);
    }
    uint32_t prop_part(uint32_t n) { return listed_part(s115::kActor3Pair, n); }
    uint32_t prop(uint32_t n) { return listed_record(s115::kActor3Pair, n); }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }
    // Every script at its rest; the effect script parked at 21, which no step leaves.
    bool all_rest() {
        const int32_t actor3[8] = {8, 8, 6, 5, 21, 12, 4, 9};
        for (int slot = 0; slot < 8; ++slot)
            if (slot_step(3, slot) != actor3[slot]) return false;
        return slot_step(0, 0) == 34 && slot_step(1, 0) == 5 && slot_step(4, 0) == 15 && slot_step(4, 1) == 41 && slot_step(6, 0) == 8 &&
               slot_step(7, 0) == 39;
    }
};

TEST_F(Scene115CutRun, TheCutPlaysThroughTheDirectorWithEveryRendezvousToEveryScriptsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 115u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 3) >= 2; }, 30), 0) << "column " << slot_step(3, 3);
    // The column stacked from its start by 195.0, before its first scroll.
    for (uint32_t n = 3; n <= 14; ++n) EXPECT_EQ(f32(prop(n) + 0x08), kColumnStart + 195.0f * static_cast<float>(n - 3)) << n;
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);

    std::set<int> xs;
    bool hidden_before = false, shown_at = false;
    int scrolls = 0;
    while (frames_ < 60 * 120 && !all_rest()) {
        const int32_t prop2_step = slot_step(3, 2);
        if (slot_step(3, 3) >= 2) ++scrolls;
        watched_frame();
        if (slot_step(1, 0) == 5) xs.insert(light0_x());
        if (prop2_step == 5 && slot_step(3, 2) == 5) hidden_before = hidden_before || mem().u8(prop_part(2) + 0x22) == 0;
        if (prop2_step == 5 && slot_step(3, 2) == 6) shown_at = mem().u8(prop_part(2) + 0x22) == 1 && scene_us() >= 13'666'666u;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", messages " << slot_step(7, 0) << ", kind 41 "
                            << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1) << ", fade " << slot_step(6, 0) << ", lights "
                            << slot_step(1, 0) << ", set-up " << slot_step(3, 0) << ", prop 1 " << slot_step(3, 1) << ", prop 2 "
                            << slot_step(3, 2) << ", column " << slot_step(3, 3) << ", effects " << slot_step(3, 4) << ", keyframes "
                            << slot_step(3, 5) << ", idle " << slot_step(3, 6) << ", sprites " << slot_step(3, 7);
    EXPECT_GT(expect_rendezvous(exchanges_of(kPoints)), 0) << "some listed scripts pass in the messages' own frame";
    EXPECT_GE(message_->count(), 5u) << "five messages through the support module's sequence";
    EXPECT_EQ(fade_->count(), 2u) << "white at 1 s, black at 22 s";
    // Light 0 swept along x, 16 .. 108.
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    // Part 2 shown at 13,666,666 us; the four rises short of 178.0 above their start.
    EXPECT_TRUE(hidden_before);
    EXPECT_TRUE(shown_at);
    for (const float y : {f32(prop(0) + 0x08), f32(prop(1) + 0x08), f32(root(0) + 0x08), f32(root(1) + 0x08)}) {
        EXPECT_GT(y, kRiseStart + 170.0f);
        EXPECT_LT(y, kRiseStart + 178.0f);
    }
    EXPECT_EQ(f32(prop(1) + 0x04), f32(0x801E8854)) << "part 1 moved at 15 s";
    // The column scrolled once on every frame since, each part put back to the
    // wrap height once it had gone below -1169.
    ASSERT_GT(scrolls, 1200) << "parts 3 to 8 wrapped at least once";
    for (uint32_t n = 3; n <= 14; ++n) {
        float y = kColumnStart + 195.0f * static_cast<float>(n - 3);
        for (int k = 0; k < scrolls; ++k) y = (static_cast<int32_t>(y) < -1169 ? kColumnWrap : y) - 1.0f;
        EXPECT_EQ(f32(prop(n) + 0x08), y) << n;
    }
    // Keyframe sets 2 in both blocks, the word between them untouched.
    EXPECT_EQ(f32(0x801E89A8 + 28), -56.0f);
    EXPECT_EQ(f32(0x801E89A8 + 12), 90.0f);
    EXPECT_EQ(f32(0x801E89F4 + 28), -82.0f);
    EXPECT_EQ(mem().u32(0x801E89CC), 0u);
    EXPECT_NE(mem().u32(0x801DA718), 0u) << "the sprites' stop word once the black fade is over";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {620u, 133u, 8u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_LT(at(620), at(8));
}

}  // namespace scene_115_run_test
