// Field props: the creators and switches the actor entries call, the load,
// set-up, main, idle, remove and unload states, the player chain's watch with
// the camera's eye, the routine tables by type and class (a class of 3 on the
// three-entry tables reads the next table's first word), and the column test's
// edges.
#include "tests/game/field/prop_fixture.h"

namespace field_props_test {

namespace fp = game::field_prop;
namespace fv = game::field::vram;
namespace vram = game::vram;

class FieldProps : public gametest::PropTest {
protected:
    // A routine of the test at the table word, recording its calls.
    gametest::Fake& table_routine(uint32_t word, uint32_t n) {
        const uint32_t r = kRoutines + 0x10 * n;
        mem().u32(word, r);
        return fake(r);
    }
};

TEST_F(FieldProps, TheCreatorsFillThePropAndTheSwitchableOneMarksItself) {
    for (const bool switchable : {false, true}) {
        const uint32_t o = make_prop(45, switchable ? 2 : 3, switchable, 1.5f, -2.0f, 300.25f, -4);
        ASSERT_NE(o, 0u);
        EXPECT_EQ(mem().u32(o + 0x10), kPropType);
        const auto kids = children(parents.class27);
        EXPECT_NE(std::find(kids.begin(), kids.end(), o), kids.end()) << "class 7 under its parent";
        EXPECT_EQ(f32(o + fp::x), 1.5f);
        EXPECT_EQ(f32(o + fp::y), -2.0f);
        EXPECT_EQ(f32(o + fp::z), 300.25f);
        EXPECT_EQ(mem().u16(o + fp::heading), 0xFFFCu);
        EXPECT_EQ(mem().u8(o + fp::type), 45u);
        EXPECT_EQ(mem().u16(o + fp::prop_class), switchable ? 2u : 3u);
        EXPECT_EQ(mem().u16(o + fp::flags), switchable ? fp::kSwitchable : 0u);
        EXPECT_EQ(mem().u8(o + fp::activation), 0u);
        EXPECT_EQ(mem().u16(o + fp::counter), 0u);
        EXPECT_EQ(mem().u32(o + fp::flag_word), 0u);
        EXPECT_EQ(mem().u32(o + fp::entry), kEntry);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f32(o + fp::velocity + 4 * i), 0.0f);
    }
    // Refused by the pool or the class limit: 0.
    auto& spawn = fake(vram::spawn_object_in_class).returns({0});
    mem().u32(gs(game::gs::parent_area), 0x80123450);
    EXPECT_EQ(make_prop(1, 0), 0u);
    ASSERT_EQ(spawn.count(), 1u);
    EXPECT_EQ(spawn.calls()[0].a[0], 0x80123450u) << "the class parent word";
    EXPECT_EQ(spawn.calls()[0].stack[2], 7u);
}

// (switchable, activation state) -> result, new state, entry flags.
TEST_F(FieldProps, ActivationAndDeactivationFollowTheirStatesAndMarkTheEntry) {
    struct Case {
        bool switchable;
        uint8_t state;
        bool activate;
        uint32_t result;
        uint8_t after, entry_after;
    };
    const Case cases[] = {
        {true, 0, true, 1, 1, 0x0D},   {true, 1, true, 0, 1, 0x01},  {true, 2, true, 0, 2, 0x01},
        {false, 0, true, 0, 0, 0x01},  {true, 2, false, 1, 3, 0x05}, {true, 1, false, 0, 1, 0x01},
        {true, 3, false, 0, 3, 0x01},  {false, 2, false, 0, 2, 0x01},
    };
    auto& activation = table_routine(fp::kClassActivate + 4 * 1, 0);
    for (const Case& c : cases) {
        const uint32_t o = make_prop(3, 1, c.switchable);
        mem().u8(o + fp::activation, c.state).u16(o + fp::counter, 9);
        mem().u8(kEntry, c.activate ? 0x01 : 0x09);
        const std::size_t before = activation.count();
        EXPECT_EQ(run(c.activate ? fv::field_prop_activate : fv::field_prop_deactivate, o), c.result);
        EXPECT_EQ(mem().u8(o + fp::activation), c.after);
        EXPECT_EQ(mem().u8(kEntry), c.result != 0 ? c.entry_after : (c.activate ? 0x01 : 0x09));
        EXPECT_EQ(mem().u16(o + fp::counter), c.result != 0 ? 0u : 9u);
        const bool ran = c.activate && c.result != 0;
        ASSERT_EQ(activation.count(), before + (ran ? 1 : 0));
        if (ran) {
            EXPECT_EQ(activation.calls().back().a[0], o);
        }
    }
}

