// Scene 117's other steps through file 43's rows on the kit's fakes: the
// support-part row lined up, slid and hidden for n = 0, 1 and 5 against MIPS
// (two spacings; the slide's data duration below and above the 7.6000004 s
// of its end test), a row count past the gathered-part table kept inside it
// with one report; the kind-45 settles and the kind-41 three-stage step as
// tables of frames; the guarded and timed requests; the light's sweep at
// 9.1 s; the camera's timed restarts; the fades' new steps; the dialogue's
// first list keeping the entries past it.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "game/scene_117/camera.h"
#include "game/scene_117/cast.h"
#include "game/scene_117/closing.h"
#include "game/scene_117/scene_117.h"
#include "game/scene_117/stage.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_117_row_test {

namespace sv = ::game::step_services;
namespace s117 = ::game::scene_117;

// Fixture for the steps that treat support parts 1 to n as a row. The base's seven parts leave a
// part on either side of the longest normal row (n = 5), so a write one place too low or too high
// lands on a part that can be checked.
class Scene117Row : public scenetest::SupportSceneTest {
protected:
    // Seven support parts: the row's 1-5 with part 0 before it and part 6 after it.
    Scene117Row() : SupportSceneTest(s117::kFile, 2, 7) {}
    // Sets the row's count and its spacing (as raw float bits), then gives each of the seven parts
    // marker values: x 1000 + k, halfword 77 and byte 9. The steps under test write other values
    // there, so a marker still in place shows that a field was not written. Call it again before
    // each case, because the steps overwrite the markers.
    void row(int32_t n, uint32_t spacing) {
        mem().u32(s117::kRowCount, static_cast<uint32_t>(n)).u32(s117::kRowSpacing, spacing);
        for (uint32_t k = 0; k < 7; ++k) {
            setf(record(k) + 0x04, 1000.0f + static_cast<float>(k));
            mem().u16(record(k) + 0x12, 77).u8(part(k) + 0x22, 9);
        }
    }
    // True while part k still holds the markers row() gave it. Exact float comparison is fine
    // here: 1000 to 1006 are represented exactly.
    bool untouched(uint32_t k) {
        return f(record(k) + 0x04) == 1000.0f + static_cast<float>(k) && mem().u16(record(k) + 0x12) == 77 &&
               mem().u8(part(k) + 0x22) == 9;
    }
};

// tests/game/oracle/scenes_116_117_oracle.c: x of parts 1..5, d x i + (-51.0).
struct LineUp {
    // Floats are held as their bits, both here and in x, and compared as words, so a result one
    // rounding step away from the expected one fails.
    uint32_t spacing;
    uint32_t x[5];
};
// Part k stands at spacing x (k - 1) - 51.0. With 93.5 that gives -51.0, 42.5, 136.0, 229.5 and
// 323.0; with 13.6, part 2 is at -37.4. The second spacing has no exact float, so it also pins the
// rounding.
constexpr LineUp kLineUps[] = {
    {0x42BB0000, {0xC24C0000, 0x422A0000, 0x43080000, 0x43658000, 0x43A18000}},  // 93.5
    {0x4159999A, {0xC24C0000, 0xC215999A, 0xC1BE6666, 0xC1233330, 0x405999A0}},  // 13.6
};

// A step function returns its own number while it waits and the next number once it is done, so 4
// means still waiting and 5 means lined up.
TEST_F(Scene117Row, TheLineUpSetsPartsOneToNInARowAndTheLastKeepsAngleZero) {
    for (const LineUp& l : kLineUps) {
        // 0 is the empty row, 1 makes the first part the last one too, and 5 is the longest row
        // with expected positions in the table.
        for (int32_t n : {0, 1, 5}) {
            SCOPED_TRACE(n);
            row(n, l.spacing);
            // One microsecond before the step's time nothing may be written; at exactly 8,850,000
            // us the step must act, so the time test includes its limit.
            set_clock_us(8'849'999);
            EXPECT_EQ(run_step(0x801E3E88), 4);
            for (uint32_t k = 0; k < 7; ++k) EXPECT_TRUE(untouched(k)) << "before 8.85 s, part " << k;
            set_clock_us(8'850'000);
            EXPECT_EQ(run_step(0x801E3E88), 5);
            for (int32_t k = 1; k <= n; ++k) {
                const uint32_t c = record(static_cast<uint32_t>(k));
                EXPECT_EQ(mem().u32(c + 0x04), l.x[k - 1]) << k;
                EXPECT_EQ(f(c + 0x08), 23.0f);
                EXPECT_EQ(f(c + 0x0C), 167.0f);
                // Part n gets 0 and the ones before it 4096. For n = 1 the single part is the
                // last, so it gets 0.
                EXPECT_EQ(mem().u16(c + 0x12), k == n ? 0u : 4096u) << k;
                EXPECT_EQ(mem().u8(part(static_cast<uint32_t>(k)) + 0x22), 1u) << k;
            }
            // The angle of 0 goes to part n, which is part 0 when n is 0. That changes one of the
            // markers, so untouched(0) can't be used here; the x is compared on its own to show
            // that the part was not moved.
            if (n == 0) {
                EXPECT_EQ(mem().u16(record(0) + 0x12), 0u) << "an empty row turns part 0";
                EXPECT_EQ(f(record(0) + 0x04), 1000.0f);
            } else {
                EXPECT_TRUE(untouched(0));
            }
            // For n = 5 this leaves just part 6, which catches a loop running one part too far.
            for (uint32_t k = static_cast<uint32_t>(n) + 1; k < 7; ++k) EXPECT_TRUE(untouched(k)) << k;
        }
    }
}

