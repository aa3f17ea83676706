// The pak file system end to end: mount, files, a restart over the same image
// file, and damaged images repaired or refused, over the port's pak emulation.
#include <cstring>

#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;

constexpr uint32_t kFsRecord = 0x80160000;
// kData and kBack lie 4096 bytes apart, and the largest file written here is eight pages, 2048
// bytes, so the buffers do not overlap.
constexpr uint32_t kName = 0x80160100, kExt = 0x80160120, kOut = 0x80160130, kData = 0x80161000, kBack = 0x80162000;
constexpr uint32_t kCompany = 0x3334, kGame = 0x4E435645;

class PakFileSystem : public PakTest {
protected:
    PakFileSystem() { plant_names(); }
    // Called again after each restart(), before any file is looked up. It also sets the last name
    // byte back to zero, so a test that wants a tagged file must set that byte again.
    void plant_names() {
        const char name[16] = "SAVE DATA";
        for (uint32_t i = 0; i < 16; ++i) mem().u8(kName + i, static_cast<uint8_t>(name[i]));
        mem().bytes(kExt, {'A', 0, 0, 0});
    }
    uint32_t mount() { return run(vram::pak_fs_init, kQueue, kFsRecord, 0); }
    // Seven arguments do not fit the four argument registers, so this goes through run_args rather
    // than run, as do the other file calls with five or more.
    uint32_t allocate(uint32_t size, uint32_t name = kName) {
        return run_args(vram::pak_file_allocate, {kFsRecord, kCompany, kGame, name, kExt, size, kOut});
    }
    uint32_t find(uint32_t name = kName) { return run_args(vram::pak_file_find, {kFsRecord, kCompany, kGame, name, kExt, kOut}); }
    // dir 0 reads from the pak into buf and dir 1 writes buf to the pak.
    uint32_t rw(uint32_t entry, uint32_t dir, uint32_t offset, uint32_t size, uint32_t buf) {
        return run_args(vram::pak_file_read_write, {kFsRecord, entry, dir, offset, size, buf});
    }
    // The answer goes to kOut + 8, so an entry number or file count held at kOut and kOut + 4
    // survives the call.
    uint32_t free_bytes() {
        EXPECT_EQ(run(vram::pak_free_bytes, kFsRecord, kOut + 8), 0u);
        return mem().u32(kOut + 8);
    }
    uint32_t status() { return mem().u32(kFsRecord); }
    // Reads the image behind the file system's back, so tests see what was really stored. A failed
    // read is only an EXPECT, since ASSERT needs a function that returns void.
    std::vector<uint8_t> image_block(uint32_t block) {
        std::vector<uint8_t> b(32);
        EXPECT_TRUE(cv::pak_read_block(0, block, b.data()));
        return b;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void put_image_block(uint32_t block, const std::vector<uint8_t>& b) { ASSERT_TRUE(cv::pak_write_block(0, block, b.data())); }
    // Byte i is seed + 7 * i modulo 256, so seed 0x10 gives 0x10, 0x17, 0x1E. Tests rebuild the
    // expected contents later from the same seed.
    void fill_data(uint32_t size, uint8_t seed) {
        for (uint32_t i = 0; i < size; ++i) mem().u8(kData + i, static_cast<uint8_t>(seed + i * 7));
    }
    // Creates a file of `pages` pages written with a pattern; its entry number.
    uint32_t make_file(uint32_t name_tag, uint32_t pages) {
        // The tag goes into the last name byte, which keeps the files' identities apart, and also
        // seeds the contents. It stays in kName after the call.
        mem().u8(kName + 15, static_cast<uint8_t>(name_tag));
        EXPECT_EQ(allocate(pages * 256), 0u);
        const uint32_t entry = mem().u32(kOut);
        fill_data(pages * 256, static_cast<uint8_t>(name_tag));
        EXPECT_EQ(rw(entry, 1, 0, pages * 256, kData), 0u);
        return entry;
    }
};

TEST_F(PakFileSystem, FreshPakMountsEmpty) {
    EXPECT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x07, 0x01u);
    EXPECT_EQ(mem().u8(kFsRecord + 0x64), 1);
    // With one bank the data pages start at 2 x 1 + 3 = 5 and the directory at block 16 x 1 + 8 =
    // 24. That leaves 128 - 5 = 123 pages for files.
    EXPECT_EQ(mem().u32(kFsRecord + 0x60), 5u);
    EXPECT_EQ(mem().u32(kFsRecord + 0x5C), 24u);
    EXPECT_EQ(free_bytes(), 123u * 256u);
    EXPECT_EQ(run(vram::pak_file_count, kFsRecord, kOut, kOut + 4), 0u);
    EXPECT_EQ(mem().u32(kOut), 16u);
    EXPECT_EQ(mem().u32(kOut + 4), 0u);
}

