// The second actor's set-up by level and its intro in area 50 through the
// object pass: the kind-248 actor made of the object, the appearance (scale,
// child object, parts 1.. tinted), flag 319, the 144-frame pause publishing
// point 6 as the focus point into the intro volley, the heading held at a half
// turn until flag 320, the arming into the watch; the watch's choice and the
// wait. The volley is a recorder here, the states the watch chooses are only
// installed.
#include "game/area_50/second_actor.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_second_actor_test {

using namespace gametest::area_modules;  // NOLINT
namespace sa = game::area_50::second_actor;

// Runs the actor's states inside whole object-pass frames, on one object placed as kind 248. The
// constructor plants the constants the states read from the image, SetUp puts a recorder where the
// volley's aim would run, and made() supplies the actor and its parts. Tests then either let the
// actor walk from state to state, or install a state directly and set its blend, timer and heading
// words by hand before running frames.
class ArenaSecondActor : public ArenaTest {
protected:
    ArenaSecondActor() {
        // Squared distances: 400 puts the marker's limit at 20 and 900 at 30, and both are strict.
        // The table below relies on it: 19.9 is near and 20.0 is not, 29.0 is near and 30.0 is
        // not.
        image_f32(0x8025C594, 400.0f);  // the marker's squared radius, beast defeated
        image_f32(0x8025C598, 900.0f);  // beast alive
        image_f32(sa::kAppearScale, 1.75f);
        image_template(sa::kChildTemplate, 0x43484C44, a50::routine_empty_80241D7C);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        // With the aim faked, its state can be installed and seen, but no wind-up or throw
        // follows, so the intro test has to install the wait for flag 320 itself.
        volley = &fake(sa::kVolleyAim);
    }
    // Places the actor and gives it one frame for its set-up. Parts are added only once the object
    // has its slot, and the 24 of them are what the tint loop later walks through.
    uint32_t made() {
        const uint32_t o = place(tmpl(kSecondActor), 5, 0, 2000, 3500, 248);
        run(vram::main_frame);
        if (slot(o) != 0) add_parts(o, 24);
        return o;
    }
    Fake* volley{};
};

TEST_F(ArenaSecondActor, TheSetUpTakesTheLevelsValuesAndMakesTheActor) {
    struct Case {
        uint8_t level;
        uint32_t aux, launch;
    };
    // The first answer, 0, holds back the level 0 row, which therefore needs a second frame; the
    // rows after it find 1 and are set up in their first.
    resources->returns({0, 1});
    // Level 9 stands for the values past 2 and gets the same words as level 2, 400 and 600.
    for (const Case& c : {Case{0, 100, 150}, Case{1, 200, 300}, Case{2, 400, 600}, Case{9, 400, 600}}) {
        // Starts at 1 so that the clearing shows: a frame without the files must leave it 1, and
        // the real set-up must bring it to 0.
        mem().u8(gs::at(gs::level), c.level).u32(arena::marker_enable, 1);
        const size_t before = tries();
        const uint32_t o = place(tmpl(kSecondActor), 5, 0, 2000, 3500, 248);
        run(vram::main_frame);
        if (c.level == 0) {
            EXPECT_EQ(tries(), before) << "the kind's files not yet resident";
            EXPECT_EQ(mem().u32(arena::marker_enable), 1u);
            run(vram::main_frame);
        }
        ASSERT_EQ(tries(), before + 1);
        EXPECT_EQ(resources->calls()[0].a[1], a50::file18_second_actor_release);
        EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
        EXPECT_EQ(mem().u32(arena::second_actor_aux_word), c.aux) << int(c.level);
        EXPECT_EQ(mem().u32(arena::second_actor_launch_word), c.launch) << int(c.level);
        EXPECT_NE(mem().u16(slot(o) + 0x0E) & 0x8000, 0u);
        EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
        EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
        EXPECT_EQ(state(o), a50::file18_second_actor_appear);
        // Each row places its own actor, so the last one goes first.
        destroy(o);
    }
}