// x of parts 1..5 by spacing, duration and timer reading (the oracle's).
struct Slide {
    // The duration is float bits like the spacing, while us is the time since step 5 started the
    // timer, not the scene clock.
    uint32_t spacing, seconds;
    uint64_t us;
    uint32_t x[5];
};
constexpr Slide kSlides[] = {
    {0x42BB0000, 0x40F33333, 1, {0xC24C001F, 0x4229FFE1, 0x4307FFF8, 0x43657FF8, 0x43A17FFC}},
    {0x42BB0000, 0x40F33333, 3'800'000, {0xC3F7C000, 0xC3C90000, 0xC39A4000, 0xC3570000, 0xC2F30000}},
    {0x42BB0000, 0x40F33333, 7'599'999, {0xC46AFFFE, 0xC4539FFE, 0xC43C3FFE, 0xC424DFFE, 0xC40D7FFE}},
    {0x42BB0000, 0x41000000, 1, {0xC24C001D, 0x4229FFE3, 0x4307FFF9, 0x43657FF9, 0x43A17FFC}},
    {0x42BB0000, 0x41000000, 3'800'000, {0xC3ECA333, 0xC3BDE333, 0xC38F2333, 0xC340C666, 0xC2C68CCC}},
    {0x42BB0000, 0x41000000, 7'599'999, {0xC45FE331, 0xC4488331, 0xC4312331, 0xC419C331, 0xC4026331}},
    {0x4159999A, 0x40F33333, 3'800'000, {0xC3F7C000, 0xC3F0F333, 0xC3EA2666, 0xC3E3599A, 0xC3DC8CCD}},
    {0x4159999A, 0x40F33333, 7'599'999, {0xC46AFFFE, 0xC4679998, 0xC4643331, 0xC460CCCB, 0xC45D6664}},
    {0x4159999A, 0x41000000, 7'599'999, {0xC45FE331, 0xC45C7CCB, 0xC4591664, 0xC455AFFE, 0xC4524997}},
};

