// Scene 115's effect scripts through file 41's rows: each shake effect once
// on its time with its nine values in their registers and stack words; the
// three-part effect started with both pose blocks written whole, its moves
// and its stop at 23 s; the two sprite timelines one sprite a call on the
// shared stage word, past their last row staying idle; the kill flag after
// actor 6's step 7.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_115/effects.h"
#include "game/scene_115/scene_115.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_effects_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

// Checks the effect scripts by running each step around its time limit and comparing the spawn,
// move or stop call it makes. Timed steps are run one microsecond early, where they must do
// nothing but wait, and then on time. Floats are compared as their 32-bit patterns, because the
// recorded arguments are spread over float registers, integer registers and stack words. The
// sprite timelines keep their progress in a shared stage word, and the three-part effect reads its
// poses from two memory blocks, so those tests also check what the steps leave in memory.
class Scene115Effects : public scenetest::SupportSceneTest {
protected:
    Scene115Effects() : SupportSceneTest(s115::kFile, 2, 15) {}
    // Gives the bit pattern of a float, so values held in integer registers or memory words
    // compare exactly; 0.0 and -0.0 count as different.
    static uint32_t b(float v) { return std::bit_cast<uint32_t>(v); }
};

TEST_F(Scene115Effects, EachShakeEffectSpawnsOnceOnItsTimeWithItsNineValues) {
    // These six words supply x and y for steps 23, 24 and 26. All of them differ, so a swapped or
    // misplaced load shows up in the comparison.
    setf(0x801E8880, 101.0f);
    setf(0x801E8884, 102.0f);
    setf(0x801E8888, 103.0f);
    setf(0x801E888C, 104.0f);
    setf(0x801E8890, 105.0f);
    setf(0x801E8894, 106.0f);
    struct Case {
        uint32_t vram;
        int32_t i;
        uint64_t us;
        // Holds eight of the nine values; the ninth, 20, is the same in every row and is written
        // into the comparison itself.
        float v[8];  // x, y, z; a3; the four stack words
    };
    // The times are exact limits in microseconds. Step 7 must wait at 2'599'998 and spawn at
    // 2'599'999, while step 10 must wait at 7'999'999 and spawn at 8'000'000, so do not round the
    // odd-looking ones.
    const Case cases[] = {
        {0x801E3CE8, 4, 1'000'000, {-46.0f, -23.0f, 35.0f, 338.0f, 122.0f, 22.0f, 3.0f, 3.0f}},
        {0x801E3D74, 5, 1'200'000, {-11.0f, -28.0f, 43.0f, 338.0f, 122.0f, 22.0f, 3.0f, 3.0f}},
        {0x801E3E88, 7, 2'599'999, {-48.0f, -28.0f, -12.0f, 266.0f, 102.0f, 308.0f, 5.0f, 5.0f}},
        {0x801E3E00, 6, 2'299'999, {-48.0f, -39.0f, 16.0f, 318.0f, 107.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E3F84, 9, 7'199'999, {-43.0f, -56.0f, -7.0f, 320.0f, 101.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E400C, 10, 8'000'000, {-46.0f, -23.0f, 35.0f, 338.0f, 123.0f, 22.0f, 3.0f, 3.0f}},
        {0x801E4098, 11, 8'199'999, {-11.0f, -28.0f, 43.0f, 338.0f, 123.0f, 22.0f, 3.0f, 3.0f}},
        {0x801E4124, 12, 9'500'000, {-48.0f, -28.0f, -12.0f, 266.0f, 102.0f, 308.0f, 5.0f, 5.0f}},
        {0x801E41B4, 13, 9'500'000, {-48.0f, -28.0f, 12.0f, 320.0f, 107.0f, 2.0f, 4.0f, 4.0f}},
        {0x801E4240, 14, 10'199'999, {61.0f, 0.0f, 21.0f, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E42C4, 15, 10'699'999, {12.0f, 0.0f, 40.0f, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E4348, 16, 11'500'000, {59.0f, 0.0f, 12.0f, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E43CC, 17, 11'600'000, {25.0f, 72.0f, 37.0f, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E4454, 18, 11'899'999, {57.0f, 9.0f, 25.0f, 0.0f, 270.0f, 0.0f, 4.0f, 4.0f}},
        {0x801E44DC, 19, 12'300'000, {-18.0f, -9.0f, 50.0f, 0.0f, 270.0f, 0.0f, 4.0f, 4.0f}},
        {0x801E4564, 20, 12'699'999, {12.0f, 2.0f, 40.0f, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f}},
        {0x801E46CC, 23, 21'399'999, {101.0f, 102.0f, 544.0f, 0.0f, 158.0f, 0.0f, 3.0f, 3.0f}},
        {0x801E4758, 24, 21'600'000, {103.0f, 104.0f, 544.0f, 0.0f, 139.0f, 0.0f, 3.0f, 3.0f}},
        {0x801E47E4, 25, 21'700'000, {464.0f, 832.0f, 552.0f, 0.0f, 169.0f, 0.0f, 4.0f, 4.0f}},
        {0x801E4870, 26, 21'799'999, {105.0f, 106.0f, 544.0f, 0.0f, 158.0f, 0.0f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        // One microsecond early the step must return its own number and spawn nothing. The record
        // is not cleared before the run on time, so the single spawn found there covers both runs.
        set_clock_us(c.us - 1);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.i);
        EXPECT_TRUE(calls_to(sv::spawn_shake_effect).empty());
        set_clock_us(c.us);
        EXPECT_EQ(run_step(c.vram), c.i + 1);
        const auto spawns = calls_to(sv::spawn_shake_effect);
        ASSERT_EQ(spawns.size(), 1u);
        const auto& s = spawns[0];
        // x and y travel in f12 and f14, z and the next value in the third and fourth argument
        // words, and the rest on the stack. The first two argument words are not compared.
        EXPECT_EQ((std::vector<uint32_t>{b(s.f12), b(s.f14), s.a[2], s.a[3], s.stack[0], s.stack[1], s.stack[2], s.stack[3], s.stack[4]}),
                  (std::vector<uint32_t>{b(c.v[0]), b(c.v[1]), b(c.v[2]), b(c.v[3]), b(c.v[4]), b(c.v[5]), b(c.v[6]), b(c.v[7]), 20}));
        // Reached late, it spawns on its first run.
        set_clock_us(40'000'000);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.i + 1);
        EXPECT_EQ(calls_to(sv::spawn_shake_effect).size(), 1u);
    }
}

TEST_F(Scene115Effects, TheShakeScriptsGatePassesAndHolds) {
    // The script waits for the one in slot 3 to reach step 2: at step 1 it stays at 0, and at 2 it
    // goes on to 1.
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801E3C74), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E3C74), 1);
    // Well past the latest time in the shake table, so an empty record cannot be put down to the
    // clock.
    set_clock_us(40'000'000);
    for (const auto& [vram, next] : {std::pair{0x801E3CB8u, 2}, {0x801E3CC8u, 3}, {0x801E3CD8u, 4}, {0x801E45ECu, 21}, {0x801E48FCu, 27}}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), next);
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(Scene115Effects, TheThreePartEffectStartsWithBothPoseBlocksWrittenWholeMovesAndStopsAt23s) {
    // An arbitrary value for the module word that the step copies into several pose entries; it
    // differs from the fixed numbers around it, so each copy can be recognised.
    constexpr float k = 45.5f;  // [0x801E8898]
    setf(0x801E8898, k);
    // Fills 0xDC bytes, which is 55 words: 27 floats for each block and the single word between
    // them. An entry the step fails to write keeps this pattern and fails the comparison.
    for (uint32_t a = 0x801E8960; a < 0x801E8A3C; a += 4) mem().u32(a, 0xDEADBEEF);
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E4990), 6);
    // The clock query comes first even at time 0. The move is started after the effect itself, and
    // nothing else is called.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::three_part_effect_start, sv::three_part_effect_move_start}));
    // Each row is the nine floats of one part. The two tables differ only in the middle three
    // values and the eighth, so for the first part k becomes 0 while -117 stays.
    const float start[3][9] = {{20.0f, 18.0f, 20.0f, 0.0f, k, 0.0f, 0.0f, -117.0f, 0.0f},
                               {22.0f, 19.0f, 22.0f, k, k, k, 0.0f, -175.0f, 0.0f},
                               {11.0f, 11.0f, 11.0f, 0.0f, 0.0f, 0.0f, 0.0f, -114.0f, 0.0f}};
    const float end[3][9] = {{20.0f, 18.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, -117.0f, 0.0f},
                             {22.0f, 19.0f, 22.0f, 180.0f, 180.0f, 180.0f, 0.0f, -96.0f, 0.0f},
                             {11.0f, 11.0f, 11.0f, k, k, k, 0.0f, -91.0f, 0.0f}};
    for (uint32_t r = 0; r < 3; ++r)
        for (uint32_t n = 0; n < 9; ++n) {
            // A part takes 36 bytes, nine floats of four bytes each, so part 2, entry 7 lies at
            // offset 72 + 28 = 100.
            EXPECT_EQ(mem().u32(s115::kPoseStart + 36 * r + 4 * n), b(start[r][n])) << "start " << r << " " << n;
            EXPECT_EQ(mem().u32(s115::kPoseEnd + 36 * r + 4 * n), b(end[r][n])) << "end " << r << " " << n;
        }
    // The step must write the blocks one by one and not as a single run, since this word has to
    // survive.
    EXPECT_EQ(mem().u32(0x801E89CC), 0xDEADBEEFu) << "the word between the blocks";
    // The three move steps behave alike: while the move service answers 0 they call it once and
    // stay, and when it answers 1 they go on. Step 6 therefore returns 6 and then 7.
    for (const auto& [vram, i] : {std::pair{0x801E4B44u, 6}, {0x801E4D40u, 8}, {0x801E4F34u, 10}}) {
        SCOPED_TRACE(i);
        answer(sv::three_part_effect_move_step, 0);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        const auto moves = calls_to(sv::three_part_effect_move_step);
        ASSERT_EQ(moves.size(), 1u);
        // The same two numbers and the same two blocks are passed by all three steps; what changes
        // from one move to the next is the contents of the blocks.
        EXPECT_EQ(moves[0].f12, 0.0f);
        EXPECT_EQ(moves[0].f14, 3.0f);
        EXPECT_EQ(moves[0].a[2], s115::kPoseStart);
        EXPECT_EQ(moves[0].a[3], s115::kPoseEnd);
        answer(sv::three_part_effect_move_step, 1);
        EXPECT_EQ(run_step(vram), i + 1);
    }
    set_clock_us(22'999'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4F80), 11);
    EXPECT_TRUE(calls_to(sv::three_part_effect_stop).empty());
    set_clock_us(23'000'000);
    EXPECT_EQ(run_step(0x801E4F80), 12);
    EXPECT_EQ(calls_to(sv::three_part_effect_stop).size(), 1u);
    // The last step returns its own number, so the script rests at 12.
    EXPECT_EQ(run_step(0x801E4FCC), 12);
}

