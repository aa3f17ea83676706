/*
 * Checks how the game's loaders bring numbered ROM files into RDRAM: whole, decompressed, streamed
 * in steps, or queued in load lists. FileLoading::SetUp builds a table of five small files, and
 * the tests run guest routines by name or address, then compare the destination, the loaders'
 * state words and the recorded ROM reads. PendingLoads adds a fake asset_list_load, and its lists
 * are queued by one call and worked off by another. FilePiDma does without the file table and runs
 * the ROM read itself over faked SDK calls, whose order it checks.
 */
#include "game/vram/sdk.h"
#include "tests/game/file_fixture.h"
#include "tests/game/lz_builder.h"

namespace {
using gametest::FileSpec;
using gametest::FileTest;
using gametest::LzBlock;
namespace vram = game::vram;

constexpr uint32_t kLoadDest = 0x80100000;

class FileLoading : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        LzBlock big, small;
        for (int i = 0; i < 10; ++i) big.run(static_cast<uint8_t>(i), 10);  // 100 bytes
        small.literal({1, 2, 3});
        long_lz = big.output();
        make_files({
            {gametest::lz_range({big.bytes()}), 80, true},             // 1: decodes past its memory size
            {gametest::lz_range({small.bytes()}), 16, true},           // 2: decodes short
            {pattern(33, 1), 64},                                      // 3: plain, odd size
            {pattern(0x300, 7), 0x300},                                // 4: three chunks of 0x100
            {{}, 24},                                                  // 5: no ROM data
        });
        // 0xEE is neither zero nor a byte the checks expect from a file, so zero fill and
        // untouched memory can be told apart.
        mem().fill(kLoadDest, 0x200, 0xEE);
    }
    std::vector<uint8_t> long_lz;
};

TEST_F(FileLoading, PlainFileOfOddSizeReadsOneMoreByteThenZeros) {
    EXPECT_EQ(run(vram::file_load, 3, kLoadDest), kLoadDest + 64);
    EXPECT_EQ(mem().bytes(kLoadDest, 33), pattern(33, 1));
    EXPECT_EQ(mem().u8(kLoadDest + 33), pattern(0x300, 7)[0]);  // the even-rounding byte: the next file's first
    EXPECT_EQ(mem().u8(kLoadDest + 34), 0);
    EXPECT_EQ(mem().u8(kLoadDest + 63), 0);
    EXPECT_EQ(mem().u8(kLoadDest + 64), 0xEE);
    ASSERT_EQ(rom_reads().count(), 1u);
    // The 33 bytes are rounded up to an even 34 for the ROM read. The other 64 - 34 = 30 bytes of
    // the file's memory size are zeroed without a second read.
    EXPECT_EQ(rom_reads().calls()[0].a[2], 34u);
    EXPECT_EQ(mem().u8(0x8008DC18), 0);
}