TEST_F(Scene117Row, TheSlideMovesTheRowByTheDataDurationUntilTheTimerPasses7Point6000004Seconds) {
    // With 1,000,000.0 planted here, a timer reading of 3,800,000 us counts as 3.8 s, as the
    // expected positions assume.
    setd(s117::kRowPerSecond, 1'000'000.0);
    for (const Slide& sl : kSlides) {
        for (int32_t n : {1, 5}) {
            SCOPED_TRACE(testing::Message() << std::hex << sl.spacing << " " << sl.seconds << std::dec << " " << sl.us << " n " << n);
            row(n, sl.spacing);
            mem().u32(s117::kRowSlideSeconds, sl.seconds);
            // Step 5 must run at this clock before each slide reading: it starts the timer, so the
            // 9.1 s added to every later clock value cancels out and sl.us is what the timer
            // reads.
            set_clock_us(9'100'000);
            ASSERT_EQ(run_step(0x801E3FCC), 6) << "step 5 starts timer (3, 1)";
            set_clock_us(9'100'000 + sl.us);
            EXPECT_EQ(run_step(0x801E4018), 6);
            // The markers put these parts at 1000 + k, yet the results start from -51.0. The slide
            // works out each x from the spacing and the timer and doesn't add to the x already
            // there, so a dropped frame can't make the row drift.
            for (int32_t k = 1; k <= n; ++k) EXPECT_EQ(mem().u32(record(static_cast<uint32_t>(k)) + 0x04), sl.x[k - 1]) << k;
            for (uint32_t k = static_cast<uint32_t>(n) + 1; k < 7; ++k) EXPECT_TRUE(untouched(k)) << k;
            EXPECT_TRUE(untouched(0));
            // The call the timer passes writes nothing and stops it.
            set_clock_us(9'100'000 + 7'600'000);
            clear_calls();
            EXPECT_EQ(run_step(0x801E4018), 7);
            // The end time does not follow the data's duration. With 8.0 s the step still ends at
            // 7.6 s, and part 1 stays where the last reading put it, near -895.55, about 95
            // percent of the way. With 7.6 s it has all but reached -940.0.
            EXPECT_EQ(mem().u32(record(1) + 0x04), sl.x[0]);
            EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
        }
    }
    // An empty row: the timer asked only for its end, nothing read or written.
    row(0, 0x42BB0000);
    set_clock_us(9'100'000);
    run_step(0x801E3FCC);
    // 2.9 s after the timer's start, well short of the end, so the step has to stay at 6.
    set_clock_us(12'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4018), 6);
    EXPECT_TRUE(calls_to(sv::actor_timer_elapsed_us).empty());
    for (uint32_t k = 0; k < 7; ++k) EXPECT_TRUE(untouched(k)) << k;
}

TEST_F(Scene117Row, TheHideStepHidesPartsOneToNOnly) {
    // A negative count must behave like an empty row: -3 hides nothing and the step still goes on
    // to 9.
    for (int32_t n : {-3, 0, 1, 5}) {
        SCOPED_TRACE(n);
        row(n, 0x42BB0000);
        EXPECT_EQ(run_step(0x801E4140), 9);
        for (int32_t k = 1; k <= n; ++k) EXPECT_EQ(mem().u8(part(static_cast<uint32_t>(k)) + 0x22), 0u) << k;
        // The test for n < 1 keeps the start index valid. For n = -3 the cast of n + 1 would give
        // 4294967294, and the loop would end without checking a single part.
        for (uint32_t k = n < 1 ? 1 : static_cast<uint32_t>(n) + 1; k < 7; ++k) EXPECT_TRUE(untouched(k)) << k;
        EXPECT_TRUE(untouched(0));
    }
}

// A count far past the table: each step stops at the table's last entry,
// says so once, and writes nothing past the support object's parts.
TEST_F(Scene117Row, ARowCountPastTheGatheredPartTableStopsThereWithOneReport) {
    setd(s117::kRowPerSecond, 1'000'000.0);
    mem().u32(s117::kRowSlideSeconds, 0x41000000);
    // With the largest positive int as count, the loop's own limit can't stop it in time; the
    // bound of the gathered-part table has to.
    row(0x7FFFFFFF, 0x42BB0000);
    set_clock_us(8'850'000);
    int32_t next = 0;
    const std::string said = said_by(0x801E3E88, next);
    EXPECT_EQ(next, 5);
    EXPECT_NE(said.find("past the gathered-part table"), std::string::npos) << said;
    EXPECT_EQ(mem().u8(part(6) + 0x22), 1u) << "the parts there are lined up";
    // Part 6 is the last one present but not part n, so it gets the 4096 of an inner part and not
    // the closing 0.
    EXPECT_EQ(mem().u16(record(6) + 0x12), 4096u);
    // The report is remembered between calls. A step runs every frame while it waits, so a report
    // on each call would flood the output.
    EXPECT_TRUE(said_by(0x801E3E88).empty()) << "said once";
    set_clock_us(9'100'000);
    run_step(0x801E3FCC);
    // 0.9 s into the slide, so the slide step runs its loop over the row and stays at 6. Its
    // report carries its own address, which shows that the line-up's earlier report did not
    // silence it.
    set_clock_us(10'000'000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E4018), 6);
    EXPECT_EQ(run_step(0x801E4140), 9);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("(0x801E4018): a row of 2147483647 parts runs past the gathered-part table"), std::string::npos) << "reported: " << reported;
    EXPECT_EQ(mem().u8(part(6) + 0x22), 0u);
}

// ---- the cast's settles ------------------------------------------------------------------

// One frame of a multi-stage step: the controller's answers, what the step
// returns and leaves in its stage word, and the requests and loop switches
// made, in order (t: transition, a: animation, l: loop; id's low byte, h2, f).
struct Frame {
    // What the controller's two queries answer during this frame. The tables pair them so that the
    // one the current stage ignores would give the opposite decision, which shows which query the
    // stage waits on.
    uint32_t done, pending;
    int32_t returns;
    uint32_t stage_after;
    std::vector<std::tuple<char, uint32_t, uint32_t, float>> made;
};
// One run of a step: the stage word is set to stage_before once and then carried from frame to
// frame by the step itself, so the order of the frames matters.
struct Settle {
    uint32_t vram;
    int32_t step;
    uint32_t stage_word;
    const sv::CastKind* kind;
    uint32_t stage_before;
    std::vector<Frame> frames;
};

