// The actor drivers under the director's calls: actor 0's reset and its camera
// request, the three other resets, the per-frame routines only while the scene
// runs, the driver objects' entry, wait and run states, and the resource arrays.
#include <vector>

#include "tests/game/event_support/support_fixture.h"

namespace event_support_drivers_test {

namespace es = game::event_support;
namespace v = es::vram;
namespace lv = game::script_library::vram;
namespace sl = game::script_library;

// Runs the routines by their address through run() and judges them by the memory they leave behind
// and by the calls that recorders put in with neighbour() have caught. The shared state is a
// handful of words in memory: the director's running flag, the ready, first and second words of a
// driver, the actor records, and the counts of the two resource arrays. Tests plant values there
// that the routine has to change, such as 99 for a record's index, so a routine that did nothing
// would fail. A recorder has to be in place before the run it observes.
class SupportDrivers : public gametest::SupportTest {
protected:
    // Writes the director's running flag and hands the same value back through the comma operator,
    // so that the call can stand as a statement or inside an expression.
    uint32_t running(uint32_t on) { return mem().u32(sl::director::kRunning, on), on; }
    // Reads the index field of the actor's record. Tests put 99 there first, so reading the
    // actor's own number proves that the record was initialised.
    uint32_t record_index(uint32_t actor) { return mem().u32(record(actor) + sl::actor::index); }
};

TEST_F(SupportDrivers, InitRequestsTheCameraAndLeavesNearFarFovyAndAnEmptyShakeStack) {
    std::vector<uint32_t> words;
    // The recorder copies the stack arguments while the call is being made, because the caller's
    // frame may be reused afterwards. Four arguments travel in registers, so the fifth lies at r29
    // + 0x10; the thirteenth word read here (i = 12) lies at r29 + 0x40. The answer goes back in
    // r2.
    camera_request_->does([&](uint8_t* r, vuderu_context* c) {
        for (uint32_t i = 0; i < 13; ++i) words.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        c->r2 = 2;
    });
    // 77 and 45.5 differ from all that the routine is expected to pass on or store by itself, so a
    // match below shows which word was the source.
    mem().u32(es::kActor0.first, 0x80123450).u32(es::kActor0.second, 77).f32(es::camera::kInitialFovy, 45.5f);
    mem().u32(es::shake::kDepth, 5).u32(es::shake::kScaleOption, 1).u32(es::shake::kAuxWord, 9);
    // The shake stack is filled with 0xAB rather than left as mapped, so the 128 zero bytes
    // checked below must have been written by the reset.
    mem().fill(es::shake::kStack, 128, 0xAB).u32(record(0) + sl::actor::index, 99);
    run(v::support_init);
    ASSERT_EQ(camera_request_->count(), 1u);
    const auto& call = camera_request_->calls()[0];
    EXPECT_EQ(call.a[0], es::camera::kRequestWord);
    EXPECT_EQ(call.a[1], 366u);
    EXPECT_EQ(call.a[2], 0x80123450u) << "the requester: actor 0's first argument word";
    EXPECT_EQ(call.a[3], 0u);
    // The thirteen stack words in order: -4.0 is word 8 (r29 + 0x30) and 35.0 is word 10 (r29 +
    // 0x38). Floats are compared as bit patterns because the words were read as integers.
    const std::vector<uint32_t> expected = {1, f32_of(0), f32_of(0), f32_of(0), f32_of(0), f32_of(0), f32_of(0),
                                            f32_of(0), f32_of(-4.0f), f32_of(0), f32_of(35.0f), 0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(record_index(0), 0u) << "actor 0's record initialised";
    // Near and far are checked at their absolute addresses, four bytes apart; nothing was planted
    // there, so the values 10 and 2000 come from the reset itself.
    EXPECT_EQ(f32(0x801BBE8C), 10.0f);
    EXPECT_EQ(f32(0x801BBE90), 2000.0f);
    // The request carried 35.0, yet the slot holds the 45.5 planted in kInitialFovy, so the slot
    // is filled from that word and not from the request's argument.
    EXPECT_EQ(slot(0x1C), 45.5f) << "the field of view loaded with the module";
    EXPECT_EQ(mem().u32(es::shake::kDepth), 0u);
    EXPECT_EQ(mem().bytes(es::shake::kStack, 128), std::vector<uint8_t>(128, 0));
    EXPECT_EQ(mem().u32(es::shake::kScaleOption), 0u);
    EXPECT_EQ(mem().u32(es::shake::kAuxWord), 0u);
    EXPECT_EQ(mem().u32(es::kActor0.ready), 1u);
}

// The three other resets: ready 0, the hook with the argument words, the
// actor's record, ready 1; the message driver's also clears the open word.
TEST_F(SupportDrivers, ResetsCallTheirHooksWithTheArgumentWordsAndEndReady) {
    // One reset with the hook it must call, the words of its driver, and whether it also clears
    // the message open word. Adding a driver to this test means adding a row.
    struct Row {
        uint32_t reset, hook;
        es::DriverWords w;
        bool clears_open;
    };
    for (const Row& row : {Row{v::support_fade_reset, v::support_fade_reset_hook, es::kActor6, false},
                           Row{v::support_message_reset, v::support_message_reset_hook, es::kActor7, true},
                           Row{v::support_sound_reset, v::support_sound_reset_hook, es::kActor8, false}}) {
        // Each row maps first, then sets its recorder, then plants its words. Keep that order,
        // since the planted words are what the reset is measured against.
        map_support();
        // 7 is neither of the flag's two values, so a hook that never ran cannot pass for one that
        // saw 0 or 1.
        uint32_t ready_in_hook = 7;
        auto& hook = neighbour(row.hook, [&](uint8_t* r, vuderu_context* c) {
            ready_in_hook = vuderu::load_u32(r, row.w.ready);
            c->r2 = 1;
        });
        // Ready starts at 1, so the 0 seen inside the hook must have been written by the reset,
        // and the 1 at the end must have been written after the hook. The open word is set for all
        // three rows, so a fade or sound reset that touched it would fail too.
        mem().u32(row.w.ready, 1).u32(row.w.first, 0x11).u32(row.w.second, 0x22).u32(es::message::kOpenWord, 1);
        mem().u32(record(row.w.actor) + sl::actor::index, 99);
        run(row.reset);
        ASSERT_EQ(hook.count(), 1u) << std::hex << row.reset;
        EXPECT_EQ(hook.calls()[0].a[0], 0x11u);
        EXPECT_EQ(hook.calls()[0].a[1], 0x22u);
        EXPECT_EQ(ready_in_hook, 0u) << "the ready flag cleared before the hook";
        EXPECT_EQ(record_index(row.w.actor), row.w.actor);
        EXPECT_EQ(mem().u32(row.w.ready), 1u);
        // Expected 0 for the message row and 1 for the fade and sound rows, which must leave the
        // word as it was planted.
        EXPECT_EQ(mem().u32(es::message::kOpenWord), row.clears_open ? 0u : 1u) << std::hex << row.reset;
    }
}

// While the scene does not run a per-frame routine does nothing; while it runs
// it clears the argument words, runs its actor's command, (actor 0) applies the
// shake, then its hook.
TEST_F(SupportDrivers, FrameRoutinesRunTheirActorsOnlyWhileTheSceneRuns) {
    // One per-frame routine with its hook and driver words; shake marks the row in which
    // camera_shake_apply has to appear between the command and the hook.
    struct Row {
        uint32_t frame, hook;
        es::DriverWords w;
        bool shake;
    };
    for (const Row& row : {Row{v::support_camera_frame, v::support_camera_frame_hook, es::kActor0, true},
                           Row{v::support_fade_frame, v::support_fade_frame_hook, es::kActor6, false},
                           Row{v::support_message_frame, v::support_message_frame_hook, es::kActor7, false},
                           Row{v::support_sound_frame, v::support_sound_frame_hook, es::kActor8, false}}) {
        map_support();
        auto& command = neighbour(lv::actor_run_command, 1);
        // The shake recorder is set for all four rows, not just for actor 0. A fade, message or
        // sound frame that applied the shake would therefore show up in order() and fail the
        // comparison.
        neighbour(v::camera_shake_apply);
        neighbour(row.hook, 1);
        clear_order();
        mem().u32(row.w.first, 0x11).u32(row.w.second, 0x22);
        // The stopped pass comes first on the same memory. The 0x11 and 0x22 it has to keep are
        // then the values that the running pass has to clear.
        running(0);
        run(row.frame);
        EXPECT_TRUE(order().empty()) << std::hex << row.frame;
        EXPECT_EQ(mem().u32(row.w.first), 0x11u) << "argument words kept while the scene does not run";
        running(1);
        run(row.frame);
        // Builds the call order for the row: command, shake, hook for actor 0, and command, hook
        // for actors 6, 7 and 8.
        std::vector<uint32_t> expected = {lv::actor_run_command};
        if (row.shake) expected.push_back(v::camera_shake_apply);
        expected.push_back(row.hook);
        EXPECT_EQ(order(), expected) << std::hex << row.frame;
        // The count covers both passes, so a single call also confirms that the stopped pass ran
        // no command.
        ASSERT_EQ(command.count(), 1u);
        // The command takes the driver's table, its actor number and its buffer. All three are
        // compared because the drivers share this one routine and differ in these arguments.
        EXPECT_EQ(command.calls()[0].a[0], row.w.table);
        EXPECT_EQ(command.calls()[0].a[1], row.w.actor);
        EXPECT_EQ(command.calls()[0].a[2], row.w.buffer);
        EXPECT_EQ(mem().u32(row.w.first), 0u);
        EXPECT_EQ(mem().u32(row.w.second), 0u);
    }
}

// A driver object: entry (ready 0, words 0, record initialised, resources
// reset) -> wait (ready every frame, stays until the scene runs) -> run
// (object and part table stored, the actor's command), and back by its rewait.
TEST_F(SupportDrivers, DriverObjectsPassFromEntryThroughWaitToRunAndRewait) {
    // The object system has to be set up before object_create can be run in the loop below.
    init_objects();
    // The three states of one driver object, its ready query and its rewait routine, together with
    // its driver words. Both drivers pass through the same steps; they differ in which resources
    // the entry state resets.
    struct Row {
        uint32_t entry, wait, run, ready, rewait;
        es::DriverWords w;
    };
    for (const Row& row : {Row{v::support_actor2_entry_state, v::support_actor2_wait_state, v::support_actor2_run_state,
                               v::support_actor2_ready, v::support_actor2_rewait, es::kActor2},
                           Row{v::support_actor3_entry_state, v::support_actor3_wait_state, v::support_actor3_run_state,
                               v::support_actor3_ready, v::support_actor3_rewait, es::kActor3}}) {
        map_support();
        // The template names the entry state as the object's first routine, and the actor number
        // is added to its id, so actor 2 gets 0x44525602 and actor 3 gets 0x44525603.
        const uint32_t o = run(game::vram::object_create, object_template(1, 0x44525600 + row.w.actor, 4, 0, row.entry));
        ASSERT_NE(o, 0u);
        // Stands for the part table. It is passed as the second argument to the states and must
        // turn up unchanged in the driver's second word once the run state has stored it.
        const uint32_t table = 0x80470000;
        mem().u32(row.w.ready, 1).u32(row.w.first, 5).u32(row.w.second, 6);
        // All three resource words are planted for both rows, so each entry state can be checked
        // for what it resets and, for actor 2, for what it leaves alone.
        mem().u32(es::resources::kCastCount, 4).u32(es::resources::kFileCount, 3).u32(es::resources::kActor2Record, 7);
        mem().u32(record(row.w.actor) + sl::actor::index, 99);
        // With the flag at 0 the object cannot move past its wait state during the checks that
        // follow.
        running(0);
        run(row.entry, o, table);
        // The word at offset 0x1C of the object holds the routine of its current state. States are
        // called directly here, so this word shows where each one would send the object next.
        EXPECT_EQ(mem().u32(o + 0x1C), row.wait);
        EXPECT_EQ(mem().u32(row.w.ready), 0u);
        EXPECT_EQ(mem().u32(row.w.first), 0u);
        EXPECT_EQ(mem().u32(row.w.second), 0u);
        EXPECT_EQ(record_index(row.w.actor), row.w.actor);
        // Actor 2 empties its single record and keeps the cast count of 4, while actor 3 sets both
        // counts to 0 and marks the arrays' entries empty.
        if (row.w.actor == 2) {
            EXPECT_EQ(mem().u32(es::resources::kActor2Record), 0xFFFFFFFFu) << "actor 2's own record emptied";
            EXPECT_EQ(mem().u32(es::resources::kCastCount), 4u);
        } else {
            EXPECT_EQ(mem().u32(es::resources::kCastCount), 0u);
            EXPECT_EQ(mem().u32(es::resources::kFileCount), 0u);
            // Entry 19 is the last of twenty: at 24 bytes each it starts at offset 456, and in the
            // 12-byte file array at offset 228. Checking the last one shows that the marking runs
            // to the end of the array.
            EXPECT_EQ(mem().u32(es::resources::kCast + 24 * 19), 0xFFFFFFFFu) << "the arrays registered empty";
            EXPECT_EQ(mem().u32(es::resources::kFiles + 12 * 19), 0xFFFFFFFFu);
        }
        EXPECT_EQ(run(row.ready), 0u) << "not ready before its wait state ran";
        // The ready word is cleared by hand before each round, so the second round shows that the
        // wait state sets it anew and does not rely on an earlier frame.
        for (int n = 0; n < 2; ++n) {
            mem().u32(row.w.ready, 0);
            run(row.wait, o, table);
            EXPECT_EQ(run(row.ready), 1u) << "ready on every frame in the wait state";
            EXPECT_EQ(mem().u32(o + 0x1C), row.wait);
        }
        // One call of the wait state with the flag set just switches the state word; the run
        // state's own work begins with the next call.
        running(1);
        run(row.wait, o, table);
        EXPECT_EQ(mem().u32(o + 0x1C), row.run);
        // The command is recorded from here on, so its count of 1 belongs to the single run-state
        // call below.
        auto& command = neighbour(lv::actor_run_command, 1);
        run(row.run, o, table);
        // The first and second words now hold the object and the table where the entry state had
        // left zeros.
        EXPECT_EQ(mem().u32(row.w.first), o);
        EXPECT_EQ(mem().u32(row.w.second), table);
        ASSERT_EQ(command.count(), 1u);
        EXPECT_EQ(command.calls()[0].a[0], row.w.table);
        EXPECT_EQ(command.calls()[0].a[1], row.w.actor);
        EXPECT_EQ(command.calls()[0].a[2], row.w.buffer);
        EXPECT_EQ(mem().u32(o + 0x1C), row.run) << "the run state stays";
        // No object is passed to the rewait routine, yet the state word of the same object must go
        // back to its wait state.
        run(row.rewait);
        EXPECT_EQ(mem().u32(o + 0x1C), row.wait);
    }
}

// The director's wait-ready state after its init state's four resets: every
// director-run driver is ready, yet it passes only once both driver objects
// have run their wait state.
TEST_F(SupportDrivers, WaitReadyPassesOnlyAfterBothDriverObjectsWaited) {
    init_objects();
    // Lights and assets are made to answer ready, so the two driver objects are the one thing left
    // that can hold the director back.
    neighbour(lv::scene_lights_ready, 1);
    neighbour(lv::scene_assets_ready, 1);
    const uint32_t director = run(game::vram::object_create, object_template(1, 0x44495245, 4, 0, lv::event_scene_wait_ready_state));
    uint32_t objects[2];
    const uint32_t entries[] = {v::support_actor2_entry_state, v::support_actor3_entry_state};
    // Creates each driver object and runs its entry state at once, which leaves both ready words
    // at 0, the state in which the director has to wait.
    for (uint32_t i = 0; i < 2; ++i) {
        objects[i] = run(game::vram::object_create, object_template(2 + i, 0x44525600 + i, 4, 0, entries[i]));
        run(entries[i], objects[i], 0u);
    }
    // These resets end with ready at 1 for actors 0, 6, 7 and 8. Without them the director would
    // stay for a reason other than the two driver objects.
    for (uint32_t r : {v::support_init, v::support_fade_reset, v::support_message_reset, v::support_sound_reset}) run(r);
    // The scene must not count as running yet, or the wait states would send their objects on to
    // the run state.
    running(0);
    // The director's state is run three times, with none, one and both of the driver objects
    // having waited. Its state word must keep its own routine twice and change on the third run.
    run(lv::event_scene_wait_ready_state, director);
    EXPECT_EQ(mem().u32(director + 0x1C), lv::event_scene_wait_ready_state) << "neither driver object waited";
    run(v::support_actor2_wait_state, objects[0], 0u);
    run(lv::event_scene_wait_ready_state, director);
    EXPECT_EQ(mem().u32(director + 0x1C), lv::event_scene_wait_ready_state) << "actor 3's driver object has not waited";
    run(v::support_actor3_wait_state, objects[1], 0u);
    run(lv::event_scene_wait_ready_state, director);
    EXPECT_EQ(mem().u32(director + 0x1C), lv::event_scene_run_state);
}

// The adds: the nineteenth answers 1, the twentieth 0 (counted), and the count
// grows past 20.
TEST_F(SupportDrivers, AddsAnswerWhileTheNewCountIsBelowTwentyAndCountOn) {
    // Both adds follow the same rule on different counters, so one body checks both.
    for (auto [add, count] : {std::pair{v::support_cast_resource_add, es::resources::kCastCount},
                              std::pair{v::support_file_record_add, es::resources::kFileCount}}) {
        mem().u32(count, 0);
        // The answer depends on the count after the add: 18 and 19 are below twenty and give 1, 20
        // gives 0.
        for (uint32_t n = 1; n <= 18; ++n) EXPECT_EQ(run(add), 1u);
        EXPECT_EQ(run(add), 1u) << "the nineteenth";
        EXPECT_EQ(run(add), 0u) << "the twentieth";
        EXPECT_EQ(mem().u32(count), 20u);
        // A refused add still raises the count, here from 20 to 21. A reader of the count must
        // therefore not take it as the number of adds that were answered with 1.
        EXPECT_EQ(run(add), 0u);
        EXPECT_EQ(mem().u32(count), 21u);
    }
}

// The release: the counted records in ascending order (the count re-read after
// each), both counts 0, the arrays registered empty again; v0 = 1.
TEST_F(SupportDrivers, ReleaseAllFreesTheCountedRecordsInOrderAndRegistersTheArraysAgain) {
    auto& kinds = neighbour(lv::release_kind_files);
    auto& files = neighbour(lv::release_file_record);
    mem().u32(es::resources::kCastCount, 3).u32(es::resources::kFileCount, 2);
    // Entry 5 lies beyond the three counted records, so it must not be released; it is planted to
    // show that registering the arrays rewrites uncounted entries as well.
    mem().u32(es::resources::kCast + 24 * 5, 0x1234);
    EXPECT_EQ(run(v::support_resources_release_all), 1u);
    ASSERT_EQ(kinds.count(), 3u);
    ASSERT_EQ(files.count(), 2u);
    // Records are passed by address, 24 bytes apart for the cast and 12 for the files, so the
    // third cast record is at kCast + 48 and the second file record at kFiles + 12.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(kinds.calls()[i].a[0], es::resources::kCast + 24 * i);
    for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(files.calls()[i].a[0], es::resources::kFiles + 12 * i);
    EXPECT_EQ(order().front(), lv::release_kind_files) << "the cast records first";
    EXPECT_EQ(mem().u32(es::resources::kCastCount), 0u);
    EXPECT_EQ(mem().u32(es::resources::kFileCount), 0u);
    EXPECT_EQ(mem().u32(es::resources::kCast + 24 * 5), 0xFFFFFFFFu) << "registered empty again";

    // Nothing counted: nothing released.
    clear_order();
    // The counts are still 0 from the first release, which makes a second release harmless: it
    // answers 1 and calls nothing.
    EXPECT_EQ(run(v::support_resources_release_all), 1u);
    EXPECT_TRUE(order().empty());

    // The count is re-read after each release.
    neighbour(lv::release_kind_files, [&](uint8_t*, vuderu_context*) { mem().u32(es::resources::kCastCount, 1); });
    mem().u32(es::resources::kCastCount, 5);
    clear_order();
    run(v::support_resources_release_all);
    EXPECT_EQ(order(), std::vector<uint32_t>{lv::release_kind_files});
}

// A count reaching past RDRAM: the walk stops at its end with a report.
TEST_F(SupportDrivers, ReleaseAllOverACountPastRdramStopsAtItsEnd) {
    auto& kinds = neighbour(lv::release_kind_files);
    neighbour(lv::release_file_record);
    // The largest positive 32-bit count, far more records than memory can hold.
    mem().u32(es::resources::kCastCount, 0x7FFFFFFF);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(v::support_resources_release_all), 1u);
    const std::string log = testing::internal::GetCapturedStderr();
    // RDRAM ends at 0x80800000. The division rounds down, so a record that would be cut by the end
    // is not released. Neither the answer of 1 nor the clearing of the count is skipped when the
    // walk is cut short.
    EXPECT_EQ(kinds.count(), (0x80800000u - es::resources::kCast) / 24) << "every record inside RDRAM";
    EXPECT_NE(log.find("support_resources_release_all"), std::string::npos) << log;
    EXPECT_EQ(mem().u32(es::resources::kCastCount), 0u);
}

TEST_F(SupportDrivers, ActorTwoReleasesItsOwnRecordAndEmptiesIt) {
    auto& kinds = neighbour(lv::release_kind_files);
    // Word 0 of the record holds its kind and the word at offset 12 an address. After the release
    // they must read 0xFFFFFFFF and 0, the first being the same empty mark that the entry state
    // writes.
    mem().u32(es::resources::kActor2Record, 12).u32(es::resources::kActor2Record + 12, 0x80100000);
    EXPECT_EQ(run(v::support_actor2_release), 1u);
    ASSERT_EQ(kinds.count(), 1u);
    EXPECT_EQ(kinds.calls()[0].a[0], es::resources::kActor2Record);
    EXPECT_EQ(mem().u32(es::resources::kActor2Record), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(es::resources::kActor2Record + 12), 0u);
}

// Done routines and hooks answer 1 and change nothing; command stubs and empty routines do nothing.
TEST_F(SupportDrivers, DoneRoutinesAndHooksAnswerOne) {
    for (uint32_t r : {v::support_camera_done, v::support_fade_done, v::support_message_done, v::support_sound_done,
                       v::support_fade_reset_hook, v::support_message_reset_hook, v::support_sound_reset_hook,
                       v::support_camera_frame_hook, v::support_fade_frame_hook, v::support_message_frame_hook,
                       v::support_sound_frame_hook})
        EXPECT_EQ(run(r), 1u) << std::hex << r;
    // r2 is loaded with 0x55 beforehand; finding it unchanged shows that a caller of this stub
    // gets whatever the register held before.
    ctx().r2 = 0x55;
    run(v::func_8038B924_1367794, 3, 4);
    EXPECT_EQ(ctx().r2, 0x55u) << "a command stub sets no result";
}

}  // namespace event_support_drivers_test
