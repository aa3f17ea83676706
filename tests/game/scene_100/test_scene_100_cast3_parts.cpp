// The three-member cast's cut, actor 3: the kind files, the twenty parts and
// their fields, the part scripts (placements, parks, part 1's y deltas) and
// the column's layout and scroll with wrap, through file 26's rows against
// the step kit's fakes.
#include "game/scene_100/cast3_parts.h"
#include "tests/game/scene_100/cast3_steps.h"

namespace scene_100_cast3_test {

using namespace game::scene_100;  // NOLINT

class Cast3Parts : public Cast3Steps {
protected:
    Cast3Parts() { plant_actor3(20); }
};

// Nine kinds' files into the support module's first nine records, each
// counted; twenty parts from the two templates, their kinds and entries.
TEST_F(Cast3Parts, TheSetUpLoadsNineKindsAndMakesTwentyPartsWithTheirKinds) {
    const auto t = table<&cast3_actor3_setup_script>();
    EXPECT_EQ(run_step(t[0]), 1);
    const std::vector<uint32_t> kinds = {611, 612, 614, 615, 616, 617, 613, 132, 3};
    ASSERT_EQ(calls().size(), 18u);
    for (uint32_t k = 0; k < 9; ++k) {
        EXPECT_EQ(calls()[2 * k].vram, sv::load_kind_files);
        EXPECT_EQ(args(calls()[2 * k], 2), (std::vector<uint32_t>{kinds[k], 0x8038DD90 + 24 * k})) << k;
        EXPECT_EQ(calls()[2 * k + 1].vram, sv::support_cast_resource_add);
    }
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    const auto made = calls_to(sv::part_create);
    ASSERT_EQ(made.size(), 20u);
    for (uint32_t k = 0; k < 20; ++k)
        EXPECT_EQ(args(made[k], 2), (std::vector<uint32_t>{kObject, k == 5 ? 0x8038D8ACu : 0x8038D88Cu})) << k;
    ASSERT_EQ(calls()[20].vram, sv::object_gather_parts);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 20u);
    const uint32_t kind[8][2] = {{611, 0}, {612, 0}, {614, 0}, {615, 0}, {616, 0}, {617, 0}, {132, 0}, {132, 2}};
    for (uint32_t k = 0; k < 20; ++k) {
        const std::vector<uint32_t> want = {kObject, k, k < 8 ? kind[k][0] : 613u, k < 8 ? kind[k][1] : 0u};
        EXPECT_EQ(args(anims[k], 4), want) << k;
    }
}

// Parts 0, 1 and 3 at the origin, 5-7 at (5120, 10, 0), the others at
// (5120, 0, 0), all at angle 0; parts 3-5 draw the library's lists in their
// colours; step 2 parks part 0's x alone at 70.5 s.
TEST_F(Cast3Parts, ThePartsStandWhereTheSetUpPutsThemAndPart0IsParkedAtItsTime) {
    for (uint32_t k = 0; k < 20; ++k) mem().f32(rec(k) + 4, 1.5f).f32(rec(k) + 8, 1.5f).f32(rec(k) + 12, 1.5f).u16(rec(k) + 0x12, 77);
    const auto t = table<&cast3_actor3_setup_script>();
    EXPECT_EQ(run_step(t[1]), 2);
    for (uint32_t k = 0; k < 20; ++k) {
        const bool origin = k == 0 || k == 1 || k == 3;
        EXPECT_EQ(x(k), origin ? 0.0f : 5120.0f) << k;
        EXPECT_EQ(y(k), k >= 5 && k <= 7 ? 10.0f : 0.0f) << k;
        EXPECT_EQ(z(k), 0.0f) << k;
        EXPECT_EQ(mem().u16(rec(k) + 0x12), 0u) << k;
    }
    EXPECT_EQ(colour(3), 0x000000FFu);
    EXPECT_EQ(colour(4), 0x000000FFu);
    EXPECT_EQ(colour(5), 0x42DEF83Cu) << "(66, 222, 248, 60)";
    EXPECT_EQ(colour(6), 0u);
    const uint32_t lists[3] = {0xC01D9040, 0xC01D9080, 0xC01D90B8};
    for (uint32_t k = 3; k <= 5; ++k) {
        EXPECT_EQ(mem().u32(rec(k) + 0x30), lists[k - 3]);
        EXPECT_EQ(mem().u32(rec(k) + 0x24), 0x100u);
    }
    EXPECT_EQ(mem().u32(rec(2) + 0x30), 0u);
    set_clock_us(70'533'332);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(x(0), 0.0f);
    set_clock_us(70'533'333);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(x(0), 5120.0f);
    EXPECT_EQ(y(0), 0.0f);
    EXPECT_EQ(z(0), 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run_step(t[3 + i]), 3 + i);
}

