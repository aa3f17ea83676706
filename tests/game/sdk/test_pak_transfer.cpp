// The SI layer of the pak routines: CRCs, status queries and block transfers
// against the port's pak emulation.
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;

constexpr uint32_t kBuf = 0x80170000;
// A transfer whose command and channel match the last ones uses the frame already in memory, so a
// test that damages the frame clears kLastCommand.
constexpr uint32_t kLastCommand = 0x800CBFC0, kLastChannel = 0x8004AFE0, kControllerCount = 0x800CBFC1;

class PakTransfer : public PakTest {
protected:
    uint32_t write(uint32_t block, uint32_t force = 0, uint32_t channel = 0) {
        return run_args(vram::pak_block_write, {kQueue, channel, block, kBuf, force});
    }
    uint32_t read(uint32_t block, uint32_t channel = 0) { return run(vram::pak_block_read, kQueue, channel, block, kBuf + 0x100); }
};

TEST_F(PakTransfer, AddressCrcMatchesKnownValues) {
    // Each bit of the block number adds its share by XOR: 0x400 gives 0x01 and 0x600 gives 0x1B,
    // so 0x200 stands for 0x1A. 0x1400 gives the same 0x01 as 0x400, so bit 12 doesn't count.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0x00}, {1, 0x15}, {0x400, 0x01}, {0x600, 0x1B}, {0x1400, 0x01}};
    for (auto [block, crc] : cases) EXPECT_EQ(run(vram::pak_address_crc, block), crc) << block;
}

TEST_F(PakTransfer, DataCrcMatchesKnownValuesAndThePort) {
    const std::pair<uint8_t, uint32_t> cases[] = {{0x00, 0x00}, {0x01, 0xEB}, {0x80, 0xB8}, {0xFE, 0xE1}};
    for (auto [byte, crc] : cases) {
        mem().fill(kBuf, 32, byte);
        EXPECT_EQ(run(vram::pak_data_crc8, kBuf), crc);
    }
    // The multiplier is odd, so all 32 bytes differ even where they wrap (i = 7 gives 264, stored
    // as 8), and a byte taken out of order changes the data.
    for (uint32_t i = 0; i < 32; ++i) mem().u8(kBuf + i, static_cast<uint8_t>(i * 37 + 5));
    const std::vector<uint8_t> data = mem().bytes(kBuf, 32);
    EXPECT_EQ(run(vram::pak_data_crc8, kBuf), cv::pak_data_crc(data.data()));
}

TEST_F(PakTransfer, WriteThenReadOfABlockRoundTrips) {
    for (uint32_t i = 0; i < 32; ++i) mem().u8(kBuf + i, static_cast<uint8_t>(0xA0 + i));
    EXPECT_EQ(write(40), 0u);
    EXPECT_EQ(read(40), 0u);
    EXPECT_EQ(mem().bytes(kBuf + 0x100, 32), mem().bytes(kBuf, 32));
    // A block transfer takes two DMAs, one to send the frame and one to fetch the reply.
    EXPECT_EQ(dma_->count(), 4u);
    EXPECT_EQ(recv_->count(), 4u + 2u);  // two token takes
}

TEST_F(PakTransfer, IdentityBlocksNeedTheForceFlag) {
    mem().fill(kBuf, 32, 0x77);
    // A flag of 2 doesn't force the write as 1 does. The refused write still returns 0, so the DMA
    // count is what shows that nothing was sent.
    for (uint32_t block = 1; block <= 6; ++block) EXPECT_EQ(write(block, 2), 0u);
    EXPECT_EQ(dma_->count(), 0u);
    EXPECT_EQ(write(3, 1), 0u);
    EXPECT_EQ(write(0), 0u);
    EXPECT_EQ(write(7), 0u);
    EXPECT_EQ(dma_->count(), 6u);
    uint8_t block[32];
    ASSERT_TRUE(cv::pak_read_block(0, 3, block));
    EXPECT_EQ(block[0], 0x77);
    ASSERT_TRUE(cv::pak_read_block(0, 4, block));
    EXPECT_EQ(block[0], 0x00);
}

TEST_F(PakTransfer, ErrorBitEndsATransferAtOnce) {
    for (uint8_t bit : {0x80, 0x40}) {
        // 0x21 is the normal reply size, 32 data bytes and a CRC. Either error bit above it ends
        // the read after one DMA pair, with no retry.
        after_fetch_ = [bit](uint8_t* r) { vuderu::store_u8(r, kBlock + 2, static_cast<uint8_t>(0x21 | bit)); };
        const size_t before = dma_->count();
        EXPECT_EQ(read(8), 1u);
        EXPECT_EQ(dma_->count() - before, 2u);
        vuderu::store_u8(rdram(), kLastCommand, 0);  // the damaged frame is rebuilt
    }
}

TEST_F(PakTransfer, WrongCrcIsRetriedFourTimesWithAStatusQueryEach) {
    // The hook looks for the read command at byte 3, so the status queries between the tries pass
    // unchanged. Byte 38 is the CRC that follows the data at bytes 6 to 37.
    after_fetch_ = [](uint8_t* r) {
        if (vuderu::load_u8(r, kBlock + 3) == 0x02) vuderu::store_u8(r, kBlock + 38, vuderu::load_u8(r, kBlock + 38) ^ 1);
    };
    EXPECT_EQ(read(8), 4u);
    EXPECT_EQ(dma_->count(), 16u);  // four read pairs, four status pairs
    after_fetch_ = [](uint8_t* r) {
        if (vuderu::load_u8(r, kBlock + 3) == 0x03) vuderu::store_u8(r, kBlock + 38, 0x5A);
    };
    mem().fill(kBuf, 32, 0);
    EXPECT_EQ(write(8), 4u);
}

