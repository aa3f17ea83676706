// The file routines on a pak of two banks: link tables served by a stand-in
// table routine, so chains that cross from one bank into the next can be set up.
#include <array>
#include <map>

#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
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

// Counting the banks of a pak whose bank 2 is bank 0 again: banks 0 and 1 keep
// their own block 0, the write to "bank 2" shows up in bank 0's block 0, so
// the count stops at 2. Each bank tried keeps its pattern.
TEST_F(PakBanks, RebuildingTheIdentityCountsTheBanksUntilOneReachesBankZero) {
    std::map<uint32_t, std::vector<uint8_t>> blocks;  // (bank 0 or 1) << 16 | block
    const auto where = [this](uint32_t block) { return (mem().u8(kRecord + 0x65) & 1u) << 16 | block; };
    fake(vram::pak_select_bank).does([](uint8_t* rdram, vuderu_context* c) {
        vuderu::store_u8(rdram, static_cast<uint32_t>(c->r4) + 0x65, static_cast<uint8_t>(c->r5));
        c->r2 = 0;
    });
    fake(vram::pak_block_read).does([&](uint8_t* rdram, vuderu_context* c) {
        auto& b = blocks[where(static_cast<uint32_t>(c->r6))];
        b.resize(32, 0);
        for (uint32_t i = 0; i < 32; ++i) vuderu::store_u8(rdram, static_cast<uint32_t>(c->r7) + i, b[i]);
        c->r2 = 0;
    });
    fake(vram::pak_block_write).does([&](uint8_t* rdram, vuderu_context* c) {
        auto& b = blocks[where(static_cast<uint32_t>(c->r6))];
        b.resize(32);
        for (uint32_t i = 0; i < 32; ++i) b[i] = vuderu::load_u8(rdram, static_cast<uint32_t>(c->r7) + i);
        c->r2 = 0;
    });
    fake(vram::osGetCount).returns({0x12345678});
    const uint32_t damaged = 0x80160500, rebuilt = 0x80160540;
    mem().fill(damaged, 32, 0).u16(damaged + 0x18, 0x0002).u8(damaged + 0x1B, 0);
    EXPECT_EQ(run(vram::pak_id_rebuild, kRecord, damaged, rebuilt), 0u);
    EXPECT_EQ(mem().u8(rebuilt + 0x1A), 2u);
    EXPECT_EQ(mem().u16(rebuilt + 0x18), 0x0003u);
    EXPECT_EQ(mem().u8(kRecord + 0x65), 0u);
    EXPECT_EQ(blocks[1 << 16][0], 0x81u);
    EXPECT_EQ(blocks[0][0], 0x82u);
    EXPECT_EQ(blocks[0][1], 0x00u);  // zero, complemented by bank 0 and again by "bank 2"
    EXPECT_EQ(blocks[1 << 16][1], 0xFFu);
}

}  // namespace
