// The file routines on a pak of two banks: link tables served by a stand-in
// table routine, so chains that cross from one bank into the next can be set up.
#include <array>

#include "game/sdk/pak_vram.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class PakBanks : public GameTest {
protected:
    static constexpr uint32_t kRecord = 0x80160000, kTable = 0x80160200, kName = 0x80160400, kExt = 0x80160420,
                              kOut = 0x80160430, kLoaded = 0x80160440, kUnit = 0x80160444;
    static constexpr uint16_t kEnd = 1, kFree = 3;

    // A mounted two-bank pak: bank 0's data pages start at 2 x 2 + 3 = 7, its
    // directory at block 16 x 2 + 8 = 40.
    PakBanks() : tables_(fake(vram::pak_inode_rw)) {
        mem().u32(kRecord + 0x00, 1).u32(kRecord + 0x50, 16).u32(kRecord + 0x5C, 40).u32(kRecord + 0x60, 7);
        mem().u8(kRecord + 0x64, 2).u8(kRecord + 0x65, 0);
        for (auto& bank : banks_) bank.fill(kFree);
        tables_.does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t t = static_cast<uint32_t>(c->r5), bank = static_cast<uint32_t>(c->r7);
            auto& table = banks_.at(bank);
            if (c->r6 != 0) {
                for (uint32_t i = 0; i < 128; ++i) table[i] = vuderu::load_u16(rdram, t + 2 * i);
                written_.push_back(bank);
            } else {
                for (uint32_t i = 0; i < 128; ++i) vuderu::store_u16(rdram, t + 2 * i, table[i]);
            }
            c->r2 = 0;
        });
    }
    std::array<std::array<uint16_t, 128>, 2> banks_{};
    std::vector<uint32_t> written_;
    gametest::Fake& tables_;
};

// Stepping from a page of bank 1 loads bank 1's table first.
TEST_F(PakBanks, TheNextPageComesFromTheTableOfTheUnitsBank) {
    banks_[1][5] = 0x0109;
    banks_[1][9] = kEnd;
    mem().u8(kLoaded, 0xFF).u16(kUnit, 0x0105);
    EXPECT_EQ(run(vram::pak_next_page, kRecord, kLoaded, kTable, kUnit), 0u);
    ASSERT_EQ(tables_.count(), 1u);
    EXPECT_EQ(tables_.calls()[0].a[2], 0u);  // a read
    EXPECT_EQ(tables_.calls()[0].a[3], 1u);
    EXPECT_EQ(mem().u8(kLoaded), 1u);
    EXPECT_EQ(mem().u16(kUnit), 0x0109u);
    // The table in hand is not read again; the chain ends there.
    EXPECT_EQ(run(vram::pak_next_page, kRecord, kLoaded, kTable, kUnit), 5u);
    EXPECT_EQ(tables_.count(), 1u);
}

// A file of four pages with only the last two pages of bank 0 free: pages 126
// and 127 of bank 0, then pages 1 and 2 of bank 1. Bank 0's last page links to
// bank 1's first, written once bank 1's pages are claimed; bank 1's table goes
// out after it and the entry names bank 0's page 126.
TEST_F(PakBanks, AFileSpanningTwoBanksLinksBankZeroIntoBankOne) {
    for (uint32_t i = 7; i < 126; ++i) banks_[0][i] = kEnd;
    uint32_t finds = 0;
    fake(vram::pak_file_find).does([&finds](uint8_t* rdram, vuderu_context* c) {
        const uint32_t out = vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x14);
        vuderu::store_u32(rdram, out, finds++ == 0 ? 0xFFFFFFFFu : 3u);  // no such file; entry 3 empty
        c->r2 = finds == 1 ? 5 : 0;
    });
    fake(vram::pak_free_bytes).does([](uint8_t* rdram, vuderu_context* c) {
        vuderu::store_u32(rdram, static_cast<uint32_t>(c->r5), 4 * 256);
        c->r2 = 0;
    });
    auto& blocks = fake(vram::pak_block_write);
    mem().bytes(kName, {'S', 'A', 'V', 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).bytes(kExt, {'A', 0, 0, 0});
    EXPECT_EQ(run_args(vram::pak_file_allocate, {kRecord, 0x3334, 0x4E435645, kName, kExt, 1024, kOut}), 0u);

    EXPECT_EQ(written_, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(banks_[0][126], 0x007Fu);
    EXPECT_EQ(banks_[0][127], 0x0101u);
    EXPECT_EQ(banks_[1][1], 0x0102u);
    EXPECT_EQ(banks_[1][2], kEnd);
    EXPECT_EQ(banks_[1][3], kFree);
    ASSERT_EQ(blocks.count(), 1u);
    EXPECT_EQ(blocks.calls()[0].a[2], 43u);  // entry 3
    const uint32_t e = blocks.calls()[0].a[3];
    EXPECT_EQ(mem().u32(e), 0x4E435645u);
    EXPECT_EQ(mem().u16(e + 4), 0x3334u);
    EXPECT_EQ(mem().u16(e + 6), 0x007Eu);
}

TEST_F(PakBanks, FreeBytesOfAnUnmountedRecordIsRefused) {
    mem().u32(kRecord, 0);
    EXPECT_EQ(run(vram::pak_free_bytes, kRecord, kOut), 5u);
    EXPECT_EQ(tables_.count(), 0u);
}

}  // namespace