class Scene117Settles : public scenetest::SupportSceneTest {
protected:
    Scene117Settles() : SupportSceneTest(s117::kFile, 2, 5) {}
    // Reduces the recorded calls to the form the tables use, in call order. For a loop switch the
    // second field is the on/off value (0 off, 1 on) and not an animation id.
    std::vector<std::tuple<char, uint32_t, uint32_t, float>> made(const sv::CastKind& kind) {
        std::vector<std::tuple<char, uint32_t, uint32_t, float>> out;
        for (const auto& c : calls()) {
            if (c.vram == sv::cast_request_anim || c.vram == sv::cast_request_anim_transition)
                out.emplace_back(c.vram == sv::cast_request_anim ? 'a' : 't', c.a[1] & 0xFF, c.a[3], std::bit_cast<float>(c.stack[0]));
            // A kind with 0 here has no loop switch to look for, so the comparison is skipped.
            if (kind.set_anim_loop != 0 && c.vram == kind.set_anim_loop) out.emplace_back('l', c.a[0], 0, 0.0f);
        }
        return out;
    }
};

TEST_F(Scene117Settles, EachSettleStepWaitsStageByStageAndGoesOnWithItsWordLeft) {
    using M = std::vector<std::tuple<char, uint32_t, uint32_t, float>>;
    // The four frames shared by steps 16, 26 and 56: wait at stage 0 for the animation's end,
    // switch the loop off and blend into 0x29, wait at stage 1 for the transition, then request
    // 0x29 with the step's own f. The second frame goes on although a transition is pending, so
    // stage 0 asks only about the animation.
    const auto early = [](uint32_t vram, int32_t i, float f) {
        return Settle{vram, i, s117::kPhase1, &sv::cast_k45, 0,
                      {{0, 0, i, 0, {}},
                       {1, 1, i, 1, M{{'l', 0, 0, 0.0f}, {'t', 0x29, 0, 5.0f}}},
                       {0, 1, i, 1, {}},
                       {0, 0, i + 1, 1, M{{'a', 0x29, 256, f}}}}};
    };
    // Each step leaves its last stage in the word (1, 2 or 3) when it goes on. The rows entered at
    // stage 1 show the effect of a word that was not reset: the first wait, the blend and, in step
    // 16, the loop switch are all passed over. Step 17 of kind 41 waits the other way round, first
    // for the transition, then for the animation, then for the transition again.
    const Settle settles[] = {
        // Step 11: the loop off only with the final request.
        {0x801E56B4, 11, s117::kPhase1, &sv::cast_k45, 0,
         {{0, 0, 11, 0, {}}, {1, 1, 11, 1, M{{'t', 0x29, 0, 5.0f}}}, {1, 1, 11, 1, {}},
          {0, 0, 12, 1, M{{'l', 0, 0, 0.0f}, {'a', 0x29, 256, 6.0f}}}}},
        // Entered at stage 1: only the wait for the transition, and the late variant's loop off.
        {0x801E56B4, 11, s117::kPhase1, &sv::cast_k45, 1, {{1, 0, 12, 1, M{{'l', 0, 0, 0.0f}, {'a', 0x29, 256, 6.0f}}}}},
        {0x801E58D4, 16, s117::kPhase1, &sv::cast_k45, 1, {{1, 0, 17, 1, M{{'a', 0x29, 256, 6.0f}}}}},
        early(0x801E58D4, 16, 6.0f),
        early(0x801E5DA4, 26, 6.0f),
        early(0x801E6B70, 56, 10.0f),
        // Step 51's four stages.
        {0x801E68C0, 51, s117::kPhase1, &sv::cast_k45, 0,
         {{0, 0, 51, 0, {}},
          {1, 0, 51, 1, M{{'t', 0x2A, 0, 5.0f}}},
          {1, 1, 51, 1, {}},
          {1, 0, 51, 2, M{{'a', 0x2A, 0, 5.0f}}},
          {0, 0, 51, 2, {}},
          {1, 0, 51, 3, M{{'l', 0, 0, 0.0f}, {'t', 0x29, 0, 5.0f}}},
          {1, 0, 52, 3, M{{'a', 0x29, 256, 6.0f}}}}},
        // Kind 41's step 17: 0x4D, the blend into 0x4E, 0x4E again.
        {0x801E47E8, 17, s117::kPhase0, &sv::cast_k41, 0,
         {{1, 1, 17, 0, {}},
          {0, 0, 17, 1, M{{'a', 0x4D, 0, 6.0f}}},
          {0, 0, 17, 1, {}},
          {1, 1, 17, 2, M{{'t', 0x4E, 0, 5.0f}}},
          {1, 1, 17, 2, {}},
          {0, 0, 18, 2, M{{'a', 0x4E, 256, 10.0f}}}}},
    };
    for (const Settle& st : settles) {
        SCOPED_TRACE(testing::Message() << std::hex << st.vram << " from " << st.stage_before);
        mem().u32(st.stage_word, st.stage_before);
        int n = 0;
        for (const Frame& fr : st.frames) {
            SCOPED_TRACE(n++);
            answer(st.kind->anim_done, fr.done);
            answer(st.kind->transition_pending, fr.pending);
            // The recorded calls must be dropped before every frame, or made() would return the
            // requests of earlier frames as well.
            clear_calls();
            EXPECT_EQ(run_step(st.vram), fr.returns);
            EXPECT_EQ(mem().u32(st.stage_word), fr.stage_after);
            EXPECT_EQ(made(*st.kind), fr.made);
        }
        // A stage past the step's, or a negative one: it stays and makes nothing.
        for (uint32_t stage : {4u, 0xFFFFFFFFu}) {
            mem().u32(st.stage_word, stage);
            answer(st.kind->anim_done, 1);
            answer(st.kind->transition_pending, 0);
            clear_calls();
            EXPECT_EQ(run_step(st.vram), st.step);
            EXPECT_TRUE(made(*st.kind).empty()) << stage;
            EXPECT_EQ(mem().u32(st.stage_word), stage);
        }
    }
}

