// Scene 120's camera, light, stage and support-effect steps through code file
// 46's rows on the kit's fakes; the light cycle, the pulse routines and the
// part-6 ramps against the MIPS oracle (scene_120_golden.h).
#include "game/scene_120/camera.h"
#include "game/scene_120/lights.h"
#include "game/scene_120/stage.h"
#include "game/scene_120/support_effects.h"
#include "tests/game/scene_120/scene_120_golden.h"
#include "tests/game/scene_120/scene_120_steps.h"

namespace scene_120_test {

namespace golden = scene_120_oracle;
using V = std::vector<uint32_t>;

// ---- the camera ------------------------------------------------------------------------

TEST_F(Scene120Steps, TheOpeningViewIsHeldWithTheNearDistanceFirstUntilElevenPointFourSeconds) {
    // run_step takes the address of a row's code and returns the index of the row to run next, so
    // getting the same index back means the script stays where it is.
    const uint32_t s0 = at<&s120::camera_script>(0);
    // 11,399,998 us is the last clock value that holds the row and 11,399,999 us the first that
    // releases it, so the boundary sits one microsecond below 11.4 s.
    for (const uint64_t us : {0ull, 11'399'998ull}) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(s0), 0) << us;
        EXPECT_EQ(services(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye,
                                 sv::camera_set_look_at}));
        // The indices follow the list of services just checked: 2 is the field of view, 3 the eye
        // and 4 the look-at. The first two floats of a call travel in f12 and f14, and the third
        // coordinate arrives as raw bits in a[2].
        EXPECT_EQ(calls()[3].f12, f(0x801EB2B0));
        EXPECT_EQ(calls()[3].a[2], bits(-290.2f));
        EXPECT_EQ(calls()[4].f12, 1.0f);
    }
    set_clock_us(11'399'999);
    clear_calls();
    EXPECT_EQ(run_step(s0), 1);
    EXPECT_EQ(services(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::support_sound_play, sv::camera_set_fovy,
                             sv::camera_set_eye, sv::camera_set_look_at, sv::camera_path_fovy_timer_start}));
    // The sound call slips in at index 2 and pushes the camera calls back by one, so here the
    // field of view is 3, the eye 4 and the look-at 5. The releasing call still sets a view before
    // it starts the path timer.
    EXPECT_EQ(calls()[2].a[0], 139u);
    EXPECT_EQ(calls()[3].f12, f(0x801EB2A0));
    EXPECT_EQ(calls()[5].a[2], bits(100.2f));
}

// The three cuts: each row's data words and constants in their places
// (fovy; eye x, y, z; look-at x, y, z), the data words planted as 100 + k.
TEST_F(Scene120Steps, TheCutsSetTheirFovyEyeAndLookAtFromTheirRows) {
    // Twelve different values make a swapped load visible: the word at 0x801EB32C holds 103 and
    // may only turn up as the look-at x of row 8.
    for (uint32_t k = 0; k < 12; ++k) setf(0x801EB320 + 4 * k, 100.0f + static_cast<float>(k));
    struct Cut {
        int i, next;
        float fovy, eye[3], look[3];
    };
    // Row 8 uses planted words 0 to 3, row 11 words 4 to 6 and row 15 words 7 to 11, so the twelve
    // words are used once each. The numbers below 100 and those with a fraction are constants of
    // the rows, not planted words.
    const Cut cuts[] = {
        {8, 9, 100.0f, {101.0f, 102.0f, 56.3f}, {103.0f, 10.5f, 101.2f}},
        {11, 12, 104.0f, {18.5f, 105.0f, 200.6f}, {106.0f, 25.0f, 208.5f}},
        {15, 16, 107.0f, {108.0f, 109.0f, 186.0f}, {110.0f, 111.0f, 207.0f}},
    };
    // One clock value serves all three rows because 1.6 s is already past the 1.5 s that row 15
    // waits for.
    set_clock_us(1'600'000);
    for (const Cut& c : cuts) {
        clear_calls();
        EXPECT_EQ(run_step(at<&s120::camera_script>(c.i)), c.next) << c.i;
        // The calls are picked by service instead of by position, so whatever else a row calls
        // around its cut does not shift the checks.
        const auto fovy = calls_to(sv::camera_set_fovy), eye = calls_to(sv::camera_set_eye), look = calls_to(sv::camera_set_look_at);
        ASSERT_EQ(fovy.size(), 1u) << c.i;
        ASSERT_EQ(eye.size(), 1u) << c.i;
        ASSERT_EQ(look.size(), 1u) << c.i;
        EXPECT_EQ(fovy[0].f12, c.fovy) << c.i;
        EXPECT_EQ((std::vector<float>{eye[0].f12, eye[0].f14, std::bit_cast<float>(eye[0].a[2])}),
                  (std::vector<float>{c.eye[0], c.eye[1], c.eye[2]})) << c.i;
        EXPECT_EQ((std::vector<float>{look[0].f12, look[0].f14, std::bit_cast<float>(look[0].a[2])}),
                  (std::vector<float>{c.look[0], c.look[1], c.look[2]})) << c.i;
    }
    // The same row is tried again below its wait: it must return its own index and leave the eye
    // alone, which shows that the cut belongs to the releasing call.
    set_clock_us(1'400'000);
    clear_calls();
    EXPECT_EQ(run_step(at<&s120::camera_script>(15)), 15) << "the last cut waits for 1.5 s";
    EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
}

