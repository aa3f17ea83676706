// An event scene end to end through the game's frame: scene 118's area entered
// through start_area, which loads the library (file 25) and scene 118's module
// (file 44) by the code-set loader and the support file (file 100) as the scene
// module, all from a synthetic dump; the area's set-up script picks scene
// number 18 in timeline-cue mode and its spawn list creates the director; the
// director waits for its readiness tests, cut 0's cues (in the library's data)
// start scene 118's camera and dialogue scripts, which run every frame through
// actor_run_command against the library's records, clock, timers and step
// waits; a pause freezes the scene clock, START after frame 60 skips the cut,
// the fade runs and the area change to the scene's exit area is requested.
//
// File 100's routines are not written: stand-ins at their addresses do the
// least the director needs of them (its resets and ready flags, the
// director-run drivers running actors 0, 6, 7 and 8 while the director runs,
// the black fade), and its camera, message and sound services the scripts call
// only log. The cast controllers are the library's own.
#include "tests/game/script_library/event_scene_fixture.h"

namespace event_scene_end_to_end_test {

using namespace event_scene_test;
using EventSceneEndToEnd = EventSceneTest;

TEST_F(EventSceneEndToEnd, TheSceneEnteredByItsAreaPlaysCutZeroPausesSkipsFadesAndLeaves) {
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    // The code set and the support file from the dump, the scene's data read by the library.
    ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0) << "the director was never created";
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 118u);
    EXPECT_EQ(mem().u32(sl::director::kCueLists + 4 * 18), kCuts) << "file 25's data";
    EXPECT_EQ(mem().u32(kStepActors), kStepLists) << "file 44's data";
    EXPECT_EQ(mem().u32(sl::support::kDriverTemplates[0]), kDriverType) << "file 100's data";
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 18u) << "the set-up script's scene number";
    EXPECT_EQ(mem().u32(sl::director::kModeCues), 1u);
    EXPECT_EQ(mem().u32(sl::director::kDirectorObject), director());
    // Init, readiness, then the run state; the base objects under the director.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_run_state; }, 10), 0);
    EXPECT_NE(run(gv::object_find, kDriverType), 0u);
    EXPECT_NE(run(gv::object_find, kDriverType + 1), 0u);
    // Cut 0's first cue: actors 0 and 7 run their scripts from step 0.
    frame();
    EXPECT_EQ(mem().u32(sl::director::kRunning), 1u);
    EXPECT_EQ(mem().u32(sl::director::kCueIndex), 1u);
    EXPECT_EQ(command_word(0), sl::command::kRun);
    EXPECT_EQ(command_word(7), sl::command::kRun);
    EXPECT_EQ(slot_step(0, 0), 0) << "the opening view is held until 2 s";
    EXPECT_TRUE(called(sv::camera_set_near)) << "the camera script's first step ran";
    EXPECT_EQ(mem().u32(sl::actor::kRecordTable), kRecords) << "the library's own records";
    // START before frame 60 does not skip.
    frame(sl::director_uses::kStart);
    EXPECT_EQ(director_state(), v::event_scene_run_state);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 0u);
    // A pause (as a scene step gives it) for three seconds: the clock stands still.
    run(v::scene_pause);
    const uint64_t paused_at = scene_us();
    for (int n = 0; n < 180; ++n) frame();
    EXPECT_EQ(scene_us(), paused_at);
    EXPECT_EQ(slot_step(0, 0), 0) << "no time passed for the scripts";
    run(v::scene_resume);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) >= 1; }, 150), 0) << "the camera script left its step 0";
    EXPECT_GE(scene_us(), 2'000'000u);
    EXPECT_LT(scene_us(), 2'100'000u);
    // START after frame 60 skips: the fade, its wait, the cut's end and the exit.
    ASSERT_GE(mem().u32(sl::clock::kFrames), 60u);
    EXPECT_GE(slot_step(7, 0), 1) << "the dialogue script ran";
    EXPECT_TRUE(called(sv::message_sequence_start));
    frame(sl::director_uses::kStart);
    EXPECT_EQ(director_state(), v::event_scene_fade_state);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 1u);
    frame();
    EXPECT_EQ(director_state(), v::event_scene_fade_wait_state);
    ASSERT_EQ(fade_->count(), 1u);
    EXPECT_EQ(fade_->calls()[0].a[0], director());
    const int fade = frames_until([&] { return director_state() != v::event_scene_fade_wait_state; }, 30);
    EXPECT_EQ(fade, 15) << "the director waited for the fade";
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 5), 0);
    EXPECT_EQ(mem().u32(sl::director::kLastCut), 1u);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
    EXPECT_EQ(mem().u16(sl::director_uses::kExitNumberHalf), 3u);
    EXPECT_EQ(mem().u8(gs(game::gs::transition_type)), 15u);
    EXPECT_EQ(mem().u32(director() + 0x08), 0u) << "the cut's first base object destroyed";
}

}  // namespace event_scene_end_to_end_test
