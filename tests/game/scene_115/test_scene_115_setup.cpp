// Scene 115's set-up script through file 41's rows: the six kinds and the two
// file records (counted only when loaded), the fifteen props with part 2
// hidden and nothing written past the gathered count, part 0 moved at 15 s,
// its timer started at 18 s and its rise of 178.0 over 5 s from [0x801E8850]
// with the stop frame writing nothing.
#include <string>
#include <vector>

#include "game/scene_115/scene_115.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_setup_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

class Scene115SetUp : public scenetest::SupportSceneTest {
protected:
    Scene115SetUp() : SupportSceneTest(s115::kFile, 2, 15, 16) {}
};

// Runs the load step twice, with the first-file loader answering 0 and then 1, since only that
// answer decides whether the two file records are counted.
TEST_F(Scene115SetUp, SixKindsThenFileRecordsOfKinds733And1084CountedOnlyWhenLoaded) {
    answer(sv::load_kind_file_first, 0);
    EXPECT_EQ(run_step(0x801E2D94), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 6u);
    const uint32_t kinds[6] = {611, 615, 1094, 1093, 1095, 167};
    for (uint32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(loads[k].a[0], kinds[k]) << k;
        // Each kind has its own 24-byte slot, so the sixth (k = 5) is at 0x8038DD90 + 120 =
        // 0x8038DE08.
        EXPECT_EQ(loads[k].a[1], 0x8038DD90 + 24 * k) << k;
    }
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 6u);
    const auto firsts = calls_to(sv::load_kind_file_first);
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0].a[0], 733u);
    EXPECT_EQ(firsts[0].a[1], 0x8038DF70u);
    EXPECT_EQ(firsts[1].a[0], 1084u);
    EXPECT_EQ(firsts[1].a[1], 0x8038DF7Cu);
    // The second word of each file record is written even though the loader answered 0; only the
    // counting depends on the answer.
    EXPECT_EQ(mem().u32(0x8038DF74), 0xE000u);
    EXPECT_EQ(mem().u32(0x8038DF80), 0x3000u);
    EXPECT_TRUE(calls_to(sv::support_file_record_add).empty()) << "nothing loaded: nothing counted";
    clear_calls();
    answer(sv::load_kind_file_first, 1);
    EXPECT_EQ(run_step(0x801E2D94), 1);
    EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 2u);
}

TEST_F(Scene115SetUp, TheFifteenPropsWithPartTwoHiddenHighAbove) {
    answer(sv::object_gather_parts, 15);
    // Every visible byte starts at 1, so the 0 found on part 2 must come from the step, and the 1
    // on parts 0 and 3 shows that it left them alone.
    for (uint32_t n = 0; n < 15; ++n) mem().u8(part(n) + 0x22, 1);
    EXPECT_EQ(run_step(0x801E2E9C), 2);
    const auto creates = calls_to(sv::part_create);
    ASSERT_EQ(creates.size(), 15u);
    for (uint32_t n = 0; n < 15; ++n) {
        EXPECT_EQ(creates[n].a[0], kSupport);
        // Props 0 and 1 share a template, prop 2 has its own, and props 3 to 14 share a third. The
        // kinds below split differently: 0 and 1 each have their own.
        EXPECT_EQ(creates[n].a[1], n < 2 ? 0x8038D89Cu : n == 2 ? 0x801E800Cu : 0x801E801Cu) << n;
    }
    EXPECT_EQ(calls_to(sv::object_gather_parts).size(), 1u);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 15u);
    for (uint32_t n = 0; n < 15; ++n) {
        EXPECT_EQ(anims[n].a[1], n);
        EXPECT_EQ(anims[n].a[2], n == 0 ? 611u : n == 1 ? 615u : n == 2 ? 1094u : 1093u) << n;
        EXPECT_EQ(anims[n].a[3], 0u) << n;
    }
    for (uint32_t n : {0u, 1u}) {
        EXPECT_EQ(f(record(n) + 0x04), -49.0f);
        EXPECT_EQ(f(record(n) + 0x0C), 49.0f);
        EXPECT_EQ(mem().u16(record(n) + 0x12), 0x1000u);
    }
    EXPECT_EQ(f(record(0) + 0x18), 1.0f);
    EXPECT_EQ(mem().u32(record(1) + 0x30), 0xC01DA1D8u);
    EXPECT_EQ(f(record(2) + 0x04), 500.0f);
    EXPECT_EQ(f(record(2) + 0x08), 920.0f);
    EXPECT_EQ(f(record(2) + 0x20), 1.0f);
    EXPECT_EQ(mem().u8(part(2) + 0x22), 0u) << "part 2 hidden";
    EXPECT_EQ(mem().u8(part(3) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 1u);
}