TEST_F(Scene117Settles, TheGuardedRequestsWaitForTheControllerAndMostResetTheStageWord) {
    struct Guarded {
        uint32_t vram;
        int32_t i;
        const sv::CastKind* kind;
        uint32_t slot, id, h2;
        float f;
        uint32_t stage_word;
        // Whether the step clears the stage word with its request. Steps 15 and 25 must, because
        // the settles in steps 16 and 26 use the same word and would otherwise start part-way
        // through.
        bool resets;
    };
    const Guarded rows[] = {
        {0x801E5874, 15, &sv::cast_k45, 1, 0x02A8002B, 0, 5.0f, s117::kPhase1, true},
        {0x801E5A94, 20, &sv::cast_k45, 1, 0x02A80041, 0, 4.0f, s117::kPhase1, true},
        {0x801E5D44, 25, &sv::cast_k45, 1, 0x02A8002E, 0, 5.0f, s117::kPhase1, true},
        {0x801E6184, 35, &sv::cast_k45, 1, 0x02A8002E, 0, 5.0f, s117::kPhase1, true},
        {0x801E7348, 76, &sv::cast_k45, 1, 0x02A8004B, 0, 6.0f, s117::kPhase1, false},
        {0x801E468C, 12, &sv::cast_k41, 0, 0x04100036, 256, 10.0f, s117::kPhase0, false},
        {0x801E4E58, 39, &sv::cast_k41, 0, 0x0348004E, 256, 7.0f, s117::kPhase0, false},
    };
    for (const Guarded& g : rows) {
        SCOPED_TRACE(g.i);
        // 3 is neither the reset value nor a value these steps write, so a reset and a word left
        // alone can be told apart at the end.
        mem().u32(g.stage_word, 3);
        answer(g.kind->transition_pending, 1);
        clear_calls();
        EXPECT_EQ(run_step(g.vram), g.i);
        EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
        // The reset belongs to the request: while the transition is pending the word keeps its 3.
        EXPECT_EQ(mem().u32(g.stage_word), 3u);
        answer(g.kind->transition_pending, 0);
        clear_calls();
        EXPECT_EQ(run_step(g.vram), g.i + 1);
        const auto req = calls_to(sv::cast_request_anim);
        ASSERT_EQ(req.size(), 1u);
        EXPECT_EQ(req[0].a[0], g.slot);
        EXPECT_EQ(req[0].a[1], g.id);
        EXPECT_EQ(req[0].a[3], g.h2);
        EXPECT_EQ(std::bit_cast<float>(req[0].stack[0]), g.f);
        EXPECT_EQ(mem().u32(g.stage_word), g.resets ? 0u : 3u);
    }
}

