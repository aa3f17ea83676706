// Scenes 115, 116 and 117 through the game's frame: each scene's area entered
// through start_area loads files 25 and its module (41, 42 or 43) by the
// code-set loader and file 100 as the scene module from a synthetic dump; the
// library's director runs the scripts of the module's step tables (planted
// behind its data) frame by frame through the real cast manager, controllers
// and support module. These runs cover the opening frames (scene 117's props
// script plays to its rest; scene 115's whole cut is test_scene_115_program.cpp);
// 115 and 116 also in one run as the library chains them, each cut ending
// after its first frames.
#include <algorithm>

#include "game/scene_115/camera.h"
#include "game/scene_115/cast.h"
#include "game/scene_115/closing.h"
#include "game/scene_115/effects.h"
#include "game/scene_115/props.h"
#include "game/scene_115/scene_115.h"
#include "game/scene_115/stage.h"
#include "game/scene_116/cast.h"
#include "game/scene_116/scene_116.h"
#include "game/scene_117/scene_117.h"
#include "game/scene_117/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scenes_115_to_117_run_test {

using namespace scene_100_run_test;
namespace s115 = game::scene_115;
namespace s116 = game::scene_116;
namespace s117 = game::scene_117;

constexpr uint32_t kTablesAt = 0x801EC000;

// A scene of the chain 114-117 on the run: its id, module and cut (test data:
// which actor and slot holds which script where the module does not fix it).
class LaterSceneRun : public Scene100Run {
protected:
    void configure(uint16_t id, uint32_t file, std::vector<ActorScripts> cut) {
        scene_id_ = id;
        scene_number_ = id - 100u;
        module_file_ = file;
        module_bytes_ = 0x10000;
        tables_at_ = kTablesAt;
        cuts_ = {std::move(cut)};
        cut_end_us_ = {60'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& module) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        for (uint32_t t : templates_) module.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : asset_kinds_) plant_asset_kind(kind);
    }
    uint32_t chain() {
        uint32_t n = 0;
        for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && n < 8; o = mem().u32(o + 0x08)) ++n;
        return n;
    }
    uint32_t parts() {
        uint32_t n = 0;
        while (n < 32 && listed_part(s115::kActor3Pair, n) != 0) ++n;
        return n;
    }
    uint8_t shown(uint32_t n) { return mem().u8(listed_part(s115::kActor3Pair, n) + 0x22); }
    bool played(uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) != sounds_.end(); }
    std::vector<uint32_t> templates_, asset_kinds_;
};

class Scene115Run : public LaterSceneRun {
protected:
    Scene115Run() {
        using event_scene_test::step_table;
        configure(115, s115::kFile,
                  {{0, {step_table<&s115::camera_script>()}},
                   {3, {step_table<&s115::setup_script>(), step_table<&s115::prop1_script>(), step_table<&s115::prop2_script>(),
                        step_table<&s115::shake_script>(), step_table<&s115::three_part_script>(), step_table<&s115::idle_script>()}},
                   {4, {step_table<&s115::cast_script>(), step_table<&s115::kind45_script>()}},
                   {6, {step_table<&s115::fade_script>()}}});
        templates_ = {s115::kPart2Template, s115::kColumnTemplate};
        asset_kinds_ = {611, 615, 1094, 1093, 1095, 167};
    }
};

// The set-up frames: the cast loaded and made, the fifteen props built, the
// gates of the scripts waiting on actors 3 and 4 opened, the camera's opening;
// the white fade still waiting for 1 s.
TEST_F(Scene115Run, TheSetUpFramesMakeTheCastAndTheFifteenPropsAndOpenTheGates) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 115u);
    EXPECT_EQ(mem().u32(kTablesAt), s115::vram::camera_script) << "file 41's step tables";
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 10), 0) << "set-up " << slot_step(3, 0);
    EXPECT_EQ(slot_step(4, 0), 2) << "the cast made on the same frame";
    EXPECT_EQ(chain(), 3u) << "the manager and its two members";
    EXPECT_EQ(parts(), 15u);
    EXPECT_EQ(shown(2), 0u) << "part 2 hidden";
    EXPECT_EQ(shown(0), 1u);
    EXPECT_EQ(mem().u32(listed_record(s115::kActor3Pair, 1) + 0x30), 0xC01DA1D8u);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(slot_step(3, slot), 1) << "actor 3's slot " << slot << " past its gate";
    EXPECT_EQ(slot_step(4, 1), 1) << "the kind-45 script past its gate";
    EXPECT_EQ(slot_step(0, 0), 1) << "the camera on its opening path";
    EXPECT_EQ(f32(0x801BBE8C), 5.0f) << "the near distance";
    EXPECT_TRUE(played(620));
    EXPECT_EQ(slot_step(6, 0), 0) << "the white fade waits for 1 s";
    EXPECT_EQ(fade_->count(), 0u);
}

