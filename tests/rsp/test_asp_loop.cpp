// The command loop, the dispatch through the jump table, and the buffer commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rsp/asp_main.h"
#include "rsp/asp_vector.h"
#include "rsp/rsp_dmem.h"
#include "tests/rsp/asp_support.h"

namespace asptest {
namespace {

using ::testing::HasSubstr;

class AspLoop : public ::testing::Test {
protected:
    void SetUp() override { put_dmem(synthetic_microcode_data()); }
    uint8_t* rdram() { return fixture_.rdram(); }
    MicrocodeExit run(const std::vector<Cmd>& list, int64_t size = -1) {
        return run_list(rdram(), list, 0x100000, size);
    }
    static Cmd setbuff(uint32_t in, uint32_t out, uint32_t count) {
        return {0x08000000 | in, (out << 16) | count};
    }
    static uint32_t buf(uint32_t offset) { return 0x5C0 + offset; }
    cvtest::RdramFixture fixture_;
};

TEST_F(AspLoop, FortyOneCommandsLoadTwoBlocks) {
    std::vector<Cmd> list;
    for (uint32_t i = 0; i < 41; ++i) list.push_back({0x07000000, ((i % 15 + 1) << 24) | (0x100 * i + 1)});
    ASSERT_EQ(run(list), MicrocodeExit::BreakReached);
    for (uint32_t i = 26; i < 41; ++i) EXPECT_EQ(rsp::dmem_u32(0x320 + 4 * (i % 15 + 1)), 0x100 * i + 1) << i;
    // The second block brought 8 bytes; the rest of the buffer is the first block's.
    EXPECT_EQ(rsp::dmem_u32(0x384), list[40].w1);
    EXPECT_EQ(rsp::dmem_u32(0x38C), list[1].w1);
}

TEST_F(AspLoop, TwelveByteListRunsTwoCommandsWithStaleBytes) {
    rsp::dmem_set_u32(0x38C, 0x02ABCDEF);  // stale second word in the command buffer
    const std::vector<Cmd> list = {{0x07000000, 0x01000123}, {0x07000000, 0x0300FFFF}};
    ASSERT_EQ(run(list, 12), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u32(0x324), 0x123u);
    EXPECT_EQ(rsp::dmem_u32(0x328), 0xABCDEFu);     // from the stale word
    EXPECT_NE(rsp::dmem_u32(0x32C), 0xFFFFu);       // the list's own second word never came in
}

TEST_F(AspLoop, EmptyListRunsOneStaleCommand) {
    rsp::dmem_set_u32(0x380, 0x07000000);
    rsp::dmem_set_u32(0x384, 0x05000042);
    ASSERT_EQ(run({}, 0), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u32(0x334), 0x42u);
}

TEST_F(AspLoop, SegmentZeroIsClearedAfterTheFirstBlock) {
    rsp::dmem_set_u32(0x320, 0x1234);
    rsp::dmem_set_u32(0x364, 0);  // count for LOADBUFF below
    for (uint32_t i = 0; i < 16; ++i) rd_set_u8(rdram(), 0x10 + i, static_cast<uint8_t>(0x40 + i));
    ASSERT_EQ(run({setbuff(0x100, 0, 16), {0x04000000, 0x00000010}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u32(0x320), 0u);
    EXPECT_EQ(rsp::dmem_u8(buf(0x100)), 0x40);
}

TEST_F(AspLoop, SegmentedAddressesAddTheSegmentBase) {
    for (uint32_t i = 0; i < 16; ++i) rd_set_u8(rdram(), 0x123460 + i, static_cast<uint8_t>(i + 1));
    ASSERT_EQ(run({{0x07000000, 0x03123456}, setbuff(0x40, 0, 8), {0x04000000, 0x03000010}}),
              MicrocodeExit::BreakReached);
    // 0x123466 rounds down to 0x123460.
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x40) + i), i + 1);
}

TEST_F(AspLoop, UnknownJumpTableEntryEndsTheTaskWithTheReport) {
    rsp::dmem_set_u16(0x010 + 2 * 3, 0x0000);  // ENVMIXER's entry names no entry point
    testing::internal::CaptureStdout();
    const MicrocodeExit exit = run({{0x07000000, 0x01000005}, {0x03000000, 0x00000000}, {0x07000000, 0x02000001}});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exit, MicrocodeExit::UnhandledJumpTarget);
    EXPECT_THAT(out, HasSubstr("Unhandled jump target 0x0000 in microcode aspMain_run, coming from "
                               "[VuderuiledFuncs/aspMain_rsp:"));
    EXPECT_THAT(out, HasSubstr("\nRegister dump: r0  = 00000000 r1  = 00000006 r2  = 00000000 r3  = 00000000"));
    EXPECT_THAT(out, HasSubstr("\n               r8  = "));
    EXPECT_THAT(out, HasSubstr("r24 = 00000360 r25 = 00000000 r26 = 03000000 r27 = 00000008 r28 = 00100010 "
                               "r29 = 00000390 r30 = 00000008 r31 = 00001178\n"));
    EXPECT_EQ(rsp::dmem_u32(0x324), 5u);  // the command before it ran
    EXPECT_NE(rsp::dmem_u32(0x328), 1u);  // the one after did not
}