TEST_F(Scene117Settles, TheLoopIsSwitchedOnBeforeTheBlendInStepsNineAndSixtyFourAfterItInStepSixtyNine) {
    struct Order {
        uint32_t vram;
        int32_t i;
        uint32_t id;
        float f;
        bool loop_first;
    };
    for (const Order& o : {Order{0x801E5604, 9, 0x02A8002A, 5.0f, true}, Order{0x801E6EC4, 64, 0x02A80046, 5.0f, true},
                           Order{0x801E70D8, 69, 0x02A80049, 30.0f, false}}) {
        clear_calls();
        EXPECT_EQ(run_step(o.vram), o.i + 1);
        const auto order = called();
        ASSERT_EQ(order.size(), 2u);
        // The first of the two calls decides the case: the loop switch in steps 9 and 64, the
        // transition request in step 69. Exactly two calls are required above, so the other one
        // must come second.
        EXPECT_EQ(order[0], o.loop_first ? sv::cast_k45.set_anim_loop : sv::cast_request_anim_transition) << o.i;
        EXPECT_EQ(calls_to(sv::cast_k45.set_anim_loop)[0].a[0], 1u);
        const auto t = calls_to(sv::cast_request_anim_transition);
        EXPECT_EQ(t[0].a[1], o.id);
        EXPECT_EQ(std::bit_cast<float>(t[0].stack[0]), o.f);
    }
}

TEST_F(Scene117Settles, MemberZerosTimedStepsAndItsFirstPlacement) {
    // Step 2 waits for member 0's part.
    const uint32_t o1 = mem().u32(kManager + 0x08);
    const uint32_t first = mem().u32(o1 + 0x24);
    // A null pointer stands in for a part that is not there yet. The step must neither place the
    // member nor call anything, and it tries again on its next call.
    mem().u32(o1 + 0x24, 0);
    EXPECT_EQ(run_step(0x801E42BC), 2);
    EXPECT_TRUE(calls().empty());
    mem().u32(o1 + 0x24, first);
    // Not the -60.0 used for the whole scene's run, so the x is shown to come from the data. The
    // other two coordinates and the heading are the step's own constants.
    setf(0x801EA1FC, -71.25f);
    EXPECT_EQ(run_step(0x801E42BC), 3);
    EXPECT_EQ(member(0, 0x04), -71.25f);
    EXPECT_EQ(member(0, 0x08), 0.0f);
    EXPECT_EQ(member(0, 0x0C), 164.0f);
    EXPECT_EQ(heading(0), 4391u);
    // Steps 4 and 7 at their times (7 resets the phase for step 8); 51 at its first call.
    struct Timed {
        uint32_t vram;
        int32_t i;
        // The clock time the step waits for; 0 marks a step that acts on its first call.
        uint64_t us;
        uint32_t service, id, h2;
        float f;
        bool resets;
    };
    for (const Timed& t : {Timed{0x801E4394, 4, 3'000'000, sv::cast_request_anim, 0x03480012, 0, 6.0f, false},
                           Timed{0x801E44FC, 7, 14'100'000, sv::cast_request_anim, 0x03480066, 0, 4.0f, true},
                           Timed{0x801E513C, 51, 0, sv::cast_request_anim_transition, 0x03480050, 0, 5.0f, false}}) {
        SCOPED_TRACE(t.i);
        // Set again for each row, since step 7 clears it; a value other than 0 makes that clearing
        // visible and shows that steps 4 and 51 leave the word alone.
        mem().u32(s117::kPhase0, 2);
        // A time of 0 has no microsecond before it: the unsigned subtraction would wrap to a huge
        // clock value.
        if (t.us > 0) {
            set_clock_us(t.us - 1);
            clear_calls();
            EXPECT_EQ(run_step(t.vram), t.i);
            EXPECT_TRUE(calls_to(t.service).empty());
        }
        set_clock_us(t.us);
        clear_calls();
        EXPECT_EQ(run_step(t.vram), t.i + 1);
        const auto req = calls_to(t.service);
        ASSERT_EQ(req.size(), 1u);
        EXPECT_EQ(req[0].a[1], t.id);
        EXPECT_EQ(std::bit_cast<float>(req[0].stack[0]), t.f);
        EXPECT_EQ(mem().u32(s117::kPhase0), t.resets ? 0u : 2u);
    }
    answer(sv::cast_k41.anim_done, 0);
    EXPECT_EQ(run_step(0x801E51F4), 53);
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(0x801E51F4), 54);
    // The final step returns its own number, so the script rests there.
    EXPECT_EQ(run_step(0x801E5224), 54);
}

