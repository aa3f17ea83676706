// Set parts 6 to 11's module subroutines through code file 48's rows on the
// kit's fakes: the texture-frame cyclers (forwards and backwards, the table's
// entry read at the counter as it was), set part 9's colour cycle and spin
// (bytes wrapping in 8 bits, angles in 16) and its bobbing against the MIPS
// oracle (scene_122_golden.h), and the setters.
#include "game/scene_122/part9_routines.h"
#include "game/vram/scene_122.h"
#include "tests/game/scene_122/scene_122_golden.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

namespace golden = scene_122_oracle;
namespace v = game::scene_122::vram;

class Scene122Frames : public Scene122Steps {
protected:
    Scene122Frames() {
        for (uint32_t i = 0; i < 8; ++i) mem().u32(s122::kEntries1133 + 4 * i, 40 + i).u32(s122::kEntries1132 + 4 * i, 70 + i);
    }
};

// Each cycler after 0, 7 and 8 calls from its start: the counter, and the
// entries handed to kind_entry_address in call order.
TEST_F(Scene122Frames, TheCyclersStepTheirCountersAndHandTheEntryTheCounterPicked) {
    struct Case {
        uint32_t routine, counter, part, kind, table_base;
        int32_t start;
        bool backwards;
    };
    for (const Case& c : {Case{v::part6_frames, s122::kFrames6, 6, 1133, 40, 0, false},
                          Case{v::part7_frames, s122::kFrames7, 7, 1133, 40, 3, false},
                          Case{v::part11_frames, s122::kFrames11, 11, 1132, 70, 0, false},
                          Case{v::part11_frames_back, s122::kFrames11, 11, 1132, 70, 7, true}}) {
        mem().u32(c.counter, static_cast<uint32_t>(c.start));
        clear_calls();
        EXPECT_EQ(mem().u32(c.counter), static_cast<uint32_t>(c.start)) << "0 calls";
        V want;
        int32_t n = c.start;
        for (int k = 0; k < 8; ++k) {
            run(c.routine);
            want.push_back(c.table_base + static_cast<uint32_t>(n));
            n = c.backwards ? (n == 0 ? 7 : n - 1) : (n + 1) % 8;
            if (k == 6) {
                EXPECT_EQ(mem().u32(c.counter), static_cast<uint32_t>(c.backwards ? (c.start + 1) % 8 : (c.start + 7) % 8)) << "7 calls";
            }
        }
        EXPECT_EQ(mem().u32(c.counter), static_cast<uint32_t>(c.start)) << "8 calls come round";
        const auto calls = calls_to(sv::kind_entry_address);
        ASSERT_EQ(calls.size(), 8u);
        V entries;
        for (const auto& k : calls) {
            entries.push_back(k.a[3]);
            EXPECT_EQ(k.a[0], kSupport);
            EXPECT_EQ(k.a[1], record(c.part) + 0x40);
            EXPECT_EQ(k.a[2], c.kind);
        }
        EXPECT_EQ(entries, want) << std::hex << c.routine;
    }
}

// A counter outside 0-7: forwards it is taken modulo 8 as the game divides
// (signed), backwards anything below 1 gives 7; the entry is read at the
// counter's own word, whatever lies there.
TEST_F(Scene122Frames, ACounterOutsideItsRangeIsTakenAsTheGameTakesIt) {
    struct Case {
        uint32_t routine;
        uint32_t start, after;
    };
    for (const Case& c : {Case{v::part6_frames, 12, 5}, Case{v::part6_frames, 0xFFFFFFF6u, 0xFFFFFFFFu},
                          Case{v::part11_frames_back, 0, 7}, Case{v::part11_frames_back, 0x80000000u, 0x7FFFFFFFu},
                          Case{v::part11_frames_back, 9, 8}}) {
        const uint32_t counter = c.routine == v::part6_frames ? s122::kFrames6 : s122::kFrames11;
        mem().u32(counter, c.start);
        run(c.routine);
        EXPECT_EQ(mem().u32(counter), c.after) << std::hex << c.routine << " " << c.start;
    }
    mem().u32(s122::kFrames6, 9);
    mem().u32(s122::kEntries1133 + 4 * 9, 0x1234);
    clear_calls();
    run(v::part6_frames);
    EXPECT_EQ(calls_to(sv::kind_entry_address)[0].a[3], 0x1234u);
}