// The class tables of three words are read at 4 x class as the game reads them:
// class 3 takes the next table's first word.
TEST_F(FieldProps, AClassOfThreeReadsTheNextTablesFirstWord) {
    auto& watch0 = table_routine(fp::kClassWatch, 0);      // = activate[3]
    auto& activate0 = table_routine(fp::kClassActivate, 1);  // = ready[3]
    const uint32_t o = make_prop(0, 3, true);
    EXPECT_EQ(run(fv::field_prop_activate, o), 1u);
    ASSERT_EQ(watch0.count(), 1u) << "the activation of class 3 is the watch table's class 0";
    set_state(o, fv::field_prop_wait_player_state);
    frame(o);
    ASSERT_EQ(activate0.count(), 1u) << "the ready routine of class 3 is the activation table's class 0";
    EXPECT_EQ(state(o), fv::field_prop_watch_state);
}

// Types with and without a file: the load chain to the main state, or the
// idle state when the class hides the model; the set-up runs the class's
// routine, then the type's, each with the prop and the part table.
TEST_F(FieldProps, TheLoadChainWaitsForTheTypesFileAndSetsUpOnce) {
    auto& class_setup = table_routine(fp::kClassSetup + 4 * 2, 0);
    auto& type_setup = table_routine(fp::kTypeSetup + 4 * 7, 1);
    mem().u16(fp::kTypeFiles + 2 * 7, 0);
    mem().u16(fp::kTypeFiles + 2 * 8, 612);
    mem().u32(fp::kTypeSetup + 4 * 8, kRoutines + 0x10);

    // File 0: the set-up state on the first frame, the set-up on the second.
    uint32_t o = make_prop(7, 2);
    set_state(o, fv::field_prop_init_state);
    frame(o);
    EXPECT_EQ(state(o), fv::field_prop_setup_state);
    EXPECT_EQ(mem().u16(o + fp::flags), 0u);
    EXPECT_EQ(class_setup.count(), 0u);
    frame(o);
    ASSERT_EQ(class_setup.count(), 1u);
    ASSERT_EQ(type_setup.count(), 1u);
    EXPECT_EQ(type_setup.calls()[0].a[0], o);
    EXPECT_EQ(type_setup.calls()[0].a[1], kGathered);
    EXPECT_EQ(state(o), fv::field_prop_main_state);
    EXPECT_EQ(files->count(), 0u);

    // File 612: loading (flag bit 2) until the file is resident.
    files->returns({0, 0, 1});
    o = make_prop(8, 2);
    set_state(o, fv::field_prop_init_state);
    frame(o);
    EXPECT_EQ(state(o), fv::field_prop_load_state);
    for (int i = 0; i < 2; ++i) {
        frame(o);
        EXPECT_EQ(mem().u16(o + fp::flags), fp::kTypeFileLoading) << i;
        EXPECT_EQ(state(o), fv::field_prop_load_state);
    }
    EXPECT_EQ(files->calls().back().a[0], o);
    EXPECT_EQ(files->calls().back().a[1], 612u);
    frame(o);
    EXPECT_EQ(mem().u16(o + fp::flags), 0u);
    EXPECT_EQ(state(o), fv::field_prop_setup_state);

    // A class set-up that hides the model: the idle state, which runs nothing.
    auto& frames = table_routine(fp::kClassFrame + 4 * 1, 2);
    table_routine(fp::kClassSetup + 4 * 1, 3).does([](uint8_t* r, vuderu_context* c) {
        game::call(r, c, fv::field_prop_hide_model, static_cast<uint32_t>(c->r4));
    });
    o = make_prop(7, 1);
    mem().u32(o + fp::column_shape, 0x80710000);
    set_state(o, fv::field_prop_setup_state);
    frame(o);
    EXPECT_EQ(state(o), fv::field_prop_idle_state);
    place_player(0.0f, 0.0f, 0.0f, 0);
    for (int i = 0; i < 3; ++i) frame(o);
    EXPECT_EQ(frames.count(), 0u);
    EXPECT_EQ(mem().u32(o + fp::flag_word), 0u) << "no column test";
}

