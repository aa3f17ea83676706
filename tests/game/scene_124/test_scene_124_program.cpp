// Scene 124 end to end through the game's frame: area 90 entered through
// start_area as scene 124 (the library's scene 24) loads files 25 and 50 by
// the code-set loader and file 100 as the scene module from a synthetic dump;
// the library's director runs the module's five scripts from step tables
// behind file 50's data (the camera on actor 0, the lights on actor 1, the set
// and the sprites on actor 3's slots 0 and 1; as test data the fades on 6)
// frame by frame through the support module to the fade to black and every
// script's rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>
#include <vector>

#include "game/scene_124/camera.h"
#include "game/scene_124/fades.h"
#include "game/scene_124/lights.h"
#include "game/scene_124/scene_124.h"
#include "game/scene_124/sprites.h"
#include "game/scene_124/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_124/scene_124_golden.h"

namespace scene_124_run_test {

using namespace scene_100_run_test;  // NOLINT: the run's fixture
namespace s124 = game::scene_124;
namespace golden = scene_124_oracle;
using A = std::array<uint32_t, 3>;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;
constexpr uint32_t kFrames = 4;  // the sprites' animation frames in this dump

class Scene124Run : public Scene100Run {
protected:
    Scene124Run() {
        using event_scene_test::step_table;
        scene_id_ = 124;
        scene_number_ = 24;
        module_file_ = s124::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s124::camera_script>()}},
                  {1, {step_table<&s124::light_script>()}},
                  {3, {step_table<&s124::set_script>(), step_table<&s124::sprite_script>()}},
                  {6, {step_table<&s124::fade_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes&, FileBytes& f50) override {
        // The camera's floats, the sprites' frame count and entries, the eight templates.
        for (uint32_t a = 0x801E3B20; a <= 0x801E3B50; a += 4) f50.single(a, 20.0f + static_cast<float>(a - 0x801E3B20) / 4.0f);
        f50.words(s124::kFrameCount, {kFrames});
        f50.words(s124::kFrameEntries, {3, 2, 1, 0});
        for (uint32_t n = 0; n < 8; ++n) f50.words(s124::part_template(n), {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {1123u, 1124u, 1134u, 1135u}) plant_asset_kind(kind);
    }
    bool all_rest() {
        return slot_step(0, 0) == 3 && slot_step(1, 0) == 2 && slot_step(3, 0) == 3 && slot_step(3, 1) == 4 && slot_step(6, 0) == 5;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    uint32_t sprite_record(uint32_t i) { return set_record(s124::kFirstSpritePart + i); }
};

TEST_F(Scene124Run, TheCutPlaysThroughTheDirectorToTheFadeToBlackWithEveryScriptAtItsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 124u);
    std::vector<A> throb;              // the ambient and part 6's alpha after each frame the throb ran
    std::vector<uint32_t> alphas;
    std::map<std::pair<int, int32_t>, uint64_t> passed_at;  // (actor * 10 + slot, step) -> scene clock after
    std::map<uint32_t, int> placed_on;                       // sprite -> the frame of the timeline it showed on
    std::map<uint32_t, std::set<uint32_t>> entries;          // sprite -> the entry words it showed
    int timer_start_frame = -1;
    while (frames_ < 60 * 30 && !all_rest()) {
        const bool throbbing = slot_step(3, 0) == 3;
        std::map<int, int32_t> was;
        for (const int key : {0, 10, 30, 31, 60}) was[key] = slot_step(key / 10, key % 10);
        frame();
        ++frames_;
        for (const auto& [key, step] : was)
            if (slot_step(key / 10, key % 10) != step) passed_at[{key, step}] = scene_us();
        if (was[31] == 2 && slot_step(3, 1) == 3) timer_start_frame = frames_;
        if (throbbing) {
            throb.push_back(light_block_colour(sl::lights::ambient));
            alphas.push_back(mem().u8(set_record(6) + 0x4B));
        }
        if (slot_step(3, 0) >= 2)
            for (uint32_t i = 0; i < s124::kSprites; ++i) {
                if (mem().u8(listed_part(kSetPair, 8 + i) + 0x22) != 0 && !placed_on.count(i)) placed_on[i] = frames_ - timer_start_frame;
                entries[i].insert(mem().u32(sprite_record(i) + 0x40));
            }
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", lights " << slot_step(1, 0) << ", set "
                            << slot_step(3, 0) << ", sprites " << slot_step(3, 1) << ", fade " << slot_step(6, 0);
    RecordProperty("frames", frames_);

    // The set: 22 parts under actor 3's driver object, as the builder left them.
    EXPECT_EQ(parts_under(mem().u32(kSetPair)), 22u);
    EXPECT_EQ(mem().u32(set_record(1) + 0x30), 0xC01D9768u);
    EXPECT_EQ(mem().u32(set_record(7) + 0x4C), 0x3F5D297Fu);
    EXPECT_EQ(mem().u32(sprite_record(13) + 0x30), 0xC01D9F00u);

    // The throb from its first call: 30 calls a direction, as the oracle.
    ASSERT_GT(throb.size(), 300u);
    for (std::size_t k = 0; k < throb.size(); ++k) {
        const auto& g = golden::kThrob[k % 60];
        ASSERT_EQ(throb[k], (A{g[1], g[2], g[2]})) << "frame " << k << " of the throb";
        ASSERT_EQ(alphas[k], g[0]) << "frame " << k << " of the throb";
    }
    EXPECT_EQ(light_block_colour(sl::lights::light_colour(0)), (A{179, 179, 179}));

    // The sprites: each shown from its frame of the timeline on, posed, at its
    // point, cycling through its four entries.
    const std::map<uint32_t, int> due = {{0, 30},   {1, 60},   {2, 70},   {3, 90},   {4, 95},   {5, 110},  {6, 121},
                                         {7, 130},  {8, 135},  {9, 170},  {10, 190}, {11, 195}, {12, 210}, {13, 230}};
    for (const auto& [i, e] : due) {
        ASSERT_TRUE(placed_on.count(i)) << i;
        EXPECT_GE(placed_on[i], e) << i;
        EXPECT_LE(placed_on[i], e + 1) << i;
        EXPECT_EQ(mem().u8(listed_part(kSetPair, 8 + i) + 0x22), 1u) << i;
        EXPECT_EQ(entries[i].size(), kFrames) << i << ": entry 0 from the set, then its four frames (3, 2, 1, 0)";
    }
    EXPECT_EQ(f32(sprite_record(0) + 0x04), 230.0f);
    EXPECT_EQ(f32(sprite_record(10) + 0x08), -101.0f);
    EXPECT_EQ(f32(sprite_record(13) + 0x0C), 11.0f);
    EXPECT_EQ(mem().u16(sprite_record(7) + 0x14), 6144u);
    EXPECT_EQ(f32(sprite_record(7) + 0x18), 0.5f);
    EXPECT_EQ(f32(sprite_record(5) + 0x18), 1.0f);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 1282u), 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 1283u), 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 1284u), 13);

    // The camera: the second shot at 5.5 s, the turn from 9.5 s for 3 s and
    // its sound once; the fades at 0.5 s and 13.5 s.
    const auto at = [&](int key, int32_t step) { return passed_at.count({key, step}) ? passed_at[{key, step}] : 0; };
    const std::pair<std::pair<int, int32_t>, uint64_t> times[] = {
        {{0, 0}, 5'500'000}, {{0, 1}, 9'500'000}, {{0, 2}, 12'500'000}, {{60, 0}, 500'000}, {{60, 3}, 13'500'000}};
    for (const auto& [key, us] : times) {
        EXPECT_GE(at(key.first, key.second), us) << key.first << " step " << key.second;
        EXPECT_LT(at(key.first, key.second), us + 40'000) << key.first << " step " << key.second;
    }
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 1589u), 1);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_NEAR(f32(kCameraSlot + 0x3C), 145.0f, 1.0f) << "the turn's look-at x near its end";
    EXPECT_EQ(f32(kCameraSlot + 0x34), 70.5f) << "the eye held";
}

}  // namespace scene_124_run_test
