// Scene 111's steps on the kit's fakes: the camera's follow path armed on one
// frame and run from the next (its block, the reference point, the look-at
// start at the reference itself), member 1's fifteen-stage lift (the stages,
// the lift from the stage word 4 on, the rise as MIPS computes it, stage 14's
// exit without a lift), member 0's counting step 17 and rise step 18, part
// 1's slide ending without a write, the thirteen tracked effects.
#include <array>
#include <cmath>
#include <vector>

#include "game/scene_111/camera.h"
#include "game/scene_111/cast.h"
#include "game/scene_111/part_motion.h"
#include "tests/game/scene_111/scene_111_golden.h"
#include "tests/game/scene_111/scene_111_steps.h"

namespace scene_111_test {

using Scene111Steps = Scene111Test;

// The follow path's step by its entry address. It answers 15 while it waits, arms or runs and 16
// once its path has ended; the stage word kFollowStage decides which of these a call does.
constexpr uint32_t kFollow = 0x801E292C;

// Walks the stage word from 0 to 1: a call with actor 3's slot 2 at step 1 does nothing, the call
// at step 2 fills the block, and only the call after that moves the camera.
TEST_F(Scene111Steps, TheFollowPathWaitsForActor3Slot2ThenArmsAndRunsFromTheNextFrame) {
    // The module's points: base (1, 2, 3), eye start (11, 22, 33), eye end (40, 50, z 45.5), look-at end (7, 8, 9); fovy 44.
    const float data[] = {1.0f, 2.0f, 3.0f, 11.0f, 22.0f, 33.0f, 40.0f, 50.0f, 7.0f, 8.0f, 9.0f, 44.0f};
    // Twelve words in a row from 0x801E6D24 to 0x801E6D50. The eye end has only x and y here,
    // since its z of 45.5 is a constant of the step, so the look-at end begins at word 8 and the
    // fovy is word 11.
    for (uint32_t k = 0; k < 12; ++k) setf(0x801E6D24 + 4 * k, data[k]);
    set_member(0, 0x04, 100.0f);
    set_member(0, 0x08, 10.0f);
    set_member(0, 0x0C, -20.0f);
    mem().u32(s111::kFollowStage, 0);
    // Marks all 23 words of the block, so that a word left alone can be told from one written as
    // zero; the look-at start is expected to be zeros.
    for (uint32_t a = 0x801E6E50; a < 0x801E6EAC; a += 4) mem().u32(a, 0xDEADBEEF);
    set_slot_step(3, 2, 1);
    EXPECT_EQ(run_step(kFollow), 15);
    EXPECT_EQ(mem().u32(0x801E6E50), 0xDEADBEEFu) << "no block while slot 2 is at step 1";
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());

    // The arming condition is met here, with the member still at (100, 10, -20), the place the
    // block must keep.
    set_slot_step(3, 2, 2);
    clear_calls();
    EXPECT_EQ(run_step(kFollow), 15);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_record, sv::object_gather_parts, sv::camera_path_fovy_timer_start}))
        << "armed: no path call on this frame";
    EXPECT_EQ(mem().u32(s111::kFollowStage), 1u);
    // Rows of four words: the base, then the eye start, eye end, look-at start and look-at end as
    // offsets from the base, then the reference. The eye end is (40 - 1, 50 - 2, 45.5 - 3) = (39,
    // 48, 42.5), and the reference is the member's place with 16.5 added to y, 10 + 16.5 = 26.5.
    const float block[] = {1, 2, 3, 0, 10, 20, 30, 0, 39, 48, 42.5f, 0, 0, 0, 0, 0, 6, 6, 6, 0, 100, 26.5f, -20};
    // The fourth word of each row carries no coordinate and is not compared.
    for (uint32_t k = 0; k < 23; ++k)
        if (k % 4 != 3) {
            EXPECT_EQ(f(0x801E6E50 + 4 * k), block[k]) << "block word " << k;
        }
    // The member moves on: the path keeps the reference taken.
    set_member(0, 0x04, -500.0f);
    clear_calls();
    EXPECT_EQ(run_step(kFollow), 15);
    const auto paths = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].f12, 0.0f);
    EXPECT_EQ(paths[0].f14, 1.0f);
    // Each point is the stored reference plus its offset: the eye starts at (100 + 10, 26.5 + 20,
    // -20 + 30) = (110, 46.5, 10) and ends at (139, 74.5, 22.5). Had the step read the member
    // again, x would be counted from -500.
    const float want[] = {110.0f, 46.5f, 10.0f, 139.0f, 74.5f, 22.5f, 100.0f, 26.5f, -20.0f, 106.0f, 32.5f, -14.0f, 44.0f, 44.0f};
    // By the MIPS o32 convention the first two floats travel in f12 and f14, the next two as raw
    // bits in a2 and a3, and the rest on the stack, so argument k of this list is stack word k -
    // 2.
    EXPECT_EQ(std::bit_cast<float>(paths[0].a[2]), want[0]);
    EXPECT_EQ(std::bit_cast<float>(paths[0].a[3]), want[1]);
    for (uint32_t k = 2; k < 14; ++k) EXPECT_EQ(std::bit_cast<float>(paths[0].stack[k - 2]), want[k]) << "argument " << k;
}

