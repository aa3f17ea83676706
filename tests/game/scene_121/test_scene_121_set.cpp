// Scene 121's stage, set, pulse and part-4 scripts through code file 47's rows
// on the kit's fakes; the pulses and part 4's tracks against the MIPS oracle
// (scene_121_golden.h).
#include "game/scene_121/part4.h"
#include "game/scene_121/stage.h"
#include "tests/game/scene_121/scene_121_golden.h"
#include "tests/game/scene_121/scene_121_steps.h"

namespace scene_121_test {

namespace golden = scene_121_oracle;
using V = std::vector<uint32_t>;

// For the cases where the object gathers four parts, 0 to 3, so that index 4, which the set script
// and part 4's script both use, lies one past the end.
class Scene121ShortSet : public Scene121Steps {
protected:
    Scene121ShortSet() : Scene121Steps(4) {}
};

TEST_F(Scene121Steps, TheStageLoadsKind1126AndBuildsItsPartOnActorTwo) {
    // Actor 2's driver object with one part (its full state record at +0x2C).
    constexpr uint32_t kObject = 0x80530000, kTable = 0x80531000, kPart = 0x80532000, kRecord = 0x80532100;
    // The part is reachable both ways: as entry 0 of the table and as the head of the object's
    // list at +0x24, whose next link at +0x10 is 0 to end it.
    mem().u32(0x8038D850, kObject).u32(0x8038D854, kTable).u32(kTable, kPart).u32(kObject + 0x24, kPart).u32(kPart + 0x10, 0);
    mem().u32(kPart + 0x2C, kRecord);
    answer(sv::object_gather_parts, 1);
    EXPECT_EQ(run_step(at<&s121::stage_script>(0)), 1);
    EXPECT_EQ(called(), V{sv::load_kind_files});
    EXPECT_EQ(calls()[0].a[0], 1126u);
    EXPECT_EQ(calls()[0].a[1], 0x8038DD68u);
    clear_calls();
    EXPECT_EQ(run_step(at<&s121::stage_script>(1)), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 1u);
    EXPECT_EQ(calls_to(sv::part_create)[0].a[1], 0x8038D830u);
    const auto anim = calls_to(sv::set_part_animation);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ((V{anim[0].a[0], anim[0].a[1], anim[0].a[2], anim[0].a[3]}), (V{kObject, 0, 1126, 0}));
    EXPECT_EQ(f(kRecord + 0x18), 1.0f);
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0x8017AE98u);
    // Step 2 returns its own number, which is the rest. It is also the step number the set script
    // waits for on actor 2.
    EXPECT_EQ(run_step(at<&s121::stage_script>(2)), 2);
}

