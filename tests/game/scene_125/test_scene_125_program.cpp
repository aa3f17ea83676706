// Scene 125 through the game's frame: area 90 entered through start_area as
// scene 125 (the library's scene 25) loads files 25 and 51 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the
// library's director runs the module's camera (actor 0's slot 0), light
// (actor 1's), set, panel and pulse scripts (actor 3's slots 0 to 2), the
// four cast scripts (actor 4's slots 0 to 3, through the real cast manager and
// controllers of kinds 41, 45, 328 and 285, and the library's two scene-125
// sequences), the fades (actor 6) and the messages (actor 7, its four meetings
// given triples on the camera's and the first two cast members' waits) frame
// by frame until every script rests.
#include <algorithm>
#include <array>
#include <set>

#include "game/scene_125/camera.h"
#include "game/scene_125/fades.h"
#include "game/scene_125/kind285.h"
#include "game/scene_125/kind328.h"
#include "game/scene_125/kind41.h"
#include "game/scene_125/kind45.h"
#include "game/scene_125/lights.h"
#include "game/scene_125/messages.h"
#include "game/scene_125/pulses.h"
#include "game/scene_125/scene_125.h"
#include "game/scene_125/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_125/scene_125_golden.h"

namespace scene_125_run_test {

using namespace scene_100_run_test;
namespace s125 = game::scene_125;
namespace golden = scene_125_oracle;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;
// The message script's meetings: the camera's, the kind-41 script's and the kind-45 script's waits.
constexpr ListedPoint kMeetings[] = {
    {4, 0x801E753C, {10, 9, 9}}, {9, 0x801E7560, {12, 13, 13}}, {12, 0x801E7584, {13, 0, 0}}, {17, 0x801E7590, {15, 0, 0}}};

class Scene125Run : public Scene100Run {
protected:
    Scene125Run() {
        using event_scene_test::step_table;
        scene_id_ = 125;
        scene_number_ = 25;
        module_file_ = s125::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s125::camera_script>()}},
                  {1, {step_table<&s125::light_script>()}},
                  {3, {step_table<&s125::set_script>(), step_table<&s125::panel_script>(), step_table<&s125::pulse_script>()}},
                  {4, {step_table<&s125::kind41_script>(), step_table<&s125::kind45_script>(), step_table<&s125::kind328_script>(),
                       step_table<&s125::kind285_script>()}},
                  {6, {step_table<&s125::fade_script>()}},
                  {7, {step_table<&s125::message_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    // The scene file's floats: positions, times and volumes of about a unit; the oracle's bob.
    static float data(uint32_t a) { return 1.0f + static_cast<float>(a - 0x801E77F0) / 256.0f; }
    void add_to_dump(FileBytes& f25, FileBytes& f51) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k328, sl::Cast::k285});
        for (uint32_t a = 0x801E77F0; a <= 0x801E794C; a += 4) f51.single(a, data(a));
        const float bob[6] = {0.3f, 0.07f, -0.2f, -0.045f, 0.25f, 0.06f};
        for (uint32_t i = 0; i < 6; ++i) f51.single(s125::kBobStartPair + 4 * i, bob[i]);
        f51.single(0x801E7808, 13.7f);  // the opening eye's y: the bob's base
        for (uint32_t t = 0; t < 8; ++t) f51.words(s125::kTemplateBlock + 16 * t, {0x51, 10, (1u << 16) | 12, kLightParams});
        plant_lists(f51, kMeetings);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 328u, 285u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        plant_asset_kind(1136);
        neighbour(game::vram::sound_request, [this](uint8_t*, vuderu_context* c) { points_.push_back(static_cast<uint32_t>(c->r4) & 0xFFFF); });
    }
    bool all_rest() {
        return slot_step(0, 0) == 24 && slot_step(1, 0) == 7 && slot_step(3, 0) == 9 && slot_step(3, 1) == 9 && slot_step(3, 2) == 5 &&
               slot_step(4, 0) == 30 && slot_step(4, 1) == 36 && slot_step(4, 2) == 16 && slot_step(4, 3) == 20 && slot_step(6, 0) == 8 &&
               slot_step(7, 0) == 20;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    // Cast member n's second part's state record (0: none), where the model keeps the animation it plays.
    uint32_t part1_state(uint32_t n) {
        uint32_t o = mem().u32(sl::cast::kManagerObject);
        for (uint32_t i = 0; i <= n && o != 0; ++i) o = mem().u32(o + 0x08);
        const uint32_t p0 = o == 0 ? 0 : mem().u32(o + 0x24), p1 = p0 == 0 ? 0 : mem().u32(p0 + 0x10);
        return p1 == 0 ? 0 : mem().u32(p1 + 0x2C);
    }
    // The walks the moves sound with, as the model would play them: kind 45's
    // 0x04100000 at frames 9 and 18 in turn, kind 285's 0x01B80047 at frame 6.
    int walked_ = 0;
    void play_walks() {
        const int32_t k45 = slot_step(4, 1), k285 = slot_step(4, 3);
        if (k45 == 29 || k45 == 35) {
            if (const uint32_t st = part1_state(1)) mem().words(st + 0x5C, {0x04100000, (walked_++ % 2 == 0 ? 9u : 18u) << 16, 0});
        }
        if (k285 >= 15 && k285 <= 20) {
            if (const uint32_t st = part1_state(3)) mem().words(st + 0x5C, {0x01B80047, 6u << 16, 0});
        }
    }
    std::array<uint32_t, 3> ambient() {
        const uint32_t at = sl::lights::kBlock + sl::lights::ambient;
        return {mem().u8(at), mem().u8(at + 1), mem().u8(at + 2)};
    }
    std::vector<uint32_t> points_;
};