// The parts are used without creation tests: with nineteen, part 19's fields
// are reported once for the step and skipped, the others written.
TEST_F(Cast3Parts, APartPastActor3sCountIsReportedOnceAndSkipped) {
    plant_actor3(19);
    mem().f32(rec(19) + 4, 9.0f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(table<&cast3_actor3_setup_script>()[1]), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(x(18), 5120.0f);
    EXPECT_EQ(x(19), 9.0f);
    EXPECT_NE(said.find("0x801F58D4"), std::string::npos) << said;
    EXPECT_EQ(said.find("past the owner", said.find("past the owner") + 1), std::string::npos) << "once: " << said;
}

// The set-up wait of every part script: 0 while actor 3's slot 0 stands at
// step 0 or 1, then 1, also past the set-up's end.
TEST_F(Cast3Parts, EveryPartScriptWaitsForActor3sSetUp) {
    const std::vector<uint32_t> waits = {table<&cast3_part1_script>()[0], table<&cast3_part2_script>()[0],
                                         table<&cast3_part3_script>()[0], table<&cast3_part4_script>()[0],
                                         table<&cast3_part5_script>()[0], table<&cast3_part6_script>()[0],
                                         table<&cast3_part7_script>()[0], table<&cast3_column_script>()[0]};
    for (const uint32_t w : waits)
        for (const auto& [at, want] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}, {5, 1}}) {
            set_slot_step(3, 0, at);
            EXPECT_EQ(run_step(w), want) << std::hex << w << " at " << at;
        }
}

// Part 1: placed at the origin (all four fields), raised only from 25.1 s in
// step 2, every call in steps 3 and 4 (the returning call too, before its
// end write), parked with y 0 at 34.1 s.
TEST_F(Cast3Parts, Part1RisesByItsDeltasAndIsParked) {
    const auto t = table<&cast3_part1_script>();
    mem().f32(rec(1) + 4, 3.0f).f32(rec(1) + 8, 3.0f).f32(rec(1) + 12, 3.0f).u16(rec(1) + 0x12, 9);
    mem().f32(0x801FD308, 0.25f).f32(0x801FD30C, 0.5f).f32(0x801FD310, 1.5f);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(x(1), 0.0f);
    EXPECT_EQ(y(1), 0.0f);
    EXPECT_EQ(z(1), 0.0f);
    EXPECT_EQ(mem().u16(rec(1) + 0x12), 0u);
    set_clock_us(25'099'998);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(y(1), 0.0f) << "no delta before 25.1 s";
    set_clock_us(25'099'999);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(y(1), 0.5f);
    set_clock_us(29'099'999);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(y(1), 0.0f);
    set_clock_us(30'000'000);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(y(1), 0.5f);
    set_clock_us(31'099'999);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(y(1), 80.0f);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(y(1), 81.5f);
    set_clock_us(34'099'999);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(x(1), 5120.0f);
    EXPECT_EQ(y(1), 0.0f);
    for (int s = 5; s <= 8; ++s) EXPECT_EQ(run_step(t[static_cast<size_t>(s)]), s);
}

