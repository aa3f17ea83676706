// Transfers between RDRAM and DMEM: bounds, reports, wrapping and the page trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "rsp/rsp_dma.h"
#include "rsp/rsp_dmem.h"
#include "tests/rsp/asp_support.h"

namespace asptest {
namespace {

class RspDma : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    cvtest::RdramFixture fixture_;
    uint8_t* rdram() { return fixture_.rdram(); }
};

TEST_F(RspDma, LengthRegisterZeroMovesOneByteAndRdramAddressRoundsDown) {
    for (uint32_t i = 0; i < 16; ++i) rd_set_u8(rdram(), 0x2000 + i, static_cast<uint8_t>(0xA0 + i));
    std::memset(rsp::dmem, 0, sizeof rsp::dmem);
    rsp::dma_read(rdram(), 0x103, 0x2005, 0);
    EXPECT_EQ(rsp::dmem_u8(0x103), 0xA0);  // from 0x2000, into the odd DMEM address as given
    EXPECT_EQ(rsp::dmem_u8(0x104), 0);
    EXPECT_EQ(rsp::dmem_u8(0x102), 0);
}

TEST_F(RspDma, DmemAddressesWrapAt4096) {
    for (uint32_t i = 0; i < 16; ++i) rd_set_u8(rdram(), 0x3000 + i, static_cast<uint8_t>(i + 1));
    rsp::dma_read(rdram(), 0xFF8, 0x3000, 15);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rsp::dmem_u8(0xFF8 + i), i + 1);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rsp::dmem_u8(i), i + 9);
    // And back out, through the same wrap, at an address that is not word aligned.
    rsp::dma_write(rdram(), 0xFFA, 0x4000, 7);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rd_u8(rdram(), 0x4000 + i), rsp::dmem_u8(0xFFA + i));
}

TEST_F(RspDma, WordCopiesKeepByteOrder) {
    for (uint32_t i = 0; i < 300; ++i) rd_set_u8(rdram(), 0x5000 + i, static_cast<uint8_t>(i * 7));
    for (uint32_t d : {0x000u, 0x004u, 0xF00u, 0xFFCu, 0x001u, 0x7u}) {
        rsp::dma_read(rdram(), d, 0x5000, 299);
        for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(rsp::dmem_u8(d + i), static_cast<uint8_t>(i * 7)) << d;
        rsp::dma_write(rdram(), d, 0x9000, 299);
        for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(rd_u8(rdram(), 0x9000 + i), static_cast<uint8_t>(i * 7)) << d;
    }
}

// The report counter and the trace live for the whole process: these cases run
// in a fresh process of their own.
void cut_reports_in_fresh_process(uint8_t* rdram) {
    std::memset(rsp::dmem, 0x55, sizeof rsp::dmem);
    for (uint32_t i = 0; i < 8; ++i) rd_set_u8(rdram, 0x7FFFF8 + i, static_cast<uint8_t>(0x10 + i));
    rsp::dma_read(rdram, 0x200, 0x7FFFF8, 15);  // report 1
    bool ok = true;
    for (uint32_t i = 0; i < 8; ++i) ok &= rsp::dmem_u8(0x200 + i) == 0x10 + i;
    for (uint32_t i = 8; i < 16; ++i) ok &= rsp::dmem_u8(0x200 + i) == 0x55;
    // A write past the end keeps what fits and writes nothing at or above 8 MB.
    rsp::dma_write(rdram, 0x200, 0x7FFFF0, 31);  // report 2
    for (uint32_t i = 0; i < 16; ++i) ok &= rd_u8(rdram, 0x7FFFF0 + i) == rsp::dmem_u8(0x200 + i);
    for (int n = 3; n <= 9; ++n) {
        if (n % 2) rsp::dma_read(rdram, 0, 0x800000 + 0x100 * n, 7);
        else rsp::dma_write(rdram, 0, 0x900000, 7);
    }
    ok &= rsp::dma_cut_reports() == 8;
    std::fprintf(stderr, "done %s\n", ok ? "ok" : "WRONG");
    std::exit(ok ? 0 : 1);
}

TEST_F(RspDma, CutTransfersAreReportedEightTimes) {
    const std::string first =
        "\\[rsp\\] ERROR: microcode DMA from RDRAM 0x007FFFF8\\.\\.0x00800008 runs past the 8 MB of RDRAM an N64 "
        "has; keeping 8 of 16 bytes and discarding the rest\n";
    const std::string second =
        "\\[rsp\\] ERROR: microcode DMA to RDRAM 0x007FFFF0\\.\\.0x00800010 runs past the 8 MB of RDRAM an N64 "
        "has; keeping 16 of 32 bytes and discarding the rest\n";
    const std::string eighth =
        "\\[rsp\\] ERROR: microcode DMA to RDRAM 0x00900000\\.\\.0x00900008 runs past the 8 MB of RDRAM an N64 "
        "has; keeping 0 of 8 bytes and discarding the rest \\(further occurrences not reported\\)\ndone ok\n$";
    EXPECT_EXIT(cut_reports_in_fresh_process(rdram()), ::testing::ExitedWithCode(0),
                "^" + first + second + "(.*\n){5}" + eighth);
}

void trace_in_fresh_process(uint8_t* rdram) {
    setenv("RSPDMATRACE", "", 1);
    rsp::dma_read(rdram, 0, 0x1000, 0x1FFF);  // pages 1 and 2
    rsp::dma_write(rdram, 0, 0x1800, 7);       // page 1 again: nothing
    for (int n = 3; n < 70; ++n) rsp::dma_write(rdram, 0, 0x1000u * n, 0);
    rsp::dma_read(rdram, 0, 0x900000, 7);  // beyond RDRAM: the page of the start, but the list is full
    std::fprintf(stderr, "done\n");
    std::exit(0);
}

TEST_F(RspDma, PageTraceListsEachPageOnceUpTo64) {
    EXPECT_EXIT(trace_in_fresh_process(rdram()), ::testing::ExitedWithCode(0),
                "^\\[rsp\\] dma trace: reads RDRAM page 0x00001000\\.\\.0x00001FFF\n"
                "\\[rsp\\] dma trace: reads RDRAM page 0x00002000\\.\\.0x00002FFF\n"
                "\\[rsp\\] dma trace: WRITES RDRAM page 0x00003000\\.\\.0x00003FFF\n"
                "(\\[rsp\\] dma trace: WRITES RDRAM page 0x000[0-9A-F]{5}\\.\\.0x000[0-9A-F]{5}\n){60}"
                "\\[rsp\\] dma trace: WRITES RDRAM page 0x00040000\\.\\.0x00040FFF\n"
                "\\[rsp\\] dma trace: more than 64 distinct pages; no longer listing\n"
                "\\[rsp\\] ERROR: microcode DMA from RDRAM 0x00900000[^\n]*\n"
                "done\n$");
}

}  // namespace
}  // namespace asptest
