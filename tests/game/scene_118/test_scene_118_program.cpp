// Scene 118 end to end through the game's frame: area 90 entered through
// start_area as scene 118 (the library's scene 18) loads files 25 and 44 by the
// code-set loader and file 100 as the scene module from a synthetic dump; the
// library's director runs all 24 scripts from step tables behind file 44's
// data (camera on actor 0's slot 0, the three light scripts on actor 1's, the
// stage on actor 2's, the support cast on actor 3's slot 0 and its effects on
// the other thirteen, the kind-41, kind-45 and kind-328 actors on actor 4's
// slots 0-2, the screen fade on actor 6's, the dialogue on actor 7's) frame by
// frame through the real cast manager, controllers, library effects and
// support module until every script rests. The dialogue's sixteen wait lists
// name the scripts whose listed waits have its done step as their threshold.
#include <algorithm>
#include <bit>
#include <set>

#include "game/event_support/support_forms.h"
#include "game/scene_118/bursts.h"
#include "game/scene_118/fades.h"
#include "game/scene_118/kind328.h"
#include "game/scene_118/lights.h"
#include "game/scene_118/part9_and_bursts.h"
#include "game/scene_118/scene_118.h"
#include "game/scene_118/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_118/scene_118_golden.h"

namespace scene_118_run_test {

using namespace scene_100_run_test;
namespace s118 = game::scene_118;

// The dialogue's done steps, their lists, and the listed scripts (actor, slot, step).
struct Point {
    int32_t done;
    uint32_t list;
    std::vector<Gate> gates;
};
const std::vector<Point> kPoints = {
    {4, 0x801ED27C, {{4, 2, 9}}},
    {7, 0x801ED288, {{0, 0, 6}, {4, 0, 15}, {4, 2, 10}}},
    {12, 0x801ED2AC, {{0, 0, 8}, {4, 0, 19}, {4, 2, 14}}},
    {15, 0x801ED2D0, {{0, 0, 9}, {4, 2, 15}}},
    {20, 0x801ED2E8, {{0, 0, 11}, {4, 2, 19}}},
    {23, 0x801ED300, {{4, 2, 20}}},
    {28, 0x801ED30C, {{4, 2, 24}}},
    {31, 0x801ED318, {{4, 2, 25}}},
    {36, 0x801ED324, {{4, 2, 29}}},
    {43, 0x801ED330, {{0, 0, 24}}},
    {48, 0x801ED33C, {{0, 0, 26}}},
    {57, 0x801ED348, {{0, 0, 36}, {4, 0, 49}, {4, 1, 28}, {4, 2, 59}}},
    {60, 0x801ED378, {{0, 0, 37}, {4, 1, 29}}},
    {63, 0x801ED390, {{0, 0, 39}, {4, 1, 33}}},
    {66, 0x801ED3A8, {{4, 1, 34}}},
    {71, 0x801ED3B4, {{4, 1, 38}}},
};

class Scene118Run : public Scene100Run {
protected:
    Scene118Run() {
        using event_scene_test::step_table;
        scene_id_ = 118;
        scene_number_ = 18;
        module_file_ = s118::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EE000;
        cuts_ = {{{0, {step_table<&s118::camera_script>()}},
                  {1, {step_table<&s118::light_script>(), step_table<&s118::light_idle_script>(),
                       step_table<&s118::light_flash_script>()}},
                  {2, {step_table<&s118::stage_script>()}},
                  {3, {step_table<&s118::support_cast_script>(), step_table<&s118::flag_script>(),
                       step_table<&s118::alpha_pulse_script>(), step_table<&s118::first_support_idle_script>(),
                       step_table<&s118::slide_script>(), step_table<&s118::second_support_idle_script>(),
                       step_table<&s118::third_support_idle_script>(), step_table<&s118::part7_flash_script>(),
                       step_table<&s118::part8_flash_script>(), step_table<&s118::part9_show_script>(),
                       step_table<&s118::bubble_burst_script>(), step_table<&s118::debris_burst_script>(),
                       step_table<&s118::fourth_support_idle_script>(), step_table<&s118::fifth_support_idle_script>()}},
                  {4, {step_table<&s118::kind41_script>(), step_table<&s118::kind45_script>(), step_table<&s118::kind328_script>()}},
                  {6, {step_table<&s118::fade_script>()}},
                  {7, {step_table<&s118::dialogue_script>()}}}};
        cut_end_us_ = {120'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f44) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k328});
        // The scene file's floats: positions and rates of a few units, path lengths of about a second.
        for (uint32_t a = 0x801EDB2C; a <= 0x801EDEE4; a += 4) f44.single(a, 1.0f + static_cast<float>(a - 0x801EDB2C) / 400.0f);
        f44.dword(0x801EDD68, 1'000'000.0);  // the glide's microseconds per second and length
        f44.single(0x801EDD70, 0.17f);
        for (uint32_t a = 0x801EDD78; a <= 0x801EDD98; a += 8) f44.dword(a, 2.0);
        f44.word(s118::kLeapFrames, 8);
        for (uint32_t t : {s118::kGlowTemplate, s118::kCapTemplate}) f44.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (const Point& p : kPoints) {
            uint32_t at = p.list;
            for (const Gate& g : p.gates) f44.words(at, {g.actor, g.slot, g.step}), at += 12;
        }
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 328u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1123u, 1124u, 1125u, 883u, 885u, 888u, 882u, 733u}) plant_asset_kind(kind);
        neighbour(game::vram::sound_request, [this](uint8_t*, vuderu_context* c) { points_.push_back(static_cast<uint32_t>(c->r4) & 0xFFFF); });
    }
    bool all_rest() {
        return slot_step(0, 0) == 51 && slot_step(7, 0) == 74 && slot_step(4, 0) == 59 && slot_step(4, 1) == 54 && slot_step(4, 2) == 68 &&
               slot_step(6, 0) == 16 && slot_step(2, 0) == 13 && slot_step(3, 0) == 13;
    }
    // A float of the scene file's data as the dump planted it.
    static float data(uint32_t a) { return 1.0f + static_cast<float>(a - 0x801EDB2C) / 400.0f; }
    std::vector<uint32_t> points_;
    std::vector<float> jolt_eye_x_, jolt_fovy_;
};