TEST_F(Scene122Frames, ACyclerWithoutItsPartIsReportedAndStillCounts) {
    answer(sv::object_gather_parts, kParts);
    mem().u32(kSupportTable + 4 * 6, 0);
    mem().u32(s122::kFrames6, 2);
    testing::internal::CaptureStderr();
    run(v::part6_frames);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(calls_to(sv::kind_entry_address).empty());
    EXPECT_EQ(mem().u32(s122::kFrames6), 3u);
}

TEST_F(Scene122Frames, PartNinesColourBytesWrapInEightBitsAndItsAnglesInSixteen) {
    const uint32_t r = record(9);
    for (uint32_t b : {0x48u, 0x49u, 0x4Au, 0x4Cu, 0x4Du, 0x4Eu}) mem().u8(r + b, 250);
    mem().u8(r + 0x4B, 9).u8(r + 0x4F, 11);
    for (uint32_t h : {0x10u, 0x12u, 0x14u}) mem().u16(r + h, 65500);
    for (int k = 0; k < 3; ++k) {
        run(v::part9_cycle);
        for (uint32_t b : {0x48u, 0x49u, 0x4Au, 0x4Cu, 0x4Du, 0x4Eu}) EXPECT_EQ(mem().u8(r + b), golden::kCycleByte[k]) << k;
        for (uint32_t h : {0x10u, 0x12u, 0x14u}) EXPECT_EQ(mem().u16(r + h), golden::kCycleAngle[k]) << k;
    }
    EXPECT_EQ(golden::kCycleByte[0], 14) << "250 + 20";
    EXPECT_EQ(mem().u8(r + 0x4B), 9) << "the alphas untouched";
    EXPECT_EQ(mem().u8(r + 0x4F), 11);
}

// From the bob's start (frame 0, rising): y after each of 45 calls as the
// oracle, the direction flipping on the call that finds frame 20.
TEST_F(Scene122Frames, PartNinesBobbingIsTheOraclesCallByCall) {
    setf(0x801EA540, 2.75f);
    setf(0x801EA544, -1.25f);
    setf(0x801EA548, 15.5f);
    mem().u32(s122::kBobFrame, 9).u32(s122::kBobDirection, 4);
    run(v::part9_bob_start);
    EXPECT_EQ(mem().u32(s122::kBobFrame), 0u);
    EXPECT_EQ(mem().u32(s122::kBobDirection), 1u);
    for (int k = 0; k < 45; ++k) {
        run(v::part9_bob);
        ASSERT_EQ(mem().u32(record(9) + 0x08), golden::kBobY[k]) << k;
        if (k == 19) {
            EXPECT_EQ(mem().u32(s122::kBobDirection), 1u);
        }
        if (k == 20) {
            EXPECT_EQ(mem().u32(s122::kBobDirection), 0u) << "flipped on the call that found frame 20";
        }
    }
    EXPECT_EQ(mem().u32(s122::kBobDirection), 1u) << "flipped back on call 41";
    EXPECT_EQ(mem().u32(s122::kBobFrame), 5u);
}

TEST_F(Scene122Frames, ABobDirectionOtherThanZeroOrOneWritesNothingButStillCounts) {
    setf(record(9) + 0x08, -3.5f);
    mem().u32(s122::kBobFrame, 4).u32(s122::kBobDirection, 5);
    run(v::part9_bob);
    EXPECT_EQ(f(record(9) + 0x08), -3.5f);
    EXPECT_EQ(mem().u32(s122::kBobFrame), 5u);
    mem().u32(s122::kBobFrame, 20);
    run(v::part9_bob);
    EXPECT_EQ(mem().u32(s122::kBobDirection), 1u) << "anything but 1 flips to 1";
    EXPECT_EQ(mem().u32(s122::kBobFrame), 1u);
}

TEST_F(Scene122Frames, TheSettersAndTheRoutineThatDoesNothing) {
    mem().u32(s122::kFrames11, 3);
    run(v::part11_frames_first);
    EXPECT_EQ(mem().u32(s122::kFrames11), 0u);
    run(v::part11_frames_last);
    EXPECT_EQ(mem().u32(s122::kFrames11), 7u);
    const uint32_t r = record(9);
    mem().u32(r + 0x48, 0x11223344);
    clear_calls();
    run(v::part9_nothing);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u32(r + 0x48), 0x11223344u);
}

}  // namespace scene_122_test