// The camera paths, each row's constants and data words in their places: t0 0
// and t1; eye from, eye to, look-at from, look-at to; fovy from and to. The
// data words 0x801E6B70.. are planted as 1000 + their word index.
TEST_F(Scene111Steps, EachCameraPathRowPassesItsValues) {
    constexpr uint32_t kData = 0x801E6B70;
    // Giving each word its own value makes a swapped or shifted address show up as a wrong number.
    // The values run from 1000 to 1127, which a float holds exactly, so the comparison can be
    // exact.
    for (uint32_t a = kData; a <= 0x801E6D6C; a += 4) setf(a, 1000.0f + static_cast<float>((a - kData) / 4));
    // Takes the low half of an address and gives the value planted there: d(0x6B7C) is 1000 + 0xC
    // / 4 = 1003.
    const auto d = [](uint32_t low) { return 1000.0f + static_cast<float>((0x801E0000u + low - kData) / 4); };
    struct Path {
        int step;
        float t1;
        std::array<float, 14> values;  // eye from (3), eye to (3), look-at from (3), look-at to (3), fovy from, to
    };
    // Plain numbers in a row are constants in the step's own code; d(...) marks a value it must
    // read from the data. Equal from and to values hold something still: steps 2, 6 and 8 keep the
    // look-at point, step 12 keeps the eye, and only step 11 changes the fovy. Step 15, the follow
    // path, is tested apart because its values depend on member 0.
    const Path paths[] = {
        {2, 2.0f, {14.5f, -7.7f, d(0x6B7C), d(0x6B80), -2.0f, d(0x6B84), d(0x6B70), 15.5f, d(0x6B74), d(0x6B70), 15.5f, d(0x6B74), d(0x6B78), d(0x6B78)}},
        {3, 2.0f, {7.2f, 8.2f, d(0x6B8C), d(0x6B90), 7.0f, d(0x6B94), d(0x6B98), d(0x6B9C), d(0x6BA0), d(0x6BA4), d(0x6BA8), d(0x6BAC), d(0x6B88), d(0x6B88)}},
        {6, 1.5f, {9.1f, 5.4f, d(0x6C00), d(0x6C04), d(0x6C08), -13.0f, d(0x6BF4), d(0x6BF8), d(0x6BFC), d(0x6BF4), d(0x6BF8), d(0x6BFC), 71.0f, 71.0f}},
        {8, 2.0f, {-68.0f, 27.9f, d(0x6C40), d(0x6C44), d(0x6C48), d(0x6C4C), d(0x6C30), d(0x6C34), d(0x6C38), d(0x6C30), d(0x6C34), d(0x6C38), d(0x6C3C), d(0x6C3C)}},
        {11, 1.5f, {-73.8f, 34.9f, d(0x6CA0), d(0x6CA4), d(0x6CA8), d(0x6CAC), -58.0f, d(0x6CB0), d(0x6CB4), d(0x6CB8), 20.0f, d(0x6CBC), 41.5f, d(0x6CC0)}},
        {12, 1.0f, {d(0x6CC4), d(0x6CC8), d(0x6CCC), d(0x6CC4), d(0x6CC8), d(0x6CCC), d(0x6CD4), d(0x6CD8), d(0x6CDC), -53.5f, d(0x6CE0), d(0x6CE4), d(0x6CD0), d(0x6CD0)}},
        {13, 1.0f, {-54.9f, 61.5f, d(0x6CE8), d(0x6CEC), d(0x6CF0), d(0x6CF4), -40.0f, d(0x6CF8), d(0x6CFC), d(0x6D00), d(0x6D04), d(0x6D08), 50.5f, 50.5f}},
        {14, 2.0f, {-30.3f, 39.9f, 40.0f, d(0x6D0C), d(0x6D10), d(0x6D14), -43.5f, d(0x6D18), 52.0f, -48.0f, d(0x6D1C), d(0x6D20), 50.5f, 50.5f}},
        {16, 5.0f, {-62.9f, 156.9f, 64.0f, d(0x6D54), 195.0f, 52.0f, d(0x6D58), d(0x6D5C), d(0x6D60), d(0x6D64), d(0x6D68), d(0x6D6C), 50.5f, 50.5f}},
    };
    for (const Path& p : paths) {
        clear_calls();
        run_step(at<&s111::camera_script>(p.step));
        const auto c = calls_to(sv::camera_path_fovy_step);
        ASSERT_EQ(c.size(), 1u) << p.step;
        EXPECT_EQ(c[0].f12, 0.0f) << p.step;
        EXPECT_EQ(c[0].f14, p.t1) << p.step;
        // The initialiser takes the two values passed in registers, and the loop below adds the
        // twelve from the stack.
        std::array<float, 14> got{std::bit_cast<float>(c[0].a[2]), std::bit_cast<float>(c[0].a[3])};
        for (uint32_t k = 2; k < 14; ++k) got[k] = std::bit_cast<float>(c[0].stack[k - 2]);
        EXPECT_EQ(got, p.values) << "step " << p.step;
    }
}