TEST_F(Scene115Effects, EachSpriteTimelineSpawnsOneRowACallAndPastItsLastRowStaysIdle) {
    struct Row {
        uint64_t us;
        float x, y, z, size;  // the first row one-shot
    };
    // One step that works through several rows, using the stage word as the index of the next row
    // to spawn.
    struct Timeline {
        uint32_t vram;
        int32_t i;
        std::vector<Row> rows;
        // The first two timelines set the word back to 0 on their last row, which lets the next
        // one start at its first row. The third leaves it at 6, the index of its own last row.
        uint32_t word_left;  // the stage word when the step goes on
    };
    const Timeline timelines[] = {
        {0x801E5108, 5,
         {{0, 0.0f, -9.0f, 0.0f, 13.0f}, {899'999, 0.0f, -60.0f, 0.0f, 13.0f}, {1'399'999, 0.0f, -40.0f, 0.0f, 13.0f},
          {1'799'999, 0.0f, -20.0f, 0.0f, 13.0f}, {2'200'000, 0.0f, -16.0f, 0.0f, 13.0f}, {2'599'999, 0.0f, -15.0f, 0.0f, 13.0f}},
         0},
        {0x801E5370, 6,
         {{7'000'000, 0.0f, -9.0f, 0.0f, 13.0f}, {7'599'999, 0.0f, -50.0f, 0.0f, 13.0f}, {8'000'000, 0.0f, -33.0f, 0.0f, 13.0f},
          {8'500'000, 0.0f, -26.0f, 0.0f, 13.0f}, {8'899'999, 0.0f, -19.0f, 0.0f, 13.0f}, {9'300'000, 0.0f, -15.0f, 0.0f, 13.0f},
          {9'699'999, 0.0f, -10.0f, 0.0f, 13.0f}},
         0},
        {0x801E5610, 7,
         {{10'000'000, -28.0f, -26.0f, 27.0f, 8.0f}, {10'399'999, -33.0f, -24.0f, 34.0f, 7.0f}, {10'500'000, -30.0f, -17.0f, 32.0f, 7.0f},
          {10'600'000, -29.0f, -12.0f, 29.0f, 7.0f}, {11'000'000, -31.0f, -18.0f, 19.0f, 7.0f}, {11'500'000, -32.0f, -23.0f, 34.0f, 8.0f},
          {12'300'000, -31.0f, -17.0f, 33.0f, 7.0f}},
         6},
    };
    for (const Timeline& t : timelines) {
        SCOPED_TRACE(t.i);
        // Each timeline is tested from its first row; the stage word is shared, so whatever the
        // previous timeline's checks left must not carry over.
        mem().u32(s115::kSpriteStage, 0);
        for (uint32_t n = 0; n < t.rows.size(); ++n) {
            const Row& r = t.rows[n];
            const uint64_t us = r.us;
            // A row at time 0 has no earlier moment to test, and subtracting 1 from the unsigned 0
            // would wrap to a huge time.
            if (us > 0) {
                set_clock_us(us - 1);
                clear_calls();
                EXPECT_EQ(run_step(t.vram), t.i) << n;
                EXPECT_TRUE(calls_to(sv::spawn_sprite_effect).empty()) << n;
            }
            set_clock_us(us);
            clear_calls();
            // The last row both spawns its sprite and leaves the step in the same call. In a
            // timeline of six rows, n 4 returns the step's own number and leaves 5 in the word,
            // while n 5 returns the next step.
            const bool last = n + 1 == t.rows.size();
            EXPECT_EQ(run_step(t.vram), last ? t.i + 1 : t.i) << n;
            EXPECT_EQ(mem().u32(s115::kSpriteStage), last ? t.word_left : n + 1) << n;
            const auto s = calls_to(sv::spawn_sprite_effect);
            ASSERT_EQ(s.size(), 1u) << n;
            // The first argument is 1 for the first row and 0 for the others. The size is passed
            // twice, followed by 40 in every row.
            EXPECT_EQ((std::vector<uint32_t>{s[0].a[0], s[0].a[1], s[0].a[2], s[0].a[3], s[0].stack[0], s[0].stack[1], s[0].stack[2]}),
                      (std::vector<uint32_t>{n == 0 ? 1u : 0u, b(r.x), b(r.y), b(r.z), b(r.size), b(r.size), 40}))
                << n;
        }
        // Reached late: one sprite a call, going on at the last.
        mem().u32(s115::kSpriteStage, 0);
        // Every row is overdue at 30 s, yet the step must still spawn one sprite per call and not
        // catch up in a single run.
        set_clock_us(30'000'000);
        clear_calls();
        // Counts the calls that stayed. The call that leaves ends the loop uncounted, hence the +
        // 1 below: six rows give five stays and one exit. The limit of 20 stops the loop if the
        // step never leaves, and the comparison then fails.
        int calls_made = 0;
        while (run_step(t.vram) == t.i && calls_made < 20) ++calls_made;
        EXPECT_EQ(calls_made + 1, static_cast<int>(t.rows.size()));
        EXPECT_EQ(calls_to(sv::spawn_sprite_effect).size(), t.rows.size());
        // Past its last row, or negative: nothing, for ever.
        for (const uint32_t stage : {static_cast<uint32_t>(t.rows.size()), 9u, 0xFFFFFFFFu}) {
            // The clock is still at 30 s, so no time limit can explain the idling. The stages
            // tried are the first one past the rows, one further on, and -1 as an unsigned word;
            // each must be left unchanged.
            mem().u32(s115::kSpriteStage, stage);
            clear_calls();
            EXPECT_EQ(run_step(t.vram), t.i) << stage;
            EXPECT_EQ(mem().u32(s115::kSpriteStage), stage);
            EXPECT_TRUE(calls_to(sv::spawn_sprite_effect).empty()) << stage;
        }
    }
}

TEST_F(Scene115Effects, TheKillFlagIsClearedByStepFourAndSetOnceActorSixHasReachedItsStepSeven) {
    EXPECT_EQ(run_step(0x801E50A4), 2);
    EXPECT_EQ(run_step(0x801E50B4), 3);
    EXPECT_EQ(run_step(0x801E50C4), 4);
    // Step 4: the stage word to 0 and the kill flag cleared, on its first call.
    mem().u32(s115::kSpriteStage, 5);
    // Only the calls of step 4 are to be counted, and its single kill call must carry 0.
    clear_calls();
    EXPECT_EQ(run_step(0x801E50D4), 5);
    EXPECT_EQ(mem().u32(s115::kSpriteStage), 0u);
    const auto clears = calls_to(sv::sprite_effects_set_kill);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].a[0], 0u);
    // At step 6 the script being watched is one short, so step 8 stays and does not touch the
    // flag. At 7 the flag is set with 1 in the same run that goes on to step 9.
    set_slot_step(6, 0, 6);
    clear_calls();
    EXPECT_EQ(run_step(0x801E58B4), 8);
    EXPECT_TRUE(calls_to(sv::sprite_effects_set_kill).empty());
    set_slot_step(6, 0, 7);
    EXPECT_EQ(run_step(0x801E58B4), 9);
    const auto kills = calls_to(sv::sprite_effects_set_kill);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].a[0], 1u);
    clear_calls();
    // Step 9 is a rest: it returns itself and does not repeat the kill call.
    EXPECT_EQ(run_step(0x801E5900), 9);
    EXPECT_TRUE(calls().empty());
}