TEST_F(PakFileSystem, FileSurvivesARestart) {
    ASSERT_EQ(mount(), 0u);
    // 600 bytes round up to three pages, 768 bytes, and all 768 can be written and read.
    ASSERT_EQ(allocate(600), 0u);  // three pages
    const uint32_t entry = mem().u32(kOut);
    EXPECT_EQ(rw(entry, 0, 0, 32, kBack), 6u);  // never written
    fill_data(768, 0x10);
    ASSERT_EQ(rw(entry, 1, 0, 768, kData), 0u);
    const std::vector<uint8_t> written = mem().bytes(kData, 768);
    EXPECT_EQ(free_bytes(), 120u * 256u);

    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x02, 0u);  // nothing repaired
    ASSERT_EQ(find(), 0u);
    EXPECT_EQ(mem().u32(kOut), entry);
    ASSERT_EQ(rw(entry, 0, 0, 768, kBack), 0u);
    EXPECT_EQ(mem().bytes(kBack, 768), written);
    // Offset 512 is the start of the third page, so the read has to follow two links before it
    // copies anything.
    ASSERT_EQ(rw(entry, 0, 512, 64, kBack), 0u);
    EXPECT_EQ(mem().bytes(kBack, 64), std::vector<uint8_t>(written.begin() + 512, written.begin() + 576));
    EXPECT_EQ(rw(entry, 0, 768, 32, kBack), 5u);  // past the chain
    ASSERT_EQ(run(vram::pak_file_state, kFsRecord, entry, kBack), 0u);
    EXPECT_EQ(mem().u32(kBack), 768u);
    EXPECT_EQ(mem().u32(kBack + 4), kGame);
    EXPECT_EQ(free_bytes(), 120u * 256u);
}

TEST_F(PakFileSystem, AllocationErrors) {
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(allocate(0), 5u);
    EXPECT_EQ(allocate(1), 0u);
    EXPECT_EQ(allocate(1), 9u);  // same identity
    mem().u8(kName + 15, 1);
    // The one-byte file holds a whole page, so 122 pages are free and a request for 123 fails with
    // 7.
    EXPECT_EQ(allocate(123 * 256), 7u);
    EXPECT_EQ(allocate(257), 0u);
    EXPECT_EQ(free_bytes(), 120u * 256u);
    // Two files exist already, and these fourteen fill the sixteen directory entries. The next
    // allocation fails with 8 although 106 pages are still free.
    for (uint8_t i = 2; i < 16; ++i) {
        mem().u8(kName + 15, i);
        EXPECT_EQ(allocate(1), 0u);
    }
    mem().u8(kName + 15, 99);
    EXPECT_EQ(allocate(1), 8u);
    // Sizes must be multiples of 32 bytes. Entry 0 has a single page, so offset 256 on the next
    // line is already past its end.
    EXPECT_EQ(rw(0, 0, 0, 31, kBack), 5u);
    EXPECT_EQ(rw(0, 1, 256, 32, kBack), 5u);
    EXPECT_EQ(rw(0, 0, 1, 32, kBack), 5u);   // offsets in whole 32-byte blocks only
    EXPECT_EQ(rw(0, 1, 33, 32, kBack), 5u);
}