TEST_F(Scene120Steps, TheFirstPathPinsTheKind41ActorsZOnEveryCallAndPlays508InTheCallItEnds) {
    const uint32_t s1 = at<&s120::camera_script>(1);
    set_clock_us(20'000'000);
    // The path timer starts at 20 s on the clock, so the steps below see 1, 2 and 3 s of path time
    // and not the scene's time.
    run(sv::camera_path_fovy_timer_start);
    for (int call = 0; call < 3; ++call) {
        // The z is planted anew before every call. Without that, the zero left by the first call
        // would satisfy the check in the later ones.
        set_member(0, 0x0C, 7.5f);
        clear_calls();
        advance_us(1'000'000);
        const int32_t next = run_step(s1);
        EXPECT_EQ(member(0, 0x0C), 0.0f) << call;
        EXPECT_EQ(services().front(), sv::camera_path_fovy_step) << "the z is written before the path";
        EXPECT_EQ(next, 1);
        EXPECT_TRUE(sounds().empty());
    }
    // Planted once more for the call that ends the path, since that call takes the way out of the
    // step and could have skipped the write.
    set_member(0, 0x0C, 7.5f);
    clear_calls();
    advance_us(1'000'000);  // 4 s on the path timer
    EXPECT_EQ(run_step(s1), 2);
    EXPECT_EQ(member(0, 0x0C), 0.0f) << "the ending call writes too";
    EXPECT_EQ(sounds(), V{508});
    const auto path = calls_to(sv::camera_path_fovy_step);
    // The ending call still runs the path exactly once; its f14 is the length of 4.0 s that the
    // timer has just reached.
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].f14, 4.0f);
    EXPECT_EQ(path[0].a[3], bits(-1.9f));
}

TEST_F(Scene120Steps, TheFirstPathWritesNothingThroughAMissingLinkAndStillRuns) {
    mem().u32(kManager + 0x1000 + 0x24, 0);  // the kind-41 controller has no part yet
    set_member(0, 0x0C, 7.5f);
    int32_t next = -1;
    // said_by runs the step and hands back the text reported during it. A broken link must leave a
    // report, but it must not stop the step.
    const std::string said = said_by(at<&s120::camera_script>(1), next);
    EXPECT_FALSE(said.empty());
    // The old 7.5 survives because the step had no part to reach the member through; the path call
    // counted next shows that only the write was dropped.
    EXPECT_EQ(member(0, 0x0C), 7.5f);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_step).size(), 1u);
}

