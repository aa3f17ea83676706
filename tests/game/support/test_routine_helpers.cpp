#include "game/support/missing.h"
#include "game/support/report_once.h"
#include "game/support/routine.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;

class RoutineHelpers : public GameTest {};

// A routine that passes eight words, two floats' bits and a stack record on.
void caller_routine(uint8_t* rdram, vuderu_context* ctx) {
    game::StackFrame frame(ctx, 8);
    game::store_u32(rdram, frame.addr(0), 0xAABBCCDD);
    game::store_u32(rdram, frame.addr(4), 0x11223344);
    game::call_args(rdram, ctx, 0x80400000, {frame.addr(), 2, 3, game::f32_bits(1.5f), 5, 6, 7, 8});
}

TEST_F(RoutineHelpers, CallArgsPutsArgumentsFiveAndOnAtTheCalleesStack) {
    auto& callee = fake(0x80400000).does([](uint8_t* rdram, vuderu_context* ctx) {
        // The callee may spill a0..a3 to its caller's argument area without harm.
        for (uint32_t i = 0; i < 4; ++i) game::store_u32(rdram, game::sp(ctx) + 4 * i, 0xDEAD0000 + i);
        game::set_v0(ctx, game::stack_arg(rdram, ctx, 7));
    });
    vuderu::overlays::add_runtime_function(0x80400100, caller_routine);
    const uint32_t sp_before = static_cast<uint32_t>(ctx().r29);
    run(0x80400100);
    ASSERT_EQ(callee.count(), 1u);
    const auto& c = callee.calls()[0];
    EXPECT_EQ(c.a[1], 2u);
    EXPECT_EQ(c.a[2], 3u);
    EXPECT_EQ(c.a[3], 0x3FC00000u);
    EXPECT_EQ(c.stack[0], 5u);
    EXPECT_EQ(c.stack[3], 8u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r2), 8u);
    EXPECT_EQ(c.sp % 8, 0u);
    // The record lies on the emulated stack below the caller's sp, above the
    // callee's argument area, and survived the callee's spills.
    EXPECT_LT(c.a[0], sp_before);
    EXPECT_GE(c.a[0], c.sp + 0x20);
    EXPECT_EQ(mem().u32(c.a[0]), 0xAABBCCDDu);
    EXPECT_EQ(mem().u32(c.a[0] + 4), 0x11223344u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp_before);
}

TEST_F(RoutineHelpers, ResultsAndArgumentsAreSignExtendedWords) {
    fake(0x80400000).returns({0x80001234});
    EXPECT_EQ(game::call(rdram(), &ctx(), 0x80400000, 0x80000000u), 0x80001234u);
    EXPECT_EQ(ctx().r4, 0xFFFFFFFF80000000ull);
    EXPECT_EQ(ctx().r2, 0xFFFFFFFF80001234ull);
}

TEST_F(RoutineHelpers, StackFrameRestoresSpWhenAnExceptionPassesThrough) {
    struct Unwind {};
    fake(0x80400000).does([](uint8_t*, vuderu_context*) { throw Unwind{}; });
    const uint64_t before = ctx().r29;
    try {
        game::StackFrame frame(&ctx(), 0x40);
        game::call(rdram(), &ctx(), 0x80400000);
    } catch (const Unwind&) {
    }
    EXPECT_EQ(ctx().r29, before);
}

// A word and the record from it in RDRAM: present. Otherwise one report per
// routine address, naming the routine, its address, what and the word.
TEST_F(RoutineHelpers, PresentOrSkipTakesOnlyRecordsInsideRdramAndReportsOncePerRoutine) {
    game::forget_reports();
    struct Case {
        uint32_t word, bytes;
        bool present;
    };
    const Case cases[] = {{0x80000000, 4, true},  {0x807FFFFC, 4, true},  {0x807FFFFD, 4, false}, {0x807FFFFF, 1, true},
                          {0x80001000, 0x40, true}, {0, 4, false},        {0x7FFFFFFC, 4, false}, {0x80800000, 1, false},
                          {0xA0001000, 4, false}};
    uint32_t at = 0x80400000;
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(game::present_or_skip(c.word, "some_routine", at, "the record", c.bytes), c.present) << std::hex << c.word;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("not in RDRAM") != std::string::npos, !c.present) << std::hex << c.word << ": " << said;
        at += 4;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game::present_or_skip(0, "other_routine", 0x80400100, "the part", 4));
    EXPECT_FALSE(game::present_or_skip(0x12345678, "other_routine", 0x80400100, "the part", 4));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("other_routine (0x80400100): the part is 0x00000000, not in RDRAM; skipped"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x12345678"), std::string::npos) << "told once for the routine";
}

using RoutineHelpersDeathTest = RoutineHelpers;

TEST_F(RoutineHelpersDeathTest, AnAccessOutsideRdramIsReportedWithItsAddress) {
    // A crash of the game: exit status 3, as every crash report ends.
    EXPECT_EXIT(game::load_u32(rdram(), 0x00000010), ::testing::ExitedWithCode(3),
                "4-byte access at 0x00000010 lies outside RDRAM");
    EXPECT_EXIT(game::store_u8(rdram(), 0x80800000, 1), ::testing::ExitedWithCode(3), "0x80800000");
    game::store_u8(rdram(), 0x807FFFFF, 7);
    EXPECT_EQ(game::load_u8(rdram(), 0x807FFFFF), 7);
}

}  // namespace
