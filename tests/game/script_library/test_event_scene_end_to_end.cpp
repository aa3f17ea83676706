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
// File 100 is the support module itself: the director's init, wait-ready and
// run states call its resets, readiness tests and per-frame drivers, its two
// driver objects run actors 2 and 3, the camera script moves the camera slot
// through the setters and a timed path, a pushed shake plays on the slot after
// actor 0's command, the dialogue script shows its first message through the
// message sequence, and the skip fades through support_fade_begin. The main
// segment's message_start, screen_fade_begin and rumble probe are stand-ins
// that log (the fade's byte set for 15 frames, as the fade object's run
// would). The cast controllers are the library's own.
#include "tests/game/script_library/event_scene_fixture.h"

namespace event_scene_end_to_end_test {

using namespace event_scene_test;
using EventSceneEndToEnd = EventSceneTest;

TEST_F(EventSceneEndToEnd, TheSceneEnteredByItsAreaPlaysCutZeroPausesSkipsFadesAndLeaves) {
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    // The code set and the support file from the dump, the scene's data read by the library.
    ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0) << "the director was never created";
    mem().u32(sv::kCameraPartWord, kCameraNode).u32(kCameraNode + 0x2C, kCameraSlot);
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 118u);
    EXPECT_EQ(mem().u32(sl::director::kCueLists + 4 * 18), kCuts) << "file 25's data";
    EXPECT_EQ(mem().u32(kStepActors), kStepLists) << "file 44's data";
    EXPECT_EQ(mem().u32(sl::support::kDriverTemplates[0]), kDriverType) << "file 100's data";
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 18u) << "the set-up script's scene number";
    EXPECT_EQ(mem().u32(sl::director::kModeCues), 1u);
    EXPECT_EQ(mem().u32(sl::director::kDirectorObject), director());
    // Init, readiness, then the run state; the base objects under the director.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_run_state; }, 10), 0);
    const uint32_t drivers[] = {run(gv::object_find, kDriverType), run(gv::object_find, kDriverType + 1)};
    EXPECT_NE(drivers[0], 0u);
    EXPECT_NE(drivers[1], 0u);
    for (const auto& w : {es::kActor0, es::kActor2, es::kActor3, es::kActor6, es::kActor7, es::kActor8})
        EXPECT_EQ(mem().u32(w.ready), 1u) << "actor " << w.actor << "'s driver ready";
    EXPECT_EQ(f32(0x801BBE90), 2000.0f) << "support_init's far distance";
    // Cut 0's first cue: actors 0 and 7 run their scripts from step 0.
    frame();
    EXPECT_EQ(mem().u32(sl::director::kRunning), 1u);
    EXPECT_EQ(mem().u32(sl::director::kCueIndex), 1u);
    EXPECT_EQ(command_word(0), sl::command::kRun);
    EXPECT_EQ(command_word(7), sl::command::kRun);
    EXPECT_EQ(slot_step(0, 0), 0) << "the opening view is held until 2 s";
    EXPECT_EQ(f32(0x801BBE8C), 5.0f) << "the camera script's first step set the near distance through the module";
    EXPECT_EQ(mem().u32(drivers[0] + 0x1C), esv::support_actor2_run_state) << "the driver objects run their actors";
    EXPECT_EQ(mem().u32(drivers[1] + 0x1C), esv::support_actor3_run_state);
    EXPECT_EQ(mem().u32(sl::actor::kRecordTable), kRecords) << "the library's own records";
    // START before frame 60 does not skip.
    frame(sl::director_uses::kStart);
    EXPECT_EQ(director_state(), v::event_scene_run_state);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 0u);
    EXPECT_EQ(mem().u32(es::kActor2.first), drivers[0]) << "the run states store their object";
    EXPECT_EQ(mem().u32(es::kActor3.first), drivers[1]);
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
    // Step 1: the timed path from the opening view moves the eye from y 6.7 down.
    for (int n = 0; n < 10; ++n) frame();
    EXPECT_EQ(slot_step(0, 0), 1);
    EXPECT_EQ(f32(kCameraSlot + 0x30), 48.0f);
    EXPECT_EQ(f32(kCameraSlot + 0x38), -106.0f);
    const float eye_y = f32(kCameraSlot + 0x34);
    EXPECT_LT(eye_y, 6.7f);
    EXPECT_GT(eye_y, 5.0f);
    // A pushed shake plays on the slot after actor 0's command: +0.5, +0.25, then popped.
    run(esv::camera_shake_push, 0u, 0u);
    for (float dx : {0.5f, 0.25f, 0.0f}) {
        frame();
        EXPECT_EQ(f32(kCameraSlot + 0x30), 48.0f + dx);
        EXPECT_EQ(f32(kCameraSlot + 0x3C), 48.0f + dx) << "the look-at too";
    }
    EXPECT_EQ(mem().u32(es::shake::kDepth), 0u);
    // START after frame 60 skips: the fade, its wait, the cut's end and the exit.
    ASSERT_GE(mem().u32(sl::clock::kFrames), 60u);
    EXPECT_GE(slot_step(7, 0), 1) << "the dialogue script ran";
    // The messages through the sequence (each closed at once by the stand-in,
    // the synthetic wait lists empty): the first, then the second once the first
    // sequence ended; the busy word back at 0 after the last.
    ASSERT_GE(message_->count(), 2u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801EC020u);
    EXPECT_EQ(message_->calls()[1].a[0], 0x801EC10Cu);
    EXPECT_GE(slot_step(7, 0), 9) << "the dialogue script passed its messages";
    EXPECT_EQ(mem().u32(es::message_sequence::kBusy), 0u);
    frame(sl::director_uses::kStart);
    EXPECT_EQ(director_state(), v::event_scene_fade_state);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 1u);
    frame();
    EXPECT_EQ(director_state(), v::event_scene_fade_wait_state);
    ASSERT_EQ(fade_->count(), 1u) << "the skip's fade through support_fade_begin";
    EXPECT_EQ(fade_->calls()[0].a[0], director());
    EXPECT_EQ(fade_->calls()[0].a[1], 0u);
    EXPECT_EQ(fade_->calls()[0].a[2], 0u);
    EXPECT_EQ(fade_->calls()[0].a[3], 0u) << "black";
    EXPECT_EQ(fade_->calls()[0].stack[0], 15u) << "15 frames";
    EXPECT_EQ(fade_->calls()[0].stack[3], 0u) << "support_fade_begin's last byte";
    const auto fade_at = std::find(order().begin(), order().end(), gv::screen_fade_begin);
    EXPECT_NE(std::find(order().begin(), fade_at, gv::rumble_init_all), fade_at) << "the rumble set-up first";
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