// The main state: the class's frame routine, the type's only for props that
// are not switchable, then the column test (20 around, y - 5.0 counts, y + 40.0
// does not).
TEST_F(FieldProps, TheMainStatesColumnTestIsInclusiveBelowAndExclusiveAbove) {
    auto& class_frame = table_routine(fp::kClassFrame + 4 * 0, 0);
    auto& type_frame = table_routine(fp::kTypeFrame + 4 * 5, 1);
    const uint32_t fixed = make_prop(5, 0, false, 10.0f, 100.0f, -10.0f);
    const uint32_t switchable = make_prop(5, 0, true, 10.0f, 100.0f, -10.0f);
    for (uint32_t o : {fixed, switchable}) {
        set_state(o, fv::field_prop_main_state);
        frame(o);
    }
    EXPECT_EQ(class_frame.count(), 2u);
    ASSERT_EQ(type_frame.count(), 1u);
    EXPECT_EQ(type_frame.calls()[0].a[0], fixed);

    struct Case {
        float x, y;
        bool in;
    };
    const Case cases[] = {{10.0f, 95.0f, true},   {10.0f, 94.99f, false}, {10.0f, 139.99f, true},
                          {10.0f, 140.0f, false}, {29.9f, 100.0f, true},  {30.1f, 100.0f, false}};
    mem().u32(fixed + fp::column_shape, 0x80710000);
    mem().u32(fixed + fp::flag_word, 0x1);
    for (const Case& c : cases) {
        place_player(c.x, c.y, -10.0f, 0);
        frame(fixed);
        EXPECT_EQ(mem().u32(fixed + fp::flag_word), c.in ? 0x801u : 0x1u) << c.x << " " << c.y;
    }
    // No column shape: the bit is left as it is.
    mem().u32(switchable + fp::flag_word, fp::kInColumn);
    place_player(500.0f, 0.0f, 0.0f, 0);
    frame(switchable);
    EXPECT_EQ(mem().u32(switchable + fp::flag_word), fp::kInColumn);
    place_player(10.0f, 100.0f, -10.0f, 0);
    mem().u32(switchable + fp::flag_word, 0);
    frame(switchable);
    EXPECT_EQ(mem().u32(switchable + fp::flag_word), 0u);
}