// Step 8 spawns at its first call whatever the clock; step 22 spawns its two
// effects in one call, in order, at 21.2 s.
TEST_F(Scene115Effects, StepEightSpawnsAtOnceAndStepTwentyTwoSpawnsTwoInOneCall) {
    // Collects the nine values in the order used for the shake table, so one comparison covers
    // registers and stack alike. It needs no capture because b is static.
    const auto values = [](const auto& s) {
        return std::vector<uint32_t>{b(s.f12), b(s.f14), s.a[2], s.a[3], s.stack[0], s.stack[1], s.stack[2], s.stack[3], s.stack[4]};
    };
    // At time 0 a step with a time limit would wait, so going straight on to 9 shows that this one
    // has none.
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E3F18), 9);
    auto spawns = calls_to(sv::spawn_shake_effect);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(values(spawns[0]),
              (std::vector<uint32_t>{b(-48.0f), b(-28.0f), b(12.0f), b(338.0f), b(122.0f), b(0.0f), b(4.0f), b(4.0f), 20}));
    // The first effect takes x and y from the first two words and the second takes its x from the
    // third. The second effect's y, 804, is fixed in the step.
    setf(0x801E8874, 7.0f);
    setf(0x801E8878, 8.0f);
    setf(0x801E887C, 9.0f);
    set_clock_us(21'199'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801E45FC), 22);
    EXPECT_TRUE(calls_to(sv::spawn_shake_effect).empty());
    set_clock_us(21'200'000);
    EXPECT_EQ(run_step(0x801E45FC), 23);
    spawns = calls_to(sv::spawn_shake_effect);
    // Both spawns must come from the same run, and their order is checked by index below.
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(values(spawns[0]), (std::vector<uint32_t>{b(7.0f), b(8.0f), b(544.0f), b(0.0f), b(158.0f), b(0.0f), b(3.0f), b(3.0f), 20}));
    EXPECT_EQ(values(spawns[1]), (std::vector<uint32_t>{b(9.0f), b(804.0f), b(544.0f), b(0.0f), b(158.0f), b(0.0f), b(3.0f), b(3.0f), 20}));
}

