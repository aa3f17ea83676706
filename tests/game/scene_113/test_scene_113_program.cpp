// Scene 113 end to end through the game's frame: area 90 entered through
// start_area as scene 113 (the library's scene 13) loads files 25 and 39 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the seventeen scripts from step tables
// behind file 39's data (the actors the module's own gates and waits name:
// the stage and effect scripts on actor 3's slots 0-10, the cast on actor 4's
// slots 0 and 1, the sync script on actor 7; as test data the camera on 0,
// the lights on 1, the fades on 6) frame by frame through the real cast
// manager, controllers and support module. Each of the 23 wait lists names
// the scripts whose sync waits have its wait step as their threshold. The
// cut plays until every script rests.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_113/camera.h"
#include "game/scene_113/cast.h"
#include "game/scene_113/closing.h"
#include "game/scene_113/effects.h"
#include "game/scene_113/scene_113.h"
#include "game/scene_113/stage.h"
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

class Scene113Run : public Scene100Run {
protected:
    Scene113Run() {
        using event_scene_test::step_table;
        scene_id_ = 113;
        scene_number_ = 13;
        module_file_ = s113::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s113::camera_script>()}},
                  {1, {step_table<&s113::lights_script>()}},
                  {3, {step_table<&s113::setup_script>(), step_table<&s113::idle_script_a>(), step_table<&s113::idle_script_b>(),
                       step_table<&s113::pulse_script>(), step_table<&s113::idle_script_c>(), step_table<&s113::idle_script_d>(),
                       step_table<&s113::idle_script_e>(), step_table<&s113::idle_script_f>(), step_table<&s113::column_script>(),
                       step_table<&s113::effect_script_a>(), step_table<&s113::effect_script_b>()}},
                  {4, {step_table<&s113::kind41_script>(), step_table<&s113::kind283_script>()}},
                  {6, {step_table<&s113::fade_script>()}},
                  {7, {step_table<&s113::sync_script>()}}}};
        cut_end_us_ = {120'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f39) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k283});
        for (uint32_t a = 0x801EB040; a <= 0x801EB39C; a += 4) f39.single(a, 1.0f);
        f39.single(0x801EB35C, 900.0f);    // the first column from 900.0 up
        f39.single(0x801EB360, -1100.0f);  // restarted there from 1170 up
        f39.single(0x801EB364, -300.0f);   // the second column
        f39.single(0x801EB390, -44.5f);
        f39.words(s113::kPropTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        plant_lists(f39, kPoints);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 283u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {611u, 615u, 1091u, 1092u, 1093u, 167u}) plant_asset_kind(kind);
    }
    uint32_t prop_part(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s113::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    uint32_t prop(uint32_t n) { return prop_part(n) == 0 ? 0 : mem().u32(prop_part(n) + 0x30); }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }
    bool all_rest() {
        return slot_step(0, 0) == 77 && slot_step(7, 0) == 97 && slot_step(4, 0) == 46 && slot_step(4, 1) == 66 && slot_step(6, 0) == 12 &&
               slot_step(3, 8) == 10 && slot_step(3, 9) == 12 && slot_step(3, 10) == 8;
    }
};

TEST_F(Scene113Run, TheCutPlaysThroughTheDirectorWithEveryRendezvousToTheSyncScriptsHold) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 113u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(3, 8) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set-up " << slot_step(3, 0) << ", column " << slot_step(3, 8) << ", kind 41 " << slot_step(4, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    for (uint32_t n = 0; n < 20; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(prop_part(20), 0u) << "twenty props";
    EXPECT_EQ(mem().u32(prop(3) + 0x30), 0xC01DA198u);
    EXPECT_EQ(mem().u32(prop(5) + 0x30), 0xC01D9040u);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "the manager and its two members";

    std::set<int> xs, greys;
    int wraps = 0, off_column = 0, laid_again_at = -1, still_after = 0;
    float prop8 = f32(prop(8) + 0x08);
    size_t messages_at_points = 0;
    while (frames_ < 60 * 150 && !all_rest()) {
        const bool column_waiting = slot_step(3, 8) <= 6;
        watched_frame();
        xs.insert(light0_x());
        if (slot_step(3, 3) >= 6) greys.insert(mem().u8(prop(3) + 0x48));
        const float y8 = f32(prop(8) + 0x08);
        if (column_waiting && slot_step(3, 8) <= 6) {
            if (y8 < prop8) ++wraps, off_column += y8 != -1099.0f;  // restarted at [0x801EB360] and raised in the same call
            else off_column += y8 != prop8 + 1.0f;
        } else if (laid_again_at < 0) {
            laid_again_at = frames_;
            EXPECT_EQ(y8, -300.0f);
        } else {
            still_after += y8 != prop8;
        }
        prop8 = y8;
        if (message_->count() > messages_at_points) messages_at_points = message_->count();
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", sync " << slot_step(7, 0) << ", kind 41 "
                            << slot_step(4, 0) << ", kind 283 " << slot_step(4, 1) << ", fade " << slot_step(6, 0) << ", effects "
                            << slot_step(3, 9) << "/" << slot_step(3, 10);
    expect_rendezvous(exchanges_of(kPoints));
    // The message-mode pulse armed at 2.7 s and run: the sync script holds at 97.
    EXPECT_EQ(slot_step(7, 0), 97);
    EXPECT_GE(message_->count(), 9u) << "nine messages through the support module's sequence";
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    EXPECT_GT(wraps, 0);
    EXPECT_EQ(off_column, 0) << "prop 8 raised 1.0 every frame, restarted from 1170";
    EXPECT_GT(laid_again_at, 0);
    EXPECT_EQ(still_after, 0) << "the second column stands still";
    EXPECT_TRUE(greys.count(127) && greys.count(255)) << "prop 3's pulse";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {107u, 597u, 598u, 599u, 600u, 601u, 602u, 571u, 10u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_LT(at(107), at(597));
    EXPECT_LT(at(598), at(599)) << "the timed effects before the effect models";
    EXPECT_LT(at(600), at(601));
    EXPECT_EQ(f32(root(0) + 0x04), 1.0f) << "kind 41 placed at 14,099,999 us from [0x801EB398]";
    EXPECT_EQ(f32(root(1) + 0x04), 14.0f) << "kind 283 placed last at 18.7 s";
}

}  // namespace scene_113_run_test
