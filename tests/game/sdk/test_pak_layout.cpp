// Identity copies and link tables with their cache, over the port's emulation.
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;

constexpr uint32_t kRecord = 0x80160000, kLayoutBuf = 0x80161000, kTable = 0x80162000;

// GoogleTest builds a new fixture object for each test, so each one starts from this record and an
// empty table cache.
class PakLayout : public PakTest {
protected:
    // The words at 0x54 and 0x58 are the first blocks of the link table and of its mirror. A table
    // of 256 bytes is 8 blocks of 32, so the copies fill blocks 8 to 15 and 16 to 23.
    PakLayout() {
        // A record as the mount leaves it for a one-bank pak.
        mem().u32(kRecord + 0x04, kQueue).u32(kRecord + 0x08, 0).u32(kRecord + 0x54, 8).u32(kRecord + 0x58, 16);
        mem().u32(kRecord + 0x5C, 24).u32(kRecord + 0x60, 5).u8(kRecord + 0x64, 1).u8(kRecord + 0x65, 0);
        mem().u8(0x8004AB54, 250);  // the link-table cache is empty
    }
    std::vector<uint8_t> image_block(uint32_t block) {
        std::vector<uint8_t> b(32);
        EXPECT_TRUE(cv::pak_read_block(0, block, b.data()));
        return b;
    }
    void put_image_block(uint32_t block, const std::vector<uint8_t>& b) { ASSERT_TRUE(cv::pak_write_block(0, block, b.data())); }
};

TEST_F(PakLayout, IdentityChecksumOfAZeroRecord) {
    mem().fill(kLayoutBuf, 32, 0);
    // 0xFFF2 is 14 times 0xFFFF cut to 16 bits, which fits a sum of complements over 14 zero
    // halfwords, or 28 of the 32 bytes.
    run(vram::pak_id_checksum, kLayoutBuf, kLayoutBuf + 0x40, kLayoutBuf + 0x42);
    EXPECT_EQ(mem().u16(kLayoutBuf + 0x40), 0u);
    EXPECT_EQ(mem().u16(kLayoutBuf + 0x42), 0xFFF2u);
}

TEST_F(PakLayout, RecoverTakesTheFirstValidCopyAndWritesTheOthersInOrder) {
    const std::vector<uint8_t> id = image_block(4);
    put_image_block(1, std::vector<uint8_t>(32, 0x01));
    put_image_block(3, std::vector<uint8_t>(32, 0x03));
    std::vector<uint32_t> writes;
    // A block number is split over two address bytes, and its low 3 bits share the second one with
    // a 5-bit CRC. Block 6 travels as 0x00 and 0xC0 plus the CRC, and 0xC0 >> 5 gives 6 again.
    after_fetch_ = [&](uint8_t* r) {
        if (vuderu::load_u8(r, kBlock + 3) == 0x03)
            writes.push_back((uint32_t{vuderu::load_u8(r, kBlock + 4)} << 3) | (vuderu::load_u8(r, kBlock + 5) >> 5));
    };
    EXPECT_EQ(run(vram::pak_id_recover, kRecord, kLayoutBuf), 0u);
    EXPECT_EQ(writes, (std::vector<uint32_t>{1, 3, 6}));
    for (uint32_t block : {1u, 3u, 6u}) EXPECT_EQ(image_block(block), id) << block;
    EXPECT_EQ(mem().bytes(kLayoutBuf, 32), id);
    // Block 1 was repaired above and still holds a good copy, yet the result is 10: recovery takes
    // its source from blocks 3, 4 and 6.
    for (uint32_t block : {3u, 4u, 6u}) put_image_block(block, std::vector<uint8_t>(32, 0));
    EXPECT_EQ(run(vram::pak_id_recover, kRecord, kLayoutBuf), 10u);
}

TEST_F(PakLayout, TableReadIsCachedPerBankAndChannel) {
    ASSERT_EQ(run(vram::pak_inode_rw, kRecord, kTable, 0, 0), 0u);
    EXPECT_EQ(mem().u16(kTable + 10), 0x0003u);
    const size_t transfers = dma_->count();
    ASSERT_EQ(run(vram::pak_inode_rw, kRecord, kTable + 0x100, 0, 0), 0u);
    EXPECT_EQ(dma_->count(), transfers);
    EXPECT_EQ(mem().bytes(kTable + 0x100, 256), mem().bytes(kTable, 256));
    mem().u32(kRecord + 0x08, 1);  // another channel, same bank number
    run(vram::pak_inode_rw, kRecord, kTable + 0x100, 0, 0);
    EXPECT_GT(dma_->count(), transfers);
}

TEST_F(PakLayout, TableWriteSetsItsChecksumAndTheMirror) {
    for (uint32_t i = 0; i < 256; ++i) mem().u8(kTable + i, static_cast<uint8_t>(i));
    ASSERT_EQ(run(vram::pak_inode_rw, kRecord, kTable, 1, 0), 0u);
    uint32_t sum = 0;
    // Bytes 0 to 9, the first five 2-byte entries, stay out of the sum. 10 + 11 + ... + 255 is
    // 32595, or 0x7F53, so byte 1 gets 0x53.
    for (uint32_t i = 10; i < 256; ++i) sum += i;
    EXPECT_EQ(mem().u8(kTable + 1), sum & 0xFF);
    EXPECT_EQ(image_block(8)[1], sum & 0xFF);
    for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(image_block(8 + j), image_block(16 + j));
}

TEST_F(PakLayout, BothTableCopiesDamagedIsInconsistent) {
    put_image_block(8, std::vector<uint8_t>(32, 0x7F));
    put_image_block(16, std::vector<uint8_t>(32, 0x7F));
    mem().u8(0x8004AB54, 250);
    EXPECT_EQ(run(vram::pak_inode_rw, kRecord, kTable, 0, 0), 3u);
    EXPECT_EQ(mem().u8(0x8004AB54), 250);  // the cache stays empty
}

TEST_F(PakLayout, SelectingABankNeedsASuccessfulWrite) {
    mem().u8(kRecord + 0x65, 0x55);
    EXPECT_EQ(run(vram::pak_select_bank, kRecord, 0x80), 0u);
    EXPECT_EQ(mem().u8(kRecord + 0x65), 0x80);
    // The top bit of the reply-size byte reports a failed transfer, so the record must keep 0x80,
    // the last bank selected with success.
    after_fetch_ = [](uint8_t* r) { vuderu::store_u8(r, kBlock + 2, 0x81); };
    EXPECT_EQ(run(vram::pak_select_bank, kRecord, 0), 1u);
    EXPECT_EQ(mem().u8(kRecord + 0x65), 0x80);
}

}  // namespace