// The seven parts of actor 3's prop: each its kind and entry, position,
// heading and its scale or its lit words.
TEST_F(Scene111Steps, TheSevenPropsAreBuiltWithTheirKindsPlacesAndWords) {
    // The step learns how many parts the prop has from this call, so the fake must report seven
    // for the records to be filled.
    answer(sv::object_gather_parts, 7);
    // 7.0 is none of the expected coordinates or scales, so a match proves a write, even for part
    // 6, whose place is the origin.
    for (uint32_t n = 0; n < 7; ++n)
        for (uint32_t field = 0x04; field <= 0x20; field += 4) setf(record(n) + field, 7.0f);
    EXPECT_EQ(run_step(0x801E30F0), 2);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 7u);
    struct Prop {
        uint32_t kind, entry;
        float xyz[3];
        uint32_t heading;
        uint32_t lit;  // 0: scaled 1.0
    };
    // Parts 2 and 3 share one place and heading, as do parts 4 and 5: in each pair a scaled part
    // of kind 611 lies under a lit part of kind 615. A lit word of 0 picks the scale check below,
    // any other value the check of the lit words.
    const Prop props[7] = {{1092, 1, {-25.0f, 5.0f, -77.0f}, 0, 0},          {1092, 2, {40.0f, 5.0f, -77.0f}, 0, 0},
                           {611, 0, {-49.0f, 9.0f, 49.0f}, 0x1000, 0},        {615, 0, {-49.0f, 9.0f, 49.0f}, 0x1000, 0x801D9040},
                           {611, 0, {-49.0f, 97.0f, -49.0f}, 0x800, 0},       {615, 0, {-49.0f, 97.0f, -49.0f}, 0x800, 0x801D9040},
                           {1092, 0, {0.0f, 0.0f, 0.0f}, 0, 0x801DA198}};
    for (uint32_t n = 0; n < 7; ++n) {
        const Prop& p = props[n];
        SCOPED_TRACE(n);
        // The part's index, kind and entry, in that order. The calls must come in part order,
        // since call n is compared with row n.
        EXPECT_EQ((std::vector<uint32_t>{anims[n].a[1], anims[n].a[2], anims[n].a[3]}), (std::vector<uint32_t>{n, p.kind, p.entry}));
        EXPECT_EQ((std::vector<float>{f(record(n) + 0x04), f(record(n) + 0x08), f(record(n) + 0x0C)}),
                  (std::vector<float>{p.xyz[0], p.xyz[1], p.xyz[2]}));
        EXPECT_EQ(mem().u16(record(n) + 0x12), p.heading);
        if (p.lit == 0) {
            EXPECT_EQ((std::vector<float>{f(record(n) + 0x18), f(record(n) + 0x1C), f(record(n) + 0x20)}), (std::vector<float>{1.0f, 1.0f, 1.0f}));
        } else {
            // The record holds the address with bit 30 set as well: 0x801D9040 becomes 0xC01D9040.
            EXPECT_EQ(mem().u32(record(n) + 0x30), p.lit | 0x40000000u);
            EXPECT_EQ(mem().u32(record(n) + 0x24), 256u);
            EXPECT_EQ((std::vector<uint32_t>{mem().u8(record(n) + 0x48), mem().u8(record(n) + 0x49), mem().u8(record(n) + 0x4A), mem().u8(record(n) + 0x4B)}),
                      (std::vector<uint32_t>{0, 0, 0, 255}));
        }
    }
}