TEST_F(AspLoop, OpcodesAbove15ReadBeyondTheTable) {
    // Opcode 16 takes its entry from 0x030 (the first ADPCM mask, no entry point).
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({{0x10000000, 0}}), MicrocodeExit::UnhandledJumpTarget);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Unhandled jump target 0xFFFFF000"));
    // An entry there that names a command runs that command.
    put_dmem(synthetic_microcode_data());
    rsp::dmem_set_u16(0x030, 0x12D0);
    EXPECT_EQ(run({{0x10000000, 0x06000077}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u32(0x338), 0x77u);
    // Opcode 0x80 wraps to the table's first entry (SPNOOP).
    EXPECT_EQ(run({{0x80000000, 0}}), MicrocodeExit::BreakReached);
}

TEST_F(AspLoop, EntriesNamingReturnPointsGoBackToTheLoop) {
    // A return point after a transfer continues as the end of a command; the
    // block loader's return continues at its continuation (r5).
    rsp::dmem_set_u16(0x010 + 2 * 3, 0x1240);
    rsp::dmem_set_u16(0x010 + 2 * 0, 0x1178);
    rsp::dmem_set_u32(0x320, 0x55);
    EXPECT_EQ(run({{0x03000000, 0}, {0x07000000, 0x01000009}, {0x00000000, 0}, {0x07000000, 0x0200000A}}),
              MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u32(0x324), 9u);
    EXPECT_EQ(rsp::dmem_u32(0x328), 0xAu);
}

TEST_F(AspLoop, ClearbuffClearsWholeBlocks) {
    struct Case {
        uint32_t count, cleared;
    };
    for (Case c : {Case{0, 0}, Case{1, 16}, Case{16, 16}, Case{17, 32}}) {
        std::memset(rsp::dmem + 0x600, 0xEE, 0x100);
        ASSERT_EQ(run({{0x02000000 | 0x44, c.count}}), MicrocodeExit::BreakReached);
        for (uint32_t i = 0; i < 64; ++i)
            ASSERT_EQ(rsp::dmem_u8(buf(0x44) + i), i < c.cleared ? 0 : 0xEE) << c.count << " " << i;
    }
}

// At any alignment the same whole blocks, and not a byte on either side of them.
TEST_F(AspLoop, ClearbuffClearsWholeBlocksAtAnyAlignment) {
    struct Case {
        uint32_t count, cleared;
    };
    for (uint32_t offset : {0x45u, 0x46u, 0x47u, 0x4Au}) {
        for (Case c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{40, 48}}) {
            std::memset(rsp::dmem + 0x600, 0xEE, 0x100);
            ASSERT_EQ(run({{0x02000000 | offset, c.count}}), MicrocodeExit::BreakReached);
            for (uint32_t i = 0; i < 72; ++i)
                ASSERT_EQ(rsp::dmem_u8(buf(offset) - 4 + i), i >= 4 && i < 4 + c.cleared ? 0 : 0xEE)
                    << "offset 0x" << std::hex << offset << ", count " << std::dec << c.count << ", byte "
                    << static_cast<int>(i) - 4;
        }
    }
}