// Steps 7 and 9: at 7 s and 10 s the move timer restarted, then all 54
// floats of both blocks; sets 2 leave nothing of sets 1, and the word
// between the blocks keeps its value.
TEST_F(Scene115Effects, TheKeyframeSetsRestartTheMoveTimerAndRewriteAllFiftyFourFloats) {
    // Two different values, one for each set of poses, so an entry loaded from the wrong module
    // word is caught.
    constexpr float p = 12.5f, q = -7.25f;  // [0x801E889C], [0x801E88A0]
    setf(0x801E889C, p);
    setf(0x801E88A0, q);
    struct Sets {
        uint32_t vram;
        int32_t i;
        uint64_t us;
        // Expected contents of the start block (a) and the end block (z), three parts of nine
        // floats each.
        float a[3][9], z[3][9];
    };
    const Sets sets[] = {
        {0x801E4B90, 7, 7'000'000,
         {{20, 18, 20, 0, p, 0, 0, -151, 0}, {22, 19, 22, p, p, p, 0, -175, 0}, {11, 11, 11, 0, 0, 0, 0, -114, 0}},
         {{20, 18, 20, 0, 0, 0, 0, -117, 0}, {22, 19, 22, 180, 180, 180, 0, -96, 0}, {11, 11, 11, p, p, p, 0, -91, 0}}},
        {0x801E4D8C, 9, 10'000'000,
         {{20, 18, 20, 0, q, 0, 0, -80, 0}, {22, 19, 22, 0, q, 0, 0, -91, 0}, {12, 12, 12, q, q, q, 0, -56, 0}},
         {{20, 18, 20, 0, 0, 0, 0, -85, 0}, {22, 19, 22, 0, 180, 0, 0, -82, 0}, {12, 12, 12, 0, 0, 0, 0, -61, 0}}},
    };
    for (const Sets& k : sets) {
        SCOPED_TRACE(k.i);
        // Refilled for each set, so a float that the second set failed to write would show the
        // pattern and not a matching value left by the first.
        for (uint32_t a = 0x801E8960; a < 0x801E8A3C; a += 4) mem().u32(a, 0xDEADBEEF);
        set_clock_us(k.us - 1);
        clear_calls();
        EXPECT_EQ(run_step(k.vram), k.i);
        // While waiting, the step asks the clock and does nothing else; the move timer in
        // particular must not be restarted early.
        EXPECT_TRUE(calls().size() == 1 && calls()[0].vram == sv::scene_clock_passed);
        // The start block is still the fill pattern, so the poses are not written ahead of time.
        EXPECT_EQ(mem().u32(s115::kPoseStart), 0xDEADBEEFu);
        set_clock_us(k.us);
        clear_calls();
        EXPECT_EQ(run_step(k.vram), k.i + 1);
        // The effect is already running, so unlike step 5 these steps start only the move and not
        // the effect.
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::three_part_effect_move_start}));
        for (uint32_t r = 0; r < 3; ++r)
            for (uint32_t n = 0; n < 9; ++n) {
                EXPECT_EQ(mem().u32(s115::kPoseStart + 36 * r + 4 * n), b(k.a[r][n])) << "A " << r << " " << n;
                EXPECT_EQ(mem().u32(s115::kPoseEnd + 36 * r + 4 * n), b(k.z[r][n])) << "B " << r << " " << n;
            }
        EXPECT_EQ(mem().u32(0x801E89CC), 0xDEADBEEFu) << "the word between the blocks";
    }
    // A plain pass to step 2, run here with the clock still at 10 s.
    EXPECT_EQ(run_step(0x801E4950), 2);
}

}  // namespace scene_115_effects_test