TEST_F(Scene121Steps, TheSetWaitsForTheStageThenBuildsItsFivePartsAsListed) {
    EXPECT_EQ(run_step(at<&s121::set_script>(0)), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ((V{loads[0].a[0], loads[0].a[1], loads[1].a[0], loads[1].a[1]}), (V{1128, 0x8038DD90, 1125, 0x8038DDA8}));
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 2u);
    const uint32_t s1 = at<&s121::set_script>(1);
    answer(sv::object_gather_parts, 5);
    // With the stage still at step 0 or 1 the set's step 1 returns itself and creates nothing, so
    // it can be called again each frame without leaving half-built parts.
    for (const int32_t stage : {0, 1}) {
        set_slot_step(2, 0, stage);
        clear_calls();
        EXPECT_EQ(run_step(s1), 1) << stage;
        EXPECT_TRUE(calls_to(sv::part_create).empty()) << stage;
    }
    set_slot_step(2, 0, 2);
    clear_calls();
    EXPECT_EQ(run_step(s1), 2);
    V templates;
    for (const auto& c : calls_to(sv::part_create)) {
        EXPECT_EQ(c.a[0], kSupport);
        templates.push_back(c.a[1]);
    }
    EXPECT_EQ(templates, (V{0x801E3CB4, 0x8038D89C, 0x801E3CC4, 0x801E3CC4, 0x8038D89C}));
    std::vector<V> anims;
    for (const auto& c : calls_to(sv::set_part_animation)) anims.push_back({c.a[0], c.a[1], c.a[2], c.a[3]});
    // Parts 0 to 3 take entries 2 to 5 of kind 1126, which the stage's first step loads and the
    // set's own first step does not. Only part 4 uses a kind the set loads itself, 1125.
    EXPECT_EQ(anims, (std::vector<V>{{kSupport, 0, 1126, 2}, {kSupport, 1, 1126, 3}, {kSupport, 2, 1126, 4},
                                     {kSupport, 3, 1126, 5}, {kSupport, 4, 1125, 0}}));
    struct Dressed {
        uint32_t part;
        float y, z;
        uint32_t mode, list, colour1, colour2;
        uint8_t shown;
    };
    // Part 2 starts at y 190, the value its bob has at v = 0, so the first pulse does not make it
    // jump. Part 4 starts hidden, and its own script shows it later. The 0x12345678 for part 0 is
    // a filler that is not compared, since that word is left alone.
    const Dressed table[] = {
        {0, 0.0f, 0.0f, 256, 0xC01DA088, 0xFFFFFF00, 0x12345678, 1},
        {1, 0.0f, 0.0f, 768, 0xC01D9FE8, 0x00FFFF7F, 0xFFFFFF7F, 1},
        {2, 190.0f, 0.0f, 768, 0xC01D9FE8, 0x00FFFF7F, 0xFFFFFF7F, 1},
        {3, 181.0f, 0.0f, 768, 0xC01D9FE8, 0x00FFFF7F, 0xFFFFFF7F, 1},
        {4, 0.0f, 100.0f, 768, 0xC01D9F00, 0x00FFFF00, 0xFFFFFFFF, 0},
    };
    for (const Dressed& d : table) {
        EXPECT_EQ(f(record(d.part) + 0x04), 0.0f) << d.part;
        EXPECT_EQ(f(record(d.part) + 0x08), d.y) << d.part;
        EXPECT_EQ(f(record(d.part) + 0x0C), d.z) << d.part;
        EXPECT_EQ(mem().u16(record(d.part) + 0x12), 0u) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x24), d.mode) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x30), d.list) << d.part;
        EXPECT_EQ(mem().u32(record(d.part) + 0x48), d.colour1) << d.part;
        if (d.part != 0) {
            EXPECT_EQ(mem().u32(record(d.part) + 0x4C), d.colour2) << d.part;
        }
        EXPECT_EQ(mem().u8(part(d.part) + 0x22), d.shown) << d.part;
    }
    for (uint32_t at : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f(record(4) + at), 1.0f);
}

TEST_F(Scene121Steps, PartZerosColourTwoIsNotWritten) {
    // A marker in the word beforehand tells "left alone" from "written with some default"; the
    // neighbouring word at +0x48 is checked too, to prove that the dressing of part 0 did run.
    mem().u32(record(0) + 0x4C, 0x12345678);
    answer(sv::object_gather_parts, 5);
    set_slot_step(2, 0, 2);
    EXPECT_EQ(run_step(at<&s121::set_script>(1)), 2);
    EXPECT_EQ(mem().u32(record(0) + 0x4C), 0x12345678u);
    EXPECT_EQ(mem().u32(record(0) + 0x48), 0xFFFFFF00u);
}

TEST_F(Scene121ShortSet, NoSetPartAtOrPastTheGatheredCountIsDressed) {
    answer(sv::object_gather_parts, 4);
    set_slot_step(2, 0, 2);
    // Dressing part 4 would put 100.0 in this word, so the marker surviving shows the step
    // compared the index with the gathered count before writing.
    mem().u32(record(4) + 0x0C, 0x12345678);
    const std::string said = said_by(at<&s121::set_script>(1));
    // The short count must be reported and not passed over silently, while parts 0 to 3 still get
    // their full dressing.
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(mem().u32(record(4) + 0x0C), 0x12345678u) << "part 4 past the count: not written";
    EXPECT_EQ(mem().u32(record(3) + 0x30), 0xC01D9FE8u) << "the parts below the count are";
}

