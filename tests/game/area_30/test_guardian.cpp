// The guardian of areas 30-39: its set-up through the framework, the sound
// that falls off with the eye's distance, the dispatch by state byte, the
// transitions of its states, the frame step's sparks, close-range trigger,
// hits and defeat, and the schedules of its attack states.
#include <algorithm>
#include <bit>

#include "game/area_30/guardian_states.h"
#include "tests/game/area_30/guardian_fixture.h"

namespace guardian_test {

using namespace gametest::area_modules;  // NOLINT
namespace gd = game::area_30::guardian;

// Adds nothing to the fixture; it gives these tests their own suite name. GoogleTest builds a new
// fixture object for each test, so flags, timers and recorded calls in the fixture's members do
// not carry over from one test to the next.
class Guardian : public GuardianTest {};

// The number given to guardian() works as a frame count: the first frame is spent on the set-up
// and later ones advance the state timer. So guardian(1) leaves the timer at 0, and guardian(31)
// further down leaves it at 30.
TEST_F(Guardian, TheSetUpLeavesOnePartTheActorStateOneAndTheShapeTurnedAQuarter) {
    const uint32_t g = guardian(1);
    ASSERT_EQ(state(g), fv::moving_object_move_step) << "set up through the framework's init table";
    EXPECT_EQ(mem().u8(g + 0xB0), hit_points) << "hit points from the kind record";
    EXPECT_NE(part(g, 0), 0u);
    EXPECT_EQ(part(g, 1), 0u) << "one part";
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(mem().u32(g + 0xA8), actors[0]);
    EXPECT_EQ(mem().u16(actors[0] + 0x92), 247u) << "the actor of kind 247";
    EXPECT_EQ(mem().u32(actors[0] + 0x8C), vram::kind_release_routine) << "its release armed";
    EXPECT_EQ(mem().u16(actors[0] + 0x72), mem().u16(g + 0x72));
    EXPECT_EQ(st(g), 1u);
    EXPECT_EQ(mem().u32(g + 0x74), kShapeLive) << "kind 247's entry 2";
    EXPECT_EQ(mem().u32(g + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(fx(g + 0x78), kStart[0]);
    EXPECT_EQ(fx(g + 0x7C), kStart[1]);
    EXPECT_EQ(fx(g + 0x80), kStart[2]);
    // Angles run to 0x2000 for a full turn, so 0x800 is the quarter. It has to stand both in the
    // guardian's own rotation at 0xA2 and in the shape's copy at 0x86, while the shape's other two
    // angles stay 0.
    EXPECT_EQ(mem().u16(g + 0xA2), 0x800u);
    EXPECT_EQ(mem().u16(g + 0x86), 0x800u) << "the shape turned a quarter";
    EXPECT_EQ(mem().u16(g + 0x84), 0u);
    EXPECT_EQ(mem().u16(g + 0x88), 0u);
    EXPECT_EQ(timer(g), 0u) << "the update runs from the next frame";
    EXPECT_EQ(mem().u16(g + 0x92), 0u) << "no frame step in state 1";
}

// Spawning can fail, and the set-up must then keep a zero pointer at 0xA8 instead of passing it on
// to the release call.
TEST_F(Guardian, WithoutAnActorTheSetUpStoresZeroAndSkipsTheRelease) {
    Fake& spawn = fake(vram::actor_spawn).returns({0});
    Fake& release = fake(vram::actor_attach_release);
    const uint32_t g = guardian(1);
    EXPECT_EQ(spawn.count(), 1u);
    EXPECT_EQ(mem().u32(g + 0xA8), 0u);
    EXPECT_EQ(release.count(), 0u);
    EXPECT_EQ(mem().u32(g + 0x74), kShapeLive) << "the shape all the same";
    // Forty frames go well past the 30-frame opening, which otherwise ends in the 32nd frame. If
    // the state is still 1 here, the absent actor holds it back and not the timer.
    for (int i = 0; i < 40; ++i) run(vram::main_frame);
    EXPECT_EQ(st(g), 1u) << "no actor is ever ready: the opening waits";
}

// play_sound_at_point with the eye at the fixture camera's (-40, 30, -40); the
// levels are area_guardian_oracle.c's.
TEST_F(Guardian, ThePositionalSoundFallsOffFromTheEye) {
    // The cases follow level = (510 - distance) * 0.5, cut to an integer. At 100 away that is 205;
    // at z 467 the distance is 507, which gives 1.5 and so level 1. A level that comes out as 0
    // must make no call at all.
    struct Case {
        float x, y, z;
        bool played;
        uint32_t level;
    };
    // k = 0.5: 255 at the eye; 509.0 away (510 / k would be nothing) gives 0.5 -> 0;
    // 508.8 away gives 0.6 -> 0; 100 away 205; the golden of 123.4 away.
    const Case cases[] = {
        {-40.0f, 30.0f, -40.0f, true, 255}, {-40.0f, 30.0f, 470.0f, false, 0}, {-40.0f, 30.0f, 468.8f, false, 0},
        {60.0f, 30.0f, -40.0f, true, 205},  {-40.0f, 30.0f, 83.4f, true, 193},  {-40.0f, 30.0f, 467.0f, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // The fake keeps its calls across the cases, so each case looks only at the growth of the
        // count.
        const size_t before = positioned->count();
        ctx().f12.fl = c.x;
        ctx().f14.fl = c.y;
        // x and y travel in the float registers f12 and f14, z as raw bits in the third integer
        // argument, which leaves the first two integer arguments unused. The id carries 0xABCD in
        // its upper half to show that only 0x181 reaches the sound call.
        run(a30::play_sound_at_point, 0, 0, bits(c.z), 0xABCD0181);
        ASSERT_EQ(positioned->count() - before, c.played ? 1u : 0u);
        if (c.played) {
            EXPECT_EQ(positioned->calls().back().a[0], 0x181u) << "the id's low 16 bits";
            EXPECT_EQ(positioned->calls().back().a[1], c.level);
        }
    }
}

// Checks the dispatch twice: first the row looked up for each state from 0 to 20, then real
// updates, where the counter at 0x92 tells whether the frame step ran.
TEST_F(Guardian, TheDispatchRunsTheStepsAndTheFrameStepByTheTable) {
    // state -> has a step, frame step follows.
    const std::pair<bool, bool> expected[21] = {
        {false, false}, {true, false}, {false, true}, {false, true}, {false, true}, {false, true}, {false, true},
        {true, true},   {false, true}, {true, true},  {false, true}, {true, true},  {true, true},  {true, true},
        {true, true},   {true, true},  {true, true},  {true, true},  {true, true},  {false, true}, {false, true}};
    for (uint8_t s = 0; s <= 20; ++s) {
        SCOPED_TRACE(int{s});
        const gd::StateRow row = gd::dispatch_row(s);
        EXPECT_EQ(row.step != nullptr, expected[s].first);
        EXPECT_EQ(row.frame_step, expected[s].second);
    }
    // The frame step's counter moves only where the table says it runs.
    const uint32_t g = guardian(1);
    // The player stands far off so that the close-range trigger in the frame step cannot change a
    // state during the loop.
    place_player_at(500.0f, 0.0f, 0.0f);
    // These states have no step of their own, apart from state 1, whose timer of 5 is still short
    // of its 30-frame wait. State 200 lies past the 21 table entries and must still get the frame
    // step while keeping its state byte.
    for (uint8_t s : {0, 1, 2, 6, 8, 10, 19, 20, 200}) {
        SCOPED_TRACE(int{s});
        put(g, s, 5);
        const uint16_t before = mem().u16(g + 0x92);
        update(g);
        EXPECT_EQ(mem().u16(g + 0x92) - before, s >= 2 ? 1 : 0);
        EXPECT_EQ(st(g), s) << "no step changes these states";
    }
}

// One step of a state from a given timer with the player at P and flag 190:
// the state after, the commands and sounds.
struct Transition {
    const char* what;
    uint8_t state;
    uint16_t timer;
    // The player's x and height; z is 0 in each row. The guardian is put at x 100, so an x of 135
    // means a distance of 35.
    float px, py;
    bool defeated;  // flag 190
    // The state after the whole update, frame step included, so a row can pass through two states
    // in one call.
    uint8_t next;
    uint16_t next_timer;
    // Zero doubles as the mark for no command, so a target whose x is exactly 0.0 could not be
    // told from none in this table.
    uint32_t command_x_bits;  // 0: none; the target's x bits otherwise
    uint16_t command_frames;
    uint32_t sound;  // sound_play id, 0 none
    // The id that must be heard exactly once among the positional sounds of this one update.
    uint32_t positioned_sound;
};

// Each row is one update from a planted state, timer and player place. The timer is compared
// before it is counted up: state 12 at 59 stays and stores 60, while at 60 it moves on and
// restarts from 0.
TEST_F(Guardian, TheStatesMoveOnAsTheTransitionTableSays) {
    // The places the guardian is sent to have different x values, so the bits of x alone identify
    // which place a command names.
    const uint32_t ready = bits(50.0f), walk = bits(40.0f), fire = bits(-260.0f), spray = bits(70.0f),
                   first = bits(60.0f), close = bits(45.0f);
    // Two rows need the order inside an update. From 13 at timer 60 the step enters 9, then the
    // frame step finds the player 35 away and goes on to 18, so the command left is the one for
    // the close place and not the one for 9. The limit is inclusive: 135.0 triggers, 135.5 does
    // not.
    const Transition rows[] = {
        {"11 waits for the player's x", 11, 0, 31.0f, -20.0f, false, 11, 0, 0, 0, 0, 0},
        {"11 waits for the player's height", 11, 0, 30.0f, -9.0f, false, 11, 0, 0, 0, 0, 0},
        {"11 meets the player", 11, 0, 30.0f, -40.0f, false, 12, 0, ready, 20, 7, 0},
        {"12 approaches", 12, 59, 500.0f, 0.0f, false, 12, 60, 0, 0, 0, 0},
        {"12 ends", 12, 60, 500.0f, 0.0f, false, 13, 0, walk, 20, 62, 0},
        {"13 walks", 13, 59, 500.0f, 0.0f, false, 13, 60, 0, 0, 0, 0},
        {"13 ends", 13, 60, 500.0f, 0.0f, false, 9, 0, ready, 20, 0, 0},
        {"13 steps at 22", 13, 22, 500.0f, 0.0f, false, 13, 23, 0, 0, 0, 0x181},
        {"9 fires at 105", 9, 105, 500.0f, 0.0f, false, 9, 106, fire, 10, 0, 0},
        {"9 plays 0x181 at 127", 9, 127, 500.0f, 0.0f, false, 9, 128, 0, 0, 0, 0x181},
        {"9 ends at 135", 9, 135, 500.0f, 0.0f, false, 15, 0, ready, 10, 0, 0x17F},
        {"15 ends at 75", 15, 75, 500.0f, 0.0f, false, 17, 0, spray, 10, 0, 0},
        {"17 ends at 70", 17, 70, 500.0f, 0.0f, false, 16, 0, first, 10, 0, 0},
        {"16 ends at 75", 16, 75, 500.0f, 0.0f, false, 14, 0, fire, 10, 0, 0},
        {"18 ends at 45", 18, 45, 500.0f, 0.0f, false, 9, 0, ready, 20, 0, 0},
        {"9 near the player: 18", 9, 10, 130.0f, 0.0f, false, 18, 0, close, 10, 0, 0x180},
        {"13 into 9 and on to 18", 13, 60, 135.0f, 0.0f, false, 18, 0, close, 10, 0, 0x180},
        {"9 at 35.0 beyond: not yet", 9, 10, 135.5f, 0.0f, false, 9, 11, 0, 0, 0, 0},
    };
    const uint32_t g = guardian(3);
    pass_spawns = false;
    record_spawns();
    // The end of state 12 requests a player action while flag 190 is clear, which holds for the
    // rows here, so that call is replaced by a fake.
    fake(game::field_control::vram::player_request_action);
    for (const Transition& t : rows) {
        SCOPED_TRACE(t.what);
        // The flag lives in game memory and outlasts a row, so it is set or cleared anew for each
        // one.
        run(t.defeated ? vram::event_flag_set : vram::event_flag_clear, 190);
        place_player_at(t.px, t.py, 0.0f);
        // The frame step copies the actor's root position onto the guardian. Guardian and actor
        // therefore get the same place, otherwise the distance to the player would be measured
        // from somewhere else.
        mem().f32(g + 0x94, 100.0f).f32(g + 0x98, -20.0f);
        // The actor keeps the guardian where it is.
        const uint32_t s = mem().u32(mem().u32(actors[0] + 0x24) + 0x2C);
        mem().f32(s + 4, 100.0f).f32(s + 8, -20.0f);
        put(g, t.state, t.timer);
        const size_t sounds_before = sounds->count(), positioned_before = positioned->count();
        update(g);
        EXPECT_EQ(st(g), t.next);
        EXPECT_EQ(timer(g), t.next_timer);
        const uint8_t code = mem().u8(actors[0] + 0x91);
        if (t.command_x_bits != 0) {
            EXPECT_EQ(code, 3u) << "a command 3";
            EXPECT_EQ(mem().u32(actors[0] + 0x98), t.command_x_bits);
            EXPECT_EQ(mem().u16(actors[0] + 0x94), t.command_frames);
        } else {
            EXPECT_EQ(code, 0u) << "no command";
        }
        // Only the guardian's update runs here, so a command code would still be standing when the
        // next row starts and would fail its check for no command.
        mem().u8(actors[0] + 0x91, 0);
        if (t.sound != 0) {
            // Stops the test before the next line indexes the call list at a position that may not
            // exist.
            ASSERT_GT(sounds->count(), sounds_before);
            EXPECT_EQ(sounds->calls()[sounds_before].a[0], t.sound);
        } else {
            EXPECT_EQ(sounds->count(), sounds_before);
        }
        const auto heard = ids(positioned);
        // Counting starts after the calls that were already recorded, so the same id played by an
        // earlier row, such as 0x181, does not count twice.
        EXPECT_EQ(std::count(heard.begin() + static_cast<long>(positioned_before), heard.end(), t.positioned_sound),
                  t.positioned_sound != 0 ? 1 : 0);
    }
}

TEST_F(Guardian, TheFirstMeetingTakesTheFieldModeOnlyWhileFlag190IsClear) {
    const uint32_t g = guardian(1);
    Fake& submode = fake(game::field_control::vram::field_submode_set);
    Fake& mode = fake(game::field_control::vram::field_mode_set);
    // This place satisfies both conditions of state 11: x no more than 30 and a height low enough,
    // as -9 is still refused in the table above.
    place_player_at(0.0f, -20.0f, 0.0f);
    put(g, 11);
    update(g);
    EXPECT_EQ(submode.count(), 1u);
    EXPECT_EQ(mode.count(), 1u);
    EXPECT_EQ(mode.calls()[0].a[0], 1u);
    run(vram::event_flag_set, 190);
    put(g, 11);
    update(g);
    EXPECT_EQ(st(g), 12u);
    EXPECT_EQ(submode.count(), 1u) << "flag 190: the field mode left alone";
    // State 12's end: flag 189 and the player's hand-back only while 190 is clear.
    Fake& action = fake(game::field_control::vram::player_request_action);
    // Timer 60 is the frame on which state 12 ends, so a single update reaches the code that
    // depends on flag 190. The same frame is repeated below with the flag clear, which makes the
    // flag the only difference.
    put(g, 12, 60);
    update(g);
    EXPECT_FALSE(flag(189));
    EXPECT_EQ(action.count(), 0u);
    run(vram::event_flag_clear, 190);
    put(g, 12, 60);
    update(g);
    EXPECT_TRUE(flag(189));
    ASSERT_EQ(action.count(), 1u);
    EXPECT_EQ(action.calls()[0].a[0], 1u);
    EXPECT_EQ(action.calls()[0].a[1], 0u);
}

// After 31 frames the timer reads 30 but that value has not been acted on yet. The next update
// compares it and leaves state 1, so both sides of the limit are covered.
TEST_F(Guardian, TheOpeningWaitsThirtyFramesMeetsThePlayerAndTakesADisplaySlot) {
    const uint32_t g = guardian(31);
    EXPECT_EQ(st(g), 1u) << "c = 29: still waiting";
    EXPECT_EQ(timer(g), 30u);
    run(vram::main_frame);
    EXPECT_EQ(st(g), 11u) << "c = 30 with the actor ready";
    run(vram::main_frame);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().code, 1u) << "the move to the first-meeting place";
    EXPECT_EQ(commands.back().target_x, bits(60.0f));
    const uint32_t c = compact(g, 0);
    EXPECT_EQ(mem().u32(kMarkers), part(g, 0)) << "listed in the display slots";
    // The slot holds addresses, not copies: the words at 4, 8 and 12 of the part's compact data
    // are its x, y and z. A reader of the slot thus follows the moving part, and the slot has to
    // be emptied when the guardian is defeated.
    EXPECT_EQ(mem().u32(kMarkers + 4), c + 4);
    EXPECT_EQ(mem().u32(kMarkers + 8), c + 8);
    EXPECT_EQ(mem().u32(kMarkers + 12), c + 12);
}

TEST_F(Guardian, AfterTheDefeatTheOpeningGoesToStateEightAtFieldObject8075KeepingItsHeight) {
    run(vram::event_flag_set, 190);
    // Stands in for the pose lookup: it writes x, y and z through the second argument and reports
    // success only for id 0x8075. The height 99 differs from the guardian's own on purpose, so
    // that copying it by accident would show at the end.
    Fake& pose = fake(vram::actor_entry_get_pose).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r5);
        game::store_f32(r, out, -120.0f);
        game::store_f32(r, out + 4, 99.0f);
        game::store_f32(r, out + 8, 7.5f);
        c->r2 = (c->r4 & 0xFFFF) == 0x8075 ? 1 : 0;
    });
    move_actor = false;
    // The 32nd frame is the first one that leaves state 1, and flag 190 decides there whether 11
    // or 8 follows. It therefore has to be set before this call.
    const uint32_t g = guardian(32);
    EXPECT_EQ(st(g), 8u);
    EXPECT_EQ(pose.calls()[0].a[0], 0x8075u);
    EXPECT_EQ(mem().u32(g + 0x74), kShapeDefeated);
    EXPECT_EQ(mem().u32(kMarkers), 0u) << "no display slot";
    run(vram::main_frame);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().code, 1u);
    EXPECT_EQ(commands.back().target_x, bits(90.0f)) << "the revisit's place";
    EXPECT_EQ(fx(g + 0x94), -120.0f) << "at field object 0x8075's x and z";
    EXPECT_EQ(fx(g + 0x9C), 7.5f);
    EXPECT_EQ(fx(g + 0x98), kStart[1]) << "its own height";
}

