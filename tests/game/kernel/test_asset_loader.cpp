/*
 * Checks how the game's asset routines find, read, decode and stream assets, using a small
 * synthetic dump. The fixture plants the file table, archive rows, member offsets and a segment
 * row in RDRAM, then each test runs a routine by address and looks at its result, the memory it
 * wrote and the calls its fakes recorded. The PIC header reader and decoder are faked throughout,
 * so the tests show that a blob reaches the decoder, not what it decodes to.
 */
#include "tests/game/file_fixture.h"

namespace {
using gametest::FileSpec;
using gametest::FileTest;
namespace vram = game::vram;

// Lies below the heap, which starts at 0x80200000, so loaded bytes can't overwrite a scratch
// block.
constexpr uint32_t kDest = 0x80100000;

// Files: 1 small plain, 2 an archive of three members (0x8000..0x8002), 3 a
// large plain file, 4 a small file that is a PIC image.
class Assets : public FileTest {
protected:
    void SetUp() override {
        // Comes first: it sets up the heap and the fake ROM reader that the loads below depend on.
        FileTest::SetUp();
        std::vector<uint8_t> archive = pattern(0x2000 + 0x2001 + 0x30, 3);
        // Offset 0x4001 is where member 0x8002 starts, so that member begins with the PIC mark.
        archive[0x2000 + 0x2001] = 'P';
        archive[0x2000 + 0x2001 + 1] = 'I';
        archive[0x2000 + 0x2001 + 2] = 'C';
        std::vector<uint8_t> pic = pattern(64, 9);
        pic[0] = 'P', pic[1] = 'I', pic[2] = 'C';
        make_files({{pattern(40, 1), 40}, {archive, 0x4100}, {pattern(0x2400, 5), 0x2400}, {pic, 64}});
        archive_bytes = archive;
        // Archive rows: members from 0x8000 in file 2, then an unrelated row.
        mem().words(0x800399B8, {0x80000002, 0x80100007, 0});
        // Sizes come from neighbouring offsets: 0x2000 - 0 for 0x8000 and 0x4001 - 0x2000 = 0x2001
        // for 0x8001. The final 0 gives no end for 0x8002, which runs to the end of its file.
        mem().words(0x80039A78, {0, 0x2000, 0x4001, 0});  // the member after 0x8002 starts another archive
        mem().u16(0x80037A30, 100).u16(0x80037A32, 5).u16(0x80037A34, 0);  // files below 100: segment 5
        header = &fake(vram::pic_read_header).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r5) + 0x0C, 0x80);  // decoded size
        });
        // Has no action, so it writes nothing to the destination.
        decode = &fake(vram::pic_decode);
        fake(vram::is_high_resolution).returns({0});
    }
    std::vector<uint8_t> archive_bytes;
    gametest::Fake *header = nullptr, *decode = nullptr;
};

TEST_F(Assets, RomRangesOfFilesAndMembers) {
    const uint32_t out = 0x80300000;
    EXPECT_EQ(run(vram::asset_rom_range, 1, out), 40u);
    EXPECT_EQ(mem().u32(out), kFirstRom);
    const uint32_t archive = mem().u32(0x80038FF0 + 4);
    EXPECT_EQ(run(vram::asset_rom_range, 0x8000, out), 0x2000u);
    EXPECT_EQ(mem().u32(out), archive);
    // File 2 starts at 0x10028 and file 3 at 0x14059, so the last member has 0x14059 - 0x14029 =
    // 0x30 bytes.
    EXPECT_EQ(run(vram::asset_rom_range, 0x8001, out), 0x2001u);
    // The last member runs to the end of the archive file in ROM (padding included).
    EXPECT_EQ(run(vram::asset_rom_range, 0x8002, out), mem().u32(0x80038FF0 + 8) - (archive + 0x4001));
    EXPECT_EQ(run(vram::asset_rom_range, 0x8B8A, out), 0u);
    EXPECT_EQ(mem().u32(out), 0u);
}

TEST_F(Assets, ScratchOfExactly0x2000BytesComesFromTheHeap) {
    // Allocating and freeing a block shows which address the heap hands out next; getting it again
    // after the load proves that the scratch was released.
    const uint32_t heap_probe = run(vram::heap_alloc, 0x2000);
    run(vram::heap_free, heap_probe);
    mem().u8(kDest + 0x2000, 0xEE);
    EXPECT_EQ(run(vram::asset_load, 0x8000, kDest), 0u);
    EXPECT_EQ(mem().bytes(kDest, 0x2000), std::vector<uint8_t>(archive_bytes.begin(), archive_bytes.begin() + 0x2000));
    EXPECT_EQ(mem().u8(kDest + 0x2000), 0xEE) << "the asset's bytes only";
    EXPECT_EQ(run(vram::heap_alloc, 0x2000), heap_probe);  // freed again
}

