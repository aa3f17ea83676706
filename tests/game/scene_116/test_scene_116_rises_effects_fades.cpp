// Scene 116's other steps through file 42's rows on the kit's fakes: the
// three rises from -32.0 by 13.0 over 2.5 s against MIPS (never -19.0, the
// passing frame writing nothing, sound 595 only after prop 0's), the twelve
// effect models one per call however late the sequence starts, the two
// placements waiting for their member's part, member 1's move at 3.2 s, the
// lights, the kinds and file record, the camera's first step and the fades.
#include <bit>
#include <vector>

#include "game/scene_116/camera.h"
#include "game/scene_116/cast.h"
#include "game/scene_116/scene_116.h"
#include "game/scene_116/stage.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_116_later_steps_test {

namespace sv = ::game::step_services;
namespace s116 = ::game::scene_116;

// The effect script's counter word.
constexpr uint32_t kEffectCounter = 0x801E4E70;

// Each test reaches a step by its address through run_step and reads the answer as a step number:
// the step's own number means it stays for another call, one more means the script goes on.
class Scene116LaterSteps : public scenetest::SupportSceneTest {
protected:
    Scene116LaterSteps() : SupportSceneTest(s116::kFile, 2, 4) {}
    // The fakes record arguments as raw 32-bit words, so a float has to be reinterpreted here; a
    // plain conversion would turn 0x40600000 into about 1.08e9 instead of 3.5.
    static float bits(uint32_t u) { return std::bit_cast<float>(u); }
};

