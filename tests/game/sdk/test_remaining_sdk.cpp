/*
 * Runs single SDK routines over emulated memory and checks the words, registers and calls they
 * leave behind. A test seeds memory and, where the routine calls others, puts fakes in their place
 * first; run() then enters it by name or address and hands back its result. The fakes record their
 * arguments, which shows how a value passes from one call to the next. The last test expects the
 * process to end.
 */
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class RemainingSdk : public GameTest {};

TEST_F(RemainingSdk, LinkedHandlesFormAListNewestFirst) {
    // The state returned by the disable call, 0x55, has to reach the restore call, or the caller's
    // interrupt state would be lost.
    auto& disable = fake(vram::interrupt_disable).returns({0x55});
    auto& restore = fake(vram::interrupt_restore);
    mem().u32(0x8004AB2C, 0);
    EXPECT_EQ(run(vram::osEPiLinkHandle, 0x80100000), 0u);
    EXPECT_EQ(run(vram::osEPiLinkHandle, 0x80100100), 0u);
    EXPECT_EQ(mem().u32(0x8004AB2C), 0x80100100u);
    EXPECT_EQ(mem().u32(0x80100100), 0x80100000u);
    EXPECT_EQ(mem().u32(0x80100000), 0u);
    EXPECT_EQ(disable.count(), 2u);
    ASSERT_EQ(restore.count(), 2u);
    EXPECT_EQ(restore.calls()[0].a[0], 0x55u);
}

TEST_F(RemainingSdk, AfterPreNmiAnswersWhatTheHookLeaves) {
    auto& hook = fake(vram::after_pre_nmi_hook).returns({0x77});
    // r4 carries the first argument; the stale 9 shows that the routine itself sets it to 0 for
    // the hook.
    ctx().r4 = 9;
    EXPECT_EQ(run(vram::osAfterPreNMI), 0x77u);
    ASSERT_EQ(hook.count(), 1u);
    EXPECT_EQ(hook.calls()[0].a[0], 0u);
}

TEST_F(RemainingSdk, FaultedThreadWord) {
    mem().u32(0x80049944, 0x80123450);
    EXPECT_EQ(run(vram::__osGetCurrFaultedThread), 0x80123450u);
}

TEST_F(RemainingSdk, U64RemainderInTwoRegisters) {
    EXPECT_EQ(run(0x80026E1C, 1, 5, 0, 0x10), 0u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r3), 5u);
    EXPECT_EQ(mem().u32(kStackTop + 0xC), 0x10u);  // arguments spilled to the caller's area
    // Operands come as high and low words: 0x123456789ABCDEF0 modulo 0x100000000 leaves 0x9ABCDEF0
    // as the low word of the result and 0 as the high one.
    EXPECT_EQ(run(0x80026EC0, 0x12345678, 0x9ABCDEF0, 0x1, 0), 0u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r3), 0x9ABCDEF0u);
}

TEST_F(RemainingSdk, TaskCopyWithPhysicalAddresses) {
    // Each word holds its own index, so a misplaced copy shows. Offset 0x10 is word 4, and
    // 0x80200004 & 0x1FFFFFFF is 0x00200004.
    for (uint32_t i = 0; i < 16; ++i) mem().u32(0x80100000 + 4 * i, 0x80200000 + i);
    mem().u32(0x80100018, 0);
    fake(vram::osVirtualToPhysical).does([](uint8_t*, vuderu_context* ctx) {
        ctx->r2 = static_cast<uint32_t>(ctx->r4) & 0x1FFFFFFF;
    });
    EXPECT_EQ(run(0x800269F0, 0x80100000), 0x800CBE20u);
    EXPECT_EQ(mem().u32(0x800CBE20 + 0x10), 0x00200004u);
    EXPECT_EQ(mem().u32(0x800CBE20 + 0x18), 0u);
    EXPECT_EQ(mem().u32(0x800CBE20 + 0x14), 0x80200005u);  // not an address word
    EXPECT_EQ(mem().u32(0x800CBE20 + 0x38), 0x0020000Eu);
    // Every address word of the task, and only those, is made physical.
    for (uint32_t offset : {0x20u, 0x28u, 0x2Cu, 0x30u})
        EXPECT_EQ(mem().u32(0x800CBE20 + offset), 0x00200000u + offset / 4) << offset;
    for (uint32_t offset : {0x00u, 0x04u, 0x08u, 0x0Cu, 0x1Cu, 0x24u, 0x34u, 0x3Cu})
        EXPECT_EQ(mem().u32(0x800CBE20 + offset), 0x80200000u + offset / 4) << offset;
}

}  // namespace