// Member 0x8001 is one byte over the size that still used the heap, and the routine's result
// changes from 0 to 1.
TEST_F(Assets, LargerAssetsBorrowAFramebufferAndHideTheParts) {
    mem().u16(0x800892B0 + 0xA4, 7).u16(0x800892B0 + 0xA0, 1);
    int16_t draw_mode_during = 0;
    // Replaces the fixture's ROM fake so that the draw mode can be sampled in the middle of the
    // load; it therefore has to copy the bytes itself.
    fake(vram::rom_read).does([&](uint8_t* r, vuderu_context* c) {
        draw_mode_during = vuderu::load_s16(r, 0x800892B0 + 0xA4);
        EXPECT_EQ(static_cast<uint32_t>(c->r5), 0x8038F800u + 0x25800);
        for (uint32_t i = 0; i < static_cast<uint32_t>(c->r6); ++i)
            vuderu::store_u8(r, static_cast<uint32_t>(c->r5) + i, rom()[static_cast<uint32_t>(c->r4) + i]);
    });
    mem().u8(kDest + 0x2001, 0xEE);
    EXPECT_EQ(run(vram::asset_load, 0x8001, kDest), 1u);
    EXPECT_EQ(draw_mode_during, 1);
    EXPECT_EQ(mem().u16(0x800892B0 + 0xA4), 7);
    // The member's last byte: archive offset 0x2000 + 0x2000 lands at kDest + 0x2000.
    EXPECT_EQ(mem().u8(kDest + 0x2000), archive_bytes[0x4000]);
    EXPECT_EQ(mem().u8(kDest + 0x2001), 0xEE) << "the 0x2001 bytes only";
}

TEST_F(Assets, PicBlobsAreDecodedWhetherFileOrMember) {
    EXPECT_EQ(run(vram::asset_load, 4, kDest), 0u);
    ASSERT_EQ(decode->count(), 1u);
    EXPECT_EQ(decode->calls()[0].a[1], kDest);
    EXPECT_EQ(decode->calls()[0].a[2], header->calls()[0].a[1]);  // the header record on the stack
    // The fake decoder leaves the destination at zero, so a 'P' here could only come from a raw
    // copy.
    EXPECT_NE(mem().u8(kDest), 'P');                               // not copied
    run(vram::asset_load, 0x8002, kDest);
    EXPECT_EQ(decode->count(), 2u);
}

TEST_F(Assets, IdsPastTheArchivesLoadNothing) {
    // Only counts the call; the block isn't really returned to the heap, which doesn't matter
    // because each test has its own RDRAM.
    auto& heap_free = fake(vram::heap_free);
    EXPECT_EQ(run(vram::asset_load, 0x9000, kDest), 0u);
    EXPECT_EQ(rom_reads().count(), 0u);
    EXPECT_EQ(heap_free.count(), 1u);  // the scratch was still taken and given back
}

TEST_F(Assets, ListsResolveSegmentedAddressesAgainstTheLoadAddress) {
    mem().u32(0x800429B8 + 4 * 3, 0x80300000);
    // Pairs of asset id and segmented address, ended by id 0. Segment 5 stands for the load
    // address, so 0x05000100 becomes 0x80110100.
    mem().words(0x80300000, {1, 0x05000100, 0x8000, 0x05000200, 0, 0x05002200});
    EXPECT_EQ(run(vram::asset_list_load, 3, 0x80110000), 1u);
    EXPECT_EQ(mem().bytes(0x80110100, 40), pattern(40, 1));
    EXPECT_EQ(mem().u8(0x80110200), archive_bytes[0]);
    EXPECT_EQ(run(vram::asset_list_load, 200, 0x80110000), 0u);  // no segment row
    // A list with no pointer counts as done (1), unlike an id without a segment row (0).
    EXPECT_EQ(run(vram::asset_list_load, 7, 0x80110000), 1u);    // no list
    EXPECT_EQ(run(0x800051A4, 3), 5u);
    EXPECT_EQ(run(0x800051A4, 200), 255u);
    EXPECT_EQ(run(0x800051A4, 0), 0u);
}

// The pairs lie 0x100 apart and the budget is 0x180: one step stays below it and two reach 0x200,
// so the first call stops after two loads and returns 0. The second call resumes at the third
// pair, reaches the end and returns 1.
TEST_F(Assets, StreamedListStopsAtTheBudget) {
    mem().u32(0x800429B8 + 4 * 3, 0x80300000);
    mem().words(0x80300000, {1, 0x05000000, 1, 0x05000100, 1, 0x05000200, 0, 0x05000300});
    mem().u32(0x8008D57C, 0x180).u32(0x8008D56C, 0).u32(0x8008D580, 0);
    auto& load = fake(vram::asset_load);
    EXPECT_EQ(run(0x80004BB0, 3, 0x80110000), 0u);
    EXPECT_EQ(load.count(), 2u);
    EXPECT_EQ(run(0x80004BB0, 3, 0x80110000), 1u);
    EXPECT_EQ(load.count(), 3u);
    // Every pair names file 1, so only the destination shows which one was loaded.
    EXPECT_EQ(load.calls()[2].a[1], 0x80110200u);
    EXPECT_EQ(mem().u32(0x8008D580), 0x100u);
    EXPECT_EQ(mem().u8(0x8008D578), 0);
}

}  // namespace