TEST_F(ArenaSecondActor, ItAppearsWaitsForFlag319PausesIntoTheVolleyThenArmsOnFlag320) {
    // Set before the actor exists, because the waiting state publishes this point and its z, 3.0,
    // is read back from the focus point below.
    points[6] = {1.0f, 2.0f, 3.0f};
    const uint32_t o = made();
    const uint32_t parent = mem().u32(gs::at(gs::parent_class346));
    // Counted after the set-up frame and before the appearance, so the one extra child is the
    // appearance's own.
    const size_t children0 = children(parent).size();
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_appear), 11u) << "its blend, then one frame";
    EXPECT_EQ(mem().u32(arena::second_actor), o);
    EXPECT_EQ(f32(first_state(o) + 0x18), 1.75f);
    EXPECT_EQ(f32(first_state(o) + 0x20), 1.75f);
    EXPECT_EQ(children(parent).size(), children0 + 1) << "the child under game-state word +0x44";
    for (uint32_t i = 1; i < 24; ++i) {
        const uint32_t s = mem().u32(part(o, i) + 0x2C);
        ASSERT_EQ(mem().u32(s + 0x30), 0xC0258F88u) << i;
        ASSERT_EQ(mem().u32(s + 0x48), 0xFF9696FFu) << i;
        ASSERT_NE(mem().u32(s + 0x24) & 0x100, 0u) << i;
    }
    EXPECT_NE(mem().u32(first_state(o) + 0x48), 0xFF9696FFu) << "part 0 keeps its look";
    EXPECT_EQ(timer(o), 144);
    ASSERT_EQ(state(o), a50::file18_second_actor_wait_flag_319);
    // Twenty frames outlast the ten of a blend, so it is the missing flag that holds the state,
    // not the blend.
    for (int i = 0; i < 20; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_second_actor_wait_flag_319);
    EXPECT_EQ(timer(o), 144) << "counted only by the pause";
    EXPECT_EQ(f32(arena::focus_point + 8), 3.0f);
    set_flag(319);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_second_actor_intro_pause);
    // The timer runs from 144 through 0 and the state leaves when it reaches -1, which makes 145
    // counted frames after the ten of the blend.
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_intro_pause), 10u + 145u) << "a blend, then 145 counted frames";
    EXPECT_EQ(state(o), sa::kVolleyAim);
    EXPECT_EQ(mem().u8(arena::second_actor_intro), 1u);
    EXPECT_EQ(timer(o), -1);
    // The intro volley's settle wait installs the wait for flag 320.
    run(vram::object_set_state, o, a50::file18_second_actor_wait_flag_320);
    // Arms a blend and sets a heading far from 4096, so the frame on which the state begins to
    // hold the heading can be told apart. A full turn is 8192.
    mem().u16(slot(o) + 0x78, 1).u16(first_state(o) + 0x12, 300);
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(heading(o), 300u) << "not touched while blending";
    run(vram::main_frame);
    EXPECT_EQ(heading(o), 4096u);
    set_flag(320);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_second_actor_arm);
    // The flag has to fall here, since a volley that finds it set ends in the wait for flag 320
    // instead of the watch.
    EXPECT_EQ(mem().u8(arena::second_actor_intro), 0u);
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    EXPECT_EQ(mem().u8(gs::at(gs::minimap_switch)), 1u);
    // Animation reference 5 of the module data, three words at 0x80258F3C.
    mem().u32(0x80258F3C, 0x5A5A0001).u32(0x80258F40, 0x5A5A0002).u32(0x80258F44, 0x5A5A0003);
    run(vram::main_frame);
    EXPECT_EQ(state(o), sa::kWatch);
    EXPECT_EQ(mem().u32(slot(o) + 0x1C), 0x5A5A0001u) << "animation reference 5";
    EXPECT_EQ(mem().u32(slot(o) + 0x20), 0x5A5A0002u);
    EXPECT_EQ(mem().u32(slot(o) + 0x24), 0x5A5A0003u);
    EXPECT_EQ(mem().u8(gs::at(gs::field_camera_block)), 1u);
    // Only the bits under the mask are compared; the others in the word are left open.
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x23E0, 0x23E0u);
    EXPECT_EQ(mem().u32(o + 0x54) & 0xE1, 0xE1u);
    EXPECT_EQ(mem().u32(0x801BEB50), part(o, 0)) << "the tracked part";
}

