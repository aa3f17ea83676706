// The five-member cast's cut, actors 2 and 3: the set-ups, the row of five
// parts scrolled, run as a conveyor and parked (twice), and the short effect,
// through file 26's rows against the step kit's fakes.
#include "game/scene_100/cast5_stage.h"
#include "tests/game/scene_100/cast5_actor_steps.h"

namespace scene_100_cast5_parts_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

constexpr uint32_t kFlags = 0x801FD428;

class Cast5Parts : public Cast5Steps {
protected:
    Cast5Parts() {
        plant_driver(kActor3Pair, 3, 5);
        // Scroll 10, first run: conveyor 50, wrap 500, park limit 1000, speeds 200 / 30;
        // second run: park limit 2000, speeds 300 / 40, conveyor 60, wrap 600.
        mem().f32(0x801FC830, 10.0f).f32(0x801FC834, 1000.0f).f32(0x801FC838, 200.0f).f32(0x801FC83C, 30.0f);
        mem().f32(0x801FC840, 50.0f).f32(0x801FC844, 500.0f).f32(0x801FC848, 2000.0f).f32(0x801FC84C, 300.0f);
        mem().f32(0x801FC850, 40.0f).f32(0x801FC854, 60.0f).f32(0x801FC858, 600.0f).f32(0x801FC85C, 12.5f);
    }
    float x(uint32_t n) { return f32(record(3, n) + 4); }
    void put_x(uint32_t n, float v) { mem().f32(record(3, n) + 4, v); }
    uint32_t flag(uint32_t n) { return mem().u32(kFlags + 4 * n); }
    const std::vector<uint32_t> t = table<&cast5_actor3_script>();
};

// The set-ups: actor 2's part of kind 608 (x as the word 0); actor 3's five
// kinds counted whatever they report, the single file counted only when it
// loaded; the row at 374 - 187 n, y 5, z -51, half a turn.
TEST_F(Cast5Parts, TheSetUpsLoadTheKindsAndPlaceTheRow) {
    plant_driver(kActor2Pair, 2, 1);
    mem().u32(record(2, 0) + 4, 0xFFFFFFFF);
    const auto a2 = table<&cast5_actor2_script>();
    EXPECT_EQ(run_step(a2[0]), 1);
    EXPECT_EQ(args(calls_to(sv::load_kind_files).at(0), 2), (std::vector<uint32_t>{0x260, 0x8038DD68}));
    EXPECT_EQ(run_step(a2[1]), 2);
    EXPECT_EQ(mem().u32(record(2, 0) + 4), 0u);
    EXPECT_EQ(mem().u32(record(2, 0) + 0x30), 0x8017AE98u);
    for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(record(2, 0) + f), 1.0f);
    EXPECT_EQ(run_step(a2[2]), 3);
    EXPECT_EQ(run_step(a2[3]), 4);
    EXPECT_EQ(run_step(a2[4]), 4);
    for (const uint32_t loaded : {0u, 1u}) {
        clear_calls();
        answer(sv::load_kind_file_first, loaded);
        answer(sv::support_cast_resource_add, 0);
        EXPECT_EQ(run_step(t[0]), 1);
        const auto kinds = calls_to(sv::load_kind_files);
        ASSERT_EQ(kinds.size(), 5u);
        const uint32_t expect[5] = {0xA6, 0x261, 0x262, 0xA9, 3};
        for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(args(kinds[k], 2), (std::vector<uint32_t>{expect[k], 0x8038DD90 + 24 * k}));
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 5u);
        EXPECT_EQ(mem().u32(0x8038DF74), 0x4000u);
        EXPECT_EQ(args(calls_to(sv::load_kind_file_first).at(0), 2), (std::vector<uint32_t>{0xAA, 0x8038DF70}));
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded);
    }
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 5u);
    EXPECT_EQ(calls_to(sv::part_create)[0].a[1], 0x8038D88Cu);
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(args(calls_to(sv::set_part_animation).at(n), 4), (std::vector<uint32_t>{kDriverObjects + 0x300, n, 0xA6, 0}));
        EXPECT_EQ(x(n), 374.0f - 187.0f * static_cast<float>(n));
        EXPECT_EQ(f32(record(3, n) + 8), 5.0f);
        EXPECT_EQ(f32(record(3, n) + 0xC), -51.0f);
        EXPECT_EQ(mem().u16(record(3, n) + 0x12), 0x1000u);
    }
}

