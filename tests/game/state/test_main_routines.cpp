// The main object's routines carrying an area change through, frame by frame,
// with fakes for the effects, the frame input step and the rumble pulses.
#include "game/state/main_callees.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Steps the main object through an area change by running, for each frame, the routine stored in
// the object's state word. A request made between frames is picked up by the next frame, which
// starts the exit effect; a wait routine then holds until the transition flag drops, and the
// dispatcher installs the next routine by transition class. The fades, input step, rumble pulses
// and motors are fakes, so a test has to end a running fade itself by writing 0 to the transition
// flag. SetUp must create the main object first, because the state is read from it.
constexpr uint32_t kDisplayHold = 0x80089354;
constexpr uint32_t kGathered = 0x8008DA88;
constexpr uint32_t kPassCurrent = 0x8008D5D4;

class MainRoutines : public gametest::MainTest {
protected:
    void SetUp() override {
        plant_area();
        // The id word 0x4D41494E is what object_find looks for in the dispatcher test, and
        // main_run is the routine the first frame executes.
        main_object = run(vram::object_create, object_template(1, 0x4D41494E, 5, 0, vram::main_run));
        // Besides recording the call, the fake advances the frame counter by one, so a frame that
        // skips the input step leaves the counter alone.
        input = &fake(vram::frame_input_step).does([](uint8_t* r, vuderu_context*) {
            vuderu::store_u16(r, game::gs::at(game::gs::frame_counter),
                              vuderu::load_u16(r, game::gs::at(game::gs::frame_counter)) + 1);
        });
        pulses = &fake(game::vram::camera_quake_step);
        actors = &fake(vram::save_field_actors);
        motors = &fake(vram::rumble_motor_stop);
        // The fade starts running as the real one does; the test ends it.
        fades = &fake(vram::screen_fade_begin).does([](uint8_t* r, vuderu_context*) {
            // The flag stays 1 until a test writes 0, so a started fade lasts as many frames as
            // the test wants.
            vuderu::store_u8(r, game::gs::at(game::gs::transition_running), 1);
        });
        // Scene 16 skips the input step in mode 8, so the tests start from a scene that runs it.
        mem().u16(gs(gs::scene_id), 1);
    }
    // The word is read again for every frame, so a routine installed during one frame runs in the
    // next.
    uint32_t state() { return mem().u32(main_object + 0x1C); }
    // One frame of the object pass for the main object.
    void frame() { run(state(), main_object, kGathered); }
    uint8_t mode() { return mem().u8(gs(gs::area_phase)); }
    // Returns 1 when the request is accepted and 0 when it is refused. The fifth argument goes on
    // the stack and is the load mode, 0 here.
    uint32_t request(uint32_t type, uint32_t area, uint32_t entry, uint32_t exit) {
        return run_args(vram::func_8012FE50_1028620, {type, area, entry, exit, 0});
    }

    uint32_t main_object = 0;
    // These are pointers because the fakes are made in SetUp, after the fixture is constructed,
    // when a reference member could no longer be bound.
    gametest::Fake* actors = nullptr;
    gametest::Fake *input = nullptr, *pulses = nullptr, *motors = nullptr, *fades = nullptr;
};

