// Scene 122 through the game's frame: area 90 entered through start_area as
// scene 122 (the library's scene 22) loads files 25 and 48 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the
// library's director runs the module's camera (actor 0), light and wait
// scripts (actor 1's slots 0 and 1), the fades (actor 2), the messages
// (actor 7, its rendezvous on set scripts' rests here), the set build
// (actor 3's slot 0) and the scripts of set parts 2, 4, 5 with 22 and 3
// (actor 3's slots 1, 3, 4, 5), of parts 6 to 11 (slots 6 to 9) and of parts
// 12 to 21 (slots 10 to 12) frame by frame to the final lights, and on until
// part 21 stands in 19 and 20's place. Actor 3's slot 2, which the light
// script watches, is test data here: the module's own rest that returns 11.
// With no cast in this run, set part 3 holds where it waits for the kind-41
// actor.
#include <algorithm>
#include <array>
#include <set>

#include "game/scene_122/camera_script.h"
#include "game/scene_122/fade_script.h"
#include "game/scene_122/late_set_scripts.h"
#include "game/scene_122/light_scripts.h"
#include "game/scene_122/message_script.h"
#include "game/scene_122/scene_122.h"
#include "game/scene_122/set_animation_scripts.h"
#include "game/scene_122/set_build_script.h"
#include "game/scene_122/set_part_scripts.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_122/scene_122_golden.h"