// Step 17's path: eye x and look-at x held on the scene's floats, the other
// coordinates and the field of view moving, every argument in its place.
TEST_F(Scene120Steps, TheSecondPathPassesItsEndsInOrder) {
    set_clock_us(20'000'000);
    run(sv::camera_path_fovy_timer_start);
    advance_us(1'000'000);
    clear_calls();
    // This row is given by its plain code address. One second into a path of two, it must return
    // its own index, 17.
    EXPECT_EQ(run_step(0x801E2280), 17) << "stays until the path is done";
    const auto path = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(path.size(), 1u);
    const auto& c = path[0];
    EXPECT_EQ((std::vector<float>{c.f12, c.f14}), (std::vector<float>{0.0f, 2.0f}));
    // [0x801EB350] = 3.75, [0x801EB354] = 3.8125, [0x801EB358] = 3.875,
    // [0x801EB35C] = 3.9375, [0x801EB360] = 4.0, [0x801EB364] = 4.0625 as planted.
    EXPECT_EQ((V{c.a[2], c.a[3]}), (V{bits(3.75f), bits(10.8f)})) << "eye0 x, y";
    // The stack words carry on where a[3] stops: eye0 z, then eye1, look0 and look1 as x, y, z,
    // and last the two fields of view, 4.0 and 4.0625. Both eyes share x 3.75 and both look-ats
    // share x 3.8125, so the x values stand still while y moves.
    EXPECT_EQ((V(c.stack, c.stack + 12)), (V{bits(186.0f), bits(3.75f), bits(3.875f), bits(186.0f), bits(3.8125f), bits(3.9375f),
                                             bits(207.0f), bits(3.8125f), bits(24.0f), bits(207.0f), bits(4.0f), bits(4.0625f)}));
}

TEST_F(Scene120Steps, StepSixteenReadsActorFoursSlotTwo) {
    const uint32_t s16 = at<&s120::camera_script>(16);
    // Slot 0 is a decoy. At step 50 it is far beyond the 10 the row waits for, so a row that read
    // slot 0 in place of slot 2 would go on at once and fail the next check.
    set_slot_step(4, 0, 50);
    set_slot_step(4, 2, 9);
    EXPECT_EQ(run_step(s16), 16);
    // Step 9 holds the row and step 10 releases it, and the releasing call is also the one that
    // starts the path timer.
    set_slot_step(4, 2, 10);
    clear_calls();
    EXPECT_EQ(run_step(s16), 17);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
}

// ---- the lights ------------------------------------------------------------------------

TEST_F(Scene120Steps, TheLightScriptMakesTwoDarkLightsAndABlackAmbient) {
    EXPECT_EQ(run_step(at<&s120::light_script>(0)), 1);
    EXPECT_EQ(services(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s120::light_script>(1)), 2);
    EXPECT_EQ(services(), (V{sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set,
                             sv::scene_light_colour_set, sv::scene_light_direction_set, sv::scene_ambient_set}));
    // Arguments are compared as 32-bit words, so a negative component has to be cast to its two's
    // complement form first.
    EXPECT_EQ(args_of(sv::scene_light_direction_set), (std::vector<V>{{0, 0, 0, static_cast<uint32_t>(-64)}, {1, 0, 64, 32}}));
    // The ambient takes three arguments. The 3 limits the comparison to those, because the fourth
    // register holds whatever was left in it.
    EXPECT_EQ(args_of(sv::scene_ambient_set, 3), (std::vector<V>{{0, 0, 0}}));
}

TEST_F(Scene120Steps, TheLightsOffResetBlackensBothLightsAndClearsTheCyclesWords) {
    // The three words start at 7 so that the zeros found at the end must have been written by the
    // row.
    for (uint32_t w : {s120::kCyclePhase, s120::kCycleCounter, s120::kLowering}) mem().u32(w, 7);
    const uint32_t s0 = at<&s120::light_cycle_script>(0);
    // Actor 1's slot at step 1 is one short of what the row waits for; while it waits, no light
    // colour is touched.
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(s0), 0);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty());
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(s0), 1);
    EXPECT_EQ(args_of(sv::scene_light_colour_set), (std::vector<V>{{0, 0, 0, 0}, {1, 0, 0, 0}}));
    for (uint32_t w : {s120::kCyclePhase, s120::kCycleCounter, s120::kLowering}) EXPECT_EQ(mem().u32(w), 0u);
}

