// The register context's float mode, the Status register and the exits of game code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "runtime/fatal_exits.h"
#include "runtime/os_get_mem_size.h"
#include "runtime/status_register.h"

namespace {

// Death tests match standard error; the exits of game code print to standard output.
void stdout_to_stderr() { dup2(STDERR_FILENO, STDOUT_FILENO); }

// Zeroing comes first because it also wipes f_odd, a pointer into the registers;
// set_fr0_float_mode then points it at the place used when FR is 0.
vuderu_context fresh_context() {
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    vuderu::set_fr0_float_mode(&ctx);
    return ctx;
}

// Distance in bytes from the start of the context, which lets the tests state where f_odd points
// as a plain number.
uintptr_t byte_offset(const vuderu_context& ctx, const void* p) {
    return reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(&ctx);
}

}  // namespace

TEST(StatusRegister, WritingTheSameValueChangesNothing) {
    vuderu_context ctx = fresh_context();
    cop0_status_write(&ctx, 0);
    EXPECT_EQ(ctx.status, 0u);
    // The registers are 8 bytes each and f0 starts at 256, so 260 is its upper half on a
    // little-endian host and 264 is f1.
    EXPECT_EQ(byte_offset(ctx, ctx.f_odd), 260u);
    EXPECT_EQ(ctx.mips3_float_mode, 0);
}

TEST(StatusRegister, FrBitMovesTheOddFloatRegisters) {
    vuderu_context ctx = fresh_context();
    // All four halves differ, so the value read through f_odd tells which half it points at.
    ctx.f0.u64 = 0x1111111122222222ull;
    ctx.f1.u64 = 0x3333333344444444ull;
    // FR = 0: odd register 1 is the upper half of f0.
    EXPECT_EQ(ctx.f_odd[0], 0x11111111u);

    cop0_status_write(&ctx, kStatusFloatRegisterBit);
    EXPECT_EQ(ctx.status, kStatusFloatRegisterBit);
    EXPECT_EQ(byte_offset(ctx, ctx.f_odd), 264u);
    EXPECT_EQ(ctx.mips3_float_mode, 1);
    EXPECT_EQ(ctx.f_odd[0], 0x44444444u);            // f1 itself
    // Index 4 in steps of 32 bits is 16 bytes past f1, two whole registers on, which is the low
    // word of f3.
    EXPECT_EQ(ctx.f_odd[(3 - 1) * 2], ctx.f3.u32l);  // odd register n at f_odd[(n - 1) * 2]

    cop0_status_write(&ctx, 0);
    EXPECT_EQ(byte_offset(ctx, ctx.f_odd), 260u);
    EXPECT_EQ(ctx.mips3_float_mode, 0);
}

TEST(StatusRegister, ReadSignExtends) {
    vuderu_context ctx = fresh_context();
    ctx.status = 0x80000000u;
    // Bit 31 is set, so the upper 32 bits fill with ones. In the second value it is clear and they
    // stay zero.
    EXPECT_EQ(cop0_status_read(&ctx), 0xFFFFFFFF80000000ull);
    ctx.status = 0x04000001u;
    EXPECT_EQ(cop0_status_read(&ctx), 0x04000001ull);
}

TEST(StatusRegisterDeathTest, OtherChangedBitsEndTheProcess) {
    vuderu_context ctx = fresh_context();
    // Two bits change here, but the message lists only bit 0, since the float register bit is
    // handled.
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            cop0_status_write(&ctx, kStatusFloatRegisterBit | 1u);
        },
        testing::ExitedWithCode(1), "^Unhandled status register bits changed: 0x00000001\n$");
    // Clearing a bit counts as a change just as setting one does: 0x100 against 0 leaves 0x100
    // unhandled.
    ctx.status = 0x00000100u;
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            cop0_status_write(&ctx, 0);
        },
        testing::ExitedWithCode(1), "^Unhandled status register bits changed: 0x00000100\n$");
}

TEST(FatalExitsDeathTest, SwitchErrorNamesTheRoutineAndTable) {
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            switch_error("func_80012340", 0x80012358, 0x800A1230);
        },
        testing::ExitedWithCode(1),
        "^Switch-case out of bounds in func_80012340 at 0x80012358 for jump table at 0x800A1230\n$");
}

TEST(FatalExitsDeathTest, BreakNamesItsAddress) {
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            do_break(0x8001ABCC);
        },
        testing::ExitedWithCode(1), "^Encountered break at original vram 0x8001ABCC\n$");
}

TEST(FatalExitsDeathTest, AssertionFailureAborts) {
    // Ends by a signal and not with exit code 1, and needs no redirection since its text already
    // goes to standard error.
    EXPECT_EXIT(report_assertion_failure("kernel.c", 42, "count < 8"),
                testing::KilledBySignal(SIGABRT), "kernel.c:42: assertion failed: count < 8");
}

TEST(MemSize, ReportsEightMegabytes) {
    vuderu_context ctx = fresh_context();
    // Filled with ones so that a result written to only part of the register would show. The
    // expected 0x800000 is 8 * 1024 * 1024.
    ctx.r2 = 0xFFFFFFFFFFFFFFFFull;
    osGetMemSize_vuderu(nullptr, &ctx);
    EXPECT_EQ(ctx.r2, 0x800000u);
}