TEST_F(Scene125Run, EveryScriptPlaysThroughTheDirectorMeetingAtEachWaitToItsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 125u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 5u) << "the manager and its four controllers, one below the other";
    for (uint32_t n = 0; n < 9; ++n) EXPECT_NE(set_record(n), 0u) << n;
    EXPECT_EQ(listed_part(kSetPair, 9), 0u) << "nine set parts";
    EXPECT_EQ(f32(set_record(0) + 0x0C), 125.0f);
    EXPECT_EQ(f32(set_record(3) + 0x0C), -125.0f);
    EXPECT_EQ(mem().u32(set_record(8) + 0x30), 0xC01DA0B8u);

    std::vector<uint32_t> eye_y;    // while the camera's first path runs
    std::set<uint32_t> alphas, reds;  // set part 6's alpha and the ambient's red as the pulses run
    std::vector<float> panel_x;     // set part 2's x while the panel script slides it open
    while (frames_ < 60 * 120 && !all_rest()) {
        const int32_t cam = slot_step(0, 0), panel = slot_step(3, 1);
        play_walks();
        watched_frame();
        if (cam == 1 && slot_step(0, 0) == 1) eye_y.push_back(mem().u32(kCameraSlot + 0x34));
        if (slot_step(3, 2) == 5) alphas.insert(mem().u8(set_record(6) + 0x4B)), reds.insert(ambient()[0]);
        if (panel == 6) panel_x.push_back(f32(set_record(2) + 0x04));
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", light " << slot_step(1, 0) << ", set "
                            << slot_step(3, 0) << "/" << slot_step(3, 1) << "/" << slot_step(3, 2) << ", cast " << slot_step(4, 0)
                            << "/" << slot_step(4, 1) << "/" << slot_step(4, 2) << "/" << slot_step(4, 3) << ", fade "
                            << slot_step(6, 0) << ", messages " << slot_step(7, 0);
    std::vector<ListedPoint> meetings(std::begin(kMeetings), std::end(kMeetings));
    expect_rendezvous(exchanges_of(meetings));

    // The bob: the eye's y while the first path ran was the bob's from the opening eye's 13.7, the oracle's call by call.
    // (Its first calls were made while the set and the cast were awaited.)
    ASSERT_GE(eye_y.size(), 36u);
    const auto first = std::find(golden::kBobEyeY, golden::kBobEyeY + 5, eye_y[0]) - golden::kBobEyeY;
    ASSERT_LT(first, 5);
    EXPECT_EQ(std::vector<uint32_t>(eye_y.begin(), eye_y.begin() + (40 - first)),
              std::vector<uint32_t>(golden::kBobEyeY + first, golden::kBobEyeY + 40));
    // The point sounds at the cast's positions: each kind-45 move's while the walk plays (the
    // controller's copy of it a frame or two late), never past the move's calls but its last; the
    // kind-285 actor's from its first stretch until the fade script rests at 8.
    const auto n1655 = std::count(points_.begin(), points_.end(), 1655u), n1659 = std::count(points_.begin(), points_.end(), 1659u);
    EXPECT_TRUE(n1655 >= 50 && n1655 <= 55) << n1655;
    EXPECT_TRUE(n1659 >= 40 && n1659 <= 45) << n1659;
    EXPECT_GT(std::count(points_.begin(), points_.end(), 1620u), 60 + 75);
    // The pulses ran through both extremes; the ambient kept as whole bytes.
    EXPECT_TRUE(alphas.count(0) && alphas.count(255) && alphas.count(golden::kAlphaDown[1])) << alphas.size();
    EXPECT_TRUE(reds.count(40) && reds.count(255)) << reds.size();
    EXPECT_EQ(f32(s125::kAmbientFloats), static_cast<float>(ambient()[0]));
    EXPECT_EQ(f32(s125::kAmbientFloats + 4), static_cast<float>(ambient()[1]));
    // The slides: both pairs back together; the panel's opening written every frame to 15.0.
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(f32(set_record(k) + 0x04), 0.0f) << k;
    ASSERT_FALSE(panel_x.empty());
    EXPECT_EQ(panel_x.back(), 15.0f);
    EXPECT_EQ(mem().u32(s125::kPanelHold), 31u);
    // How long the timed stretches took: frames from leaving the step before to leaving the step.
    struct Span {
        uint32_t actor, slot;
        int32_t from, to;
        int frames, slack;
    };
    for (const Span& sp : {Span{4, 1, 3, 4, 7, 1},    // the kind-45 delay: six stay calls, on at the seventh
                           Span{4, 1, 28, 29, 55, 0},  // the first move over 55 frames
                           Span{4, 1, 34, 35, 45, 0},  // the second over 45
                           Span{4, 3, 14, 15, 60, 0},  // the kind-285 stretches over 60 and 75
                           Span{4, 3, 18, 19, 75, 0},
                           Span{4, 2, 12, 13, 411, 0},  // the dissolve: on at the call after its 1 + 121 + 1 + 256 + 31
                           Span{3, 1, 6, 7, 32, 0}}) {  // the panel's hold: 31 stay calls, on at the 32nd
        ASSERT_TRUE(passed_.count({sp.actor, sp.slot, sp.from}) && passed_.count({sp.actor, sp.slot, sp.to})) << sp.slot << ":" << sp.to;
        const int took = passed_[{sp.actor, sp.slot, sp.to}] - passed_[{sp.actor, sp.slot, sp.from}];
        EXPECT_GE(took, sp.frames - sp.slack) << sp.slot << ":" << sp.to;
        EXPECT_LE(took, sp.frames + sp.slack) << sp.slot << ":" << sp.to;
    }
    // The kind-285 actor ended where its last stretch left it; kind 45 on its second move's end.
    EXPECT_EQ(mem().u32(root(3) + 0x0C), golden::kKind285Last[75]);
    EXPECT_EQ(f32(root(1) + 0x0C), data(0x801E7928) + data(0x801E7924));
    EXPECT_EQ(fade_->count(), 2u) << "two black fades";
    for (uint32_t id : {140u, 512u, 513u, 514u, 515u, 526u, 527u, 10u})
        EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    EXPECT_EQ(message_->count(), 3u) << "three messages";
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    RecordProperty("frames", frames_);
}

}  // namespace scene_125_run_test