// Each pulse at v rising and falling: the oracle's alpha, y and scale; the
// counter on by one and the turn at the period.
TEST_F(Scene121Steps, TheFourPulsesGiveTheOraclesValuesAtEveryV) {
    struct Pulse {
        const game::steps::MirroredPulse& p;
        uint32_t routine;
    };
    const Pulse pulses[] = {{s121::kPulseA, v::pulse_a}, {s121::kPulseB, v::pulse_b}, {s121::kBobC, v::bob_c}, {s121::kPulseD, v::pulse_d}};
    for (int32_t val = 0; val < 60; ++val) {
        for (const bool rising : {true, false}) {
            for (const Pulse& p : pulses) {
                const int32_t period = p.p.period;
                // Pulses with different periods share this loop; a shorter one drops out once val
                // reaches its period, because its counter has no such value.
                if (val >= period) continue;
                // Falling runs the same curve backwards: v is period - 1 - counter. With a period
                // of 60, v = 0 is counter 0 when rising and counter 59 when falling, so one oracle
                // row serves both directions.
                const uint32_t c = static_cast<uint32_t>(rising ? val : period - 1 - val);
                mem().u32(p.p.direction, rising ? 1 : 0).u32(p.p.counter, c);
                run(p.routine);
                // The turn depends on the counter, not on v. At the last count the counter goes
                // back to 0 and the direction flips: with a period of 30, a rising call at counter
                // 29 leaves counter 0 and direction 0, and a falling call at 29 leaves direction
                // 1.
                const bool turns = static_cast<int32_t>(c) == period - 1;
                EXPECT_EQ(mem().u32(p.p.counter), turns ? 0u : c + 1) << val;
                EXPECT_EQ(mem().u32(p.p.direction), turns != rising ? 1u : 0u) << val;
            }
            if (val < 30) {
                EXPECT_EQ(mem().u8(record(0) + 0x4B), golden::kAlpha30[val]) << val;
                EXPECT_EQ(mem().u8(record(1) + 0x4B), golden::kAlpha30[val]) << val;
            }
            EXPECT_EQ(mem().u32(record(2) + 0x08), golden::kBob60[val]) << val;
            for (uint32_t at : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem().u32(record(3) + at), golden::kScale60[val]) << val;
        }
    }
    // The ramp divides by the period and the counter stops one short of it: 255 * 29 / 30 = 246.5,
    // cut to 246. The scale likewise ends at 59/60 of its span, just under 5.
    EXPECT_EQ(golden::kAlpha30[29], 246u) << "the alphas never reach 255";
    EXPECT_EQ(golden::kBob60[0], bits(190.0f));
    EXPECT_EQ(golden::kBob60[59], bits(3.0f));
    EXPECT_EQ(std::bit_cast<float>(golden::kScale60[59]), 1.0f + 4.0f * (59.0f / 60.0f));
}