// f = float(t / 1e6) / 2.5, f x 13.0 - 32.0, at 1, 333,333, 1,250,000,
// 1,999,999 and 2,499,999 us (tests/game/oracle/scenes_116_117_oracle.c).
constexpr uint32_t kRiseGolden[] = {0xC1FFFFFD, 0xC1F22223, 0xC1CC0000, 0xC1ACCCD0, 0xC1980002};
// Times on the rise's own timer, not on the scene clock, paired index by index with kRiseGolden.
// At 1,250,000 us f is 0.5, and 0.5 x 13.0 - 32.0 gives -25.5, the word 0xC1CC0000. The last entry
// is one microsecond short of the 2.5 s end.
constexpr uint64_t kRiseUs[] = {1, 333'333, 1'250'000, 1'999'999, 2'499'999};

TEST_F(Scene116LaterSteps, TheThreeRisesClimbFromMinus32AsMipsDoesAndTheirLastFrameWritesNothing) {
    struct Rise {
        // The start step has to run first, because the ramp measures its time from the clock
        // reading at that call.
        uint32_t start_vram, vram;  // the step that starts the timer, the ramp step
        // The ramp step's number in its script: the answer while the timer runs, and one less than
        // the answer when it has passed.
        int32_t step;
        // Addresses: per_second is the double that turns microseconds into seconds, target the y
        // float the ramp writes.
        uint32_t per_second, target;
        std::vector<uint32_t> end_sounds;
    };
    // Prop 0, prop 1 and member 1, each with its own timer and divisor. The first row alone
    // expects a sound at its end.
    const Rise rises[] = {
        {0x801E25F8, 0x801E2644, 3, 0x801E5010, record(0) + 0x08, {595}},
        {0x801E274C, 0x801E2798, 2, 0x801E5018, record(1) + 0x08, {}},
        {0x801E3990, 0x801E39DC, 3, 0x801E5080, member_state(1) + 0x08, {}},
    };
    for (const Rise& r : rises) {
        SCOPED_TRACE(r.vram);
        setd(r.per_second, 1'000'000.0);
        // The timer starts at 0.5 s on the scene clock, so every later clock value is 500,000 plus
        // the timer's own time; the sample at 1,250,000 us is taken at 1,750,000.
        set_clock_us(500'000);
        run_step(r.start_vram);
        for (size_t k = 0; k < std::size(kRiseUs); ++k) {
            set_clock_us(500'000 + kRiseUs[k]);
            clear_calls();
            EXPECT_EQ(run_step(r.vram), r.step);
            // The raw word is compared, not the float within a tolerance, so a calculation that
            // rounds differently in the last bit fails here.
            EXPECT_EQ(mem().u32(r.target), kRiseGolden[k]) << kRiseUs[k];
            EXPECT_TRUE(sounds().empty());
        }
        // The last sample, 0xC1980002, is about -19.000004, so the strict comparison holds by two
        // units in the last place.
        EXPECT_LT(f(r.target), -19.0f) << "short of -19.0";
        // Exactly 2,500,000 us after the start: the limit itself already counts as passed, while
        // 2,499,999 in the loop above still wrote a value.
        set_clock_us(3'000'000);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step + 1);
        EXPECT_EQ(mem().u32(r.target), kRiseGolden[4]) << "the frame the timer passes writes nothing";
        EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
        EXPECT_EQ(sounds(), r.end_sounds);
    }
}

// The ramp must check its part against the number gathered before it writes. Otherwise it would
// store a height into a record that belongs to no gathered part.
TEST_F(Scene116LaterSteps, APropRiseOnAPartPastTheGatheredCountIsReportedAndWritesNothing) {
    plant_parts(1, 4);  // prop 0 alone in the support object's list
    setd(0x801E5018, 1'000'000.0);
    // A marker outside the rise's range of -32.0 to -19.0, so that any height written by the ramp
    // would show.
    setf(record(1) + 0x08, 7.0f);
    set_clock_us(500'000);
    run_step(0x801E274C);
    // This is 1.25 s on the timer, where a rise with its part present would write -25.5.
    set_clock_us(1'750'000);
    int32_t next = 0;
    // said_by runs the step, returns the text it reported and hands the step number back through
    // next. The script stays on step 2 despite the report.
    const std::string said = said_by(0x801E2798, next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(f(record(1) + 0x08), 7.0f);
}

// The twelve rows: time, position, intensity.
struct Effect {
    // The scene time from which the row may spawn. Rows rebuilt from recorded calls leave it 0,
    // since the spawner is not passed a time, and it is not compared.
    uint64_t us;
    float x, y, z, i;
};
constexpr Effect kEffects[] = {
    {5'300'000, 432.0f, 44.0f, 0.0f, 6.0f},  {5'500'000, 352.0f, 49.0f, 0.0f, 7.0f}, {5'800'000, 292.0f, 44.0f, 6.0f, 6.0f},
    {6'000'000, 252.0f, 49.0f, -9.0f, 7.0f}, {6'300'000, 244.0f, 49.0f, 0.0f, 7.0f}, {6'500'000, 234.0f, 44.0f, 0.0f, 6.0f},
    {6'800'000, 218.0f, 49.0f, 7.0f, 7.0f},  {7'000'000, 200.0f, 49.0f, 0.0f, 7.0f}, {7'300'000, 188.0f, 44.0f, 0.0f, 6.0f},
    {7'500'000, 176.0f, 44.0f, -4.0f, 6.0f}, {7'800'000, 168.0f, 49.0f, -3.0f, 7.0f}, {8'000'000, 156.0f, 18.0f, -13.0f, 7.0f},
};

TEST_F(Scene116LaterSteps, TheEffectModelsComeOnePerCallFromTheirTimesAndTheTwelfthGoesOn) {
    // A leftover value, so that the 0 read below proves the starting step resets the counter
    // itself; without that reset a second run would begin at row 9.
    mem().u32(kEffectCounter, 9);
    set_clock_us(4'999'999);
    EXPECT_EQ(run_step(0x801E2940), 1);
    set_clock_us(5'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2940), 2);
    EXPECT_EQ(mem().u32(kEffectCounter), 0u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{596}));
    // Entered late, at 7.6 s: rows 0-9 one per call, then each at its time.
    set_clock_us(7'600'000);
    // Collects the rows over all calls, because clear_calls empties the fake's record before each
    // one.
    std::vector<Effect> spawned;
    // Calls 0 to 9 spawn rows 0 to 9, calls 10 and 11 find row 10 not yet due, call 12 spawns it
    // at 7.8 s, calls 13 and 14 wait, and call 15 spawns row 11 at 8.0 s and leaves the loop. The
    // limit of 20 ends the loop if the twelfth does not come.
    for (int call = 0; call < 20; ++call) {
        if (call == 12) set_clock_us(7'800'000);
        if (call == 15) set_clock_us(8'000'000);
        clear_calls();
        const int32_t next = run_step(0x801E2990);
        const auto made = calls_to(sv::lib::spawn_effect_model);
        ASSERT_LE(made.size(), 1u) << "one a call at most";
        for (const auto& m : made) {
            spawned.push_back({0, bits(m.a[1]), bits(m.a[2]), bits(m.a[3]), bits(m.stack[3])});
            EXPECT_EQ(m.a[0], 1u);
            // The intensity goes out twice, in stack words 3 and 4. The expected list takes word 3
            // from the call itself, so this line checks that the two agree; the value is checked
            // against the table after the loop.
            EXPECT_EQ(std::vector<uint32_t>(m.stack, m.stack + 12),
                      (std::vector<uint32_t>{0, 270, 0, m.stack[3], m.stack[3], 255, 255, 112, 216, 32, 0, 20}));
        }
        if (spawned.size() == 12) {
            EXPECT_EQ(next, 3) << "the twelfth goes on in its own call";
            break;
        }
        EXPECT_EQ(next, 2);
        if (call >= 10 && call < 12) {
            EXPECT_TRUE(made.empty()) << "row 10 waits for 7.8 s";
        }
    }
    ASSERT_EQ(spawned.size(), 12u);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(spawned[k].x, kEffects[k].x) << k;
        EXPECT_EQ(spawned[k].y, kEffects[k].y) << k;
        EXPECT_EQ(spawned[k].z, kEffects[k].z) << k;
        EXPECT_EQ(spawned[k].i, kEffects[k].i) << k;
    }
    EXPECT_EQ(mem().u32(kEffectCounter), 11u) << "the word keeps 11";
    // Each row waits for its own time.
    for (size_t k = 0; k < 12; ++k) {
        // Setting the counter directly selects row k without playing the rows before it. One
        // microsecond before its time the row must neither spawn nor go on.
        mem().u32(kEffectCounter, static_cast<uint32_t>(k));
        set_clock_us(kEffects[k].us - 1);
        clear_calls();
        EXPECT_EQ(run_step(0x801E2990), 2);
        EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model).empty()) << k;
    }
    // Stages 12 and on (unsigned) stay and spawn nothing.
    set_clock_us(60'000'000);
    // The last two values are negative as signed numbers. A signed test for less than 12 would let
    // them through to index the table, whereas an unsigned one puts them past its end. The clock
    // stands at 60 s, so it is not the time that holds them back.
    for (uint32_t stage : {12u, 13u, 0x80000000u, 0xFFFFFFFFu}) {
        mem().u32(kEffectCounter, stage);
        clear_calls();
        EXPECT_EQ(run_step(0x801E2990), 2);
        EXPECT_TRUE(calls().empty()) << stage;
        EXPECT_EQ(mem().u32(kEffectCounter), stage);
    }
}

TEST_F(Scene116LaterSteps, TheRecordCopyWaitsHoldUntilTheSupportCastScriptReachesStepTwo) {
    // (actor 3's slot 0 at) -> the three waits' answer.
    const std::pair<int32_t, int32_t> table[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}};
    // All three waits read the same slot. The rows for 3 and 4 show that the test is for step 2 or
    // later, so a wait that first looks after the other script has moved on is still released.
    for (uint32_t vram : {0x801E2708u, 0x801E28A8u, 0x801E28FCu}) {
        for (const auto& [at, next] : table) {
            set_slot_step(3, 0, at);
            EXPECT_EQ(run_step(vram), next) << std::hex << vram << std::dec << " at " << at;
        }
    }
}