// Two whole cycles from the reset: 15 dark calls, 25 rising, 25 falling; part 8
// shown from the call that starts the rise (the phase after the phase part)
// and lowered 30.0 ... 0.6, hidden again in the call that ends the fall.
TEST_F(Scene120Steps, TheLightCycleRisesAndFallsAsTheOracleAndLowersPartEight) {
    // Part 8 is only handled once actor 3's slot 0 has reached step 2. The next test shows the
    // cycle with the slot one step short.
    set_slot_step(3, 0, 2);
    // A height of -1 lies outside the 30.0 to 0.6 range, so the first shown call has to write its
    // own value.
    setf(record(8) + 0x08, -1.0f);
    for (int k = 0; k < 130; ++k) {
        clear_calls();
        run(v::light_cycle);
        // t is the position inside one cycle of 65 calls; the second pass through 0 to 64 shows
        // that the words wrap back to their starting state.
        const int t = k % 65;
        const auto colours = args_of(sv::scene_light_colour_set);
        if (t < 15) {
            EXPECT_TRUE(colours.empty()) << k;
        } else {
            // Calls 15 to 39 map to rising entries 0 to 24, and calls 40 to 64 to falling entries
            // 0 to 24.
            const golden::Cycle& g = t < 40 ? golden::kRising[t - 15] : golden::kFalling[t - 40];
            ASSERT_EQ(colours.size(), 2u) << k;
            EXPECT_EQ(colours[0], (V{0, g.light0[0], g.light0[1], g.light0[2]})) << k;
            EXPECT_EQ(colours[1], (V{1, g.light1[0], g.light1[1], g.light1[2]})) << k;
        }
        // Part 8 runs one call ahead of the colours at both ends: it appears at t = 14, while the
        // lights are still dark, and is hidden at t = 64, while the last falling colour is being
        // set.
        const bool shown = t >= 14 && t < 64;
        EXPECT_EQ(visible(8), shown ? 1 : 0) << k;
        if (shown) {
            EXPECT_EQ(mem().u32(record(8) + 0x08), golden::kLowered[t - 14]) << k;
        }
        // The lowering word counts the shown calls, 1 at t = 14 up to 50 at t = 63, and is back at
        // 0 in the call that hides the part. The height index is one less than this count.
        EXPECT_EQ(mem().u32(s120::kLowering), shown ? static_cast<uint32_t>(t - 13) : 0u) << k;
    }
    EXPECT_EQ(golden::kRising[12].light0[0], 122);  // the scene's samples
    EXPECT_EQ(golden::kFalling[24].light0[0], 10);
    EXPECT_NEAR(std::bit_cast<float>(golden::kLowered[49]), 0.6f, 1e-5f) << "0.6 as single precision makes it";
}

TEST_F(Scene120Steps, TheLightCyclesPartEightWaitsForActorThreeAndSkipsAMissingEntry) {
    set_slot_step(3, 0, 1);
    // Phase 1 is set by hand to skip the 15 dark calls, so the first run already sets light
    // colours.
    mem().u32(s120::kCyclePhase, 1);
    run(v::light_cycle);
    EXPECT_TRUE(calls_to(sv::object_gather_parts).empty());
    EXPECT_EQ(calls_to(sv::scene_light_colour_set).size(), 2u) << "the phase part runs regardless";
    set_slot_step(3, 0, 2);
    mem().u32(part(7) + 0x10, 0);  // the object holds eight parts: entry 8 is stale
    // The visible byte is cleared beforehand, so that a write through the stale entry would show
    // up as a 1.
    mem().u8(part(8) + 0x22, 0);
    const std::string said = said_by(v::light_cycle);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(visible(8), 0);
    // The calls are not cleared between the two runs, so this single gather belongs to the second
    // run; the first made none.
    EXPECT_EQ(calls_to(sv::object_gather_parts).size(), 1u);
    // A compact record of 0 is only skipped: the part is still shown.
    mem().u32(part(7) + 0x10, part(8)).u32(part(8) + 0x30, 0);
    // With the chain whole again nothing is reported. A missing entry is worth a message, while a
    // record pointer of 0 is passed over in silence.
    EXPECT_TRUE(said_by(v::light_cycle).empty());
    EXPECT_EQ(visible(8), 1);
}

TEST_F(Scene120Steps, TheLightCycleScriptCallsTheCycleOnlyWhileActorZeroIsAtStepZero) {
    const uint32_t s1 = at<&s120::light_cycle_script>(1);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_EQ(mem().u32(s120::kCycleCounter), 1u);
    set_slot_step(0, 0, 1);  // the slot leaves step 0 between two calls
    EXPECT_EQ(run_step(s1), 2);
    // The step tests the slot before it runs the cycle, so the call that leaves the row does not
    // count.
    EXPECT_EQ(mem().u32(s120::kCycleCounter), 1u) << "no cycle in the call that goes on";
}