TEST_F(PakFileSystem, FindWithoutExtensionComparesTheNameOnly) {
    ASSERT_EQ(mount(), 0u);
    ASSERT_EQ(allocate(256), 0u);
    // A changed extension makes the lookup fail and stores -1 as the entry. Passing 0 for the
    // extension leaves it out of the comparison, and the same file is found again.
    mem().u8(kExt, 'Z');
    EXPECT_EQ(find(), 5u);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(kOut)), -1);
    EXPECT_EQ(run_args(vram::pak_file_find, {kFsRecord, kCompany, kGame, kName, 0, kOut}), 0u);
    EXPECT_EQ(mem().u32(kOut), 0u);
    mem().u8(kName, 'X');
    EXPECT_EQ(run_args(vram::pak_file_find, {kFsRecord, kCompany, kGame, kName, 0, kOut}), 5u);
    // With the name passed as 0 too, only the company and game codes are compared, so the file is
    // found even though kName no longer matches.
    EXPECT_EQ(run_args(vram::pak_file_find, {kFsRecord, kCompany, kGame, 0, 0, kOut}), 0u);
}

TEST_F(PakFileSystem, DeleteFreesTheChainAndClearsTheEntry) {
    ASSERT_EQ(mount(), 0u);
    const uint32_t entry = make_file(1, 4);
    EXPECT_EQ(free_bytes(), 119u * 256u);
    mem().u8(kName + 15, 1);
    EXPECT_EQ(run_args(vram::pak_file_delete, {kFsRecord, kCompany, kGame, kName, kExt}), 0u);
    EXPECT_EQ(free_bytes(), 123u * 256u);
    // Directory entry n is block 24 + n, and a deleted entry is zeroed in full.
    EXPECT_EQ(image_block(24 + entry), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(find(), 5u);
}

// A file keeps its pages over a mount whatever zero bytes its codes hold: here
// company 0x0001 and a game code with two zero bytes in the middle.
TEST_F(PakFileSystem, CodesWithZeroBytesStillKeepTheirPages) {
    ASSERT_EQ(mount(), 0u);
    ASSERT_EQ(run_args(vram::pak_file_allocate, {kFsRecord, 0x0001, 0x4E000045, kName, kExt, 512, kOut}), 0u);
    fill_data(512, 0x40);
    ASSERT_EQ(rw(mem().u32(kOut), 1, 0, 512, kData), 0u);
    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x02, 0u);
    EXPECT_EQ(free_bytes(), 121u * 256u);
}

TEST_F(PakFileSystem, FullPakOfSixteenFilesMountsClean) {
    ASSERT_EQ(mount(), 0u);
    // 15 files of 8 pages and one of 3 use up all 123 pages and all 16 entries at once.
    for (uint32_t i = 0; i < 16; ++i) make_file(i, i < 15 ? 8 : 3);  // 123 pages
    EXPECT_EQ(free_bytes(), 0u);
    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x02, 0u);
    EXPECT_EQ(free_bytes(), 0u);
    mem().u8(kName + 15, 7);
    ASSERT_EQ(find(), 0u);
    ASSERT_EQ(rw(mem().u32(kOut), 0, 0, 2048, kBack), 0u);
    fill_data(2048, 7);
    EXPECT_EQ(mem().bytes(kBack, 2048), mem().bytes(kData, 2048));
}

TEST_F(PakFileSystem, BadFirstIdentityCopyIsRecoveredFromTheOthers) {
    ASSERT_EQ(mount(), 0u);
    make_file(1, 2);
    const std::vector<uint8_t> id = image_block(3);
    std::vector<uint8_t> broken = id;
    // One flipped bit with the checksum left as it was makes copy 1 invalid. The mount takes a
    // good copy and writes it back over block 1.
    broken[0x1D] ^= 0x40;
    put_image_block(1, broken);
    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(image_block(1), id);
    mem().u8(kName + 15, 1);
    EXPECT_EQ(find(), 0u);
}