// The scroll: a part at exactly 374 wraps and moves on the same frame; at
// 5.5 s the row is reset (all at -374, flags and part 0's angle cleared)
// without a scroll.
TEST_F(Cast5Parts, TheScrollWrapsAtItsEndAndTheRowIsResetAt5_5s) {
    const float from[5] = {374.0f, 373.9f, 0.0f, -374.0f, 400.0f};
    const float to[5] = {-364.0f, 373.9f + 10.0f, 10.0f, -364.0f, -364.0f};
    for (uint32_t n = 0; n < 5; ++n) put_x(n, from[n]);
    set_clock_us(5'499'999);
    EXPECT_EQ(run_step(t[2]), 2);
    for (uint32_t n = 0; n < 5; ++n) EXPECT_EQ(x(n), to[n]) << n;
    for (uint32_t n = 0; n < 5; ++n) mem().u32(kFlags + 4 * n, 1);
    mem().u16(record(3, 0) + 0x12, 0x1000).u16(record(3, 1) + 0x12, 0x1000);
    set_clock_us(5'500'000);
    EXPECT_EQ(run_step(t[2]), 3);
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(x(n), -374.0f);
        EXPECT_EQ(flag(n), 0u);
    }
    EXPECT_EQ(mem().u16(record(3, 0) + 0x12), 0u);
    EXPECT_EQ(mem().u16(record(3, 1) + 0x12), 0x1000u);
}

// The conveyor: part 0 released at once; part n released (and moved) on the
// first frame on which part n-1, after its move, is 187 or more ahead; a part
// reaching the wrap limit exactly wraps to -374 with half a turn.
TEST_F(Cast5Parts, TheConveyorReleasesEachPart187BehindAndWrapsAtItsLimit) {
    set_clock_us(5'500'000);
    EXPECT_EQ(run_step(t[2]), 3);
    set_clock_us(6'000'000);
    std::vector<int> released(5, -1);
    for (int f = 0; f < 12; ++f) {
        EXPECT_EQ(run_step(t[3]), 3);
        for (uint32_t n = 0; n < 5; ++n)
            if (released[n] < 0 && flag(n) == 1) released[n] = f;
    }
    // Part 0 is 200 ahead after its 4th move (frame 3); each later part 3 frames on.
    EXPECT_EQ(released, (std::vector<int>{0, 3, 6, 9, -1}));
    EXPECT_EQ(x(1), -374.0f + 50.0f * 9);
    EXPECT_EQ(x(4), -374.0f);
    // Exactly 187 ahead after the move releases the next part.
    put_x(3, -237.0f);
    put_x(4, -374.0f);
    mem().u32(kFlags + 16, 0);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(flag(4), 1u);
    EXPECT_EQ(x(4), -324.0f);
    // The wrap: exactly at the limit after the move.
    put_x(0, 450.0f);
    mem().u16(record(3, 0) + 0x12, 0);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(x(0), -374.0f);
    EXPECT_EQ(mem().u16(record(3, 0) + 0x12), 0x1000u);
    put_x(0, 449.0f);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(x(0), 499.0f);
}

// The park: a part exactly at the limit is not parked and moves on; with part
// 0 parked the others move by the first speed, else by the second; the step
// moves on on the first frame all five are beyond the limit, all at 5120.
TEST_F(Cast5Parts, TheParkFrameParksPartsBeyondTheLimitAndEndsWhenAllFiveAre) {
    set_clock_us(19'500'000);
    const float from[5] = {1000.0f, 990.0f, 5120.0f, 0.0f, 1000.5f};
    for (uint32_t n = 0; n < 5; ++n) put_x(n, from[n]);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(x(0), 1030.0f) << "at the limit: moves by the second speed";
    EXPECT_EQ(x(1), 1020.0f);
    EXPECT_EQ(x(2), 5120.0f);
    EXPECT_EQ(x(3), 30.0f);
    EXPECT_EQ(x(4), 5120.0f);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(x(0), 5120.0f);
    EXPECT_EQ(x(1), 5120.0f);
    EXPECT_EQ(x(3), 230.0f) << "part 0 parked: the first speed";
    for (int f = 0; f < 4; ++f) EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(x(3), 1030.0f);
    EXPECT_EQ(run_step(t[3]), 4);
    for (uint32_t n = 0; n < 5; ++n) EXPECT_EQ(x(n), 5120.0f);
}