TEST_F(AspLoop, DmemmoveMovesWholeBlocks) {
    for (uint32_t i = 0; i < 64; ++i) rsp::dmem_set_u8(buf(0x100) + i, static_cast<uint8_t>(i + 1));
    std::memset(rsp::dmem + 0x800, 0, 0x80);
    ASSERT_EQ(run({{0x0A000100, (0x242u << 16) | 20}}), MicrocodeExit::BreakReached);
    for (uint32_t i = 0; i < 40; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x242) + i), i < 32 ? i + 1 : 0) << i;
    // Overlapping areas move block by block from the lowest address up.
    for (uint32_t i = 0; i < 64; ++i) rsp::dmem_set_u8(buf(0x100) + i, static_cast<uint8_t>(i + 1));
    ASSERT_EQ(run({{0x0A000100, (0x108u << 16) | 32}}), MicrocodeExit::BreakReached);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x108) + i), i + 1);
    // The second block read bytes the first block had already written.
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x118) + i), i + 9);
}

TEST_F(AspLoop, SetbuffAuxLeavesInOutAndCount) {
    ASSERT_EQ(run({setbuff(0x10, 0x20, 0x30), {0x08080040, 0x00500060}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u16(0x360), buf(0x10));
    EXPECT_EQ(rsp::dmem_u16(0x362), buf(0x20));
    EXPECT_EQ(rsp::dmem_u16(0x364), 0x30);
    EXPECT_EQ(rsp::dmem_u16(0x36A), buf(0x40));
    EXPECT_EQ(rsp::dmem_u16(0x36C), buf(0x50));
    EXPECT_EQ(rsp::dmem_u16(0x36E), buf(0x60));
}

TEST_F(AspLoop, SetvolFieldsAndTheSharedLoopWord) {
    ASSERT_EQ(run({{0x09061111, 0}, {0x09042222, 0}, {0x09023333, 0x44445555}, {0x09006666, 0x77778888},
                   {0x09089999, 0x0000AAAA}}),
              MicrocodeExit::BreakReached);
    const uint16_t want[13] = {0x1111, 0x2222, 0, 0, 0, 0, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888, 0x9999};
    const uint32_t at[13] = {0x366, 0x368, 0, 0, 0, 0, 0x370, 0x372, 0x374, 0x376, 0x378, 0x37A, 0x37C};
    for (int i = 0; i < 13; ++i) {
        if (at[i] != 0) {
            EXPECT_EQ(rsp::dmem_u16(at[i]), want[i]) << std::hex << at[i];
        }
    }
    EXPECT_EQ(rsp::dmem_u16(0x37E), 0xAAAA);
    // A left SETVOL after SETLOOP replaces the loop address: ADPCM with the loop
    // flag then reads its state from the address assembled from target and rate.
    for (uint32_t i = 0; i < 32; ++i) rd_set_u8(rdram(), 0x00120000 + i, static_cast<uint8_t>(0x80 + i));
    ASSERT_EQ(run({{0x0F000000, 0x00300000}, {0x09020012, 0x00000000}, setbuff(0, 0x100, 0),
                   {0x01020000, 0x00200000}}),
              MicrocodeExit::BreakReached);
    for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x100) + i), 0x80 + i);
    EXPECT_EQ(rd_u8(rdram(), 0x200000), 0x80);  // and stored back to the voice's state
}