namespace {

class UnreachedSdk : public gametest::GameTest {};

TEST_F(UnreachedSdk, StatusRepliesFillTheRecordsOfControllersWithoutErrors) {
    mem().u8(0x800CBFC1, 2);
    mem().bytes(0x800CBF80, {0xFF, 1, 0x00, 0, 0x05, 0x01, 0x02, 0xFF, 0xFF, 1, 0x80, 0, 0x05, 0x01, 0x01, 0xFF});
    // The 0xEE fill shows which bytes are written. For the second controller 0x80 >> 4 = 8 goes to
    // the error byte, while its type stays 0xEEEE.
    mem().fill(0x80100000, 8, 0xEE);
    run(0x80028090, 0x80100100, 0x80100000);
    EXPECT_EQ(mem().u16(0x80100000), 0x0105);
    EXPECT_EQ(mem().u8(0x80100002), 0x02);
    EXPECT_EQ(mem().u8(0x80100003), 0);
    EXPECT_EQ(mem().u8(0x80100007), 0x08);  // errors of controller 2
    EXPECT_EQ(mem().u16(0x80100004), 0xEEEE);
    EXPECT_EQ(mem().u8(0x80100100), 0x01);
}

TEST_F(UnreachedSdk, RequestFramesEndWithTheMark) {
    mem().u8(0x800CBFC1, 1);
    // The argument 0xFF becomes the command byte. One controller takes 8 bytes, so the end mark
    // 0xFE lands at byte 8.
    run(0x80028160, 0xFF);
    EXPECT_EQ(mem().bytes(0x800CBF80, 9), (std::vector<uint8_t>{0xFF, 1, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(mem().u32(0x800CBF80 + 0x3C), 1u);
    run(0x800284C0);
    EXPECT_EQ(mem().bytes(0x800CBF80, 4), (std::vector<uint8_t>{0xFF, 1, 4, 1}));
}

TEST_F(UnreachedSdk, AccessLockIsCreatedOnFirstUse) {
    auto& create = fake(0x80030610);
    auto& send = fake(0x80026300);
    auto& recv = fake(0x800266B0);
    // The first routine has to put a token in the new queue, since a blocking receive on an empty
    // one would wait.
    run(0x8002AE20);
    run(0x8002AE64);
    ASSERT_EQ(create.count(), 1u);
    EXPECT_EQ(create.calls()[0].a[0], 0x800CD4D8u);  // a one-message queue
    EXPECT_EQ(create.calls()[0].a[1], 0x800CD4D0u);
    EXPECT_EQ(create.calls()[0].a[2], 1u);
    EXPECT_EQ(send.count(), 2u);  // the token, then its return
    ASSERT_EQ(recv.count(), 1u);
    EXPECT_EQ(recv.calls()[0].a[2], 1u);  // blocking
}

using UnreachedSdkDeathTest = UnreachedSdk;

TEST_F(UnreachedSdkDeathTest, HardwareRoutinesAreRegisteredAndEndTheProcess) {
    // EXPECT_EXIT runs the call in a child process, so the exit with code 3 doesn't end the test
    // run.
    EXPECT_EXIT(run(0x80029440), ::testing::ExitedWithCode(3), "SDK routine 0x80029440 drives the PI, SP or VI");
}

}  // namespace