TEST_F(PakTransfer, StatusQueryResults) {
    // Bit 1 gives 2 and wins over bit 2, which gives 4: 0x07 has both set and answers 2.
    const std::pair<uint8_t, uint32_t> cases[] = {{0x03, 2}, {0x05, 4}, {0x00, 1}, {0x01, 0}, {0x07, 2}};
    for (auto [status, result] : cases) {
        after_fetch_ = [status](uint8_t* r) { vuderu::store_u8(r, kBlock + 5, status); };
        // The cache byte is set to 0 in each round to show that a query empties the link-table
        // cache whatever its result.
        mem().u8(0x8004AB54, 0);
        EXPECT_EQ(run(vram::pak_status_query, kQueue, 0), result) << int(status);
        EXPECT_EQ(mem().u8(0x8004AB54), 250);
    }
    after_fetch_ = [](uint8_t* r) { vuderu::store_u8(r, kBlock + 1, 0x83); };
    EXPECT_EQ(run(vram::pak_status_query, kQueue, 0), 1u);
    after_fetch_ = nullptr;
    EXPECT_EQ(run(vram::pak_status_query, kQueue, 2), 1u);  // empty slot
    EXPECT_EQ(mem().u8(kLastCommand), 0xFE);
}

TEST_F(PakTransfer, StatusDecodeTypeAndError) {
    run(vram::pak_status_request, 0, 0);
    mem().bytes(kBlock, {0x01, 0x03, 0x00, 0x05, 0x00, 0x01});
    run(vram::pak_status_decode, 0, kBuf);
    EXPECT_EQ(mem().u16(kBuf), 0x0005);
    EXPECT_EQ(mem().u8(kBuf + 2), 0x01);
    EXPECT_EQ(mem().u8(kBuf + 3), 0x00);
    // The error value is the top two bits of the size byte moved down by 4: 0x43 gives 0x40 >> 4 =
    // 4. With an error, the new status 0x07 is not stored.
    mem().u8(kBlock + 1, 0x43).u8(kBlock + 5, 0x07);
    run(vram::pak_status_decode, 0, kBuf);
    EXPECT_EQ(mem().u8(kBuf + 3), 0x04);
    EXPECT_EQ(mem().u8(kBuf + 2), 0x01);  // kept
}

TEST_F(PakTransfer, ConsecutiveReadsOfOneChannelReuseTheFrame) {
    EXPECT_EQ(read(9, 3), 0u);
    // Each skipped channel takes one zero byte, so channel 3 starts at byte 3. Its frame is 39
    // bytes (marker, two sizes, command, two address bytes, 32 data bytes, CRC), which puts the
    // 0xFE end mark at byte 42.
    EXPECT_EQ(mem().bytes(kBlock, 4), (std::vector<uint8_t>{0, 0, 0, 0xFF}));
    EXPECT_EQ(mem().u8(kBlock + 3 + 39), 0xFE);
    EXPECT_EQ(mem().u32(kLastChannel), 3u);
    mem().u8(kBlock + 3 + 38 + 2, 0x99);  // beyond the terminator: untouched
    EXPECT_EQ(read(10, 3), 0u);
    EXPECT_EQ(mem().u8(kBlock + 3 + 4), 10 >> 3);
    EXPECT_EQ(mem().u8(kBlock + 43), 0x99);
}

TEST_F(PakTransfer, ProbeWithoutControllersIsOnePassWithPatternZero) {
    mem().u8(kControllerCount, 0);
    mem().u8(kBuf, 0xAA);
    EXPECT_EQ(run(vram::pak_probe_all, kQueue, kBuf), 0u);
    EXPECT_EQ(mem().u8(kBuf), 0);
    EXPECT_EQ(dma_->count(), 2u);
    EXPECT_EQ(mem().u8(kBlock), 0xFE);
}

TEST_F(PakTransfer, ProbeDecodesEachChannel) {
    mem().u8(kControllerCount, 2);
    after_fetch_ = [](uint8_t* r) {
        // Each channel's reply takes 8 bytes with the size in the third. 0x03 has no error bits
        // and 0x83 has the top one set, so channel 1 gets no bit in the pattern.
        const uint8_t reply[16] = {0xFF, 0x01, 0x03, 0x00, 0x05, 0x00, 0x01, 0xFF,
                                   0xFF, 0x01, 0x83, 0x00, 0x00, 0x00, 0x00, 0xFF};
        for (uint32_t i = 0; i < 16; ++i) vuderu::store_u8(r, kBlock + i, reply[i]);
    };
    EXPECT_EQ(run(vram::pak_probe_all, kQueue, kBuf), 0u);
    EXPECT_EQ(mem().u8(kBuf), 0x01);
    EXPECT_EQ(dma_->count(), 6u);  // three passes: channel 0 reports no address-CRC error
}

}  // namespace