// Three hits take the byte at 0xB0 from 3 to 0. Each hit uses up its tracked object and empties
// the slot, so a new object has to be placed before every further update that should count.
TEST_F(Guardian, HitsCountDownAndTheLastStartsTheDefeat) {
    const uint32_t g = guardian(32);
    ASSERT_EQ(st(g), 11u);
    // State 2 has no step of its own, so what happens in these updates comes from the frame step
    // alone.
    put(g, 2);
    tracked_at(g);
    update(g);
    EXPECT_EQ(mem().u8(g + 0xB0), 2u);
    EXPECT_EQ(mem().u32(kTracked), 0u) << "the tracked object released";
    ASSERT_EQ(made_effects.size(), 1u);
    EXPECT_EQ(made_effects[0].type, 17u);
    EXPECT_EQ(made_effects[0].y, kStart[1] + 10.0f) << "at the tracked object";
    EXPECT_EQ(ids(sounds).back(), 0x3A9u);
    tracked_at(g);
    update(g);
    // The address is kept because the slot is cleared by the hit, and the test still has to show
    // that this object left the area.
    const uint32_t t = tracked_at(g);
    update(g);
    EXPECT_EQ(mem().u8(g + 0xB0), 0u);
    // The update that brings the count to zero does all of the following at once: state and timer,
    // flag 190, the shape, the display slot, the sound and the command.
    EXPECT_EQ(st(g), 7u) << "the defeat";
    EXPECT_EQ(timer(g), 0u);
    EXPECT_TRUE(flag(190));
    EXPECT_EQ(mem().u32(g + 0x74), kShapeDefeated);
    EXPECT_EQ(mem().u32(kMarkers), 0u) << "out of the display slots";
    EXPECT_EQ(ids(positioned).back(), 0x17Du);
    EXPECT_EQ(mem().u32(actors[0] + 0x98), bits(80.0f)) << "command 3 to the defeat place";
    EXPECT_EQ(mem().u16(actors[0] + 0x94), 30u);
    EXPECT_FALSE(under(area, t)) << "destroyed";
    // Hits in states 7 and 8: the tracked object stays, nothing sounds.
    for (uint8_t s : {7, 8}) {
        // Timer 100 is away from the one frame, 60, on which state 7 plays its own sound, so an
        // unchanged sound count means the hit was ignored.
        put(g, s, 100);
        const uint32_t stays = tracked_at(g);
        const size_t n = sounds->count();
        update(g);
        EXPECT_EQ(mem().u32(kTracked), stays);
        EXPECT_TRUE(under(area, stays));
        EXPECT_EQ(sounds->count(), n);
    }
}