class Scene116OpeningRun : public LaterSceneRun {
protected:
    Scene116OpeningRun() {
        using event_scene_test::step_table;
        configure(116, s116::kFile, {{4, {step_table<&s116::cast_script>(), step_table<&s116::kind45_script>()}}});
    }
};

// The cast's set-up frames: kinds 41 and 45 loaded, their controllers made as
// a chain of two, the kind-45 script past its gate on actor 4.
TEST_F(Scene116OpeningRun, TheCastSetUpMakesTheChainOfTwoAndOpensTheKind45Gate) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 116u);
    EXPECT_EQ(mem().u32(kTablesAt), s116::vram::cast_script) << "file 42's step tables";
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2; }, 10), 0) << "cast " << slot_step(4, 0);
    EXPECT_EQ(chain(), 3u);
    EXPECT_EQ(slot_step(4, 1), 1);
}

class Scene117OpeningRun : public LaterSceneRun {
protected:
    Scene117OpeningRun() {
        using event_scene_test::step_table;
        configure(117, s117::kFile,
                  {{1, {step_table<&s117::lights_script>()}},
                   {3, {step_table<&s117::prop_script>(), step_table<&s117::prop_row_script>()}}});
        templates_ = {s117::kPropTemplate};
        asset_kinds_ = {1097, 166};
    }
};

// The props script whole to its rest, the lights and light 0's fade to white
// from 5,599,999 us, part 1 shown and placed at 6,599,999 us.
TEST_F(Scene117OpeningRun, ThePropsPlayToTheirRestTheLightsFadeAndPartOneIsShownAt6599999us) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 117u);
    EXPECT_EQ(mem().u32(kTablesAt), s117::vram::lights_script) << "file 43's step tables";
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) == 5; }, 30), 0) << "props " << slot_step(3, 0);
    EXPECT_EQ(parts(), 5u);
    EXPECT_EQ(shown(0), 1u) << "part 0 keeps its visible byte";
    for (uint32_t n = 1; n < 5; ++n) EXPECT_EQ(shown(n), 0u) << n;
    EXPECT_EQ(f32(listed_record(s117::kActor3Pair, 4) + 0x04), -187.0f);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(slot_step(3, 1), 1) << "the second props script waits for its time";
    // Light 0 fades from black to white over 3 s of timer (1, 0) from 5,599,999 us.
    const uint32_t colour = sl::lights::kBlock + sl::lights::light_colour(0);
    ASSERT_GT(frames_until([&] { return slot_step(1, 0) == 3; }, 60 * 7), 0) << "lights " << slot_step(1, 0);
    EXPECT_EQ(mem().u8(colour), 0u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 1) == 2; }, 60 * 2), 0);
    EXPECT_GE(scene_us(), 6'599'999u);
    EXPECT_GT(mem().u8(colour), 0u) << "part of the way to white";
    EXPECT_LT(mem().u8(colour), 255u);
    EXPECT_EQ(slot_step(1, 0), 3) << "the fade still running";
    EXPECT_EQ(shown(1), 1u) << "part 1 shown";
    EXPECT_EQ(f32(listed_record(s117::kActor3Pair, 1) + 0x04), 198.0f);
    EXPECT_EQ(f32(listed_record(s117::kActor3Pair, 1) + 0x0C), 167.0f);
    EXPECT_EQ(slot_step(3, 0), 5) << "the props script at its rest";
}

// Scene 115 and then 116, as the library chains them, each cut ending after
// its set-up frames: 115's end leaves for area 91, shown as scene 116, whose
// module the code-set loader puts where file 41 was; 116's cast is made and
// its cut's end asks for its exit.
class Scenes115To116Run : public Scene115Run {
protected:
    static constexpr uint16_t kScene116Area = 91;
    static constexpr uint32_t kShortCutUs = 60'000;  // the scripts' first two frames
    Scenes115To116Run() {
        using event_scene_test::step_table;
        cut_end_us_ = {kShortCutUs};
        next_ = FollowingScene{kScene116Area, 116, 16, s116::kFile, 0x10000, kTablesAt,
                               {{{4, {step_table<&s116::cast_script>(), step_table<&s116::kind45_script>()}}}}, {kShortCutUs}};
    }
};

TEST_F(Scenes115To116Run, SceneFifteensSetUpThenSceneSixteensModuleInItsPlaceAndItsCast) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    expect_module_in_place(s115::kFile, s116::kFile, kTablesAt, step_table<&s115::camera_script>());
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 10), 0);
    EXPECT_EQ(parts(), 15u);
    EXPECT_EQ(chain(), 3u);
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60), 0);
    expect_exit_request(kScene116Area);
    ASSERT_NO_FATAL_FAILURE(enter_next_scene());
    expect_next_scene_entered();
    expect_module_in_place(s116::kFile, s115::kFile, kTablesAt, step_table<&s116::cast_script>());
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2; }, 10), 0);
    EXPECT_EQ(chain(), 3u) << "scene 116's manager and its two members";
    EXPECT_EQ(slot_step(4, 1), 1);
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scenes_115_to_117_run_test