// ---- the stage and the support cast ------------------------------------------------------

TEST_F(Scene120Steps, TheSupportCastWaitsForTheStageThenBuildsNinePartsWithTheTileScrollOnTheStack) {
    const uint32_t s1 = at<&s120::support_cast_script>(1);
    // Four different words show both that the whole scroll block is copied and that its order is
    // kept.
    mem().words(s120::kTileScroll, {3, 5, 0x77, 0x88});
    set_slot_step(2, 0, 1);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_EQ(services(), V{sv::actor_record});
    set_slot_step(2, 0, 2);
    clear_calls();
    EXPECT_EQ(run_step(s1), 2);
    // The expected order matters: all nine parts exist before the single gather, the gathered
    // entries are then dressed by index, and the scroll comes last.
    V want{sv::actor_record};
    for (int k = 0; k < 9; ++k) want.push_back(sv::part_create);
    want.push_back(sv::object_gather_parts);
    for (int k = 0; k < 9; ++k) want.push_back(sv::set_part_animation);
    want.push_back(sv::lib::effect_tile_offset_set);
    EXPECT_EQ(services(), want);
    V templates;
    for (const auto& c : calls_to(sv::part_create)) {
        EXPECT_EQ(c.a[0], kSupport);
        templates.push_back(c.a[1]);
    }
    EXPECT_EQ(templates, (V{0x801EA6D8, 0x801EA6D8, 0x801EA6E8, 0x801EA6E8, 0x8038D89C, 0x8038D89C, 0x8038D89C, 0x8038D89C,
                            0x8038D88C}));
    EXPECT_EQ(args_of(sv::set_part_animation),
              (std::vector<V>{{kSupport, 0, 1126, 2}, {kSupport, 1, 1126, 3}, {kSupport, 2, 1126, 4}, {kSupport, 3, 1126, 5},
                              {kSupport, 4, 1129, 0}, {kSupport, 5, 1129, 0}, {kSupport, 6, 1128, 0}, {kSupport, 7, 1125, 0},
                              {kSupport, 8, 1126, 6}}));
    const auto scroll = calls_to(sv::lib::effect_tile_offset_set);
    ASSERT_EQ(scroll.size(), 1u);
    // The first stack argument word of a call lies at sp + 0x10, so the captured stack words 0 to
    // 3 are the copied block itself and can be compared directly below.
    EXPECT_EQ(scroll[0].a[0], scroll[0].sp + 0x10) << "a copy in the step's own frame";
    EXPECT_EQ((V{scroll[0].stack[0], scroll[0].stack[1], scroll[0].stack[2], scroll[0].stack[3]}), (V{3, 5, 0x77, 0x88}));
    // Each part's compact record and visible byte.
    struct Dressed {
        uint32_t part;
        float y, z;
        uint32_t list, mode, colour1, colour2;
        uint8_t shown;
    };
    // Part 8 is left out of the table and checked after the loop. The last byte of colour1 is the
    // alpha that the glow routines rewrite later at record + 0x4B.
    const Dressed table[] = {
        {0, 0.0f, 0.0f, 0xC01DA088, 256, 0xFFFFFF00, 0, 1},         {1, 0.0f, 0.0f, 0xC01D9FE8, 768, 0x00FFFF7F, 0xFFFFFF7F, 1},
        {2, 190.0f, 0.0f, 0xC01D9FE8, 768, 0x00FFFFFF, 0xFFFFFFFF, 0}, {3, 181.0f, 0.0f, 0xC01D9FE8, 768, 0x00FFFFFF, 0xFFFFFFFF, 0},
        {4, 0.0f, 0.0f, 0xC01D9FE8, 768, 0x00FFFFFF, 0xFFFFFFFF, 1}, {5, 0.0f, 0.0f, 0xC01D9FE8, 768, 0x00FFFFFF, 0xFFFFFFFF, 1},
        {6, 0.0f, 0.0f, 0xC01D9FE8, 768, 0xFF0000FF, 0xFFFFFFFF, 0}, {7, 0.0f, 100.0f, 0xC01D9F00, 768, 0x00FFFF00, 0xFFFFFFFF, 0},
    };
    for (const Dressed& d : table) {
        EXPECT_EQ(f(record(d.part) + 0x08), d.y) << d.part;
        EXPECT_EQ(f(record(d.part) + 0x0C), d.z) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x30), d.list) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x24), d.mode) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x48), d.colour1) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x4C), d.colour2) << d.part;
        EXPECT_EQ(visible(d.part), d.shown) << d.part;
    }
    EXPECT_EQ(f(record(7) + 0x18), 1.0f);
    EXPECT_EQ(f(record(8) + 0x0C), -300.0f);
    EXPECT_EQ(visible(8), 1);
}

