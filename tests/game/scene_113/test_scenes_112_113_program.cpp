// Scenes 112 and 113 in one run, as the library chains them: area 90 entered
// by start_area as scene 112 (the library's scene 12) plays its cut to its
// end, whose exit is area 91, shown as scene 113 (the library's scene 13, the
// last of the chain 11, 12, 13). The director's request goes through the main
// object's area change into start_area, whose code-set loader loads file 39
// where file 38 was; the new director plays scene 113's cut through every
// rendezvous to the sync script's hold and leaves by the exit tables' row of
// scene 13. Scene 13 has no exit of its own: with the exit flag byte set it
// leaves for area 194, where scene 12 takes its exit; a skip in either scene
// leaves with the exit of scene 13, the end of the chain.
#include <algorithm>

#include "tests/game/scene_112/scene_112_run_fixture.h"
#include "tests/game/scene_113/scene_113_run_data.h"

namespace scenes_112_113_run_test {

using namespace scene_112_run_test;
namespace s113 = game::scene_113;
namespace s113run = scene_113_run_test;

constexpr uint16_t kScene113Area = 91;
// The exit tables' row of scene 13 (the area is the fixture's exit area).
constexpr uint16_t kChainExitNumber = 5;
// The sync script's wait steps followed by a message before their clear (three steps on).
constexpr int32_t kMessageWaits[] = {13, 21, 35, 47, 55, 69, 77, 85};

class Scenes112To113Run : public Scene112Run {
protected:
    Scenes112To113Run() {
        next_ = FollowingScene{kScene113Area, 113, 13, s113::kFile, s113run::kModuleBytes, s113run::kTablesAt,
                               s113run::scene_113_cuts(), {s113run::kCutEndUs}};
    }
    void add_to_next_dump(FileBytes& f25, FileBytes& f39) override {
        s113run::scene_113_dump(f25, f39);
        f25.word(sl::director::kExitNumbers + 4 * 13, kChainExitNumber);
    }
    void SetUp() override {
        Scene112Run::SetUp();
        for (uint32_t kind : s113run::kAssetKinds) plant_asset_kind(kind);
        for (uint32_t kind : s113run::kCastKinds) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
    }
    bool scene_113_at_rest() {
        return s113run::at_rest([this](int a, int s) { return slot_step(a, s); });
    }
    uint32_t prop_113(uint32_t n) { return listed_record(s113::kActor3Pair, n); }
    // Scene 112 played to the end of its cut and the area change into scene 113.
    void play_scene_112_into_113() {
        ASSERT_GT(play_to_rest(), 0) << "camera " << slot_step(0, 0) << ", messages " << slot_step(7, 0);
        ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60 * 20), 0);
        expect_exit_request(kScene113Area);
        expect_change(kScene113Area, 6, 3);
        ASSERT_NO_FATAL_FAILURE(enter_next_scene());
        expect_next_scene_entered();
    }
    // The area change a scene's leaving requested: the area, its entry effect
    // (the request table's row: 6 for scene 12, 1 for scene 13 and for area
    // 194), type 15, leaving effect 6, load mode 2; the exit number where the
    // exit tables gave one (0: none read).
    void expect_change(uint16_t area, uint8_t entry, uint16_t number) {
        EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
        EXPECT_EQ(mem().u16(gs(game::gs::area_number)), area);
        EXPECT_EQ(mem().u8(gs(game::gs::entry_effect)), entry);
        EXPECT_EQ(mem().u8(gs(game::gs::leaving_effect)), 6u);
        EXPECT_EQ(mem().u8(gs(game::gs::transition_type)), 15u);
        EXPECT_EQ(mem().u8(gs(game::gs::load_mode)), 2u);
        if (number != 0) {
            EXPECT_EQ(mem().u16(sl::director_uses::kExitNumberHalf), number);
        }
    }
};