// The gathered count, not the fifteen props asked for, must bound the writes.
TEST_F(Scene115SetUp, ABuildOfFewerPartsSaysSoAndWritesNoPropPastTheCount) {
    answer(sv::object_gather_parts, 10);
    // 7.0 marks a record as untouched. Sixteen are filled, one more than there are props, so a
    // write just past the full list would show as well.
    for (uint32_t n = 0; n < 16; ++n) setf(record(n) + 0x04, 7.0f);
    // This call also runs the step, so the checks below look at its results.
    EXPECT_FALSE(said_by(0x801E2E9C).empty());
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 10u);
    // Record 9 is the last within a count of ten: its 7.0 has become 0.0, while record 10 keeps
    // the mark.
    EXPECT_EQ(f(record(9) + 0x04), 0.0f);
    EXPECT_EQ(f(record(10) + 0x04), 7.0f) << "parts 10-14 untouched";
    EXPECT_EQ(f(record(15) + 0x04), 7.0f);
}

// Follows part 0's script in step order on one clock, as the rise measures its time from the timer
// that the 18 s step starts.
TEST_F(Scene115SetUp, PartZeroMovesAt15sThenRisesFromItsOwnStartOver5sFrom18s) {
    // The three coordinates differ, so swapped axes would show, and the placed height of 60.0
    // differs from the rise's start of 10.0, so the test can tell which one the rise uses.
    setf(0x801E883C, 3.5f);
    setf(0x801E8840, 60.0f);
    setf(0x801E8844, -8.25f);
    setf(0x801E8850, 10.0f);
    setd(0x801E8848, 1'000'000.0);
    EXPECT_EQ(run_step(0x801E3400), 5);
    set_clock_us(14'999'999);
    EXPECT_EQ(run_step(0x801E3410), 5);
    EXPECT_EQ(f(record(0) + 0x08), 0.0f) << "nothing before 15 s";
    set_clock_us(15'000'000);
    EXPECT_EQ(run_step(0x801E3410), 6);
    EXPECT_EQ(f(record(0) + 0x04), 3.5f);
    EXPECT_EQ(f(record(0) + 0x08), 60.0f);
    EXPECT_EQ(f(record(0) + 0x0C), -8.25f);
    EXPECT_EQ(mem().u16(record(0) + 0x12), 0x1000u);
    set_clock_us(17'999'999);
    EXPECT_EQ(run_step(0x801E34B4), 6);
    EXPECT_TRUE(calls_to(sv::actor_timer_start).empty());
    set_clock_us(18'000'000);
    EXPECT_EQ(run_step(0x801E34B4), 7);
    const auto starts = calls_to(sv::actor_timer_start);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].a[0], 3u);
    EXPECT_EQ(starts[0].a[1], 0u);
    // From [0x801E8850], not from step 5's 60.0; half way 10 + 89.
    EXPECT_EQ(run_step(0x801E3500), 7);
    EXPECT_EQ(f(record(0) + 0x08), 10.0f);
    // Half of the 5 s: 10.0 + 178.0 * 2.5 / 5 = 99.0.
    advance_us(2'500'000);
    EXPECT_EQ(run_step(0x801E3500), 7);
    EXPECT_EQ(f(record(0) + 0x08), 99.0f);
    // Now 4,999,999 us into the rise, the last microsecond that still writes a height, just under
    // 10.0 + 178.0 = 188.0.
    advance_us(2'499'999);
    EXPECT_EQ(run_step(0x801E3500), 7);
    EXPECT_LT(f(record(0) + 0x08), 188.0f) << "ends short of 188.0";
    EXPECT_GT(f(record(0) + 0x08), 187.99f);
    advance_us(1);
    // A height the rise could not produce, so a stop frame that wrote the top value or any other
    // would be caught.
    setf(record(0) + 0x08, -1.0f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3500), 8);
    EXPECT_EQ(f(record(0) + 0x08), -1.0f) << "the stop frame writes nothing";
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    EXPECT_EQ(run_step(0x801E35AC), 8);
    EXPECT_EQ(f(record(1) + 0x08), 0.0f) << "part 1 untouched";
}

}  // namespace scene_115_setup_test