TEST_F(Scene120Steps, TheSupportBuildDressesNoPartPastTheGatheredCountButStillScrolls) {
    // The gather reports eight entries although nine parts were created, so index 8 must be
    // treated as absent.
    answer(sv::object_gather_parts, 8);
    set_slot_step(2, 0, 2);
    // An odd bit pattern stands where part 8's z would go; it has to come through the build
    // unchanged.
    mem().u32(record(8) + 0x0C, 0x12345678);
    const std::string said = said_by(at<&s120::support_cast_script>(1));
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(mem().u32(record(8) + 0x0C), 0x12345678u);
    // Eight animations for indices 0 to 7, and the scroll is still set afterwards: the short count
    // cuts the dressing, not the rest of the step.
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 8u);
    EXPECT_EQ(calls_to(sv::lib::effect_tile_offset_set).size(), 1u);
    EXPECT_EQ(mem().u32(record(6) + 0x30), 0xC01D9FE8u);
}

TEST_F(Scene120Steps, AtElevenPointFourSecondsPartEightIsHiddenAndThePartZeroGlowStarts) {
    const uint32_t s2 = at<&s120::support_cast_script>(2);
    mem().u8(part(8) + 0x22, 1);
    // Falling with the counter at 9 is the opposite of a fresh start, so direction 1 and counter 0
    // afterwards prove that the row sets both words.
    mem().u32(s120::kPart0Glow.direction, 0).u32(s120::kPart0Glow.counter, 9);
    set_clock_us(11'399'998);
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(visible(8), 1);
    set_clock_us(11'399'999);
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ(visible(8), 0);
    EXPECT_EQ(mem().u32(s120::kPart0Glow.direction), 1u);
    EXPECT_EQ(mem().u32(s120::kPart0Glow.counter), 0u);
    // Then the glow every call: 0, 8 ... 246 twice, falling, 0 twice; 60 calls a period.
    std::vector<uint32_t> seen;
    for (int k = 0; k < 120; ++k) {
        EXPECT_EQ(run_step(at<&s120::support_cast_script>(10)), 10);
        seen.push_back(mem().u8(record(0) + 0x4B));
    }
    for (int k = 0; k < 30; ++k) {
        EXPECT_EQ(seen[k], golden::kGlow30[k]) << k;
        // The fall reads the table backwards: call 30 repeats entry 29, which call 29 has just
        // shown, and call 59 ends on entry 0, which call 60 shows again.
        EXPECT_EQ(seen[30 + k], golden::kGlow30[29 - k]) << k;
        EXPECT_EQ(seen[60 + k], seen[k]) << k;
    }
}

// ---- the pulse routines --------------------------------------------------------------