// Parts 2, 6 and 7 are placed once at 74.5 s.
TEST_F(Cast3Parts, Parts2And6And7ArePlacedAtTheirTime) {
    struct Case {
        std::vector<uint32_t> t;
        uint32_t part;
        float x, z;
    };
    for (const Case& c : {Case{table<&cast3_part2_script>(), 2, 0.0f, 0.0f}, Case{table<&cast3_part6_script>(), 6, -16.0f, -28.0f},
                          Case{table<&cast3_part7_script>(), 7, -16.0f, -28.0f}}) {
        mem().f32(rec(c.part) + 4, 5120.0f).f32(rec(c.part) + 8, 10.0f).u16(rec(c.part) + 0x12, 5);
        set_clock_us(74'533'332);
        EXPECT_EQ(run_step(c.t[1]), 1);
        EXPECT_EQ(x(c.part), 5120.0f);
        set_clock_us(74'533'333);
        EXPECT_EQ(run_step(c.t[1]), 2);
        EXPECT_EQ(x(c.part), c.x);
        EXPECT_EQ(y(c.part), 0.0f);
        EXPECT_EQ(z(c.part), c.z);
        EXPECT_EQ(mem().u16(rec(c.part) + 0x12), 0u);
        for (int s = 2; s <= 5; ++s) EXPECT_EQ(run_step(c.t[static_cast<size_t>(s)]), s);
    }
}

// The column: laid out from -420 at 34.1 s (70 apart: -420 .. 350), each part
// wrapping to -420 once it reads 420 (truncated) and moving on in the same
// call; step 2's last call scrolls and then lays out; step 3 lays out from
// 130 without scrolling on its last call.
TEST_F(Cast3Parts, TheColumnIsLaidOutAndScrolledWithWrapAtItsLimit) {
    const auto t = table<&cast3_column_script>();
    set_clock_us(34'099'998);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(y(8), 0.0f);
    set_clock_us(34'099'999);
    EXPECT_EQ(run_step(t[1]), 2);
    for (uint32_t k = 0; k < 12; ++k) {
        EXPECT_EQ(x(8 + k), 0.0f);
        EXPECT_EQ(y(8 + k), -420.0f + 70.0f * static_cast<float>(k)) << k;
        EXPECT_EQ(z(8 + k), 0.0f);
    }
    // y: 419.9 stays below the limit, 420.0 wraps, 421 wraps; -500 moves on.
    const float before[4] = {419.9f, 420.0f, 421.0f, -500.0f};
    const float after2[4] = {419.9f + 2.0f, -418.0f, -418.0f, -498.0f};
    const float after5[4] = {419.9f + 5.0f, -415.0f, -415.0f, -495.0f};
    for (uint32_t i = 0; i < 4; ++i) mem().f32(rec(8 + i) + 8, before[i]);
    EXPECT_EQ(run_step(t[2]), 2);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(y(8 + i), after2[i]) << i;
    EXPECT_EQ(y(19), 350.0f + 2.0f);
    for (uint32_t i = 0; i < 4; ++i) mem().f32(rec(8 + i) + 8, before[i]);
    EXPECT_EQ(run_step(t[3]), 3);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(y(8 + i), after5[i]) << i;
    EXPECT_EQ(x(8), 0.0f) << "the scroll writes y alone";
    set_clock_us(70'533'333);
    mem().f32(rec(8) + 4, 7.0f);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(y(8), -420.0f);
    EXPECT_EQ(x(8), 0.0f);
    set_clock_us(74'533'333);
    EXPECT_EQ(run_step(t[3]), 4);
    for (uint32_t k = 0; k < 12; ++k) EXPECT_EQ(y(8 + k), 130.0f + 70.0f * static_cast<float>(k)) << k;
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(run_step(t[5]), 5);
}