TEST_F(MainRoutines, OneAreaChangeFromRunningThroughBothFadesBackToRunning) {
    frame();
    EXPECT_EQ(mode(), 8u);
    EXPECT_EQ(input->count(), 1u);
    EXPECT_EQ(input->calls()[0].a[0], main_object);
    EXPECT_EQ(input->calls()[0].a[1], kGathered);
    EXPECT_EQ(pulses->count(), 1u);
    EXPECT_NE(mem().u16(gs(gs::random_seed)), 0u) << "the seed is stirred once a frame";

    // Type 5 leads to class 0, entry effect 1 is the fade from black and exit effect 2 the fade to
    // white, which the later checks rely on.
    ASSERT_EQ(request(5, 42, 1, 2), 1u);
    EXPECT_EQ(request(6, 43, 0, 0), 0u) << "a second request in the frame is refused";
    // Both values are nonzero so that the zeros expected after the next frame prove that the exit
    // fade wrote them.
    mem().u16(kDisplayHold, 7).u8(gs(gs::fade_control), 0x81);
    frame();  // the exit fade starts
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], main_object);
    for (uint32_t i = 1; i < 4; ++i) EXPECT_EQ(fades->calls()[0].a[i], 255u) << "to white";
    EXPECT_EQ(fades->calls()[0].stack[0], 15u);
    // Of the stacked arguments, the third tells the directions apart: 1 for this exit fade, 2 for
    // the entry fade later on.
    EXPECT_EQ(fades->calls()[0].stack[1], 0u);
    EXPECT_EQ(fades->calls()[0].stack[2], 1u);
    EXPECT_EQ(fades->calls()[0].stack[3], 0u);
    EXPECT_EQ(mem().u16(kDisplayHold), 0u);
    EXPECT_EQ(mem().u8(gs(gs::fade_control)), 0u);
    EXPECT_EQ(state(), vram::main_exit_wait);

    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(mode(), 9u);
        EXPECT_EQ(state(), vram::main_exit_wait) << "the fade runs";
    }
    EXPECT_EQ(motors->count(), 0u);
    // Plays the end of the fade. The wait routine reads this flag, so the next frame is the one
    // that dispatches.
    mem().u8(gs(gs::transition_running), 0);
    frame();  // the dispatcher: class 0 starts the area
    EXPECT_EQ(state(), vram::start_area);
    // The motors stop once per index 0 to 3, and only on the dispatching frame: the count was
    // still 0 while the fade ran.
    ASSERT_EQ(motors->count(), 4u);
    for (uint32_t p = 0; p < 4; ++p) EXPECT_EQ(motors->calls()[p].a[0], p);
    // One running frame, one that starts the fade, three waiting and one dispatching make 1 + 1 +
    // 3 + 1 = 6, so no frame lost its input step.
    EXPECT_EQ(input->count(), 6u);
    EXPECT_EQ(pulses->count(), 6u);
    // The area is 42 from the accepted request; the refused one for 43 left no trace.
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 42u);

    // The area's set-up starts the entry effect and installs the entry wait.
    mem().u8(gs(gs::transition_running), 1);
    EXPECT_EQ(run(vram::area_entry_effect_start, main_object), 1u);
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
    ASSERT_EQ(fades->count(), 2u);
    EXPECT_EQ(fades->calls()[1].a[1], 0u) << "from black";
    EXPECT_EQ(fades->calls()[1].stack[2], 2u);
    // start_area was installed but is not run in this test, so the entry wait it would lead to is
    // set by hand.
    run(vram::object_set_state, main_object, vram::main_entry_wait);
    // A nonzero lighting mode shows that the end of the entry wait resets it.
    mem().u16(gs(gs::lighting_mode), 3);
    frame();
    EXPECT_EQ(mode(), 7u);
    EXPECT_EQ(request(5, 50, 0, 0), 0u) << "still pending";
    mem().u8(gs(gs::transition_running), 0);
    frame();
    EXPECT_EQ(state(), vram::main_run);
    EXPECT_EQ(mem().u16(gs(gs::lighting_mode)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0u);
    frame();
    EXPECT_EQ(mode(), 8u);
    EXPECT_EQ(request(5, 50, 0, 0), 1u);
}