TEST_F(Scene116LaterSteps, ThePlacementsWaitForTheirMembersPartThenPlaceAndRequest) {
    struct Placement {
        uint32_t vram;
        int32_t step;
        uint32_t member;
        float x, y, z;
        uint32_t id;
    };
    for (const Placement& p : {Placement{0x801E3170, 2, 0, -6.0f, -32.0f, -194.0f, 0x0348004B},
                               Placement{0x801E38B4, 1, 1, -2.0f, -32.0f, -201.0f, 0x02A80036}}) {
        SCOPED_TRACE(p.step);
        uint32_t o = kManager;
        // The members form a list linked through the word at +0x08: one link from the manager
        // reaches member 0, two reach member 1.
        for (uint32_t k = 0; k <= p.member; ++k) o = mem().u32(o + 0x08);
        // The word at +0x24 is the member's first part. It is kept here, zeroed to stand for a
        // member that has none yet, and put back before the call that must place it.
        const uint32_t first_part = mem().u32(o + 0x24);
        mem().u32(o + 0x24, 0);
        clear_calls();
        EXPECT_EQ(run_step(p.vram), p.step);
        EXPECT_TRUE(calls().empty()) << "no part: nothing written or asked";
        mem().u32(o + 0x24, first_part);
        EXPECT_EQ(run_step(p.vram), p.step + 1);
        EXPECT_EQ(member(p.member, 0x04), p.x);
        EXPECT_EQ(member(p.member, 0x08), p.y);
        EXPECT_EQ(member(p.member, 0x0C), p.z);
        EXPECT_EQ(heading(p.member), 6144u);
        const auto req = calls_to(sv::cast_request_anim);
        ASSERT_EQ(req.size(), 1u);
        EXPECT_EQ(req[0].a[0], p.member);
        EXPECT_EQ(req[0].a[1], p.id);
        EXPECT_EQ(req[0].a[3], 0u);
        EXPECT_EQ(bits(req[0].stack[0]), 3.5f);
    }
}

