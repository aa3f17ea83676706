// Scene 117 end to end through the game's frame: area 90 entered through
// start_area as scene 117 (the library's scene 17) loads files 25 and 43 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the eight scripts from step tables
// behind file 43's data (the actors the module's own waits name: the support
// cast on actor 3's slots 0 and 1, the cast on actor 4's slots 0 and 1, the
// dialogue on actor 7; as test data the camera on 0, the lights on 1, the
// fades on 6) frame by frame through the real cast manager, controllers and
// support module. Each of the dialogue's 25 wait lists names the scripts
// whose listed waits have its wait step as their threshold (two or three, as
// many as the list's set step copies). The cut plays until every script rests.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_117/camera.h"
#include "game/scene_117/cast.h"
#include "game/scene_117/closing.h"
#include "game/scene_117/scene_117.h"
#include "game/scene_117/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_117_run_test {

using namespace scene_100_run_test;
namespace s117 = game::scene_117;

// The dialogue's wait steps, the lists set before them, and the steps of the
// camera (0, 0), kind 41 (4, 0) and kind 45 (4, 1) listed in each (0: none).
constexpr ListedPoint kPoints[] = {
    {4, 0x801E9988, 0, 14, 12},   {7, 0x801E99A0, 16, 0, 13},   {12, 0x801E99B8, 19, 0, 17},  {15, 0x801E99D0, 20, 15, 18},
    {20, 0x801E99F4, 22, 19, 22}, {23, 0x801E9A18, 23, 20, 23}, {28, 0x801E9A3C, 25, 24, 27}, {31, 0x801E9A60, 26, 0, 28},
    {36, 0x801E9A78, 28, 0, 32},  {39, 0x801E9A90, 29, 25, 33}, {44, 0x801E9AB4, 31, 29, 37}, {47, 0x801E9AD8, 32, 30, 38},
    {52, 0x801E9AFC, 34, 34, 42}, {55, 0x801E9B20, 35, 35, 43}, {58, 0x801E9B44, 37, 41, 47}, {61, 0x801E9B68, 38, 0, 48},
    {66, 0x801E9B80, 40, 0, 52},  {69, 0x801E9B98, 41, 0, 53},  {74, 0x801E9BB0, 43, 0, 57},  {77, 0x801E9BC8, 44, 0, 58},
    {82, 0x801E9BE0, 46, 0, 62},  {85, 0x801E9BF8, 47, 0, 63},  {90, 0x801E9C10, 49, 0, 67},  {93, 0x801E9C28, 50, 42, 68},
    {98, 0x801E9C4C, 52, 48, 72},
};
constexpr float kSpacing = 93.5f;

class Scene117Run : public Scene100Run {
protected:
    Scene117Run() {
        using event_scene_test::step_table;
        scene_id_ = 117;
        scene_number_ = 17;
        module_file_ = s117::kFile;
        module_bytes_ = 0x10000;
        cuts_ = {{{0, {step_table<&s117::camera_script>()}},
                  {1, {step_table<&s117::lights_script>()}},
                  {3, {step_table<&s117::prop_script>(), step_table<&s117::prop_row_script>()}},
                  {4, {step_table<&s117::kind41_script>(), step_table<&s117::kind45_script>()}},
                  {6, {step_table<&s117::fade_script>()}},
                  {7, {step_table<&s117::message_script>()}}}};
        cut_end_us_ = {200'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f43) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        f43.words(s117::kPropTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (uint32_t d : {0x801EA1E0u, s117::kRowPerSecond}) f43.dword(d, 1'000'000.0);
        f43.single(0x801EA1E8, 1.25f);               // part 1's first slide
        f43.single(s117::kRowSlideSeconds, 7.6f);    // the row's
        f43.word(s117::kRowCount, 4);
        f43.single(s117::kRowSpacing, kSpacing);
        f43.single(0x801EA1FC, -60.0f);  // member 0's first x
        for (uint32_t a : {0x801EA040u, 0x801EA08Cu, 0x801EA1A8u, 0x801EA008u}) f43.single(a, 1.0f);  // paths' lengths
        plant_lists(f43, kPoints);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        plant_kind(41, 1041, 2041);
        for (uint32_t kind : {1097u, 166u}) plant_asset_kind(kind);
    }
    uint32_t prop_part(uint32_t n) { return listed_part(s117::kActor3Pair, n); }
    uint32_t prop(uint32_t n) { return listed_record(s117::kActor3Pair, n); }
    int8_t light0_y() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0) + 1)); }
    bool all_rest() {
        return slot_step(0, 0) == 60 && slot_step(1, 0) == 12 && slot_step(3, 0) == 5 && slot_step(3, 1) == 10 && slot_step(4, 0) == 54 &&
               slot_step(4, 1) == 78 && slot_step(6, 0) == 12 && slot_step(7, 0) == 101;
    }
};