// Exit effect 6 dispatches in the same frame with the display held; scene 16
// runs no input step in mode 8; the seed is stirred with the frame counter + 1234.
TEST_F(MainRoutines, ExitWithoutEffectDispatchesAtOnceAndSceneSixteenSkipsInput) {
    auto& random = fake(vram::random_number);
    mem().u16(gs(gs::scene_id), 16).u16(gs(gs::frame_counter), 0xFFFF);
    // Class 0 would dispatch to start_area, so reaching area_select_start proves that the request
    // itself set the class.
    mem().u8(gs(gs::transition_class), 0);
    ASSERT_EQ(request(7, 9, 0, 6), 1u);  // class 2
    frame();
    EXPECT_EQ(input->count(), 0u);
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
    EXPECT_EQ(state(), vram::area_select_start);
    EXPECT_EQ(motors->count(), 4u);
    ASSERT_EQ(random.count(), 1u);
    // The sum is 66769; wrapped to 16 bits it would have been 1233.
    EXPECT_EQ(random.calls()[0].a[0], 0xFFFFu + 1234u) << "the counter is not wrapped";
    EXPECT_EQ(fades->count(), 0u);
    // The exit wait runs the input step in every scene.
    run(vram::main_exit_wait, main_object, kGathered);
    EXPECT_EQ(input->count(), 1u);
}

TEST_F(MainRoutines, EffectTables) {
    auto& e3 = fake(vram::spawn_effect_group);
    auto& e4 = fake(vram::spawn_effect_pair_a);
    auto& e5 = fake(vram::spawn_effect_pair_b);
    auto& reset = fake(vram::screen_fade_reset);
    struct Case {
        uint8_t effect;
        uint32_t entry_result, entry_hold, exit_result, exit_hold;  // hold 7: untouched
    };
    // Effects 1 and 2 are fades, 3 to 5 spawn effects, and 6 starts nothing but holds the display
    // with 2 both ways. For 0, 7 and 200 the entry writes 0, while on exit 7 and 200 leave the
    // halfword as it was.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 1, 2, 1, 0}, {2, 1, 2, 1, 0}, {3, 1, 0, 1, 0},
                          {4, 1, 0, 1, 0}, {5, 1, 0, 1, 0}, {6, 0, 2, 0, 2}, {7, 0, 0, 0, 7}, {200, 0, 0, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        mem().u8(gs(gs::entry_effect), c.effect).u8(gs(gs::leaving_effect), c.effect);
        // The 7 is planted before each of the two calls, so an untouched halfword differs from one
        // written with 0 or 2.
        mem().u16(kDisplayHold, 7);
        EXPECT_EQ(run(vram::area_entry_effect_start, main_object), c.entry_result);
        EXPECT_EQ(mem().u16(kDisplayHold), c.entry_hold);
        mem().u16(kDisplayHold, 7);
        EXPECT_EQ(run(vram::start_transition_effect, main_object), c.exit_result);
        EXPECT_EQ(mem().u16(kDisplayHold), c.exit_hold);
    }
    EXPECT_EQ(reset.count(), 2u) << "entry fades only";
    // Two fade effects, each run once for entry and once for exit, give four.
    EXPECT_EQ(fades->count(), 4u);
    for (auto* e : {&e3, &e4, &e5}) {
        ASSERT_EQ(e->count(), 2u);
        EXPECT_EQ(e->calls()[0].a[0], main_object);
        EXPECT_EQ(e->calls()[0].a[1], 0u) << "entry";
        EXPECT_EQ(e->calls()[1].a[1], 1u) << "exit";
    }
}