// The second run: nothing before 119.42 s; reset then conveyor to 121.22 s;
// entered after 121.22 s it parks without a conveyor frame.
TEST_F(Cast5Parts, TheSecondRunResetsRunsAndParksByItsTimes) {
    for (uint32_t n = 0; n < 5; ++n) put_x(n, 5120.0f);
    set_clock_us(119'416'665);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(run_step(t[5]), 5);
    EXPECT_EQ(x(0), 5120.0f);
    mem().u16(record(3, 0) + 0x12, 0x1000).u16(record(3, 1) + 0x12, 0x1000);
    set_clock_us(119'416'666);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(x(2), -374.0f);
    EXPECT_EQ(mem().u16(record(3, 0) + 0x12), 0u) << "part 0 faces ahead again";
    EXPECT_EQ(mem().u16(record(3, 1) + 0x12), 0x1000u);
    EXPECT_EQ(run_step(t[5]), 5);
    EXPECT_EQ(x(0), -374.0f + 60.0f);
    EXPECT_EQ(x(1), -374.0f);
    set_clock_us(121'216'666);
    for (uint32_t n = 0; n < 5; ++n) put_x(n, 1990.0f + static_cast<float>(n));
    EXPECT_EQ(run_step(t[5]), 5);
    EXPECT_EQ(x(0), 2030.0f) << "a park frame, second speed";
    EXPECT_EQ(run_step(t[5]), 6);
    EXPECT_EQ(run_step(t[6]), 6);
}

// With four parts, part 4 is reported once per step and skipped; the row
// still parks.
TEST_F(Cast5Parts, APartPastActor3sCountIsReportedAndSkipped) {
    plant_driver(kActor3Pair, 3, 4);
    put_x(4, 7.0f);
    testing::internal::CaptureStderr();
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(run_step(t[2]), 2);
    set_clock_us(30'000'000);
    for (uint32_t n = 0; n < 4; ++n) put_x(n, 2000.0f);
    EXPECT_EQ(run_step(t[3]), 4);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(x(4), 7.0f);
    EXPECT_EQ(x(3), 5120.0f);
    EXPECT_NE(said.find("0x801EB8E8"), std::string::npos) << said;
    EXPECT_NE(said.find("0x801EBAD8"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801EB8E8", said.find("0x801EB8E8") + 1), std::string::npos) << "once: " << said;
}

// The effect: waits for actor 3's set-up, spawns once at 84.12 s with its
// position, colour, word and frame count.
TEST_F(Cast5Parts, TheEffectWaitsForActor3AndSpawnsOnceAt84_12s) {
    const auto e = table<&cast5_effect_script>();
    for (const auto& [step, next] : {std::pair{1, 0}, {2, 1}, {6, 1}}) {
        set_slot_step(3, 0, step);
        EXPECT_EQ(run_step(e[0]), next) << step;
    }
    set_clock_us(84'116'665);
    EXPECT_EQ(run_step(e[1]), 1);
    EXPECT_TRUE(calls_to(sv::spawn_short_effect).empty());
    set_clock_us(90'000'000);
    EXPECT_EQ(run_step(e[1]), 2);
    const auto spawned = calls_to(sv::spawn_short_effect);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].f12, 12.5f);
    EXPECT_EQ(spawned[0].f14, 15.0f);
    EXPECT_EQ(args(spawned[0], 9), (std::vector<uint32_t>{spawned[0].a[0], spawned[0].a[1], std::bit_cast<uint32_t>(-6.0f), 176,
                                                         176, 176, 128, 0x801D8F00, 9}));
    EXPECT_EQ(run_step(e[2]), 2);
    EXPECT_EQ(run_step(e[3]), 3);
    EXPECT_EQ(run_step(e[4]), 4);
    EXPECT_EQ(calls_to(sv::spawn_short_effect).size(), 1u);
}

// With part 0 the only one, both row resets still turn it to face ahead.
TEST_F(Cast5Parts, ARowOfOnePartIsStillTurnedToFaceAhead) {
    plant_driver(kActor3Pair, 3, 1);
    testing::internal::CaptureStderr();
    for (const auto& [step, us] : {std::pair{size_t{2}, 5'500'000ull}, std::pair{size_t{4}, 119'416'666ull}}) {
        mem().u16(record(3, 0) + 0x12, 0x1000);
        set_clock_us(us);
        EXPECT_EQ(run_step(t[step]), static_cast<int32_t>(step) + 1);
        EXPECT_EQ(x(0), -374.0f) << step;
        EXPECT_EQ(mem().u16(record(3, 0) + 0x12), 0u) << step;
    }
    testing::internal::GetCapturedStderr();
}

}  // namespace scene_100_cast5_parts_test