TEST_F(FileLoading, CompressedFilesAreNotCutAndShortOnesZeroFilled) {
    // The result is the destination plus the table's memory size, not the point where decoding
    // stopped. A destination therefore needs room for all 100 decoded bytes, although the returned
    // end lies only 80 bytes on.
    EXPECT_EQ(run(vram::file_load, 1, kLoadDest), kLoadDest + 80);
    EXPECT_EQ(mem().bytes(kLoadDest, 100), long_lz);  // all 100 bytes, past the extent of 80
    // File 1 left its decoded bytes here. Without a fresh fill, the zeros after file 2's three
    // bytes would not be proved to come from this load.
    mem().fill(kLoadDest, 0x200, 0xEE);
    EXPECT_EQ(run(vram::file_load, 2, kLoadDest), kLoadDest + 16);
    EXPECT_EQ(mem().bytes(kLoadDest, 5), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
    EXPECT_EQ(mem().u8(kLoadDest + 15), 0);
    EXPECT_EQ(mem().u8(kLoadDest + 16), 0xEE);
}

TEST_F(FileLoading, FileNumbersOutsideTheTable) {
    EXPECT_EQ(run(vram::file_load, 625, kLoadDest), 0u);
    EXPECT_EQ(run(vram::file_load, 0, kLoadDest), 0u);
    EXPECT_EQ(rom_reads().count(), 0u);
    EXPECT_EQ(mem().u8(kLoadDest), 0xEE);
    EXPECT_EQ(run(vram::file_load, 624, kLoadDest), kLoadDest);  // words 623 and 624: no data, no memory
    // With no ROM data the load still succeeds: the 24 bytes of memory size are zero filled and
    // counted in the result.
    EXPECT_EQ(run(vram::file_load, 5, kLoadDest), kLoadDest + 24);
    EXPECT_EQ(mem().u8(kLoadDest + 23), 0);
    EXPECT_EQ(run(vram::file_load_alloc, 700), 0u);
}

TEST_F(FileLoading, PlacementsRegisterAndMove) {
    const uint32_t a = run(vram::file_load_alloc, 3);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(mem().bytes(a, 33), pattern(33, 1));
    EXPECT_EQ(run(vram::resource_address, 3), a);
    EXPECT_EQ(run(vram::file_load_at, 4, 0x80110000), 0x80110000u);
    // The low 24 bits are an offset into the file, so 0x0F000010 gives file 4's address 0x80110000
    // + 0x10.
    EXPECT_EQ(run(0x8000522C, 4, 0x0F000010), 0x80110010u);  // the segment byte is ignored
    // This word is the next free address for the routine below. It is rounded up to a multiple of
    // 8, 0x80120001 to 0x80120008, and then moved on by file 3's memory size of 64 rather than its
    // 33 bytes of data.
    mem().u32(0x80089470, 0x80120001);
    EXPECT_EQ(run(0x800044BC, 3), 0x80120008u);
    EXPECT_EQ(mem().u32(0x80089470), 0x80120008u + 64);
    mem().u32(0x801BBC10, 0x80130004);
    EXPECT_EQ(run(vram::file_load_reserved, 2), 0x80130008u);
    EXPECT_EQ(mem().u8(0x80130008), 1);
}

TEST_F(FileLoading, StreamedPlainFileTakesOneCallPerChunk) {
    // The limit for one call is 0x100 bytes, so 0x300 bytes take three calls. A result of 0 means
    // "call again"; only the last call gives the end address.
    mem().u32(0x8008D57C, 0x100);
    EXPECT_EQ(run(vram::file_load_streamed, 4, kLoadDest), 0u);
    EXPECT_EQ(run(vram::file_load_streamed, 4, kLoadDest), 0u);
    EXPECT_EQ(run(vram::file_load_streamed, 4, kLoadDest), kLoadDest + 0x300);
    EXPECT_EQ(rom_reads().count(), 3u);
    EXPECT_EQ(mem().bytes(kLoadDest, 0x300), pattern(0x300, 7));
    EXPECT_EQ(mem().u8(0x8008D55D), 0);
}

TEST_F(FileLoading, StreamedCompressedFileIntoAHeapBlock) {
    mem().u32(0x8008D57C, 0);  // one token per step
    mem().u32(0x8008D558, 0);
    uint32_t result = 0;
    int calls = 0;
    while ((result = run(0x80004560, 1)) == 0 && calls < 100) ++calls;
    // Ten calls return 0: one for the header and nine for the first nine runs. The eleventh
    // decodes the last run of 10 bytes and returns the block's start, not its end.
    EXPECT_EQ(calls, 10);  // the header, then one token per call
    const uint32_t block = mem().u32(0x8008D558);
    EXPECT_EQ(result, block);
    EXPECT_EQ(mem().bytes(block, 100), long_lz);
    EXPECT_EQ(mem().u32(0x8008D56C), 10u);  // bytes the finishing call produced
    EXPECT_EQ(run(vram::resource_address, 1), block);
    EXPECT_EQ(run(0x800177F8), 1u);  // one file reference
}

class PendingLoads : public FileLoading {
protected:
    void SetUp() override {
        FileLoading::SetUp();
        // The fake answers 1 and records its arguments, so the tests can see which files reached
        // it and at which address.
        lists = &fake(vram::asset_list_load).returns({1});
    }
    gametest::Fake* lists = nullptr;
};

TEST_F(PendingLoads, ResidentFilesAreSkippedAndNewOnesLoaded) {
    run(vram::file_load_alloc, 3);
    const uint32_t reads = static_cast<uint32_t>(rom_reads().count());
    // Pairs of file number and destination; the last pair carries 0x40000000 in its number. File 3
    // is already resident and is skipped. The destination 0xFFFFFFFF stands for the address held
    // at 0x801BBC10, here 0x80130000.
    mem().words(0x80300000, {3, 0, 4, 0x80110000, 0x40000002, 0xFFFFFFFF});
    mem().u32(0x801BBC10, 0x80130000);
    run(0x80004310, 0x80300000);
    run(0x8000433C);
    EXPECT_EQ(rom_reads().count(), reads + 2);  // files 4 and 2
    ASSERT_EQ(lists->count(), 2u);
    EXPECT_EQ(lists->calls()[0].a[0], 4u);
    EXPECT_EQ(lists->calls()[0].a[1], 0x80110000u);
    EXPECT_EQ(lists->calls()[1].a[1], 0x80130000u);
    EXPECT_EQ(mem().u8(0x8008946D), 0);
    EXPECT_EQ(mem().u32(0x800894F4), 0u);
}

TEST_F(PendingLoads, AFullResourceTableDropsTheRestOfTheList) {
    // "Full" as the loader tests it: the entry at the count has a nonzero id.
    // (With 255 resources registered the end entry is still free, so it loads.)
    for (uint32_t i = 0; i < 256; ++i) mem().u16(0x8008DFC0 + 8 * i, static_cast<uint16_t>(1000 + i));
    // The ids 1000 to 1255 match neither file 4 nor file 2, so the missing reads come from the
    // full table and not from files found resident.
    mem().words(0x80300000, {4, 0x80110000, 0x40000002, 0x80120000});
    run(0x80004310, 0x80300000);
    const auto reads = rom_reads().count();
    run(0x8000433C);
    EXPECT_EQ(rom_reads().count(), reads);
    EXPECT_EQ(lists->count(), 0u);
    // The slot is emptied although nothing was loaded, so the list is not tried again on a later
    // call.
    EXPECT_EQ(mem().u32(0x800894F4), 0u);
}

TEST_F(PendingLoads, ANinthListInOneFrameIsRefused) {
    mem().words(0x80300000, {0x40000001, 0});
    // The addresses are 4 apart, which gives each slot its own value and lets the next loop check
    // the order of storing.
    for (int i = 0; i < 8; ++i) run(0x80004310, 0x80300000 + 4 * i);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem().u32(0x800894F4 + 4 * i), 0x80300000u + 4 * i) << "slot " << i;
    testing::internal::CaptureStderr();
    run(0x80004310, 0x80300010);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("more than 8 load lists"), std::string::npos);
    EXPECT_EQ(mem().u8(0x8008946D), 8);
    EXPECT_EQ(mem().u32(0x800894F4 + 32), 0u);  // nothing stored past the slots
}