TEST_F(AspLoop, LoadbuffAndSavebuffMoveCountBytes) {
    for (uint32_t i = 0; i < 40; ++i) rd_set_u8(rdram(), 0x8000 + i, static_cast<uint8_t>(i + 3));
    ASSERT_EQ(run({setbuff(0x200, 0x200, 24), {0x04000000, 0x8000}, {0x06000000, 0x9000}}),
              MicrocodeExit::BreakReached);
    for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(rd_u8(rdram(), 0x9000 + i), i < 24 ? i + 3 : 0) << i;
    // Count 0 moves nothing.
    ASSERT_EQ(run({setbuff(0x300, 0x300, 0), {0x04000000, 0x8000}, {0x06000000, 0xA000}}),
              MicrocodeExit::BreakReached);
    EXPECT_EQ(rd_u8(rdram(), 0xA000), 0);
}

TEST_F(AspLoop, MixerScalesTheOutputByK6AndAddsTheGainedInput) {
    rsp::dmem_set_u16(buf(0x000), 1000);
    rsp::dmem_set_u16(buf(0x002), 0x8000);
    rsp::dmem_set_u16(buf(0x004), 1000);
    rsp::dmem_set_u16(buf(0x040), 0);
    rsp::dmem_set_u16(buf(0x044), 2000);
    ASSERT_EQ(run({setbuff(0, 0, 32), {0x0C000000, (0x40u << 16) | 0x000}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x000)), 1000);
    EXPECT_EQ(rsp::dmem_s16(buf(0x002)), -32767);
    ASSERT_EQ(run({{0x0C004000, (0x40u << 16) | 0x000}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x004)), 1000 + 1000);  // 2000 * 0.5 added
    // Count 0 changes nothing.
    ASSERT_EQ(run({setbuff(0, 0, 0), {0x0C007FFF, (0x40u << 16) | 0x000}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x004)), 2000);
}

TEST_F(AspLoop, InterleaveAlternatesLeftAndRight) {
    for (uint32_t i = 0; i < 16; ++i) {
        rsp::dmem_set_u16(buf(0x440) + 2 * i, static_cast<uint16_t>(100 + i));
        rsp::dmem_set_u16(buf(0x580) + 2 * i, static_cast<uint16_t>(200 + i));
    }
    ASSERT_EQ(run({setbuff(0, 0, 32), {0x0D000000, 0x04400580}}), MicrocodeExit::BreakReached);
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(rsp::dmem_u16(buf(0) + 4 * i), 100 + i);
        EXPECT_EQ(rsp::dmem_u16(buf(0) + 4 * i + 2), 200 + i);
    }
}

TEST_F(AspLoop, QuadLoadFromUnalignedAddressFillsTheFirstBytesOnly) {
    // A left buffer at an address ending in 0xA: elements 0-2 come from DMEM,
    // the rest of the (fresh, zeroed) register stays 0.
    for (uint32_t i = 0; i < 8; ++i) {
        rsp::dmem_set_u16(buf(0x44A) + 2 * i, static_cast<uint16_t>(300 + i));
        rsp::dmem_set_u16(buf(0x580) + 2 * i, static_cast<uint16_t>(200 + i));
    }
    ASSERT_EQ(run({setbuff(0, 0, 16), {0x0D000000, 0x044A0580}}), MicrocodeExit::BreakReached);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rsp::dmem_u16(buf(0) + 4 * i), i < 3 ? 300 + i : 0) << i;
}

TEST(AspVector, FractionalMultiplyAndReadouts) {
    EXPECT_EQ(rsp::vmulf(0x4000, 0x4000), 0x2000);
    EXPECT_EQ(rsp::vmulf(-32768, -32768), 32767);
    EXPECT_EQ(rsp::acc_low(int64_t{32768} * 65536), 0xFFFF);
    EXPECT_EQ(rsp::acc_low(-int64_t{32769} * 65536), 0);
    EXPECT_EQ(rsp::acc_mid(int64_t{1} << 47), -32768);  // wraps to negative in 48 bits
}

}  // namespace
}  // namespace asptest
