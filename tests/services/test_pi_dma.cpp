// PI DMA from the stored dump: byte placement, completion messages, unknown
// regions, and ranges reaching past the dump or outside RDRAM.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/save_type.h"
#include "services/pi_dma.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"
#include "tests/runtime/rdram_window_fixture.h"
#include "tests/support/fresh_process.h"

using namespace vuderu;
using cvtest::rom_byte;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

class PiDma : public cvtest::RdramWindow {
protected:
    vuderu_context ctx{};
    static constexpr uint32_t kSp = 0x80400000u;

    void SetUp() override {
        RdramWindow::SetUp();
        ctx.r29 = sdk::sign_extend(kSp);
    }
    void stack(uint32_t offset, uint32_t value) { store_u32(rdram, kSp + offset, value); }
};

}  // namespace

TEST_F(PiDma, StartDmaCopiesRomWithByteSwizzleAndPostsMessageZero) {
    ctx.r5 = 0;           // priority
    ctx.r6 = 0;           // read
    ctx.r7 = 0x00001000;  // device address
    stack(0x10, 0x80100000u);
    stack(0x14, 0x100000u);
    stack(0x18, kQueue);
    osPiStartDma_vuderu(rdram, &ctx);
    EXPECT_EQ(ctx.r2, 0u);
    for (uint32_t i = 0; i < 0x100000u; ++i) {
        ASSERT_EQ(rdram[(0x100000u + i) ^ 3u], rom_byte(0x1000u + i)) << i;
    }
    ASSERT_EQ(delivered_count(), 1);
    const uint32_t first = load_u32(rdram, kQueue + 12);
    EXPECT_EQ(load_u32(rdram, kSlots + first * 4), 0u);
}

TEST_F(PiDma, UnalignedEndsLandExactlyAndLeaveNeighboursAlone) {
    struct Case {
        uint32_t ram;
        uint32_t rom;
        uint32_t length;
    };
    const Case cases[] = {{0x80200001u, 0x10000000u, 1}, {0x80200001u, 0x10000003u, 10},
                          {0x80200003u, 0x10000101u, 37}, {0x80200000u, 0x10000002u, 8},
                          {0x80200002u, 0x10000000u, 3}};
    for (const Case& c : cases) {
        std::memset(rdram + 0x200000u - 16, 0xEE, 128);
        do_rom_read(rdram, c.ram, c.rom, c.length);
        for (uint32_t a = c.ram - 8; a < c.ram + c.length + 8; ++a) {
            const bool inside = a >= c.ram && a < c.ram + c.length;
            const uint8_t expected = inside ? rom_byte(c.rom - kPiRomBase + (a - c.ram)) : 0xEE;
            ASSERT_EQ(load_u8(rdram, a), expected) << std::hex << c.ram << " " << c.rom << " at " << a;
        }
    }
}

TEST_F(PiDma, UnknownRegionWarnsAndPostsNothing) {
    CaptureStderr();
    do_dma(rdram, kQueue, 0x80100000u, 0x05000000u, 0x100, 0);
    do_dma(rdram, kQueue, 0x80100000u, 0x05000000u, 0x100, 1);
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("[WARN] PI DMA read from unknown region, phys address 0x05000000\n"), std::string::npos);
    EXPECT_NE(err.find("[WARN] PI DMA write to unknown region, phys address 0x05000000\n"), std::string::npos);
    EXPECT_EQ(delivered_count(), 0);
}

TEST_F(PiDma, RomWriteIsAnError) {
    try {
        do_dma(rdram, kQueue, 0x80100000u, 0x10000000u, 4, 1);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ROM DMA write unimplemented");
    }
    EXPECT_EQ(delivered_count(), 0);
}

TEST_F(PiDma, ReadPastTheDumpCopiesWhatExistsAndZeroesTheRest) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    std::memset(rdram + 0x100000u, 0xEE, 0x200);
    CaptureStderr();
    do_dma(rdram, kQueue, 0x80100000u, kPiRomBase + 0x200000u - 0x10u, 0x100, 0);
    do_rom_read(rdram, 0x80100100u, 0xF0000000u, 0x10);  // far past the end
    const std::string err = GetCapturedStderr();
    for (uint32_t i = 0; i < 0x10; ++i) EXPECT_EQ(load_u8(rdram, 0x80100000u + i), rom_byte(0x200000u - 0x10u + i));
    for (uint32_t i = 0x10; i < 0x110; ++i) EXPECT_EQ(load_u8(rdram, 0x80100000u + i), 0) << i;
    EXPECT_EQ(load_u8(rdram, 0x80100110u), 0xEE);
    EXPECT_NE(err.find("past the end of the dump"), std::string::npos) << err;
    EXPECT_EQ(delivered_count(), 1);  // the game still learns the transfer is over
}