// The scripts of parts 0-3: each waits for the set (actor 3 at step 2), sets
// its pulse going, then pulses on every call.
TEST_F(Scene121Steps, EachPartsScriptWaitsForTheSetThenPulsesOnEveryCall) {
    struct Script {
        std::vector<uint32_t> vrams;
        const game::steps::MirroredPulse& p;
        int32_t first;  // the step of its flag setter
    };
    namespace gs = game::steps;
    const Script scripts[] = {
        {{gs::script_vrams<&s121::set_script>.begin(), gs::script_vrams<&s121::set_script>.end()}, s121::kPulseA, 2},
        {{gs::script_vrams<&s121::part1_script>.begin(), gs::script_vrams<&s121::part1_script>.end()}, s121::kPulseB, 1},
        {{gs::script_vrams<&s121::part2_script>.begin(), gs::script_vrams<&s121::part2_script>.end()}, s121::kBobC, 1},
        {{gs::script_vrams<&s121::part3_script>.begin(), gs::script_vrams<&s121::part3_script>.end()}, s121::kPulseD, 1},
    };
    for (const Script& s : scripts) {
        // The set script has an extra step before its flag setter, and its own wait is on actor 2,
        // covered by the test of its build. Only the three part scripts have the wait on actor 3
        // in step 0.
        if (s.first == 1) {
            set_slot_step(3, 0, 1);
            EXPECT_EQ(run_step(s.vrams[0]), 0);
            set_slot_step(3, 0, 2);
            EXPECT_EQ(run_step(s.vrams[0]), 1);
        }
        // Starting from falling at count 7 shows that the setter resets both words, whatever an
        // earlier run left in them.
        mem().u32(s.p.direction, 0).u32(s.p.counter, 7);
        EXPECT_EQ(run_step(s.vrams[static_cast<std::size_t>(s.first)]), s.first + 1);
        EXPECT_EQ(mem().u32(s.p.direction), 1u);
        EXPECT_EQ(mem().u32(s.p.counter), 0u);
        // The last step returns its own number, 3 for the set and 2 for the others, so resting
        // here means pulsing on and not standing idle. Five calls take the counter from 0 to 5.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(run_step(s.vrams.back()), s.first + 1);
        EXPECT_EQ(mem().u32(s.p.counter), 5u);
    }
    // The value comes from the counter before it is moved on, so the fifth call leaves the row for
    // 4 while the counter already reads 5.
    EXPECT_EQ(mem().u32(record(2) + 0x08), golden::kBob60[4]);
}

// ---- part 4 ----------------------------------------------------------------------------

TEST_F(Scene121Steps, PartFourIsShownAtSixPointThreeSecondsWithSound609) {
    const uint32_t s1 = at<&s121::part4_script>(1);
    // Each word the step must clear starts out non-zero, and the shown flag starts at 0, so the
    // checks after the second run cannot pass on values that were there already.
    mem().u32(s121::kFadeInDone, 1).u32(s121::kGrowthPhase, 1).u8(record(4) + 0x4B, 99).u8(part(4) + 0x22, 0);
    // One microsecond early the step must hold with no sound and the part hidden; at exactly
    // 6,300,000 it goes on, so the bound is inclusive.
    set_clock_us(6'299'999);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_EQ(mem().u8(part(4) + 0x22), 0);
    EXPECT_TRUE(sounds().empty());
    set_clock_us(6'300'000);
    EXPECT_EQ(run_step(s1), 2);
    EXPECT_EQ(mem().u32(s121::kFadeInDone), 0u);
    EXPECT_EQ(mem().u32(s121::kGrowthPhase), 0u);
    EXPECT_EQ(mem().u8(record(4) + 0x4B), 0);
    EXPECT_EQ(mem().u8(part(4) + 0x22), 1);
    EXPECT_EQ(sounds(), V{609});
    const auto timers = calls_to(sv::actor_frame_timer_start);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ((V{timers[0].a[0], timers[0].a[1]}), (V{3, 9}));
}