TEST_F(Scene116LaterSteps, MemberOneMovesFromItsRiseToTheFloorAt3Point2SecondsInOneCall) {
    // A height the rise could have left behind; it must stand until the clock reaches 3.2 s
    // exactly.
    set_member(1, 0x08, -20.0f);
    set_clock_us(3'199'999);
    EXPECT_EQ(run_step(0x801E3A90), 4);
    EXPECT_EQ(member(1, 0x08), -20.0f);
    set_clock_us(3'200'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3A90), 5);
    EXPECT_EQ(member(1, 0x04), -7.0f);
    EXPECT_EQ(member(1, 0x08), 0.0f);
    EXPECT_EQ(member(1, 0x0C), 212.0f);
    EXPECT_EQ(heading(1), 5688u);
    const auto blend = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(blend.size(), 1u);
    EXPECT_EQ(blend[0].a[0], 1u);
    EXPECT_EQ(blend[0].a[1], 0x02A80035u);
    EXPECT_EQ(bits(blend[0].stack[0]), 5.0f);
    // Step 8 resets the walk's stage word once no transition is pending.
    mem().u32(s116::kWalk1Stage, 4);
    // While a transition is pending the step must leave the stage word alone. Clearing it on
    // leaving lets the walk that follows begin at stage 0 rather than at the 4 left here.
    answer(sv::cast_k45.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E3CC0), 8);
    EXPECT_EQ(mem().u32(s116::kWalk1Stage), 4u);
    answer(sv::cast_k45.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E3CC0), 9);
    EXPECT_EQ(mem().u32(s116::kWalk1Stage), 0u);
}

// Member 0 moves to the floor at 3.2 s with its transition, in one call.
TEST_F(Scene116LaterSteps, MemberZeroMovesToTheFloorAt3Point2SecondsWithItsTransition) {
    // All three coordinates get the same marker, so a move that wrote just one or two of them
    // would fail the comparison below.
    for (uint32_t field : {0x04u, 0x08u, 0x0Cu}) set_member(0, field, -20.0f);
    set_clock_us(3'199'999);
    EXPECT_EQ(run_step(0x801E3338), 5);
    EXPECT_EQ(member(0, 0x04), -20.0f);
    set_clock_us(3'200'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3338), 6);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{-2.0f, 0.0f, 205.0f}));
    EXPECT_EQ(heading(0), 6872u);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x03480066, 0, 0, 5.0f}}));
}

TEST_F(Scene116LaterSteps, TheLightsAreTwoRedOnesAndLightZeroSweepsOnEveryLaterCall) {
    // A value other than the starting one, so that the 16 read after the step shows that the
    // set-up writes the sweep's start itself.
    mem().u32(s116::kSweep.word, 60);
    EXPECT_EQ(run_step(0x801E2124), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set, sv::scene_ambient_set}));
    const auto dirs = calls_to(sv::scene_light_direction_set);
    // Recorded arguments are unsigned words, so a negative component is compared in its two's
    // complement form.
    EXPECT_EQ(dirs[0].a[3], static_cast<uint32_t>(-100));
    EXPECT_EQ(dirs[1].a[1], 60u);
    EXPECT_EQ(dirs[1].a[2], static_cast<uint32_t>(-63));
    EXPECT_EQ(dirs[1].a[3], 1u);
    EXPECT_EQ(calls_to(sv::scene_light_colour_set)[1].a[1], 255u);
    EXPECT_EQ(calls_to(sv::scene_ambient_set)[0].a[0], 92u);
    EXPECT_EQ(mem().u32(s116::kSweep.word), 16u);
    // Each call passes the word's present value and then adds 4, which is why the first call after
    // the set-up still gives 16.
    for (uint32_t x : {16u, 20u, 24u}) {
        clear_calls();
        EXPECT_EQ(run_step(0x801E21B8), 2) << "the last step stays";
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].a[1], x);
    }
}