TEST_F(PiDma, RamRangeOutsideRdramIsNotWritten) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    CaptureStderr();
    // A physical RAM address instead of a KSEG0 one: 0x80000000 below the window.
    do_dma(rdram, kQueue, 0x00100000u, 0x10001000u, 0x1000, 0);
    // A range that starts inside and runs off the end of the window.
    do_rom_read(rdram, 0x80000000u + kRdramWindowSize - 4, 0x10000000u, 0x100);
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("outside RDRAM"), std::string::npos) << err;
    EXPECT_EQ(load_u32(rdram, 0x80000000u + kRdramWindowSize - 4),
              uint32_t{rom_byte(0)} << 24 | uint32_t{rom_byte(1)} << 16 | uint32_t{rom_byte(2)} << 8 | rom_byte(3));
    EXPECT_EQ(delivered_count(), 1);
}

TEST_F(PiDma, CartHandleAndTransfersThroughIt) {
    osCartRomInit_vuderu(rdram, &ctx);
    EXPECT_EQ(ctx.r2, 0xFFFFFFFF80800000ull);
    EXPECT_EQ(load_u8(rdram, 0x80800004u), 0);
    EXPECT_EQ(load_u8(rdram, 0x80800009u), 0);
    EXPECT_EQ(load_u32(rdram, 0x8080000Cu), 0xB0000000u);

    constexpr uint32_t kMesg = 0x80310000u;
    store_u32(rdram, kMesg + 0x04, kQueue);
    store_u32(rdram, kMesg + 0x08, 0x80120000u);
    store_u32(rdram, kMesg + 0x0C, 0x00002000u);
    store_u32(rdram, kMesg + 0x10, 0x40u);
    ctx.r4 = sdk::sign_extend(0x80800000u);
    ctx.r5 = sdk::sign_extend(kMesg);
    ctx.r6 = 0;
    osEPiStartDma_vuderu(rdram, &ctx);
    EXPECT_EQ(ctx.r2, 0u);
    for (uint32_t i = 0; i < 0x40; ++i) ASSERT_EQ(load_u8(rdram, 0x80120000u + i), rom_byte(0x2000u + i));
    EXPECT_EQ(delivered_count(), 1);

    // Device address 0 gives physical exactly 0x10000000, which reads nothing.
    store_u32(rdram, 0x80130000u, 0xDEADBEEFu);
    ctx.r5 = 0;
    ctx.r6 = sdk::sign_extend(0x80130000u);
    osEPiReadIo_vuderu(rdram, &ctx);
    EXPECT_EQ(load_u32(rdram, 0x80130000u), 0xDEADBEEFu);
    ctx.r5 = 4;
    osEPiReadIo_vuderu(rdram, &ctx);
    EXPECT_EQ(load_u32(rdram, 0x80130000u),
              uint32_t{rom_byte(4)} << 24 | uint32_t{rom_byte(5)} << 16 | uint32_t{rom_byte(6)} << 8 | rom_byte(7));

    osDriveRomInit_vuderu(rdram, &ctx);
    EXPECT_EQ(ctx.r2, 0xFFFFFFFF8080005Cull);
    EXPECT_EQ(load_u8(rdram, 0x8080005Cu + 4), 1);
    EXPECT_EQ(load_u32(rdram, 0x8080005Cu + 0xC), 0xA6000000u);
}

// The end runs the exit actions, each on a thread of its own: once a test
// before it in the program has added one (the save file's, which the save
// tests add), the child starts threads. A fresh process, then: a forked copy of
// a program with threads may not start one (ThreadSanitizer ends it).
namespace {
class PiDmaDeathTest : public PiDma {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PiDma::SetUp();
    }
};
}  // namespace

TEST_F(PiDmaDeathTest, SramAccessWithoutSramSaveTypeEndsTheProcess) {
    set_current_save_type(SaveType::None);
    EXPECT_EXIT(do_dma(rdram, kQueue, 0x80100000u, 0x08000000u, 0x10, 0), testing::ExitedWithCode(1),
                "Attempted to use SRAM saving with other save type");
    EXPECT_EXIT(do_dma(rdram, kQueue, 0x80100000u, 0x08000000u, 0x10, 1), testing::ExitedWithCode(1),
                "Attempted to use SRAM saving with other save type");
}

TEST_F(PiDmaDeathTest, RawDmaStubsEndTheProcess) {
    EXPECT_EXIT(osPiRawStartDma_vuderu(rdram, &ctx), testing::ExitedWithCode(1),
                "Stub `osPiRawStartDma_vuderu` function called!\nMost games");
    EXPECT_EXIT(osEPiRawStartDma_vuderu(rdram, &ctx), testing::ExitedWithCode(1),
                "Stub `osEPiRawStartDma_vuderu` function called!");
}