// Member 0's entry: placed at (9.0, 0.0, -60.0), unturned, its walk asked and timer (4, 0) started.
TEST_F(Scene111Steps, MemberZeroIsPlacedWithItsWalkAndTimer) {
    // The old place and heading differ from the expected ones, so the zeros for y and the heading
    // must really be written. Step 14 differs here: it leaves the heading as it was.
    for (uint32_t field : {0x04u, 0x08u, 0x0Cu}) set_member(0, field, 5.0f);
    mem().u16(member_state(0) + 0x12, 77);
    EXPECT_EQ(run_step(0x801E4674), 3);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{9.0f, 0.0f, -60.0f}));
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x01680040, 0, 4352, 1.0f}}));
    const auto timers = calls_to(sv::actor_timer_start);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{timers[0].a[0], timers[0].a[1]}), (std::vector<uint32_t>{4, 0}));
}

// Member 0's step 6 on the phase word 0x801E6A58: four requests one a call
// with every wait met, on to 7 with the last; a stray phase does nothing.
TEST_F(Scene111Steps, MemberZerosStepSixMakesItsFourRequestsInTurn) {
    // No transition is pending and the animation is done, so no call is held up and each one moves
    // the phase on by one.
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    mem().u32(0x801E6A58, 0);
    std::vector<int32_t> next;
    for (int k = 0; k < 4; ++k) next.push_back(run_step(0x801E48F0));
    EXPECT_EQ(next, (std::vector<int32_t>{6, 6, 6, 7}));
    // Each animation is first asked for as a transition and then as a plain request with the same
    // id. The two kinds are logged apart, so each list checks the order within its own kind.
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x0410002B, 0, 0, 8.0f}, {0, 0x0410002E, 0, 0, 8.0f}}));
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x0410002B, 0, 0, 5.0f}, {0, 0x0410002E, 0, 0, 4.0f}}));
    mem().u32(0x801E6A58, 4);
    clear_calls();
    EXPECT_EQ(run_step(0x801E48F0), 6);
    EXPECT_TRUE(calls().empty());
}

// Part 0's slide on timer (3, 0): x = -25.0 + 20.0 t / 7.5, part 1 left alone.
TEST_F(Scene111Steps, PartZeroSlidesAlongXOnItsTimer) {
    // The double that divides the timer's microseconds into seconds; it is module data, so the
    // test has to plant it before the slide is worked out.
    setd(0x801E6D70, 1'000'000.0);
    setf(record(1) + 0x04, 3.0f);
    set_clock_us(1'000'000);
    run_args(sv::actor_timer_start, {3, 0});
    // The timer began at 1,000,000 us, so 3.75 s have passed, half of the 7.5 s slide: -25 + 20 *
    // 3.75 / 7.5 = -15.
    set_clock_us(4'750'000);
    EXPECT_EQ(run_step(0x801E3678), 3);
    EXPECT_EQ(f(record(0) + 0x04), -15.0f);
    EXPECT_EQ(f(record(1) + 0x04), 3.0f);
}