TEST_F(Guardian, AHitAtZeroHitPointsStores255) {
    hit_points = 0;
    // The set-up takes the hit points from the kind's record, so the record is planted again
    // before the guardian is made.
    kind(kGuardian, a30::actor_shape_object_init, a30::func_802432CC_1142A8C, 0, 1.0f);
    mem().f32(kRecords + 0x20 * kGuardian + 0x08, 10.0f).f32(kRecords + 0x20 * kGuardian + 0x10, 4.0f);
    const uint32_t g = guardian(1);
    put(g, 2);
    tracked_at(g);
    update(g);
    // The count is an unsigned byte: 0 - 1 gives 255. The defeat begins only when the result is
    // zero, so here the guardian stays in state 2 and flag 190 stays clear.
    EXPECT_EQ(mem().u8(g + 0xB0), 255u);
    EXPECT_EQ(st(g), 2u);
    EXPECT_FALSE(flag(190));
}

TEST_F(Guardian, TheFrameStepSparksEveryFourthFrameOutsideSevenEightAndElevenAndFollowsTheActor) {
    const uint32_t g = guardian(3);
    pass_spawns = false;
    record_spawns();
    place_player_at(500.0f, 0.0f, 0.0f);
    for (uint8_t s : {2, 7, 8, 11}) {
        SCOPED_TRACE(int{s});
        made_particles.clear();
        // Eight successive counter values hold two multiples of four, 0 and 4, hence the two
        // sparks expected in state 2. State, timer and counter are written again each time so that
        // an update cannot disturb the next one.
        for (uint16_t n = 0; n < 8; ++n) {
            put(g, s, 200);
            mem().u16(g + 0x92, n);
            update(g);
        }
        // Only type 21 is counted, since a state's own step may make particles of other types.
        const size_t sparks = static_cast<size_t>(std::count_if(made_particles.begin(), made_particles.end(),
                                                                [](const ParticleCall& p) { return p.type == 21; }));
        EXPECT_EQ(sparks, s == 2 ? 2u : 0u);
    }
    made_particles.clear();
    put(g, 2);
    mem().u16(g + 0x92, 4);
    const uint32_t s = mem().u32(mem().u32(actors[0] + 0x24) + 0x2C);
    mem().f32(s + 4, 12.0f).f32(s + 8, 3.0f).f32(s + 12, -4.0f);
    update(g);
    ASSERT_EQ(made_particles.size(), 1u);
    const ParticleCall& p = made_particles[0];
    // The actor's root was moved to x 12, and the spark appears 4.5 beyond the actor's point: 12 +
    // 4.5 = 16.5.
    EXPECT_EQ(p.x, 16.5f) << "actor point 6 plus 4.5";
    EXPECT_EQ(p.y, 9.0f);
    EXPECT_EQ(p.c, 240u);
    EXPECT_EQ(p.d, -10);
    EXPECT_EQ(p.e, 0.75f);
    EXPECT_EQ(p.a[0], 255u);
    EXPECT_EQ(p.b[1], 0u);
    // The synchronisation: the guardian at the actor's root, its part, shape and module word.
    EXPECT_EQ(fx(g + 0x94), 12.0f);
    EXPECT_EQ(fx(g + 0x9C), -4.0f);
    EXPECT_EQ(fx(0x8024F4F0), 12.0f);
    EXPECT_EQ(fx(compact(g, 0) + 4), 12.0f);
    EXPECT_EQ(mem().u16(compact(g, 0) + 0x12), 0x800u);
    EXPECT_EQ(fx(g + 0x78), 12.0f);
    EXPECT_EQ(mem().u16(g + 0x86), 0x800u);
    // The whole shape copy, through the frame: position and the three rotation halfwords.
    put(g, 2);
    mem().f32(s + 4, 20.0f).f32(s + 8, 5.0f).f32(s + 12, -6.0f);
    // Three different angles show that each halfword goes to its own place, 0xA0 to 0x84, 0xA2 to
    // 0x86 and 0xA4 to 0x88; equal values would hide a swap.
    mem().u16(g + 0xA0, 0x0111).u16(g + 0xA2, 0x0222).u16(g + 0xA4, 0x0333);
    run(vram::main_frame);
    EXPECT_EQ(fx(g + 0x78), 20.0f);
    EXPECT_EQ(fx(g + 0x7C), 5.0f);
    EXPECT_EQ(fx(g + 0x80), -6.0f);
    EXPECT_EQ(mem().u16(g + 0x84), 0x0111u);
    EXPECT_EQ(mem().u16(g + 0x86), 0x0222u);
    EXPECT_EQ(mem().u16(g + 0x88), 0x0333u);
}