namespace scene_122_run_test {

using namespace scene_100_run_test;
namespace s122 = game::scene_122;
namespace golden = scene_122_oracle;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;
// The light script's rest at 0x801E2B44 returns 11: slot 2 stands at 11 from its first frame.
constexpr uint32_t kReturnsEleven = 0x801E2B44;

class Scene122Run : public Scene100Run {
protected:
    Scene122Run() {
        using event_scene_test::step_table;
        scene_id_ = 122;
        scene_number_ = 22;
        module_file_ = s122::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        std::vector<uint32_t> at_eleven(12, kReturnsEleven);
        cuts_ = {{{0, {step_table<&s122::camera_script>()}},
                  {1, {step_table<&s122::light_script>(), step_table<&s122::light_wait_script>()}},
                  {2, {step_table<&s122::fade_script>()}},
                  {7, {step_table<&s122::message_script>()}},
                  {3, {step_table<&s122::set_build_script>(), step_table<&s122::part2_script>(), at_eleven,
                       step_table<&s122::part4_script>(), step_table<&s122::twin_script>(), step_table<&s122::part3_script>(),
                       step_table<&s122::script_a>(), step_table<&s122::script_b>(), step_table<&s122::script_c>(),
                       step_table<&s122::script_d>(), step_table<&s122::script_e>(), step_table<&s122::script_f>(),
                       step_table<&s122::script_g>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes&, FileBytes& f48) override {
        for (uint32_t a = 0x801EA460; a <= 0x801EA564; a += 4) f48.single(a, 1.0f + static_cast<float>(a - 0x801EA460) / 256.0f);
        f48.single(0x801EA51C, 12.5f);
        // The rendezvous of the message script, on set scripts' rests.
        f48.words(0x801EA144, {3, 1, 6});
        f48.words(0x801EA150, {3, 3, 7, 3, 4, 8});
        f48.words(0x801EA168, {3, 6, 11, 3, 9, 12});
        for (uint32_t i = 0; i < 8; ++i) f48.words(s122::kEntries1133 + 4 * i, {i}), f48.words(s122::kEntries1132 + 4 * i, {i});
        for (const uint32_t t : {s122::kSolid, s122::kTextured}) f48.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {1130u, 1241u, 1095u, 1131u, 1132u, 1133u}) plant_asset_kind(kind);
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    std::array<uint32_t, 3> colour(uint32_t at) {
        return {mem().u8(sl::lights::kBlock + at), mem().u8(sl::lights::kBlock + at + 1), mem().u8(sl::lights::kBlock + at + 2)};
    }
    uint32_t parts_under(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0 && n < 40; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
};

TEST_F(Scene122Run, TheCameraLightsAndSetPlayThroughTheDirectorPastTheFinalLights) {
    using A = std::array<uint32_t, 3>;
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 122u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 40), 0) << "set build " << slot_step(3, 0);
    // The 23 set parts in creation order, as the builder left them.
    EXPECT_EQ(parts_under(mem().u32(kSetPair)), 23u);
    EXPECT_EQ(mem().u32(set_record(9) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(mem().u32(set_record(11) + 0x28), 0x801D9908u);
    EXPECT_EQ(mem().u32(set_record(5) + 0x48), 0x7FFFFF00u);
    EXPECT_EQ(f32(set_record(5) + 0x0C), 12.5f);
    EXPECT_EQ(f32(set_record(3) + 0x0C), 68.0f);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 22) + 0x22), 0u);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(colour(sl::lights::light_colour(0)), (A{170, 170, 170}));
    EXPECT_GT(frames_until([&] { return colour(sl::lights::light_colour(0)) == A{0, 0, 0}; }, 3), 0)
        << "slot 2 at step 11 blackens light 0";

    std::set<uint32_t> grey, blue;
    std::vector<std::pair<int, uint64_t>> camera_moves;  // (the camera's new step, the scene clock)
    std::set<uint32_t> part9_red, part9_y, entries11;
    std::vector<std::pair<int, uint64_t>> fade_moves;  // (the fade script's new step, the scene clock)
    std::vector<int> message_path;
    std::vector<std::vector<int>> met;  // the listed scripts' steps as each rendezvous is left
    while (frames_ < 60 * 60 && slot_step(1, 0) != 14) {
        const int cam = slot_step(0, 0), fades = slot_step(2, 0), message = slot_step(7, 0);
        frame();
        ++frames_;
        if (slot_step(7, 0) != message && (message_path.empty() || message_path.back() < 17)) {
            message_path.push_back(slot_step(7, 0));
            if (message == 4) met.push_back({slot_step(3, 1)});
            if (message == 7) met.push_back({slot_step(3, 3), slot_step(3, 4)});
            if (message == 12) met.push_back({slot_step(3, 6), slot_step(3, 9)});
        }
        if (slot_step(0, 0) != cam) camera_moves.push_back({slot_step(0, 0), scene_us()});
        if (slot_step(2, 0) != fades) fade_moves.push_back({slot_step(2, 0), scene_us()});
        const int light = slot_step(1, 0);
        if (light == 4 || light == 6) grey.insert(colour(sl::lights::light_colour(0))[0]);
        if (light == 8) blue.insert(colour(sl::lights::light_colour(1))[2]);
        if (slot_step(3, 7) >= 2 && slot_step(3, 7) <= 8) part9_red.insert(mem().u8(set_record(9) + 0x48));
        if (slot_step(3, 7) == 4 || slot_step(3, 7) == 5) part9_y.insert(mem().u32(set_record(9) + 0x08));
        if (slot_step(3, 9) >= 2) entries11.insert(mem().u32(set_record(11) + 0x40));
    }
    ASSERT_EQ(slot_step(1, 0), 14) << "frames " << frames_;
    EXPECT_EQ(slot_step(1, 1), 5);
    EXPECT_EQ(slot_step(3, 0), 5);
    EXPECT_EQ(slot_step(3, 1), 6);
    EXPECT_EQ(slot_step(3, 3), 7);
    EXPECT_EQ(slot_step(3, 4), 8);
    EXPECT_EQ(slot_step(3, 5), 7) << "set part 3 waiting for the kind-41 actor";
    // The set parts' ramps left short of their ends.
    EXPECT_EQ(mem().u8(set_record(2) + 0x48), golden::kWhite60[59]);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 2) + 0x22), 1u);
    EXPECT_EQ(mem().u8(set_record(4) + 0x4A), golden::kWhite30[29]);
    for (uint32_t n : {5u, 22u}) {
        EXPECT_EQ(mem().u8(set_record(n) + 0x4B), golden::kAlphaDown[29]) << n;
        EXPECT_EQ(mem().u8(set_record(n) + 0x4F), golden::kAlphaDown[29]) << n;
        EXPECT_EQ(mem().u8(listed_part(kSetPair, n) + 0x22), 1u) << n;
    }
    EXPECT_EQ(f32(set_record(3) + 0x04), f32(0x801EA538) + f32(0x801EA534) * (2.0f / 3.0f)) << "the first strokes' last x";
    // Parts 6 to 11.
    for (int slot : {6, 8}) EXPECT_EQ(slot_step(3, slot), slot == 6 ? 11 : 6) << slot;
    EXPECT_EQ(slot_step(3, 7), 12);
    EXPECT_EQ(slot_step(3, 9), 12);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 7) + 0x22), 0u);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 8) + 0x22), 0u);
    EXPECT_EQ(mem().u8(set_record(9) + 0x4B), 2u) << "part 9 left at alpha 2";
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 9) + 0x22), 1u);
    EXPECT_EQ(mem().u8(set_record(10) + 0x4B), 250u);
    EXPECT_EQ(mem().u32(set_record(10) + 0x30), 0xC01D96C8u);
    EXPECT_EQ(mem().u8(set_record(11) + 0x4F), 2u);
    EXPECT_GE(part9_red.size(), 13u) << "the colour cycling through its wrap";
    EXPECT_GT(part9_y.size(), 15u) << "the bobbing";
    EXPECT_GE(entries11.size(), 2u) << "part 11's texture frames";
    for (uint32_t id : {519u, 521u, 522u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    EXPECT_EQ(slot_step(0, 0), 13) << "held at its first meeting, the message script not running";
    // The ramps' last values: never their ends.
    EXPECT_EQ(*grey.rbegin(), golden::kGrey60[59]);
    EXPECT_TRUE(grey.count(golden::kGrey30[29]));
    EXPECT_EQ(grey.count(200), 0u);
    EXPECT_EQ(*blue.rbegin(), golden::kWhite30[29]);
    EXPECT_EQ(colour(sl::lights::light_colour(0)), (A{80, 70, 90}));
    EXPECT_EQ(colour(sl::lights::light_colour(1)), (A{80, 70, 90}));
    EXPECT_EQ(colour(sl::lights::ambient), (A{230, 230, 230}));
    // The camera's timed cuts, each on its first frame at or after its time.
    for (const auto& [step, due] : std::vector<std::pair<int, uint64_t>>{
             {4, 7'600'000}, {7, 19'799'999}, {8, 23'799'999}, {9, 27'199'998}, {11, 38'199'996}}) {
        const auto it = std::find_if(camera_moves.begin(), camera_moves.end(), [&](const auto& m) { return m.first == step; });
        ASSERT_NE(it, camera_moves.end()) << step;
        EXPECT_GE(it->second, due) << step;
        EXPECT_LT(it->second, due + 40'000) << step;
    }
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 115u), 1) << "sound 115 once";
    // The fades: each begun at or after its time, waited for, the script at its rest.
    EXPECT_EQ(slot_step(2, 0), 8);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 10u), 1) << "sound 10 with the second fade";
    for (const auto& [step, due] : std::vector<std::pair<int, uint64_t>>{{1, 100'000}, {7, 3'000'000}}) {
        const auto it = std::find_if(fade_moves.begin(), fade_moves.end(), [&](const auto& m) { return m.first == step; });
        ASSERT_NE(it, fade_moves.end()) << step;
        EXPECT_GE(it->second, due) << step;
        EXPECT_LT(it->second, due + 40'000) << step;
        const auto waited = std::find_if(fade_moves.begin(), fade_moves.end(), [&](const auto& m) { return m.first == step + 1; });
        ASSERT_NE(waited, fade_moves.end()) << step;
        EXPECT_GT(waited->second, it->second + 16'000 * (step == 1 ? 8 : 14)) << "waited for the fade begun at " << step - 1;
    }

    // Parts 12 to 21: played on past the final lights until 21 stands in 19 and 20's place.
    ASSERT_GT(frames_until([&] { return slot_step(3, 12) == 8; }, 200), 0) << "script G " << slot_step(3, 12);
    EXPECT_EQ(slot_step(3, 10), 7);
    EXPECT_EQ(slot_step(3, 11), 10);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 12) + 0x22), 1u);
    EXPECT_EQ(mem().u8(set_record(12) + 0x4B), golden::kAlphaUp[29]);
    const uint16_t turned = mem().u16(set_record(12) + 0x12);
    frame();
    EXPECT_EQ(mem().u16(set_record(12) + 0x12), static_cast<uint16_t>(turned + 34)) << "part 12 still turning";
    for (uint32_t k = 13; k <= 17; ++k) EXPECT_EQ(mem().u8(set_record(k) + 0x49), golden::kLit10[9]) << k;
    EXPECT_EQ(mem().u32(set_record(18) + 0x18), golden::kGrow70[69]);
    for (uint32_t k : {19u, 20u}) {
        EXPECT_EQ(mem().u32(set_record(k) + 0x18), golden::kGrow60[59]) << k;
        EXPECT_EQ(mem().u8(listed_part(kSetPair, k) + 0x22), 0u) << k;
    }
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 21) + 0x22), 1u);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 523u), 1) << "sound 523 once";
    // The messages (the first shown and over before the set is built): each
    // rendezvous left only once its listed scripts stood at their steps (or
    // one past), then the last message and the halfword loop.
    EXPECT_EQ(message_path, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(met, (std::vector<std::vector<int>>{{6}, {7, 8}, {11, 12}}));
    EXPECT_EQ(slot_step(7, 0), 17);
    EXPECT_EQ(mem().u16(0x801BBF42), 1u) << "step 16's value";
    mem().u16(0x801BBF44, 1);
    frame();
    EXPECT_EQ(slot_step(7, 0), 16) << "the halfwords equal: back to 16";
    frame();
    EXPECT_EQ(slot_step(7, 0), 17);
    RecordProperty("frames", frames_);
}

}  // namespace scene_122_run_test