// The cast set-up: kinds 41 and 45 into the library's records with slots 0 and 1.
TEST_F(Scene111Steps, TheCastSetUpLoadsKinds41And45WithTheirRequestWords) {
    EXPECT_EQ(run_step(0x801E4578), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 2u);
    // The order matters: kind 41 becomes member 0 and kind 45 member 1, the numbers that the other
    // steps use for them.
    EXPECT_EQ((std::vector<uint32_t>{loads[0].a[0], loads[0].a[1], loads[1].a[0], loads[1].a[1]}), (std::vector<uint32_t>{41, 0x801E0A48, 45, 0x801E0A60}));
}

TEST_F(Scene111Steps, TheFollowPathEndsOnTheCallThatFindsItsEndAndRestartsTheTimer) {
    // Starting at stage 1 skips the arming, so no block is filled and only the running path is
    // tested.
    mem().u32(s111::kFollowStage, 1);
    answer(sv::camera_path_fovy_step, 0);
    // The fixture's path runs on its timer: started now, ended after 1 s.
    run(sv::camera_path_fovy_timer_start);
    EXPECT_EQ(run_step(kFollow), 15);
    advance_us(1'100'000);
    clear_calls();
    // The call that finds the path over both answers 16 and starts the path timer again, so the
    // next camera step begins from zero rather than from the time already spent.
    EXPECT_EQ(run_step(kFollow), 16);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    mem().u32(s111::kFollowStage, 2);
    clear_calls();
    EXPECT_EQ(run_step(kFollow), 15);
    EXPECT_TRUE(calls().empty()) << "another stage stays and does nothing";
}

// Member 1's lift step. It answers 8 for as long as its stages run and 9 on the exit from stage
// 14; the stage word, not the step number, carries its progress between calls.
constexpr uint32_t kLift = 0x801E565C;

TEST_F(Scene111Steps, TheLiftsStagesRunInOrderAndTheLiftStartsWithStageFour) {
    setd(0x801E6E08, 1e6);
    set_member(1, 0x08, 9.0f);
    // With these two answers the animation waits are met at once, so only the clock can hold a
    // stage: 3 until 18,800,001 us, 10 until 20,800,001 us and 14 until 28,800,001 us.
    answer(sv::cast_k45.anim_done, 1);
    answer(sv::cast_k45.transition_pending, 0);
    mem().u32(s111::kKind45Stage, 0);
    std::vector<uint32_t> stages;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(run_step(kLift), 8);
        stages.push_back(mem().u32(s111::kKind45Stage));
    }
    EXPECT_EQ(stages, (std::vector<uint32_t>{1, 2, 3, 3})) << "stage 3 waits for 18,800,001 us";
    EXPECT_EQ(member(1, 0x08), 9.0f) << "no lift below stage 4";
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1508}));
    // On this one call stage 3 becomes 4, the member's height of 9.0 is kept as the start and the
    // lift already runs. Its timer has only just started, so the height does not change yet.
    set_clock_us(18'800'001);
    clear_calls();
    EXPECT_EQ(run_step(kLift), 8);
    EXPECT_EQ(mem().u32(s111::kKind45Stage), 4u);
    EXPECT_EQ(f(s111::kKind45Start), 9.0f);
    EXPECT_EQ(calls_to(sv::actor_timer_elapsed_us).size(), 1u) << "the lift on the same frame";
    EXPECT_EQ(member(1, 0x08), 9.0f) << "t = 0";
    stages.clear();
    // Nine frames of 16,667 us add about 0.15 s, far short of 20.8 s, so the last calls leave the
    // word at 10.
    for (int k = 0; k < 9; ++k) {
        advance_us(16'667);
        run_step(kLift);
        stages.push_back(mem().u32(s111::kKind45Stage));
    }
    EXPECT_EQ(stages, (std::vector<uint32_t>{5, 6, 7, 8, 9, 10, 10, 10, 10})) << "stage 10 waits for 20,800,001 us";
    set_clock_us(20'800'001);
    run_step(kLift);
    EXPECT_EQ(mem().u32(s111::kKind45Stage), 12u) << "stage 10 goes on to 12";
    // The first of these calls takes 12 to 13, and after the other two the word stands at 14,
    // where the exit has to wait for the clock.
    run_step(kLift);
    run_step(kLift);
    run_step(kLift);
    EXPECT_EQ(mem().u32(s111::kKind45Stage), 14u);
    EXPECT_GT(member(1, 0x08), 9.0f);
    // Taken before the clock jumps by 8 s: a lift made on the exit call would move the member far
    // from this height.
    const float before = member(1, 0x08);
    set_clock_us(28'800'001);
    clear_calls();
    EXPECT_EQ(run_step(kLift), 9);
    EXPECT_EQ(member(1, 0x08), before) << "stage 14's exit makes no lift";
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    EXPECT_EQ(mem().u32(s111::kKind45Stage), 14u) << "the word keeps its last stage";
}