// Each pulse at v, rising (D = 1, C = v) and falling (D = 0, C = 59 - v): the
// oracle's alpha, y and scale; then the counter on by one and the turn at 60.
TEST_F(Scene120Steps, ThePulsesOfPartsOneToThreeGiveTheOraclesValuesAtEveryV) {
    for (const golden::Pulse& g : golden::kPulse60) {
        for (const bool rising : {true, false}) {
            // While falling, v runs against the counter: v = 10 is reached with the counter at 49.
            // Both directions must therefore give the same values for the same v.
            const uint32_t c = rising ? static_cast<uint32_t>(g.v) : static_cast<uint32_t>(59 - g.v);
            for (const auto& p : {s120::kPart1Glow, s120::kPart2Bob, s120::kPart3Pulse})
                mem().u32(p.direction, rising ? 1 : 0).u32(p.counter, c);
            run(v::part1_glow);
            run(v::part2_bob);
            run(v::part3_pulse);
            EXPECT_EQ(mem().u8(record(1) + 0x4B), g.alpha) << g.v;
            EXPECT_EQ(mem().u32(record(2) + 0x08), g.bob_y) << g.v;
            for (uint32_t at : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem().u32(record(3) + at), g.scale) << g.v;
            // The turn depends on the counter alone, so it comes at v = 59 when rising and at v =
            // 0 when falling.
            const bool turns = c == 59;
            for (const auto& p : {s120::kPart1Glow, s120::kPart2Bob, s120::kPart3Pulse}) {
                EXPECT_EQ(mem().u32(p.counter), turns ? 0u : c + 1) << g.v;
                // Away from the turn the direction stays as it was, and at the turn it flips:
                // rising at counter 59 leaves 0, falling at 59 leaves 1, and rising at 30 leaves
                // 1.
                EXPECT_EQ(mem().u32(p.direction), turns != rising ? 1u : 0u) << g.v;
            }
        }
    }
    // The scene's samples: v = 0, 30, 59.
    EXPECT_EQ((V{golden::kPulse60[0].alpha, golden::kPulse60[30].alpha, golden::kPulse60[59].alpha}), (V{0, 127, 250}));
    // The samples agree with v / 60 of a span. For the alpha, 255 x 30 / 60 = 127.5 is cut to 127
    // and 255 x 59 / 60 = 250.75 to 250; for the scale, 1 + 4 x 59 / 60 = 4.93.
    EXPECT_EQ(std::bit_cast<float>(golden::kPulse60[30].bob_y), 95.0f);
    EXPECT_EQ(std::bit_cast<float>(golden::kPulse60[59].scale), 4.9333334f);
}

TEST_F(Scene120Steps, ThePartOneGlowSetsTheLightsOnlyOnceActorZeroHasMovedOn) {
    mem().u32(s120::kPart1Glow.direction, 1).u32(s120::kPart1Glow.counter, 30);
    run(v::part1_glow);
    EXPECT_EQ(services(), V{sv::actor_record}) << "the alpha alone while actor 0 is at step 0";
    // Moving actor 0 to step 1 is the only change between the two runs besides the counter, so the
    // extra light calls come from that slot.
    set_slot_step(0, 0, 1);
    clear_calls();
    run(v::part1_glow);
    EXPECT_EQ(services(), (V{sv::actor_record, sv::scene_ambient_set, sv::scene_light_direction_set, sv::scene_light_colour_set,
                             sv::scene_light_direction_set, sv::scene_light_colour_set}));
    // Entry 31, not 30: the first run used v = 30 and moved the counter on.
    const golden::Pulse& g = golden::kPulse60[31];
    // Green and blue share one value, which is why ambient_g appears twice.
    EXPECT_EQ(args_of(sv::scene_ambient_set, 3), (std::vector<V>{{g.ambient_r, g.ambient_g, g.ambient_g}}));
    EXPECT_EQ(args_of(sv::scene_light_direction_set),
              (std::vector<V>{{0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 15}, {1, 64, 64, 15}}));
    EXPECT_EQ(args_of(sv::scene_light_colour_set), (std::vector<V>{{0, 80, 70, 90}, {1, 80, 70, 90}}));
    EXPECT_EQ(golden::kPulse60[30].ambient_r, 83);
    EXPECT_EQ(golden::kPulse60[59].ambient_g, 251);
}

TEST_F(Scene120Steps, ThePartThreePulseScriptWaitsForItsStartThenShowsAndPulsesInOneCall) {
    const uint32_t s1 = at<&s120::part3_pulse_script>(1), s2 = at<&s120::part3_pulse_script>(2);
    // Direction 0 and counter 5 are leftovers that the waiting row must not touch and the released
    // row must replace.
    mem().u32(s120::kPart3Pulse.direction, 0).u32(s120::kPart3Pulse.counter, 5);
    set_clock_us(11'000'000);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_EQ(mem().u32(s120::kPart3Pulse.counter), 5u);
    set_clock_us(11'400'000);
    EXPECT_EQ(run_step(s1), 2);
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ(visible(3), 1);
    EXPECT_EQ(f(record(3) + 0x1C), 1.0f);
    // A counter of 1 means that the start set it to 0 and row 2 then pulsed once. The scale of 1.0
    // is the value for v = 0; the leftover words would have given v = 54.
    EXPECT_EQ(mem().u32(s120::kPart3Pulse.counter), 1u);
}