// Every frame from e = 0: the oracle's alpha (or none), y scale (or none) and
// bounce direction; the spin 136 a frame; at e = 150 the timer stops and the
// script goes on with nothing written.
TEST_F(Scene121Steps, PartFoursTracksAreTheOraclesFrameByFrame) {
    // The spin starts near the top of its 16 bits to take it through the wrap: 0xFF00 + 136 is
    // 0xFF88 at e = 0, and e = 1 gives 0x0010.
    mem().u32(s121::kFadeInDone, 0).u32(s121::kGrowthPhase, 0).u16(record(4) + 0x12, 0xFF00);
    run(sv::actor_frame_timer_start, 3, 9);
    const uint32_t s2 = at<&s121::part4_script>(2);
    for (const golden::Part4& g : golden::kPart4) {
        // Both markers are put back before each frame, so a frame for which the oracle has no
        // alpha (-1) or no y scale (0) must leave them standing. Without the refill, a value from
        // the frame before would look like a fresh write.
        mem().u8(record(4) + 0x4B, 0xEE).u32(record(4) + 0x1C, 0xDEADBEEF);
        EXPECT_EQ(run_step(s2), 2) << g.e;
        EXPECT_EQ(mem().u8(record(4) + 0x4B), g.alpha < 0 ? 0xEE : g.alpha) << g.e;
        EXPECT_EQ(mem().u32(record(4) + 0x1C), g.scale_y == 0 ? 0xDEADBEEF : g.scale_y) << g.e;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s121::kBounceDirection)), g.direction) << g.e;
        EXPECT_EQ(mem().u16(record(4) + 0x12), static_cast<uint16_t>(0xFF00 + 136 * (g.e + 1))) << g.e;
        next_frame();
    }
    // The samples the scene names.
    EXPECT_EQ(golden::kPart4[60].alpha, 255);
    // Frame 60 writes the full 255 and ends the fade-in; from then on kFadeInDone keeps the alpha
    // from being written again.
    EXPECT_EQ(golden::kPart4[61].alpha, -1);
    EXPECT_EQ(golden::kPart4[15].scale_y, 0u) << "the growth's end writes no scale";
    EXPECT_EQ(golden::kPart4[14].scale_y, bits(1.0f + 0.5f * (14.0f / 15.0f)));
    EXPECT_EQ(golden::kPart4[35].scale_y, bits(1.0f));
    EXPECT_EQ(golden::kPart4[25].scale_y, bits(0.75f));
    EXPECT_EQ(mem().u32(s121::kFadeInDone), 1u);
    clear_calls();
    mem().u32(record(4) + 0x1C, 0xDEADBEEF);
    EXPECT_EQ(run_step(s2), 3) << "e = 150";
    EXPECT_EQ(mem().u32(record(4) + 0x1C), 0xDEADBEEFu);
    // These are the only two calls on the last frame: the timer is asked for its elapsed frames,
    // then stopped. The returned 3 is the rest step, checked next.
    EXPECT_EQ(called(), (V{sv::actor_frame_timer_passed, sv::actor_frame_timer_stop}));
    EXPECT_EQ(run_step(at<&s121::part4_script>(3)), 3);
}

// A phase word the step does not know changes no scale; the fade-in and
// the spin still run.
TEST_F(Scene121Steps, PartFourWithAnUnknownGrowthPhaseOnlyFadesAndSpins) {
    for (const uint32_t phase : {2u, 0xFFFFFFFFu}) {
        mem().u32(s121::kFadeInDone, 0).u32(s121::kGrowthPhase, phase).u32(record(4) + 0x1C, 0xDEADBEEF).u16(record(4) + 0x12, 0);
        run(sv::actor_frame_timer_start, 3, 9);
        for (int k = 0; k < 30; ++k) next_frame();
        EXPECT_EQ(run_step(at<&s121::part4_script>(2)), 2);
        EXPECT_EQ(mem().u32(record(4) + 0x1C), 0xDEADBEEFu) << phase;
        // The alpha follows the elapsed frames, 255 * 30 / 60 = 127.5 cut to 127, while the spin
        // moves once a call: thirty frames passed but the step ran once, so it is 136.
        EXPECT_EQ(mem().u8(record(4) + 0x4B), 127) << phase;
        EXPECT_EQ(mem().u16(record(4) + 0x12), 136u) << phase;
        EXPECT_EQ(mem().u32(s121::kGrowthPhase), phase);
        // Stopping the timer lets the second phase value start its own count from 0 and reach the
        // same 127.
        run(sv::actor_frame_timer_stop, 3, 9);
    }
}

TEST_F(Scene121ShortSet, PartFoursStepWithoutPartFourSaysSoAndWritesNothing) {
    answer(sv::object_gather_parts, 4);
    mem().u32(s121::kFadeInDone, 0).u32(s121::kGrowthPhase, 0);
    run(sv::actor_frame_timer_start, 3, 9);
    next_frame();
    // Starting at 0 proves the 2 came from the step: without its part the script stays where it
    // is, reports it, and leaves the growth phase at 0.
    int32_t next = 0;
    const std::string said = said_by(at<&s121::part4_script>(2), next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(mem().u32(s121::kGrowthPhase), 0u);
}

}  // namespace scene_121_test