// Each stage's request: (W, transition or animation, animation, h2, float, new W).
TEST_F(Scene111Steps, EachLiftStageMakesItsOneRequest) {
    setd(0x801E6E08, 1e6);
    // Past both 18.8 s and 20.8 s, so stages 3 and 10 make their requests on the first call like
    // the others.
    set_clock_us(30'000'000);
    answer(sv::cast_k45.anim_done, 1);
    answer(sv::cast_k45.transition_pending, 0);
    struct Stage {
        uint32_t w;
        bool transition;
        uint32_t id;
        uint32_t h2;
        float f;
        uint32_t next;
    };
    // The rows come in pairs: a transition to an animation, then the plain request for the same
    // animation one stage later, with 10 paired with 12 because the lift skips 11. Stages 2, 9, 13
    // and 14 have no row.
    const Stage stages[] = {
        {0, true, 0x02A80004, 0, 10.0f, 1},  {1, false, 0x02A80004, 256, 1.5f, 2}, {3, true, 0x0348008C, 0, 3.0f, 4},
        {4, false, 0x0348008C, 0, 5.0f, 5},  {5, true, 0x0348008D, 0, 3.0f, 6},    {6, false, 0x0348008D, 0, 5.0f, 7},
        {7, true, 0x02A80005, 0, 3.0f, 8},   {8, false, 0x02A80005, 256, 1.5f, 9}, {10, true, 0x02A80059, 0, 15.0f, 12},
        {12, false, 0x02A80059, 256, 1.0f, 13},
    };
    for (const Stage& st : stages) {
        // Setting the word by hand makes each row independent of the one before it.
        mem().u32(s111::kKind45Stage, st.w);
        clear_calls();
        EXPECT_EQ(run_step(kLift), 8) << st.w;
        EXPECT_EQ(mem().u32(s111::kKind45Stage), st.next) << st.w;
        const std::vector<Request> want{{1, st.id, 0, st.h2, st.f}};
        // Both logs are checked for each stage, so a request of the wrong kind fails twice: it is
        // missing from one list and extra in the other.
        EXPECT_EQ(requests(sv::cast_request_anim_transition), st.transition ? want : std::vector<Request>{}) << st.w;
        EXPECT_EQ(requests(sv::cast_request_anim), st.transition ? std::vector<Request>{} : want) << st.w;
    }
}

// Step 14 waits for 13.1 s, then places member 0 (its heading kept), asks for
// its walk and starts timer (4, 0).
TEST_F(Scene111Steps, Step14WaitsThenPlacesRequestsTheWalkAndStartsItsTimer) {
    constexpr uint32_t kStep14 = 0x801E4C3C;
    set_member(0, 0x04, 1.0f);
    set_member(0, 0x08, 2.0f);
    set_member(0, 0x0C, 3.0f);
    // A heading that the step has no reason to write, so finding 777 afterwards shows that it was
    // kept.
    mem().u16(member_state(0) + 0x12, 777);
    set_clock_us(13'000'000);
    EXPECT_EQ(run_step(kStep14), 14);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    EXPECT_EQ(member(0, 0x04), 1.0f);
    // The first microsecond past 13.1 s. The placing, the walk and the timer all belong to this
    // one call; the call at 13.0 s made no request and left x alone.
    set_clock_us(13'100'001);
    clear_calls();
    EXPECT_EQ(run_step(kStep14), 15);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{9.0f, 0.0f, -2.0f}));
    EXPECT_EQ(heading(0), 777u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x00000040, 0, 4352, 1.0f}}));
    EXPECT_EQ(args_of(sv::actor_timer_start, 2), (std::vector<std::vector<uint32_t>>{{4, 0}}));
}