TEST_F(Scene120Steps, PartsFourAndFiveArePlacedAtTheScenesPositions) {
    EXPECT_EQ(run_step(at<&s120::part4_place_script>(1)), 2);
    EXPECT_EQ(run_step(at<&s120::part5_place_script>(1)), 2);
    // The record holds x, y and z at +4, +8 and +12. The y is a constant 18 for both parts, while
    // x and z come from the scene's data words.
    EXPECT_EQ((std::vector<float>{f(record(4) + 4), f(record(4) + 8), f(record(4) + 12), f(record(5) + 4), f(record(5) + 8),
                                  f(record(5) + 12)}),
              (std::vector<float>{f(0x801EB3A0), 18.0f, f(0x801EB3A4), f(0x801EB3A8), 18.0f, f(0x801EB3AC)}));
}

// ---- part 6 ----------------------------------------------------------------------------

TEST_F(Scene120Steps, PartSixFadesInSpinningThenGrowsAsTheOracleWithoutEndValues) {
    // The span of 1.5 is planted on a base of 1.0, so the growth heads for 2.5 without getting
    // there.
    setf(0x801EB3B0, 1.5f);
    const auto s = [](int i) { return at<&s120::part6_script>(i); };
    // The angle starts just below the 16-bit limit so that the first spin wraps: 0xFF80 + 227 =
    // 65635, which is stored as 99.
    mem().u16(record(6) + 0x12, 0xFF80);
    EXPECT_EQ(run_step(s(8)), 9);
    EXPECT_EQ(visible(6), 1);
    EXPECT_EQ(f(record(6) + 0x0C), 100.0f);
    EXPECT_EQ((V{mem().u32(0x801EA824), mem().u32(0x801EA828), mem().u32(0x801EA82C), mem().u32(0x801EA830)}), (V{0, 0, 31, 31}));
    uint16_t angle = 0xFF80;
    for (int n = 0; n < 60; ++n) {
        EXPECT_EQ(run_step(s(9)), 9) << n;
        angle = static_cast<uint16_t>(angle + 227);
        EXPECT_EQ(mem().u8(record(6) + 0x4B), golden::kFadeIn[n]) << n;
        EXPECT_EQ(mem().u16(record(6) + 0x12), angle) << n;
        // The frame moves on after the step, so the first call sees frame 0 and the sixtieth sees
        // frame 59.
        next_frame();
    }
    EXPECT_EQ(run_step(s(9)), 10) << "60 frames: on, neither written nor spun";
    // The alpha rests on the value of frame 59, because the call that finds 60 frames gone leaves
    // without writing.
    EXPECT_EQ(mem().u8(record(6) + 0x4B), 250);
    EXPECT_EQ(mem().u16(record(6) + 0x12), angle);
    EXPECT_EQ(run_step(s(11)), 11);
    EXPECT_EQ(mem().u16(record(6) + 0x12), static_cast<uint16_t>(angle + 227)) << "spun while the wait stays";
    angle = static_cast<uint16_t>(angle + 227);
    // Row 14 spins as well while it goes on to 15. Its 227 is not read here but is part of the
    // running sum compared at the end.
    EXPECT_EQ(run_step(s(14)), 15);
    angle = static_cast<uint16_t>(angle + 227);
    // The growth covers frames 0 to 110. At frame 110 it stands at 1.0 + 1.5 x 110 / 111, about
    // 2.486.
    for (int n = 0; n < 111; ++n) {
        EXPECT_EQ(run_step(s(15)), 15) << n;
        angle = static_cast<uint16_t>(angle + 227);
        for (uint32_t at : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem().u32(record(6) + at), golden::kGrowth[n]) << n;
        next_frame();
    }
    EXPECT_EQ(run_step(s(15)), 16);
    EXPECT_EQ(mem().u32(record(6) + 0x18), golden::kGrowth[110]) << "1.0 + span x 110 / 111, never 2.5";
    // The call that ends the growth adds no spin, so the angle is still that of the last growing
    // frame.
    EXPECT_EQ(mem().u16(record(6) + 0x12), angle);
}

}  // namespace scene_120_test