// The watch's choice, one frame each, the actor at (-300, 0, -300) and the
// player d from it along -x (strict distances), the marker published d_m from
// the player.
TEST_F(ArenaSecondActor, TheWatchChoosesByTheBeastThePlayersDistanceAndTheMarker) {
    struct Case {
        const char* what;
        bool raging, defeated;
        float d, marker;
        uint16_t counter;
        uint32_t next;
        uint32_t enable;  // 2: not written
        bool turned;
    };
    const uint32_t watch = a50::file18_second_actor_watch;
    // The distance bands, all strict. Defeated: under 108 one attack, under 234 only a turn, under
    // 270 the marker, from 270 the far state. Alive: under 54 an attack, under 108 only a turn,
    // beyond that the marker, and at 630 the far state. With a defeated beast and a near marker,
    // an odd frame counter picks the volley and an even one the drop.
    const Case cases[] = {
        {"raging", true, false, 300.0f, 10.0f, 0, watch, 2, false},
        {"defeated, far", false, true, 270.0f, 10.0f, 0, 0x80246964, 2, false},
        {"defeated, marker near, odd", false, true, 250.0f, 19.9f, 1, sa::kVolleyAim, 1, false},
        {"defeated, marker near, even", false, true, 250.0f, 19.9f, 2, 0x80247C54, 1, false},
        {"defeated, marker not near", false, true, 250.0f, 20.0f, 1, watch, 1, true},
        {"defeated, within 234", false, true, 200.0f, 1.0f, 1, watch, 0, true},
        {"defeated, within 108", false, true, 107.0f, 1.0f, 1, 0x802462CC, 0, false},
        {"alive, far", false, false, 630.0f, 1.0f, 0, 0x80246C5C, 2, false},
        {"alive, within 108", false, false, 100.0f, 1.0f, 0, watch, 0, true},
        {"alive, within 54", false, false, 53.0f, 1.0f, 0, 0x80246F24, 0, false},
        {"alive, at 54", false, false, 54.0f, 1.0f, 0, watch, 0, true},
        {"alive, marker near: the drop, and the turn still runs", false, false, 300.0f, 29.0f, 0, 0x80247C54, 1, true},
        {"alive, marker not near", false, false, 300.0f, 30.0f, 0, watch, 1, true},
    };
    // One actor serves all rows, so whatever a row can change must be put back at the top of the
    // loop.
    const uint32_t o = made();
    for (const Case& c : cases) {
        run(vram::object_set_state, o, watch);
        // No blend, or the watch would put off its choice. Heading 2048 faces +x, away from the
        // player, so a turn toward the player shows as a changed heading.
        mem().u16(slot(o) + 0x78, 0).u16(first_state(o) + 0x12, 2048);
        mem().f32(first_state(o) + 4, -300.0f).f32(first_state(o) + 12, -300.0f);
        hold_player(-300.0f - c.d, 0.0f, -300.0f);
        // The marker shares the player's x and differs only in z, so its distance from the player
        // is exactly c.marker.
        mem().f32(arena::marker_position, -300.0f - c.d).f32(arena::marker_position + 8, -300.0f + c.marker);
        mem().u8(arena::beast_raging, c.raging ? 1 : 0).u8(arena::beast_defeated_flag, c.defeated ? 1 : 0);
        // 2 is a value the watch does not write, which lets the table tell "not written" from 0
        // and 1.
        mem().u8(arena::second_actor_engaged, 0).u32(arena::marker_enable, 2);
        mem().u16(gs::at(gs::frame_counter), c.counter);
        mem().u32(o + 0x2C, mem().u32(o + 0x2C) & ~0xFFu);
        run(vram::object_gather_parts, o);
        // Calls the state directly for a single frame; the part list it is handed must be gathered
        // first, from the positions just written.
        run(watch, o, am::kGatheredParts);
        EXPECT_EQ(state(o), c.next) << c.what;
        EXPECT_EQ(mem().u32(arena::marker_enable), c.enable) << c.what;
        EXPECT_EQ(mem().u8(arena::second_actor_engaged), c.defeated && c.d >= 234.0f && c.d < 270.0f ? 1u : 0u) << c.what;
        EXPECT_EQ(heading(o) != 2048, c.turned) << c.what;
        if (c.next != watch) {
            EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u) << c.what;
            EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0u) << c.what;
        } else {
            EXPECT_EQ(mem().u32(o + 0x2C) & 0xFF, 0x80u) << c.what << ": bit 0x80 set, the low bits left alone";
        }
    }
}

TEST_F(ArenaSecondActor, ABlendStillRunningDelaysTheWatchAndTheContactStillThrowsWhileTheBeastRages) {
    const uint32_t o = made();
    run(vram::object_set_state, o, a50::file18_second_actor_watch);
    mem().f32(first_state(o) + 4, -300.0f).f32(first_state(o) + 8, 0.0f).f32(first_state(o) + 12, -300.0f);
    mem().u16(slot(o) + 0x78, 1);
    for (int i = 0; i < 10; ++i) {
        // 700 away is past the far limit for a living beast, so only the blend can be keeping the
        // actor in the watch.
        hold_player(-300.0f - 700.0f, 0.0f, -300.0f);
        run(vram::main_frame);
    }
    EXPECT_EQ(state(o), a50::file18_second_actor_watch) << "ten frames of the blend into animation 5";
    hold_player(-1000.0f, 0.0f, -300.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), 0x80246C5Cu);
    run(vram::object_set_state, o, a50::file18_second_actor_watch);
    mem().u8(arena::beast_raging, 1);
    const size_t before = launches->count();
    // Ten units away is contact. With the beast calm this distance would choose the attack under
    // 54; while it rages the state stays, yet the player is still launched once.
    hold_player(-310.0f, 0.0f, -300.0f);
    run(vram::main_frame);
    EXPECT_EQ(launches->count() - before, 1u);
    EXPECT_EQ(state(o), a50::file18_second_actor_watch);
}

TEST_F(ArenaSecondActor, TheWaitCountsItsTimerDownIntoTheWatch) {
    const uint32_t o = made();
    run(vram::object_set_state, o, a50::file18_second_actor_wait);
    // With no blend, a timer of 3 is counted 3, 2, 1, 0 and leaves at -1: four frames.
    mem().u16(o + sa::kTimer, 3).u16(slot(o) + 0x78, 0);
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_wait), 4u);
    EXPECT_EQ(state(o), sa::kWatch);
    EXPECT_EQ(timer(o), -1);
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
}

}  // namespace arena_second_actor_test