TEST_F(MainRoutines, TheDispatcherPicksTheNextRoutineByClass) {
    const uint32_t area_template = 0x80164E58, class3_template = 0x80162FC0;
    // The first word of each template is its type, by which object_find recognises the object made
    // from it.
    mem().words(area_template, {0x52455354, 4, 0, 0, 0});
    mem().words(class3_template, {0x434C3300, 4, 0, 0, 0});
    // Every class but 1 clears the bytes +0x3A6/+0x3A7 and the floats +0x3A8..+0x3B4.
    auto dirty = [&] {
        mem().u8(gs(0x3A6), 9).u8(gs(0x3A7), 9);
        for (uint32_t f = 0x3A8; f <= 0x3B4; f += 4) mem().u32(gs(f), 0x3F800000);
    };
    auto cleared = [&] {
        bool all = mem().u8(gs(0x3A6)) == 0 && mem().u8(gs(0x3A7)) == 0;
        for (uint32_t f = 0x3A8; f <= 0x3B4; f += 4) all = all && mem().u32(gs(f)) == 0;
        return all;
    };
    struct Case {
        uint8_t cls;
        uint32_t state;
    };
    // Classes 6 and 255 have no routine of their own and leave main_run in place.
    for (const Case& c : {Case{0, vram::start_area}, Case{2, vram::area_select_start}, Case{5, vram::new_game_start},
                          Case{6, vram::main_run}, Case{255, vram::main_run}}) {
        SCOPED_TRACE(static_cast<int>(c.cls));
        dirty();
        // The previous case may have installed another routine, so the state is put back before
        // each dispatch.
        mem().u32(main_object + 0x1C, vram::main_run);
        mem().u8(gs(gs::transition_class), c.cls);
        run(vram::func_80124D48_101D518, main_object);
        EXPECT_EQ(state(), c.state);
        EXPECT_TRUE(cleared());
    }
    EXPECT_EQ(actors->count(), 5u) << "the actor entries run first, for every class";
    // 1 and 4: the mode object is replaced by a new area object in its first state.
    for (uint8_t cls : {1, 4}) {
        SCOPED_TRACE(static_cast<int>(cls));
        dirty();
        const uint32_t kept = run(vram::object_create, object_template(2, 0x4B455054, 5));
        // The dispatcher takes the object to replace from this word and stores the new one there.
        mem().u32(kPassCurrent, kept);
        mem().u8(gs(gs::transition_class), cls);
        run(vram::func_80124D48_101D518, main_object);
        const uint32_t fresh = mem().u32(kPassCurrent);
        EXPECT_NE(fresh, 0u);
        EXPECT_EQ(run(vram::object_find, 0x4B455054), 0u) << "the kept object is gone";
        EXPECT_EQ(run(vram::object_find, 0x52455354), fresh);
        EXPECT_EQ(mem().u32(fresh + 0x1C), vram::game_state_reset);
        EXPECT_EQ(cleared(), cls == 4) << "class 1 keeps the bytes and floats";
        // Without this, the search for the same type in the next round could find this round's
        // object.
        run(vram::object_destroy, fresh);
    }
    // 3: the main object is replaced and both transition-screen halfwords cleared.
    mem().u16(kDisplayHold, 2).u16(kDisplayHold + 2, 1);
    // Class 3 comes last because it destroys the main object, after which state() has nothing
    // valid to read.
    mem().u8(gs(gs::transition_class), 3);
    run(vram::func_80124D48_101D518, main_object);
    EXPECT_EQ(run(vram::object_find, 0x4D41494E), 0u);
    EXPECT_NE(run(vram::object_find, 0x434C3300), 0u);
    EXPECT_EQ(mem().u16(kDisplayHold), 0u);
    EXPECT_EQ(mem().u16(kDisplayHold + 2), 0u);
}

// The request meets the real loader: refused while it is asynchronous.
TEST_F(MainRoutines, RequestsAreRefusedWhileTheLoaderIsAsynchronous) {
    // The planted 5 has to survive the refused request, which shows that a refusal writes no area
    // number.
    mem().u16(gs(gs::area_number), 5);
    run(vram::resource_loader_begin, 0x3000);
    EXPECT_EQ(request(1, 99, 0, 0), 0u);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 5u);
    // Only the loader's state changes between the two identical requests, so it alone decides the
    // answer.
    run(vram::resource_loader_reset);
    EXPECT_EQ(request(1, 99, 0, 0), 1u);
    EXPECT_EQ(run(vram::main_mode_get), mode());
}

}  // namespace