TEST_F(Scene118Run, AllTwentyFourScriptsPlayThroughTheDirectorMeetingAtEveryRendezvousToTheirRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(game::steps::shapes::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 118u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "support cast " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three controllers, one below the other";
    for (uint32_t n = 0; n < 10; ++n) EXPECT_NE(listed_record(s118::kActor3Pair, n), 0u) << n;
    EXPECT_EQ(listed_part(s118::kActor3Pair, 10), 0u) << "ten support parts";

    std::vector<float> rise, landing;
    while (frames_ < 60 * 150 && !all_rest()) {
        const int32_t was = slot_step(4, 1), jolting = slot_step(4, 2);  // the kind-45 and kind-328 steps this frame runs
        watched_frame();
        if (was == 43) rise.push_back(f32(root(1) + 0x08));
        if (was == 45) landing.push_back(f32(root(1) + 0x08));
        if (jolting == 35 || jolting == 36) {
            jolt_eye_x_.push_back(f32(kCameraSlot + game::event_support::camera_slot::eye));
            jolt_fovy_.push_back(f32(kCameraSlot + game::event_support::camera_slot::fovy));
        }
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", dialogue " << slot_step(7, 0) << ", kinds "
                            << slot_step(4, 0) << "/" << slot_step(4, 1) << "/" << slot_step(4, 2) << ", fade " << slot_step(6, 0)
                            << ", stage " << slot_step(2, 0) << ", support " << slot_step(3, 0);
    std::vector<Exchange> exchanges;
    for (const Point& p : kPoints) exchanges.push_back({p.done, p.gates});
    expect_rendezvous(exchanges);
    // How long the cast's timed stretches took, frames between passing one step and the next.
    struct Span {
        uint32_t slot;
        int32_t from, to;
        int frames, slack;
    };
    for (const Span& sp : {Span{2, 3, 4, 180, 2},   // the 3.0 s model fade-in
                           Span{2, 33, 34, 18, 0},  // the delay, on at its 18th call
                           Span{2, 34, 35, 3, 0},   // a jolt of three calls
                           Span{2, 35, 36, 3, 0},
                           Span{1, 42, 43, 20, 0},  // the rise over 20 frames
                           Span{1, 44, 45, 5, 0},   // the landing over 5
                           Span{1, 46, 47, 25, 0},  // the slide over 25
                           Span{0, 38, 39, 30, 0}}) {  // the kind-41 fall over 30 frames
        ASSERT_TRUE(passed_.count({4, sp.slot, sp.from}) && passed_.count({4, sp.slot, sp.to})) << sp.slot << ":" << sp.to;
        const int took = passed_[{4, sp.slot, sp.to}] - passed_[{4, sp.slot, sp.from}];
        EXPECT_GE(took, sp.frames - sp.slack) << sp.slot << ":" << sp.to;
        EXPECT_LE(took, sp.frames + sp.slack) << sp.slot << ":" << sp.to;
    }
    EXPECT_EQ(fade_->count(), 2u) << "in from white, out to black";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {607u, 605u, 575u, 604u, 10u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    std::vector<uint32_t> heights;
    for (float y : rise) heights.push_back(std::bit_cast<uint32_t>(y));
    EXPECT_EQ(heights, (std::vector<uint32_t>(scene_118_golden::kArcHeight + 1, scene_118_golden::kArcHeight + 21))) << "the rise: frames 1 to 20 of the library's arc";
    heights.clear();
    for (float y : landing) heights.push_back(std::bit_cast<uint32_t>(y));
    EXPECT_EQ(heights, (std::vector<uint32_t>(scene_118_golden::kArcHeight + 21, scene_118_golden::kArcHeight + 26))) << "the landing: frames 21 to 25";
    EXPECT_EQ(std::count(points_.begin(), points_.end(), 1655u), 1) << "the sound path's one trigger while it was stepped";
    // The jolts: the camera's eye x at u = 0, 0.5, 1.0 from each step's base.
    const float e35 = data(0x801EDE94), e36 = data(0x801EDEB8);
    EXPECT_EQ(jolt_eye_x_, (std::vector<float>{e35, e35 + 0.25f, e35 + 0.5f, e36, e36 - 0.25f, e36 - 0.5f}));
    EXPECT_EQ(jolt_fovy_, (std::vector<float>{data(0x801EDE90), data(0x801EDE90), data(0x801EDE90), data(0x801EDEB4), data(0x801EDEB4),
                                              data(0x801EDEB4)}));
    // Where the three actors were left: kind 45 exactly on its second slide's targets, kind 328 placed again 2.0 high.
    EXPECT_EQ(f32(root(1) + 0x04), data(0x801EDE6C) + data(0x801EDE68));
    EXPECT_EQ(f32(root(1) + 0x08), data(0x801EDE70));
    EXPECT_EQ(f32(root(1) + 0x0C), data(0x801EDE78) + data(0x801EDE74));
    EXPECT_EQ(f32(root(2) + 0x04), data(0x801EDEE0));
    EXPECT_EQ(f32(root(2) + 0x08), 2.0f);
    EXPECT_EQ(mem().u16(root(2) + 0x12), 5206u);
    // The support parts: part 4 back at (-145, 0, 0), the flash parts hidden again.
    EXPECT_EQ(f32(listed_record(s118::kActor3Pair, 4) + 0x04), -145.0f);
    EXPECT_EQ(mem().u8(listed_part(s118::kActor3Pair, 7) + 0x22), 0u);
    EXPECT_EQ(mem().u8(listed_part(s118::kActor3Pair, 8) + 0x22), 0u);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
}

}  // namespace scene_118_run_test