TEST_F(Guardian, TheDefeatSmokesFifteenFramesThenLeavesTheFieldObjectsAndTheFan) {
    const uint32_t g = guardian(3);
    pass_spawns = false;
    record_spawns();
    place_player_at(500.0f, 0.0f, 0.0f);
    put(g, 7);
    made_particles.clear();
    // Ninety updates use up c = 0 to 89 and leave the state at 7. The one further down acts on c =
    // 90, and only then may the field objects and the fan appear.
    for (int i = 0; i < 90; ++i) update(g);
    EXPECT_EQ(st(g), 7u);
    const size_t smoke = static_cast<size_t>(std::count_if(made_particles.begin(), made_particles.end(),
                                                           [](const ParticleCall& p) { return p.type == 11; }));
    EXPECT_EQ(smoke, 30u) << "two a frame for c = 0..14";
    const auto heard = ids(sounds);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 7u), 1) << "sound 7 at c = 60";
    EXPECT_TRUE(field_actors->calls().empty());
    update(g);
    EXPECT_EQ(st(g), 8u);
    ASSERT_EQ(field_actors->count(), 2u);
    EXPECT_EQ(field_actors->calls()[0].stack[0], 0x8075u);
    EXPECT_EQ(field_actors->calls()[0].stack[2], 2u) << "variant 2";
    // The sum is made in double and then narrowed, as the game does it, so the comparison can be
    // exact.
    EXPECT_EQ(field_actors->calls()[0].f14, static_cast<float>(fx(g + 0x98) - 20.0));
    EXPECT_EQ(field_actors->calls()[1].stack[0], 0x8074u);
    EXPECT_EQ(field_actors->calls()[1].stack[1], 12u);
    const auto fan = spawned(32);
    ASSERT_EQ(fan.size(), 16u);
    for (uint32_t k = 0; k < 16; ++k) {
        // With 8192 units to a turn, the headings run from 1024 to 1024 + 136 * 15 = 3064, about
        // 45 to 135 degrees in steps of 6.
        EXPECT_EQ(fan[k].heading, 1024 + 136 * k);
        EXPECT_EQ(fan[k].byte, 2u);
    }
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{54, 61}));
}