TEST_F(Scene111Steps, TheLiftRisesAsMipsComputesItAndOutsideTheTableOnlyLiftsAtFifteenAndMore) {
    setd(0x801E6E08, 1e6);
    // Each golden row holds the start height's bits, the elapsed microseconds and the bits of the
    // resulting height. Bits are compared instead of floats so that a difference in the last place
    // of the rounding is caught.
    for (const auto& g : scene_111_golden::kRises) {
        mem().u32(s111::kKind45Stage, 13).u32(s111::kKind45Start, static_cast<uint32_t>(g[0]));
        set_clock_us(1'000'000);
        // Timer (4, 1) is the one the lift reads. Starting it at 1,000,000 us and then setting the
        // clock g[1] later makes the elapsed time exactly g[1].
        run(sv::actor_timer_start, 4, 1);
        set_clock_us(1'000'000 + g[1]);
        run_step(kLift);
        const uint32_t got = mem().u32(member_state(1) + 0x08), want = static_cast<uint32_t>(g[2]);
        // All exponent bits set with a fraction other than zero is a NaN, for which any NaN will
        // do. An infinity has a zero fraction and still goes to the exact comparison below.
        if ((want & 0x7F800000u) == 0x7F800000u && (want & 0x7FFFFFu) != 0) {
            EXPECT_TRUE(std::isnan(std::bit_cast<float>(got))) << "an infinite start: the span inf - inf";  // the NaN's bits are the host's
        } else {
            EXPECT_EQ(got, want) << std::hex << g[0] << " " << std::dec << g[1];
        }
    }
    struct Case {
        int32_t w;
        bool lifts;
    };
    // The stage is compared as a signed number: -1 lies below 4 and makes no lift, though read as
    // unsigned it would be the largest value of all. 11 is passed over in normal play but still
    // lifts. None of these stages changes the word.
    for (const Case c : {Case{-1, false}, Case{11, true}, Case{15, true}, Case{40, true}}) {
        mem().u32(s111::kKind45Stage, static_cast<uint32_t>(c.w));
        // A height the member keeps only if the step writes nothing.
        set_member(1, 0x08, -1.0f);
        run_step(kLift);
        EXPECT_EQ(member(1, 0x08) != -1.0f, c.lifts) << c.w;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s111::kKind45Stage)), c.w);
    }
}

TEST_F(Scene111Steps, Step17OnlyCountsUntilActor0ReachesStep12ThenArmsTheRise) {
    // The sound is tied to the count a call finds: the first call finds 17, stays silent and
    // leaves 18; the second finds 18, plays 1655 and leaves 19.
    mem().u32(s111::kKind41Count, 17);
    set_slot_step(0, 0, 11);
    EXPECT_EQ(run_step(0x801E4F60), 17);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(run_step(0x801E4F60), 17);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1655})) << "the count 18";
    EXPECT_EQ(mem().u32(s111::kKind41Count), 19u);
    set_member(0, 0x08, 4.5f);
    set_slot_step(0, 0, 12);
    // A leftover phase, to show that arming puts the word back to 0; otherwise step 18 would start
    // in the wrong phase.
    mem().u32(s111::kKind41Phase, 9);
    EXPECT_EQ(run_step(0x801E4F60), 18);
    EXPECT_EQ(mem().u32(s111::kKind41Phase), 0u);
    EXPECT_EQ(f(s111::kKind41Start), 4.5f);
    EXPECT_EQ(mem().u32(s111::kKind41Count), 19u) << "the arming frame does not count";
}