// Part 3's blue ramps: nothing before their windows, red and green 0, alpha
// 255, blue the colour byte of R x u (256 wraps to 0, a negative value gives
// 255); on the first call at the end time the step moves on without writing.
TEST_F(Cast3Parts, Part3sBlueRampsWriteColourBytesInTheirWindows) {
    const auto t = table<&cast3_part3_script>();
    dbl(0x801FD318, 1'000'000.0);
    dbl(0x801FD320, 6.1);
    dbl(0x801FD328, 10.0);
    dbl(0x801FD330, 512.0);
    mem().u32(rec(3) + 0x48, 0x01020304);
    set_clock_us(6'099'999);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(colour(3), 0x01020304u) << "before the window";
    for (const auto& [us, blue] : {std::pair<uint64_t, uint32_t>{6'100'000, 0}, {8'600'000, 128}, {11'100'000, 0}, {10'000'000, 199}}) {
        set_clock_us(us);
        EXPECT_EQ(run_step(t[1]), 1);
        EXPECT_EQ(colour(3), (blue << 8) | 0xFFu) << us;
    }
    set_clock_us(16'099'999);
    mem().u32(rec(3) + 0x48, 0x01020304);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(colour(3), 0x01020304u);
    dbl(0x801FD338, 1'000'000.0);
    dbl(0x801FD340, 20.1);
    dbl(0x801FD350, 100.0);
    dbl(0x801FD348, -300.0);
    set_clock_us(22'600'000);  // u = 2.5 / 3
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(colour(3), 0x0000FFFFu) << "100 - 250 is negative: 255";
    set_clock_us(23'099'999);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(run_step(t[3]), 4);
    set_clock_us(70'533'332);
    mem().f32(rec(3) + 8, 4.0f);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(y(3), 0.0f) << "held at the origin every frame";
    set_clock_us(70'533'333);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(x(3), 5120.0f);
    EXPECT_EQ(run_step(t[5]), 5);
}

// Part 4: placed black at 74.5 s; ramp R3 in single precision (red, green and
// blue one byte, alpha 255; at u = 0 (0, 0, 0, 255)); the grey fade R4.
TEST_F(Cast3Parts, Part4IsPlacedThenRampsToGreyAndFades) {
    const auto t = table<&cast3_part4_script>();
    set_clock_us(74'533'333);
    mem().u32(rec(4) + 0x48, 0x11223344);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(x(4), 0.0f);
    EXPECT_EQ(colour(4), 0x000000FFu);
    dbl(0x801FD358, 1'000'000.0);
    dbl(0x801FD360, 77.0);
    set_clock_us(77'000'000);  // u = 0
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(colour(4), 0x000000FFu);
    set_clock_us(77'250'000);  // u = 0.5: 76.5
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(colour(4), 0x4C4C4CFFu);
    set_clock_us(77'533'333);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(colour(4), 0x4C4C4CFFu);
    dbl(0x801FD368, 1'000'000.0);
    dbl(0x801FD370, 82.6);
    dbl(0x801FD380, 153.0);
    dbl(0x801FD378, 102.0);
    dbl(0x801FD388, 255.0);
    set_clock_us(82'633'332);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(colour(4), 0x4C4C4CFFu) << "before the window";
    set_clock_us(87'100'000);  // u = 0.9: 244.8
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(colour(4), 0xF4F4F4FFu);
    set_clock_us(87'633'333);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(run_step(t[5]), 5);
}

// Part 5: at (0, 5, 0) at 9.3 s (its angle left), rising by 5 + 13 u on every
// frame from the step's first call, parked at 13.1 s (x alone).
TEST_F(Cast3Parts, Part5RisesOnTheClockAndIsParked) {
    const auto t = table<&cast3_part5_script>();
    mem().u16(rec(5) + 0x12, 321);
    set_clock_us(9'299'999);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(x(5), 0.0f);
    EXPECT_EQ(y(5), 5.0f);
    EXPECT_EQ(mem().u16(rec(5) + 0x12), 321u);
    dbl(0x801FD390, 1'000'000.0);
    dbl(0x801FD398, 9.3);
    dbl(0x801FD3A0, 4.0);
    set_clock_us(11'300'000);  // u = 0.5
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(y(5), 11.5f);
    EXPECT_EQ(x(5), 0.0f);
    set_clock_us(13'099'999);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(x(5), 5120.0f);
    EXPECT_EQ(y(5), 11.5f);
    for (size_t s = 3; s <= 5; ++s) EXPECT_EQ(run_step(t[s]), static_cast<int32_t>(s));
}

}  // namespace scene_100_cast3_test