// The player chain: nothing until the player is ready; then the class's ready
// routine once and the watch state: player within 50 or the camera's eye within
// 20 (y - 2.0 counts, y + 30.0 does not), never during an encounter.
TEST_F(FieldProps, TheWatchStateTakesThePlayerOrTheEyeOutsideEncounters) {
    auto& ready = table_routine(fp::kClassReady + 4 * 1, 0);
    auto& watch = table_routine(fp::kClassWatch + 4 * 1, 1);
    const uint32_t o = make_prop(2, 1, false, 0.0f, 50.0f, 0.0f);
    mem().u32(o + fp::column_shape, 0x80710000);
    set_state(o, fv::field_prop_wait_player_state);
    mem().u8(kPlayer + 0x63, 0);
    frame(o);
    EXPECT_EQ(ready.count(), 0u);
    EXPECT_EQ(state(o), fv::field_prop_wait_player_state);
    mem().u8(kPlayer + 0x63, 1);
    frame(o);
    EXPECT_EQ(ready.count(), 1u);
    EXPECT_EQ(state(o), fv::field_prop_watch_state);

    struct Case {
        float px, py;        // the player, at z 0
        float ex, ey, ez;    // the eye
        bool encounter, in;
    };
    const Case cases[] = {
        {49.9f, 45.0f, 500, 500, 0, false, true},  {49.9f, 44.9f, 500, 500, 0, false, false},
        {49.9f, 45.0f, 500, 500, 0, true, false},  {50.1f, 50.0f, 500, 500, 0, false, false},
        {500, 0, 12.0f, 48.0f, 16.0f, false, true}, {500, 0, 12.0f, 47.9f, 16.0f, false, false},
        {500, 0, 12.0f, 79.9f, 16.0f, false, true}, {500, 0, 12.0f, 80.0f, 16.0f, false, false},
        {500, 0, 12.0f, 60.0f, 16.1f, false, false}, {500, 0, 12.0f, 60.0f, 16.0f, true, false},
    };
    for (const Case& c : cases) {
        place_player(c.px, c.py, 0.0f, 0);
        set_eye(c.ex, c.ey, c.ez);
        mem().u8(gs(game::gs::encounter_flag), c.encounter ? 1 : 0);
        mem().u32(o + fp::flag_word, c.in ? 0 : fp::kInColumn);
        frame(o);
        EXPECT_EQ(mem().u32(o + fp::flag_word), c.in ? fp::kInColumn : 0u)
            << c.px << " " << c.py << " eye " << c.ex << " " << c.ey << " " << c.ez << " " << c.encounter;
    }
    EXPECT_EQ(watch.count(), std::size(cases));

    // No camera view part (or no slot): reported, the eye counts as outside.
    place_player(500.0f, 0.0f, 0.0f, 0);
    for (const uint32_t view : {0u, kView}) {
        mem().u32(gs(game::gs::camera_view_part), view).u32(kView + 0x2C, 0);
        mem().u32(o + fp::flag_word, fp::kInColumn);
        frame(o);
        EXPECT_EQ(mem().u32(o + fp::flag_word), 0u);
    }
}

// Replaced: the prop goes and a clean-up object of its type counts five frames,
// then lets the file go; it stays while the file is not resident.
TEST_F(FieldProps, AReplacedPropLeavesACleanUpObjectThatReleasesTheTypesFile) {
    mem().u16(fp::kTypeFiles + 2 * 9, 700);
    const uint32_t o = make_prop(9, 0);
    EXPECT_EQ(run(fv::field_prop_replace, 0), 0u);
    EXPECT_EQ(run(fv::field_prop_replace, o), 1u);
    EXPECT_EQ(run(vram::object_find, kPropType), 0u) << "the prop is gone";
    const uint32_t c = run(vram::object_find, 0x434C4E55);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u8(c + fp::type), 9u);
    mem().u16(c + fp::counter, 77);
    set_state(c, fv::field_prop_remove_state);
    frame(c);
    EXPECT_EQ(mem().u16(c + fp::counter), 0u);
    EXPECT_EQ(state(c), fv::field_prop_unload_state);
    releases->returns({0, 1});
    for (int n = 0; n < 4; ++n) frame(c);
    EXPECT_EQ(releases->count(), 0u) << "counter values 0-3 only count";
    frame(c);  // fifth frame: the file is not resident
    ASSERT_EQ(releases->count(), 1u);
    EXPECT_EQ(releases->calls()[0].a[0], 700u);
    EXPECT_EQ(run(vram::object_find, 0x434C4E55), c);
    frame(c);
    EXPECT_EQ(releases->count(), 2u);
    EXPECT_EQ(run(vram::object_find, 0x434C4E55), 0u) << "destroyed";

    // No object for the clean-up: the prop goes all the same.
    const uint32_t p = make_prop(4, 0);
    fake(vram::spawn_object_in_class).returns({0});
    EXPECT_EQ(run(fv::field_prop_replace, p), 1u);
    EXPECT_EQ(run(vram::object_find, kPropType), 0u);
}

// A prop made without an entry is not marked (the game would write at address 0).
TEST_F(FieldProps, APropWithoutAnEntryIsSwitchedWithoutMarking) {
    const uint32_t o = make_prop(1, 0, true, 0, 0, 0, 0, 0);
    EXPECT_EQ(run(fv::field_prop_activate, o), 1u);
    mem().u8(o + fp::activation, 2);
    EXPECT_EQ(run(fv::field_prop_deactivate, o), 1u);
    EXPECT_EQ(mem().u8(o + fp::activation), 3u);
}

}  // namespace field_props_test