TEST_F(Scene116LaterSteps, TheKindsAndTheFileRecordAreLoadedAndTheRecordCountedOnlyWhenLoaded) {
    // The first pass has the loader answer 0, the second 1. The count of records added must equal
    // that answer, while everything else the step does is the same in both.
    for (uint32_t loaded : {0u, 1u}) {
        answer(sv::load_kind_file_first, loaded);
        // Cleared in each pass, so the 0xE000 found later was written by this call, also when the
        // loader answered 0.
        mem().u32(0x8038DF74, 0);
        clear_calls();
        EXPECT_EQ(run_step(0x801E21E0), 1);
        const auto kinds = calls_to(sv::load_kind_files);
        ASSERT_EQ(kinds.size(), 5u);
        const uint32_t want[5] = {611, 615, 612, 1097, 167};
        for (uint32_t k = 0; k < 5; ++k) {
            // Each kind has a 24-byte record of its own, one after another; the fifth, for kind
            // 167, lies at 0x8038DDF0.
            EXPECT_EQ(kinds[k].a[0], want[k]);
            EXPECT_EQ(kinds[k].a[1], 0x8038DD90 + 24 * k);
        }
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 5u);
        const auto first = calls_to(sv::load_kind_file_first);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].a[0], 733u);
        EXPECT_EQ(first[0].a[1], 0x8038DF70u);
        EXPECT_EQ(mem().u32(0x8038DF74), 0xE000u);
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded);
    }
}

TEST_F(Scene116LaterSteps, TheCameraSetsItsNearPlaneAndStartsThePathTimerAtItsFirstCall) {
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    // The whole list is compared, so the order counts and an extra call fails as well.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(calls()[0].f12, 5.0f);
}

TEST_F(Scene116LaterSteps, TheFadesWaitForARunningFadeTheFirstAlsoForItsTime) {
    // Step 0: from black at 0.5 s; step 3: to white at once; neither while a fade runs.
    struct Case {
        // A time of 0 means the step has no time of its own to wait for. The grey is expected in
        // both the first and the third colour argument.
        uint32_t vram;
        int32_t at;
        uint64_t us;
        uint32_t grey, frames, mode;
    };
    for (const Case& c : {Case{0x801E3FB4, 0, 500'000, 0, 30, 2}, Case{0x801E40A8, 3, 0, 255, 15, 1}}) {
        SCOPED_TRACE(c.at);
        mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 3);
        // Nine seconds past the step's own time, so the running fade is the one thing that can
        // hold it.
        set_clock_us(c.us + 9'000'000);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.at);
        EXPECT_TRUE(calls().empty()) << "the clock not asked while a fade runs";
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 3u);
        mem().u8(sv::kFadeRunningByte, 0);
        // Skipped for the white fade, which has no time to wait for; 0 - 1 would also wrap round
        // to the largest unsigned value.
        if (c.us > 0) {
            set_clock_us(c.us - 1);
            EXPECT_EQ(run_step(c.vram), c.at);
            EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
            set_clock_us(c.us);
        }
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.at + 1);
        // The skip halfword is cleared by the call that begins the fade; the 3 planted above had
        // to survive the waiting calls.
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
        const auto begun = calls_to(sv::support_fade_begin);
        ASSERT_EQ(begun.size(), 1u);
        EXPECT_EQ(begun[0].a[0], mem().u32(0x801D8D60));
        EXPECT_EQ(begun[0].a[1], c.grey);
        EXPECT_EQ(begun[0].a[3], c.grey);
        EXPECT_EQ(begun[0].stack[0], c.frames);
        EXPECT_EQ(begun[0].stack[2], c.mode);
    }
    // Step 4 waits for the white fade's end.
    mem().u8(sv::kFadeRunningByte, 1);
    // The step looks at the running byte alone here: with the clock unchanged, clearing the byte
    // is enough to move on to 5.
    EXPECT_EQ(run_step(0x801E4114), 4);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E4114), 5);
}

}  // namespace scene_116_later_steps_test