TEST_F(Guardian, TheAttackSchedulesMakeTheirShotsOnTheirFrames) {
    const uint32_t g = guardian(3);
    pass_spawns = false;
    record_spawns();
    place_player_at(500.0f, 0.0f, 0.0f);
    // State 12: thirty sparks for c = 30..44.
    put(g, 12);
    for (int i = 0; i < 60; ++i) update(g);
    // The frame step adds its type 21 sparks during state 12 too, so they are taken off before the
    // state's own thirty, two for each of 15 frames, are compared.
    EXPECT_EQ(made_particles.size() - static_cast<size_t>(std::count_if(made_particles.begin(), made_particles.end(),
                                                                         [](const ParticleCall& p) { return p.type == 21; })),
              30u);
    // State 15: six kind-10 objects on 60, 62, ..., 70 with the fan's headings.
    spawns.clear();
    put(g, 15);
    for (int i = 0; i < 75; ++i) update(g);
    EXPECT_EQ(st(g), 15u);
    update(g);
    EXPECT_EQ(st(g), 17u);
    const auto fan = spawned(kStraight);
    ASSERT_EQ(fan.size(), 6u);
    // The order counts as well as the values: the shots sweep from about 98 degrees down to 72.
    const uint32_t headings[6] = {2230, 2116, 1979, 1865, 1752, 1638};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(fan[k].heading, headings[k]);
    // State 17: kind 13 by parity, ending at c = 70 after one more random one.
    spawns.clear();
    put(g, 17);
    // Runs 71 updates, c = 0 to 70. The last one both fires a random shot and leaves the state, so
    // stopping one earlier would give 35 random ones.
    for (int i = 0; i <= 70; ++i) update(g);
    EXPECT_EQ(st(g), 16u);
    // even c in 0..70: 36 random ones; multiples of 4 in 0..68: 18 fixed ones.
    const auto spray = spawned(kOrb);
    EXPECT_EQ(spray.size(), 36u + 18u);
    // The fixed shots are recognised by an x speed of exactly 6.0.
    EXPECT_EQ(std::count_if(spray.begin(), spray.end(), [](const SpawnCall& s) { return s.vx == 6.0f; }), 18);
    // State 9's schedule: kind 9 four times, kind 14 once.
    spawns.clear();
    put(g, 9);
    // Stops after c = 105, when the whole schedule of shots is out but the state has not yet
    // reached its end at 135.
    for (int i = 0; i < 106; ++i) update(g);
    EXPECT_EQ(spawned(kArc).size(), 4u);
    ASSERT_EQ(spawned(kWave).size(), 1u);
    EXPECT_EQ(spawned(kWave)[0].vx, 0.5f);
    EXPECT_EQ(spawned(kWave)[0].vy, 0.125f);
    // State 16: the double shot, kind 12 at actor points 12 and 9.
    spawns.clear();
    made_effects.clear();
    put(g, 16);
    for (int i = 0; i <= 75; ++i) update(g);
    EXPECT_EQ(st(g), 14u);
    ASSERT_EQ(spawned(kHoming).size(), 2u);
    EXPECT_EQ(spawned(kHoming)[0].z - spawned(kHoming)[1].z, 6.0f);
    EXPECT_EQ(std::count_if(made_effects.begin(), made_effects.end(), [](const EffectCall& e) { return e.type == 29; }), 2);
}