TEST_F(Scene117Settles, TheLightIsSweptOnceAt9Point1SecondsWhiteAndOnY) {
    // The highest value the sweep sends, so that a single call shows the wrap. The light gets 108
    // first; then 4 is added, and 112 becomes 16. From 16 to 108 in fours makes 24 values, the
    // number the whole scene's run counts.
    mem().u32(s117::kSweep.word, 108);
    set_clock_us(9'099'999);
    EXPECT_EQ(run_step(0x801E375C), 4);
    EXPECT_TRUE(calls_to(sv::scene_light_direction_set).empty());
    set_clock_us(9'100'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E375C), 5);
    // The colour is set before the direction, and both only after the clock test has passed.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_light_colour_set, sv::scene_light_direction_set}));
    EXPECT_EQ(calls_to(sv::scene_light_colour_set)[0].a[1], 255u);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set)[0].a[2], 108u);
    EXPECT_EQ(mem().u32(s117::kSweep.word), 16u) << "112 replaced by 16 in the same call";
}

TEST_F(Scene117Settles, TheCameraRestartsItsPathTimerAtItsTimes) {
    for (const auto& [vram, i, us] : {std::tuple<uint32_t, int32_t, uint64_t>{0x801E1D28, 2, 4'000'000},
                                      {0x801E2070, 8, 9'100'000}, {0x801E3418, 58, 9'833'333}}) {
        SCOPED_TRACE(i);
        set_clock_us(us - 1);
        clear_calls();
        // Before its time the step stays and leaves the path timer running; a restart on every
        // waiting call would hold the path at its start.
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
        set_clock_us(us);
        EXPECT_EQ(run_step(vram), i + 1);
        EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    }
    set_clock_us(0);
    clear_calls();
    // Step 0 sets the near plane before it asks the clock, and at clock 0 it starts the path timer
    // in the same call.
    EXPECT_EQ(run_step(0x801E1C00), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(calls()[0].f12, 5.0f);
    // A listed wait reached while the list is empty stays.
    set_slot_step(7, 0, 90);
    // The dialogue already stands at step 90, the threshold that goes with camera step 49, but
    // with no entries in the list the wait has nothing to match, so the step number alone doesn't
    // release it.
    mem().u32(scenetest::kWaitCount, 0);
    EXPECT_EQ(run_step(0x801E30A8), 49);
}

// Step 57 moves the eye alone (look-at and field of view the same at both
// ends); step 59 reads 0x801EA1B8 for both look-at heights; a cut sets the
// field of view, the eye and the look-at point in that order.
TEST_F(Scene117Settles, TheLastPathsAndACutTakeTheirDataInTheirOrder) {
    // The values are chosen so that a half-way point differs from both ends: 100.0 and 110.0 give
    // an eye z of 105.0 in step 57, and 30.0 and 40.0 give a field of view of 35.0 in step 59.
    for (const auto& [a, v] : {std::pair<uint32_t, float>{0x801EA1A8, 2.0f}, {0x801EA1AC, 100.0f}, {0x801EA1B0, -81.5f}, {0x801EA1B4, 110.0f},
                               {0x801EA19C, 1.0f}, {0x801EA1A0, 2.0f}, {0x801EA1A4, 4.0f}, {0x801EA1B8, 7.5f}, {0x801EA1BC, 10.0f},
                               {0x801EA1C0, -121.9f}, {0x801EA1C4, 9.2f}, {0x801EA1C8, 20.0f}, {0x801EA1CC, 30.0f}, {0x801EA1D0, -77.5f},
                               {0x801EA1D4, 30.0f}, {0x801EA1D8, 40.0f}, {0x801EA114, -88.0f}, {0x801EA118, 16.5f}})
        setf(a, v);
    set_clock_us(1'000'000);
    run_step(0x801E3214);  // step 54 restarts the path timer
    // 1.0 s after the restart, half of the 2.0 s planted at 0x801EA1A8.
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801E3360), 57);
    EXPECT_EQ(camera(0x30), -86.5f);
    EXPECT_EQ(camera(0x38), 105.0f);
    EXPECT_EQ(camera(0x3C), 1.0f);
    EXPECT_EQ(camera(0x40), 2.0f);
    EXPECT_EQ(camera(0x44), 4.0f);
    EXPECT_EQ(camera(0x1C), 29.5f);
    set_clock_us(3'000'000);
    EXPECT_EQ(run_step(0x801E3360), 58) << "done at 2.0 s";
    set_clock_us(5'000'000);
    // The path timer has to be restarted for step 59; without it the reading at 7.0 s would be 6.0
    // s, past the path's end, and not 2.0 s.
    run_step(0x801E3214);
    set_clock_us(7'000'000);  // half of step 59's 4.0 s
    EXPECT_EQ(run_step(0x801E3464), 59);
    // Compared with a tolerance because -121.9 has no exact float, so the half-way point may be
    // off by a rounding step.
    EXPECT_FLOAT_EQ(camera(0x30), -123.9f);
    EXPECT_EQ(camera(0x38), 15.0f);
    EXPECT_EQ(camera(0x3C), -79.5f);
    EXPECT_EQ(camera(0x40), 7.5f) << "0x801EA1B8 at both ends";
    EXPECT_EQ(camera(0x44), 71.5f);
    EXPECT_EQ(camera(0x1C), 35.0f);
    clear_calls();
    // A cut does not wait: one call sets all three and goes on to step 31.
    EXPECT_EQ(run_step(0x801E28F8), 31);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(camera(0x30), -88.0f);
    EXPECT_EQ(camera(0x34), 17.5f);
    EXPECT_EQ(camera(0x3C), -87.5f);
    EXPECT_EQ(camera(0x40), 16.5f);
    EXPECT_EQ(camera(0x44), 119.3f);
}