TEST_F(PakFileSystem, NoValidIdentityIsRefusedThenRepaired) {
    ASSERT_EQ(mount(), 0u);
    make_file(1, 2);
    // Blocks 1, 3, 4 and 6 hold the four copies of the identity; blanking them all leaves the
    // mount nothing to recover from.
    for (uint32_t block : {1u, 3u, 4u, 6u}) put_image_block(block, std::vector<uint8_t>(32, 0));
    restart();
    plant_names();
    EXPECT_EQ(mount(), 10u);
    EXPECT_EQ(status(), 0x04u);
    // The repair works on the record left by the refused mount, and the pak then has to be mounted
    // again before files can be used.
    EXPECT_EQ(run(vram::pak_id_repair, kFsRecord), 0u);
    EXPECT_EQ(status() & 0x04, 0u);
    const std::vector<uint8_t> id = image_block(1);
    EXPECT_EQ(id[0x1A], 1);  // one bank counted
    EXPECT_EQ(id[0x19] & 1, 1);
    EXPECT_EQ(image_block(6), id);
    ASSERT_EQ(mount(), 0u);
    mem().u8(kName + 15, 1);
    EXPECT_EQ(find(), 0u);  // the file was kept
}

TEST_F(PakFileSystem, DamagedLinkTableIsRestoredFromItsMirror) {
    ASSERT_EQ(mount(), 0u);
    make_file(1, 3);
    // Blocks 8 to 15 hold the link table and 16 to 23 its mirror. Restoring one from the other
    // loses no file, so the repaired bit 0x02 stays clear.
    put_image_block(8, std::vector<uint8_t>(32, 0xFF));  // primary table, first block
    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x02, 0u);
    EXPECT_EQ(image_block(8), image_block(16));
    EXPECT_EQ(free_bytes(), 120u * 256u);
}

TEST_F(PakFileSystem, BrokenLinksClearOnlyTheDamagedEntries) {
    ASSERT_EQ(mount(), 0u);
    const uint32_t a = make_file(1, 2), b = make_file(2, 2), c = make_file(3, 2), d = make_file(4, 2);
    // b's first page links back to itself (a cycle); c's chain ends in a free page;
    // d keeps an out-of-range link. a is sound.
    std::vector<uint8_t> table(256);
    // Eight blocks of 32 bytes make the 256-byte table: 128 links of two bytes, the bank first and
    // then the page.
    for (uint32_t i = 0; i < 8; ++i) {
        const auto blk = image_block(8 + i);
        std::copy(blk.begin(), blk.end(), table.begin() + 32 * i);
    }
    // Byte 7 of a directory entry is the page number of the file's first page.
    auto first_page = [&](uint32_t entry) { return image_block(24 + entry)[7]; };
    table[2 * first_page(b) + 1] = first_page(b);
    // The link becomes 0x0003, the value of a free page, where a chain should go on or end with
    // 0x0001.
    table[2 * first_page(c) + 1] = 0x03;
    table[2 * first_page(d)] = 0x00;
    // 0x00C8 is 200, beyond the last page of a bank, 127.
    table[2 * first_page(d) + 1] = 0xC8;  // page 200
    uint32_t sum = 0;
    // The checksum is the low byte of the sum from byte 10, the link of page 5, to the end, and is
    // kept in byte 1. Without a new sum the table itself would count as damaged, and the broken
    // links would never be looked at.
    for (uint32_t i = 10; i < 256; ++i) sum += table[i];
    table[1] = static_cast<uint8_t>(sum);
    for (uint32_t i = 0; i < 8; ++i) {
        put_image_block(8 + i, std::vector<uint8_t>(table.begin() + 32 * i, table.begin() + 32 * i + 32));
        // The mirror gets the same bytes, so no intact older table is left to restore from.
        put_image_block(16 + i, std::vector<uint8_t>(table.begin() + 32 * i, table.begin() + 32 * i + 32));
    }
    // An entry with only a company code is damaged too; orphaned pages are freed.
    std::vector<uint8_t> half(32, 0);
    // Sets half of the company code and a first page of 0x70, leaving the game code zero.
    half[4] = 0x33;
    half[7] = 0x70;
    put_image_block(24 + 10, half);
    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x02, 0x02u);
    for (uint32_t e : {b, c, d, 10u}) EXPECT_EQ(image_block(24 + e), std::vector<uint8_t>(32, 0)) << e;
    // The second pages of b, c and d no longer belong to any file and are freed with the rest: 123
    // - 2 = 121.
    EXPECT_EQ(free_bytes(), 121u * 256u);  // only a's two pages stay in use
    mem().u8(kName + 15, 1);
    ASSERT_EQ(find(), 0u);
    EXPECT_EQ(mem().u32(kOut), a);
    ASSERT_EQ(rw(a, 0, 0, 512, kBack), 0u);
    fill_data(512, 1);
    EXPECT_EQ(mem().bytes(kBack, 512), mem().bytes(kData, 512));
}