TEST_F(Scene111Steps, Step18CountsOnlyInPhaseZeroAndLeavesOnTheClockWithoutARise) {
    setd(0x801E6DB8, 1e6);
    // The rise is measured on timer (4, 0), so it must be running before the step is called.
    run(sv::actor_timer_start, 4, 0);
    setf(s111::kKind41Start, 0.0f);
    mem().u32(s111::kKind41Phase, 0).u32(s111::kKind41Count, 18);
    // An unfinished animation holds the step in phase 0, where it goes on counting: this call
    // finds 18 and plays the sound.
    answer(sv::cast_k41.anim_done, 0);
    advance_us(5'000'000);
    // The height is the start plus 12.1 for each second: 0 + 12.1 * 5 = 60.5, and 133.1 after 11
    // s.
    EXPECT_EQ(run_step(0x801E5008), 18);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1655}));
    EXPECT_EQ(member(0, 0x08), 60.5f) << "the rise in phase 0 too";
    answer(sv::cast_k41.anim_done, 1);
    // This call begins in phase 0, so it still counts, from 19 to 20, before it moves the phase to
    // 1.
    EXPECT_EQ(run_step(0x801E5008), 18);
    EXPECT_EQ(mem().u32(s111::kKind41Phase), 1u);
    EXPECT_EQ(mem().u32(s111::kKind41Count), 20u);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E5008), 18);
    EXPECT_EQ(mem().u32(s111::kKind41Phase), 2u);
    EXPECT_EQ(mem().u32(s111::kKind41Count), 20u) << "no count past phase 0";
    advance_us(6'000'000);
    EXPECT_EQ(run_step(0x801E5008), 18);
    EXPECT_EQ(member(0, 0x08), 133.1f) << "not clamped: 11 s give 133.1";
    // Any rise would replace this height, so finding -3.0 afterwards shows that the clock is
    // tested before the height is written.
    set_member(0, 0x08, -3.0f);
    set_clock_us(28'800'001);
    EXPECT_EQ(run_step(0x801E5008), 19);
    EXPECT_EQ(member(0, 0x08), -3.0f) << "the leaving frame writes no height";
}

TEST_F(Scene111Steps, Part1sSlideEndsWithoutAWriteAndSkipsStep3) {
    setd(0x801E6D78, 1e6);
    run(sv::actor_timer_start, 3, 1);
    // Half of the 7.5 s slide has passed: from the 40.0 where the part is built, 40 - 20 * 3.75 /
    // 7.5 = 30.
    advance_us(3'750'000);
    EXPECT_EQ(run_step(0x801E37C0), 2);
    EXPECT_EQ(f(record(1) + 0x04), 30.0f);
    // A mark for the next call, which reaches 7.5 s and ends the slide. As that call writes no
    // position, in play the part rests where its last moving frame left it, near 20.0 but not set
    // to it.
    setf(record(1) + 0x04, 1.0f);
    advance_us(3'750'000);
    EXPECT_EQ(run_step(0x801E37C0), 4);
    EXPECT_EQ(f(record(1) + 0x04), 1.0f);
}

TEST_F(Scene111Steps, ThirteenTrackedEffectsSpawnAtOnceIntoTheirIndexWords) {
    // One of the spawn values is read from this data word; 12.5 lets the check below recognise it.
    setf(0x801E6D90, 12.5f);
    EXPECT_EQ(run_step(0x801E3FAC), 3);
    const auto spawns = calls_to(sv::lib::spawn_tracked_effect_a);
    ASSERT_EQ(spawns.size(), 13u);
    // Two runs of words with a gap of three between them: seven from 0x801E6E10 and six from
    // 0x801E6E38. The last argument checked in the loop tells the runs apart, 0 for the first
    // seven spawns and 1 for the other six.
    const uint32_t words[] = {0x801E6E10, 0x801E6E14, 0x801E6E18, 0x801E6E1C, 0x801E6E20, 0x801E6E24, 0x801E6E28,
                              0x801E6E38, 0x801E6E3C, 0x801E6E40, 0x801E6E44, 0x801E6E48, 0x801E6E4C};
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(spawns[i].a[0], words[i]) << i;
        EXPECT_EQ(spawns[i].stack[5], 0u);
        EXPECT_EQ(spawns[i].stack[6], i < 7 ? 0u : 1u) << i;
    }
    // The first argument is an address, so by the same MIPS convention the floats after it travel
    // as raw bits in a1 to a3 and then on the stack, where word 0 is the fifth argument.
    EXPECT_EQ(std::bit_cast<float>(spawns[3].a[1]), 64.0f);
    EXPECT_EQ(std::bit_cast<float>(spawns[3].stack[0]), 12.5f) << "[0x801E6D90]";
    EXPECT_EQ(std::bit_cast<float>(spawns[11].a[2]), 205.0f);
    EXPECT_EQ(std::bit_cast<float>(spawns[12].stack[4]), 4.0f);
}

}  // namespace scene_111_test