TEST_F(Scene117Settles, TheWhiteFadeWaitsForARunningFadeAndTheEndWaitClearsTheSkipHalfword) {
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 3);
    // Far past the 8.1 s the step waits for, so the running fade is the only thing that can hold
    // it.
    set_clock_us(20'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7498), 2);
    EXPECT_TRUE(calls().empty()) << "the clock not asked while a fade runs";
    // The end wait is held by the same byte, and while held it must leave the skip halfword as it
    // was.
    EXPECT_EQ(run_step(0x801E75BC), 5);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 3u);
    mem().u8(sv::kFadeRunningByte, 0);
    set_clock_us(8'099'999);
    EXPECT_EQ(run_step(0x801E7498), 2);
    set_clock_us(8'100'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7498), 3);
    const auto begun = calls_to(sv::support_fade_begin);
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].a[1], 255u);
    EXPECT_EQ(begun[0].stack[0], 15u);
    EXPECT_EQ(begun[0].stack[2], 1u);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    // Starting the fade has just cleared the halfword, so a new value is needed to show that the
    // end wait clears it too.
    mem().u16(sv::kSkipHalfword, 4);
    EXPECT_EQ(run_step(0x801E75BC), 6);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
}

TEST_F(Scene117Settles, TheDialoguesFirstListKeepsTheEntriesPastItsTwo) {
    // Entries 2 and 3 of the wait list hold an earlier list's triples.
    for (uint32_t w = 0; w < 8; ++w) mem().u32(scenetest::kWaitList + 32 + 4 * w, 0x100 + w);
    // Two triples packed at 12 bytes each. The list spaces its entries 16 bytes apart, so the
    // third words, 13 and 16, are looked for at offsets 8 and 16 + 8.
    mem().words(0x801E9988, {4, 0, 13, 0, 0, 16});
    EXPECT_EQ(run_step(0x801E7768), 4);
    EXPECT_EQ(wait_count(), 2u);
    EXPECT_EQ(mem().u32(scenetest::kWaitList + 8), 13u);
    EXPECT_EQ(mem().u32(scenetest::kWaitList + 16 + 8), 16u);
    // Two entries fill just the first 32 bytes. The step copies as many entries as it has and does
    // not clear the rest; the count of 2 marks where the valid ones end.
    for (uint32_t w = 0; w < 8; ++w) EXPECT_EQ(mem().u32(scenetest::kWaitList + 32 + 4 * w), 0x100 + w) << w;
    const auto set = calls_to(sv::step_wait_set);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(set[0].a[1], 0x801E9988u) << "a copy on the step's stack, not the table itself";
    // The message start and its wait: delay 0.0, the text's address.
    clear_calls();
    EXPECT_EQ(run_step(0x801E7C84), 25);
    const auto start = calls_to(sv::message_sequence_start);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].f12, 0.0f);
    EXPECT_EQ(start[0].a[1], 0x801E8F68u);
    int calls_to_end = 0;
    // Each pass is one frame of the wait. The message is closed after the second, so the step has
    // to see it open first and leave on a later call; the limit of 10 ends the loop if it never
    // does.
    for (int k = 0; k < 10 && run_step(0x801E7CB8) == 25; ++k) {
        ++calls_to_end;
        if (k == 1) close_message();
    }
    EXPECT_GE(calls_to_end, 2) << "opened and closed in separate calls";
    // The dialogue's last step returns its own number: it rests at 101, the value the whole
    // scene's run waits for.
    EXPECT_EQ(run_step(0x801E8E5C), 101);
}

}  // namespace scene_117_row_test