TEST_F(PakFileSystem, TwoChainsSharingAPageAreBothCleared) {
    ASSERT_EQ(mount(), 0u);
    const uint32_t a = make_file(1, 2), b = make_file(2, 2);
    const uint32_t a1 = image_block(24 + a)[7], b1 = image_block(24 + b)[7];
    std::vector<uint8_t> table(256);
    for (uint32_t i = 0; i < 8; ++i) {
        const auto blk = image_block(8 + i);
        std::copy(blk.begin(), blk.end(), table.begin() + 32 * i);
    }
    // Both chains now end in the same page, and nothing tells which file owns it, so both entries
    // go. b's old second page is left without an owner and is freed too, which brings the count
    // back to 123.
    table[2 * b1 + 1] = table[2 * a1 + 1];  // b's second link goes to a's second page
    uint32_t sum = 0;
    for (uint32_t i = 10; i < 256; ++i) sum += table[i];
    table[1] = static_cast<uint8_t>(sum);
    for (uint32_t i = 0; i < 8; ++i) put_image_block(8 + i, std::vector<uint8_t>(table.begin() + 32 * i, table.begin() + 32 * i + 32));
    restart();
    plant_names();
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(status() & 0x02, 0x02u);
    EXPECT_EQ(image_block(24 + a), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(image_block(24 + b), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(free_bytes(), 123u * 256u);
}

TEST_F(PakFileSystem, AllZeroAndAllFfImages) {
    for (uint8_t fill : {0x00, 0xFF}) {
        restart();
        plant_names();
        // Overwriting the whole image spoils the identity, the link tables and the directory
        // together. The repair restores the identity, and the mount after it must still arrive at
        // 123 free pages and no files, even when each directory entry was full of 0xFF.
        cvtest::write_file(dir_ / "controller_pak_1.pak", std::string(cv::kPakImageSize, static_cast<char>(fill)));
        EXPECT_EQ(mount(), 10u) << int(fill);
        EXPECT_EQ(run(vram::pak_id_repair, kFsRecord), 0u);
        EXPECT_EQ(mount(), 0u);
        EXPECT_EQ(free_bytes(), 123u * 256u);
        EXPECT_EQ(run(vram::pak_file_count, kFsRecord, kOut, kOut + 4), 0u);
        EXPECT_EQ(mem().u32(kOut + 4), 0u);
    }
}

TEST_F(PakFileSystem, MemoryThatDoesNotKeepWritesIsRefused) {
    // Command 0x02 is a read. The block address fills byte 4 and the top three bits of byte 5,
    // whose low five bits are a check code and are masked off.
    after_fetch_ = [](uint8_t* r) {
        // Block 0 reads back as zeros whatever was written.
        if (vuderu::load_u8(r, kBlock + 3) == 0x02 && vuderu::load_u8(r, kBlock + 4) == 0 &&
            (vuderu::load_u8(r, kBlock + 5) & 0xE0) == 0) {
            for (uint32_t i = 0; i < 32; ++i) vuderu::store_u8(r, kBlock + 6 + i, 0);
            // The check byte of 32 zero bytes is zero, so the altered reply passes as a good
            // transfer. The mount must then notice that the contents are not what it wrote, and
            // answers 11.
            vuderu::store_u8(r, kBlock + 38, 0);
        }
    };
    EXPECT_EQ(mount(), 11u);
    EXPECT_EQ(status() & 1, 0u);
}

TEST_F(PakFileSystem, RamCheckLeavesBlockZeroAsFound) {
    // The mount tests the memory by writing to block 0, so a known pattern there shows whether the
    // old contents are put back.
    put_image_block(0, std::vector<uint8_t>(32, 0x5C));
    ASSERT_EQ(mount(), 0u);
    EXPECT_EQ(image_block(0), std::vector<uint8_t>(32, 0x5C));
}

}  // namespace