class FilePiDma : public gametest::GameTest {};  // the real rom_read, over faked SDK calls

TEST_F(FilePiDma, RomReadFillsTheMessageAndWaitsForIt) {
    mem().u32(0x8005CD98, 0x80800000);  // the cartridge handle
    std::vector<std::string> order;
    for (auto [addr, name] : {std::pair{vram::osWritebackDCache, "wb"}, {vram::osInvalDCache, "invd"},
                              {vram::osInvalICache, "invi"}, {vram::osRecvMesg, "recv"}})
        fake(addr).does([&order, name = name](uint8_t*, vuderu_context*) { order.push_back(name); });
    // The message is checked inside the fake because it must be complete when the transfer starts,
    // not merely by the time rom_read returns.
    auto& dma = fake(vram::osEPiStartDma).does([&](uint8_t* r, vuderu_context*) {
        order.push_back("dma");
        EXPECT_EQ(vuderu::load_u32(r, 0x8005CD84), 0x8005C268u);
        EXPECT_EQ(vuderu::load_u32(r, 0x8005CD88), 0x80100000u);
        EXPECT_EQ(vuderu::load_u32(r, 0x8005CD8C), 0x1234u);
        EXPECT_EQ(vuderu::load_u32(r, 0x8005CD90), 0u);
    });
    run(0x80001FE8, 0x1234, 0x80100000, 0);  // size 0 still sends and waits
    // DMA writes RDRAM behind the CPU's caches, so the cache calls come before the transfer; the
    // wait for the reply comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"wb", "invd", "invi", "dma", "recv"}));
    ASSERT_EQ(dma.count(), 1u);
    EXPECT_EQ(dma.calls()[0].a[0], 0x80800000u);
    EXPECT_EQ(dma.calls()[0].a[1], 0x8005CD80u);
    EXPECT_EQ(dma.calls()[0].a[2], 0u);
}

TEST_F(FilePiDma, SramHandleIsBuiltAndLinkedOnce) {
    auto& link = fake(0x80029580);
    EXPECT_EQ(run(0x80001EA0), 0x8005CDA0u);
    EXPECT_EQ(run(0x80001EA0), 0x8005CDA0u);
    // The second call returns the same handle without linking it again; a handle linked twice
    // would corrupt the SDK's linked list.
    EXPECT_EQ(link.count(), 1u);
    EXPECT_EQ(mem().u8(0x8005CDA4), 3);
    EXPECT_EQ(mem().u8(0x8005CDA9), 1);
    EXPECT_EQ(mem().u32(0x8005CDAC), 0xA8000000u);
}

}  // namespace