TEST_F(Scenes112To113Run, SceneTwelveLeavesForSceneThirteenWhoseCutPlaysEveryRendezvousToTheSyncScriptsHold) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 112u);
    expect_module_in_place(s112::kFile, s113::kFile, tables_at_, step_table<&s112::camera_script>());
    EXPECT_NE(f32(0x801EB35C), s113run::kColumnStart) << "not yet file 39's column start";
    ASSERT_NO_FATAL_FAILURE(play_scene_112_into_113());
    expect_module_in_place(s113::kFile, s112::kFile, s113run::kTablesAt, step_table<&s113::camera_script>());
    EXPECT_EQ(f32(0x801EB35C), s113run::kColumnStart) << "file 39's column start";

    // Scene 113's set-up: the lights, the twenty props, the chain of two.
    const size_t sounds_before = sounds_.size(), messages_before = message_->count(), fades_before = fade_->count();
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(3, 8) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set-up " << slot_step(3, 0) << ", column " << slot_step(3, 8) << ", kind 41 " << slot_step(4, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    for (uint32_t n = 0; n < 20; ++n) ASSERT_NE(prop_113(n), 0u) << n;
    EXPECT_EQ(listed_part(s113::kActor3Pair, 20), 0u) << "twenty props";
    EXPECT_EQ(f32(prop_113(8) + 0x08), s113run::kColumnStart) << "laid out on the frame the column step ran";
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "scene 113's manager and its two members, scene 112's three gone";

    // To every rest. While a message shows between a wait step and its clear,
    // the wait list stays published with its triples (its partners parked).
    struct Window {
        int32_t wait, clear;
        uint32_t triples;
        int frames = 0;
        size_t messages = 0;
    };
    std::vector<Window> windows;
    for (const auto& p : s113run::kPoints)
        if (std::count(std::begin(kMessageWaits), std::end(kMessageWaits), p.wait) != 0)
            windows.push_back({p.wait, p.wait + 3, static_cast<uint32_t>(gates_of(p).size())});
    ASSERT_EQ(windows.size(), 8u);
    int out_of_force = 0;
    while (frames_ < 60 * 150 && !scene_113_at_rest()) {
        const size_t shown = message_->count();
        watched_frame();
        for (Window& w : windows)
            if (slot_step(7, 0) > w.wait && slot_step(7, 0) <= w.clear) {
                ++w.frames;
                w.messages += message_->count() - shown;
                out_of_force += mem().u32(sl::handover::kStepWaitCount) != w.triples;
            }
    }
    ASSERT_TRUE(scene_113_at_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", sync " << slot_step(7, 0) << ", kind 41 "
                                     << slot_step(4, 0) << ", kind 283 " << slot_step(4, 1);
    expect_rendezvous(s113run::scene_113_exchanges());
    for (const Window& w : windows) {
        EXPECT_GT(w.frames, 1) << "wait " << w.wait;
        EXPECT_EQ(w.messages, 1u) << "wait " << w.wait << ": one message while the list holds";
    }
    EXPECT_EQ(out_of_force, 0) << "a wait list cleared or changed while its message showed";
    EXPECT_GE(message_->count() - messages_before, 9u);
    EXPECT_EQ(fade_->count() - fades_before, 2u) << "scene 113's two fades";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin() + static_cast<long>(sounds_before), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {107u, 597u, 598u, 599u, 600u, 601u, 602u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_LT(at(107), at(597));

    // The cut's end: scene 13 leaves by its row of the exit tables.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60 * 90), 0);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 0u);
    expect_change(kExitArea, 1, kChainExitNumber);
}

// How each scene of the chain leaves with the exit flag byte and START.
struct Leaving {
    const char* name;
    uint8_t exit_flag;
    int skip_in;  // 112, 113 or 0 (none)
    bool enters_113;
    uint16_t area, number;  // number 0: the exit tables not read
    uint32_t scene_number;  // the library's after the leaving
};
const Leaving kLeavings[] = {
    {"SkipInTwelvePassesThirteenForTheChainsExit", 0, 112, false, kExitArea, kChainExitNumber, 13},
    {"SkipInThirteenTakesItsOwnRow", 0, 113, true, kExitArea, kChainExitNumber, 13},
    {"ExitFlagSendsThirteenWithoutAnExitToArea194", 1, 0, true, 194, 0, 13},
    {"ExitFlagAndSkipInThirteenToArea194", 1, 113, true, 194, 0, 13},
};

class ChainLeaving : public Scenes112To113Run, public testing::WithParamInterface<Leaving> {};

TEST_P(ChainLeaving, LeavesAsTheLibraryRulesForAChainsLastScene) {
    const Leaving& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    mem().u8(sl::director_uses::kExitFlagByte, c.exit_flag);
    if (c.enters_113) {
        ASSERT_NO_FATAL_FAILURE(play_scene_112_into_113());
    }
    if (c.skip_in != 0) {
        // START past the cut's frame 60 (the latch set on the frame before).
        for (int n = 0; n < 90; ++n) frame();
        ASSERT_GE(mem().u32(sl::clock::kFrames), 60u);
        frame(sl::director_uses::kStart);
        EXPECT_EQ(director_state(), v::event_scene_fade_state);
        EXPECT_EQ(mem().u32(sl::director::kSkipped), 1u);
    }
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60 * 150), 0);
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), c.enters_113 ? 113u : 112u);
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), c.scene_number);
    expect_change(c.area, 1, c.number);
}

INSTANTIATE_TEST_SUITE_P(Scenes112To113, ChainLeaving, testing::ValuesIn(kLeavings),
                         [](const testing::TestParamInfo<Leaving>& i) { return std::string(i.param.name); });

}  // namespace scenes_112_113_run_test
