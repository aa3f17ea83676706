// Scene 121 end to end through the game's frame: area 90 entered through
// start_area as scene 121 (the library's scene 21) loads files 25 and 47 by
// the code-set loader and file 100 as the scene module from a synthetic dump;
// the library's director runs the module's eleven scripts from step tables
// behind file 47's data (the lights on actor 1, the stage on actor 2, the set
// and its parts on actor 3's slots 0-4, the cast on actor 4; as test data the
// camera on 0 and the fade on 6) frame by frame through the real cast manager,
// the kind-41 controller and the support module, to the white fade and every
// script's rest.
#include <algorithm>
#include <array>
#include <bit>
#include <set>

#include "game/scene_121/camera.h"
#include "game/scene_121/cast.h"
#include "game/scene_121/fades.h"
#include "game/scene_121/lights.h"
#include "game/scene_121/part4.h"
#include "game/scene_121/scene_121.h"
#include "game/scene_121/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_121/scene_121_golden.h"

namespace scene_121_run_test {

using namespace scene_100_run_test;
namespace s121 = game::scene_121;
namespace golden = scene_121_oracle;
using A = std::array<uint32_t, 3>;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;

class Scene121Run : public Scene100Run {
protected:
    Scene121Run() {
        using event_scene_test::step_table;
        scene_id_ = 121;
        scene_number_ = 21;
        module_file_ = s121::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s121::camera_script>()}},
                  {1, {step_table<&s121::light_script>(), step_table<&s121::light_rise_script>()}},
                  {2, {step_table<&s121::stage_script>()}},
                  {3, {step_table<&s121::set_script>(), step_table<&s121::part1_script>(), step_table<&s121::part2_script>(),
                       step_table<&s121::part3_script>(), step_table<&s121::part4_script>()}},
                  {4, {step_table<&s121::cast_script>()}},
                  {6, {step_table<&s121::fade_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f47) override {
        plant_controllers(f25, {sl::Cast::k41});
        // The camera's floats, part 4's growth span 0.5 and base 1.0, the set's two templates.
        for (uint32_t a = 0x801E3E00; a <= 0x801E3E1C; a += 4) f47.single(a, 10.0f + static_cast<float>(a - 0x801E3E00) / 4.0f);
        f47.single(s121::kGrowthSpan, 0.5f);
        f47.single(s121::kGrowthBase, 1.0f);
        for (const uint32_t t : {s121::kGlowTemplate, s121::kBobTemplate}) f47.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        plant_kind(41, 1041, 2041);
        for (uint32_t kind : {1125u, 1126u, 1128u}) plant_asset_kind(kind);
    }
    bool all_rest() {
        return slot_step(0, 0) == 2 && slot_step(1, 1) == 3 && slot_step(2, 0) == 2 && slot_step(3, 0) == 3 &&
               slot_step(3, 4) == 3 && slot_step(4, 0) == 7 && slot_step(6, 0) == 5;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    A colour(uint32_t at) {
        return {mem().u8(sl::lights::kBlock + at), mem().u8(sl::lights::kBlock + at + 1), mem().u8(sl::lights::kBlock + at + 2)};
    }
    uint32_t parts_under(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0 && n < 40; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
};

// The ambient each frame of the cycle from its first call: phase 0 counts
// 0-29, each later phase 1-29 after a frame that keeps the colour.
std::vector<A> expected_cycle(std::size_t frames) {
    std::vector<A> out;
    int p = 0, c = 0;
    A last{};
    while (out.size() < frames) {
        if (c > 29) {
            p = (p + 1) & 7;
            c = 0;
        } else {
            last = {golden::kAmbient[p][c][0], golden::kAmbient[p][c][1], golden::kAmbient[p][c][2]};
        }
        out.push_back(last);
        ++c;
    }
    return out;
}

TEST_F(Scene121Run, TheCutPlaysThroughTheDirectorToTheWhiteFadeWithEveryScriptAtItsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(game::steps::shapes::kFullPart, {0x53544147, 10, 1u << 16, 0}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 121u);
    std::vector<A> ambient;                   // after each frame the light script's step 2 ran
    std::vector<std::array<uint32_t, 3>> part4;  // alpha, y scale, spin after each frame of its step 2
    std::set<uint32_t> alpha0, alpha1, bob, scale;
    std::map<std::pair<int, int32_t>, uint64_t> passed_at;  // (actor * 10 + slot, step) -> scene clock after
    int part4_shown_early = 0;
    while (frames_ < 60 * 30 && !all_rest()) {
        const bool cycling = slot_step(1, 0) == 2, growing = slot_step(3, 4) == 2;
        std::map<int, int32_t> was;
        for (const int key : {0, 10, 11, 34, 40, 60}) was[key] = slot_step(key / 10, key % 10);
        frame();
        ++frames_;
        for (const auto& [key, step] : was)
            if (slot_step(key / 10, key % 10) != step) passed_at[{key, step}] = scene_us();
        if (cycling) ambient.push_back(colour(sl::lights::ambient));
        if (growing)
            part4.push_back({mem().u8(set_record(4) + 0x4B), mem().u32(set_record(4) + 0x1C), mem().u16(set_record(4) + 0x12)});
        if (slot_step(3, 0) == 3) alpha0.insert(mem().u8(set_record(0) + 0x4B));
        if (slot_step(3, 1) == 2) alpha1.insert(mem().u8(set_record(1) + 0x4B));
        if (slot_step(3, 2) == 2) bob.insert(mem().u32(set_record(2) + 0x08));
        if (slot_step(3, 3) == 2) scale.insert(mem().u32(set_record(3) + 0x1C));
        if (slot_step(3, 4) < 2 && slot_step(3, 0) >= 2 && mem().u8(listed_part(kSetPair, 4) + 0x22) != 0) ++part4_shown_early;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", light rise " << slot_step(1, 1)
                            << ", set " << slot_step(3, 0) << ", part 4 " << slot_step(3, 4) << ", cast " << slot_step(4, 0)
                            << ", fade " << slot_step(6, 0);
    RecordProperty("frames", frames_);

    // The set: five parts under actor 3's driver object, part 4 hidden until its step.
    EXPECT_EQ(parts_under(mem().u32(kSetPair)), 5u);
    EXPECT_EQ(mem().u32(set_record(0) + 0x30), 0xC01DA088u);
    EXPECT_EQ(mem().u32(set_record(4) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(part4_shown_early, 0);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 4) + 0x22), 1u);

    // The times: the glide from 4.3 s for 5 s, the cast's requests at 4.3 s
    // and 7.3 s, light 2 and part 4 from 6.3 s, the fade from 9.3 s.
    const auto at = [&](int key, int32_t step) { return passed_at.count({key, step}) ? passed_at[{key, step}] : 0; };
    const std::pair<std::pair<int, int32_t>, uint64_t> times[] = {
        {{0, 0}, 4'300'000}, {{0, 1}, 9'300'000}, {{40, 3}, 4'300'000}, {{40, 4}, 7'300'000},
        {{11, 1}, 6'300'000}, {{34, 1}, 6'300'000}, {{60, 3}, 9'300'000},
    };
    for (const auto& [key, us] : times) {
        EXPECT_GE(at(key.first, key.second), us) << key.first << " step " << key.second;
        EXPECT_LT(at(key.first, key.second), us + 100'000) << key.first << " step " << key.second;
    }
    EXPECT_EQ(fade_->count(), 1u) << "the white fade";

    // The ambient cycle frame by frame from its first call.
    ASSERT_GT(ambient.size(), 300u);
    EXPECT_EQ(ambient, expected_cycle(ambient.size()));
    EXPECT_EQ(colour(sl::lights::light_colour(2)), (A{124, 250, 250})) << "light 2 stops short of its end";
    EXPECT_EQ(colour(sl::lights::light_colour(0)), (A{80, 70, 90}));

    // The pulses.
    EXPECT_EQ(alpha0.size(), 30u);
    EXPECT_EQ(*alpha0.rbegin(), 246u);
    EXPECT_EQ(alpha1, alpha0);
    EXPECT_TRUE(bob.count(game::f32_bits(190.0f)) && bob.count(game::f32_bits(3.0f)));
    EXPECT_EQ(bob.size(), 60u);
    EXPECT_TRUE(scale.count(game::f32_bits(1.0f)) && scale.count(golden::kScale60[59]));

    // Part 4's 150 frames, each as the oracle's row of its elapsed frame (the
    // first call sees frame 0 or 1 of the timer); nothing written after.
    ASSERT_GE(part4.size(), 149u);
    const uint32_t e0 = part4[0][0] == 0 ? 0 : 1;
    uint32_t alpha = 0, scale_y = 0, spin = part4[0][2];
    for (std::size_t k = 0; k + 1 < part4.size(); ++k) {
        const golden::Part4& g = golden::kPart4[e0 + k];
        if (g.alpha >= 0) alpha = static_cast<uint32_t>(g.alpha);
        if (g.scale_y != 0) scale_y = g.scale_y;
        EXPECT_EQ(part4[k][0], alpha) << "e " << g.e;
        if (scale_y != 0) {
            EXPECT_EQ(part4[k][1], scale_y) << "e " << g.e;
        }
        EXPECT_EQ(part4[k][2], (spin + 136 * k) & 0xFFFF) << "e " << g.e;
    }
    EXPECT_EQ(part4.back()[0], 255u);
    EXPECT_EQ(mem().u32(set_record(4) + 0x1C), part4.back()[1]) << "the last state kept";

    // The kind-41 member placed at (0, 0, 100).
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 0x04), 0.0f);
    EXPECT_EQ(f32(root(0) + 0x0C), 100.0f);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 609u), 1);
}

}  // namespace scene_121_run_test