TEST_F(Scene117Run, TheCutPlaysThroughTheDirectorWithEveryRendezvousToTheDialoguesRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 117u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3 && slot_step(4, 1) >= 2; }, 30), 0)
        << "support cast " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1);
    EXPECT_EQ(f32(0x801BBE8C), 5.0f) << "the near plane";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    for (uint32_t n = 0; n < 5; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(prop_part(5), 0u) << "five props";
    EXPECT_EQ(f32(root(0) + 0x04), -60.0f) << "member 0 placed once it had a part";

    std::set<int> ys;
    bool lined_up = false, hidden_after = false;
    float last_x1 = 0.0f;
    while (frames_ < 60 * 240 && !all_rest()) {
        const int32_t row_step = slot_step(3, 1);
        watched_frame();
        if (slot_step(1, 0) == 5) ys.insert(light0_y());
        if (row_step == 4 && slot_step(3, 1) == 5) {
            lined_up = true;
            for (uint32_t k = 1; k <= 4; ++k) {
                EXPECT_EQ(f32(prop(k) + 0x04), kSpacing * static_cast<float>(k - 1) + -51.0f) << k;
                EXPECT_EQ(mem().u8(prop_part(k) + 0x22), 1u) << k;
                EXPECT_EQ(mem().u16(prop(k) + 0x12), k == 4 ? 0u : 4096u) << k;
            }
        }
        if (row_step == 6) last_x1 = f32(prop(1) + 0x04);
        if (row_step == 8 && slot_step(3, 1) == 9)
            hidden_after = mem().u8(prop_part(1) + 0x22) == 0 && mem().u8(prop_part(4) + 0x22) == 0 && mem().u8(prop_part(0) + 0x22) != 0;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", dialogue " << slot_step(7, 0) << ", kind 41 "
                            << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1) << ", fade " << slot_step(6, 0) << ", lights "
                            << slot_step(1, 0) << ", row " << slot_step(3, 1);
    EXPECT_GT(expect_rendezvous(exchanges_of(kPoints)), 0) << "some listed scripts pass in the dialogue's own frame";
    EXPECT_GE(message_->count(), 12u) << "twelve messages through the support module's sequence";
    // The row: lined up at 8.85 s, slid toward x - 940.0, hidden.
    EXPECT_TRUE(lined_up);
    EXPECT_LT(last_x1, -930.0f);
    EXPECT_GE(last_x1, -940.0f) << "never past the end with the data's 7.6";
    EXPECT_TRUE(hidden_after);
    // Light 0 swept along y, 16 .. 108.
    EXPECT_EQ(ys.size(), 24u);
    EXPECT_EQ(*ys.begin(), 16);
    EXPECT_EQ(*ys.rbegin(), 108);
    // Member 1 raised by 1.0 and turned before the camera's cut at step 47.
    EXPECT_EQ(mem().u16(root(1) + 0x12), 3185u);
    EXPECT_EQ(fade_->count(), 4u) << "white in at 1 s, to white at 8.1 s, white in at 9.1 s, black at 12,833,333 us";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {588u, 10u, 1617u, 123u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_LT(at(588), at(10));
    EXPECT_LT(at(10), at(1617));
    EXPECT_LT(at(1617), at(123)) << "the dialogue's first sound after the camera's first rendezvous";
}

}  // namespace scene_117_run_test