TEST_F(Guardian, TheCloseStrikeTestsContactFromFrameThreeAtMostTwiceAndLeavesAt45) {
    const uint32_t g = guardian(3);
    // The sound is played 10 above the player, 20 below the eye, which is well within the range
    // where the level is above zero.
    place_player_at(-40.0f, 0.0f, -40.0f);  // at the eye: the strike's sound plays
    Fake& contact = fake(fv::player_launch_on_contact).returns({0});
    put(g, 18);
    for (int i = 0; i < 3; ++i) update(g);
    EXPECT_EQ(contact.count(), 0u) << "c = 0..2: no test";
    update(g);
    ASSERT_EQ(contact.count(), 2u) << "no contact: the second point tested too";
    EXPECT_EQ(contact.calls()[0].f12 - contact.calls()[1].f12, 5.0f);
    EXPECT_EQ(contact.calls()[0].stack[0], 0x800u);
    EXPECT_EQ(contact.calls()[0].stack[3], 150u) << "the level value 1.0 times 150";
    // From here the first point reports contact, so the second must not be tried: the total goes
    // from 2 to 3, not to 4.
    contact.returns({1});
    update(g);
    EXPECT_EQ(contact.count(), 3u) << "contact at the first point: once";
    ASSERT_FALSE(positioned->calls().empty());
    EXPECT_EQ(ids(positioned).back(), 0x22Du);
    EXPECT_EQ(positioned->calls().back().f14, static_cast<float>(0.0 + 10.0)) << "at the player, 10 up";
    // Five updates have run already, and these forty bring the total to 45, so the timer has been
    // used from 0 to 44.
    for (int i = 5; i < 45; ++i) update(g);
    EXPECT_EQ(st(g), 18u);
    // The player has to be moved away before the last update. If he stayed near, the frame step
    // would send state 9 straight back to 18 in the same call.
    place_player_at(500.0f, 0.0f, 0.0f);  // far: state 9 stays
    update(g);
    EXPECT_EQ(st(g), 9u) << "leaves at c = 45";
}

}  // namespace guardian_test

namespace guardian_test {

TEST_F(Guardian, ACommandTheBusyActorRefusesIsLostAndTheStateMovesOn) {
    const uint32_t g = guardian(3);
    place_player_at(500.0f, 0.0f, 0.0f);
    // The byte at 0x90 marks the actor as busy and 0x91 is where a command code would land.
    // Clearing the code first means any value found later came from this update.
    mem().u8(actors[0] + 0x91, 0).u8(actors[0] + 0x90, 1);  // not ready
    put(g, 13, 60);
    update(g);
    EXPECT_EQ(st(g), 9u) << "the state moves on";
    EXPECT_EQ(mem().u8(actors[0] + 0x91), 0u) << "the command refused";
    // With the actor ready again, a retry would show up at once. State 9 is only at the start of
    // its schedule here and gives no command of its own.
    mem().u8(actors[0] + 0x90, 0);
    update(g);
    EXPECT_EQ(mem().u8(actors[0] + 0x91), 0u) << "and not asked again";
}

}  // namespace guardian_test
