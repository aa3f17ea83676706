// Texture tracking and dumps: each hash queued once until it is forgotten, raw TMEM
// ranges, re-uploads after an eviction, and the dump files read back from a
// temporary folder.
#include <gtest/gtest.h>
#include <xxhash.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "renderer/textures/texture_cache.h"
#include "renderer/textures/texture_tracker.h"
#include "renderer/textures/tmem_hash.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using VE64::LoadOperation;
using VE64::LoadTile;
using VE64::TextureTracker;

// Checks the tracker through the two places where its work shows: the queue inside the texture
// cache and the files under a dump folder. The fixture owns made-up RDRAM, TMEM and load records,
// and source() hands the tracker pointers to them, so a test can change memory or a load record
// between two calls. Uploads go through uploadTile, uploadTMEM or uploadByHash and are read back
// from the queue, which nothing here drains, so its counts add up over a test. The later tests
// call dump directly with small invented hashes.
constexpr uint32_t kRdramSize = 8u << 20;

// GoogleTest builds a new fixture for each test, so the queue, the known hashes and the dumped
// hashes start empty. Messages told once per process outlive it, which is why two tests below need
// a fresh process.
class TrackerTest : public ::testing::Test {
protected:
    TrackerTest() : rdram(kRdramSize) {
        // The i >> 8 term makes neighbouring 256-byte pages differ. With i * 13 alone the pattern
        // would repeat every 256 bytes, and a read that is off by two 128-byte rows would still
        // compare equal.
        for (size_t i = 0; i < rdram.size(); i++) rdram[i] = uint8_t(i * 13 + (i >> 8));
        for (size_t i = 0; i < tmem.size(); i++) tmem[i] = uint8_t(i * 7 + 3);
        tile.fmt = 0;
        tile.siz = 2;  // RGBA16
        tile.line = 4;  // 32 bytes: 16 texels
        tile.tmem = 0;
    }
    // The result points into the fixture and copies nothing, so it must not outlive the test. The
    // directory member is shared too: a second call with another dumping value also changes where
    // an earlier source dumps. An empty path means no dumps.
    VE64::TextureTrackerSource source(bool dumping = false) {
        VE64::TextureTrackerSource s;
        s.rdram = rdram.data();
        s.rdramSize = kRdramSize;
        s.tmem = tmem.data();
        s.loadOperations = loads.data();
        directory = dumping ? dumpDir.path() / "dumps" : fs::path();
        s.dumpDirectory = &directory;
        return s;
    }
    fs::path file(uint64_t hash, const std::string& suffix) const {
        return dumpDir.path() / "dumps" / (TextureTracker::dumpName(hash) + suffix);
    }
    static nlohmann::json readJson(const fs::path& path) { return nlohmann::json::parse(cvtest::read_file(path)); }

    std::vector<uint8_t> rdram;
    std::array<uint8_t, 4096> tmem{};
    // Indexed by TMEM position in 8-byte words: 512 * 8 = 4096. The tile at word 0 uses loads[0],
    // and palettes, in the upper half from byte 2048, use loads[256].
    std::array<LoadOperation, 512> loads{};
    LoadTile tile;
    VE64::TextureCache cache;
    TextureTracker tracker;
    cvtest::TempDir dumpDir;
    fs::path directory;
};

TEST_F(TrackerTest, TileQueuedOnceWithTheTMEMBytes) {
    const auto s = source();
    const uint64_t a = tracker.uploadTile(s, tile, cache, 10, 16, 8, 0);
    const uint64_t b = tracker.uploadTile(s, tile, cache, 11, 16, 8, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, VE64::hashTMEM(tmem.data(), tile, 16, 8, 0, 5));
    const auto uploads = cache.queuedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].hash, a);
    // The second call came with frame 11, so the entry must still carry the frame of the first.
    EXPECT_EQ(uploads[0].creationFrame, 10u);
    EXPECT_TRUE(uploads[0].decodeTMEM);
    // The entry carries all 4096 bytes, although the tile covers only 8 rows of 32.
    EXPECT_EQ(uploads[0].bytes, std::vector<uint8_t>(tmem.begin(), tmem.end()));
    EXPECT_EQ(uploads[0].width, 16u);
    // Another size is another texture.
    tracker.uploadTile(s, tile, cache, 11, 16, 4, 0);
    EXPECT_EQ(cache.queuedUploadHashes().size(), 2u);
}

TEST_F(TrackerTest, RawTMEMRangesAndThePaletteCall) {
    auto s = source(true);
    const uint64_t raw = tracker.uploadTMEM(s, tile, cache, 1, 0, 4096, 16, 8, 0x8000);
    std::vector<uint8_t> bytes(tmem.begin(), tmem.end());
    // The hash covers the range plus four bytes. Read as two little-endian 16-bit values they are
    // 0 and 4096, the same as this call's start and byte count. Width, height and the TLUT value
    // take no part.
    bytes.insert(bytes.end(), {0, 0, 0, 0x10});
    EXPECT_EQ(raw, XXH3_64bits(bytes.data(), bytes.size()));
    const auto uploads = cache.queuedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_FALSE(uploads[0].decodeTMEM);
    // A raw entry drops the 0x8000 and the tile given in the call, yet the tile's JSON is still
    // dumped.
    EXPECT_EQ(uploads[0].tlut, 0u);
    EXPECT_EQ(uploads[0].loadTile, LoadTile{});
    EXPECT_EQ(uploads[0].bytes.size(), 4096u);
    EXPECT_TRUE(fs::exists(file(raw, ".tile.json")));

    // The palette call (width 0) never dumps; a palette past TMEM's end is cut there.
    const uint64_t palette = tracker.uploadTMEM(s, tile, cache, 1, 2048 + 128 * 15, 256, 0, 0, 0);
    EXPECT_EQ(palette, TextureTracker::hashTMEMRange(tmem.data(), 2048 + 128 * 15, 128));
    EXPECT_FALSE(fs::exists(file(palette, ".tmem")));
    // Too large to dump, still queued.
    const uint64_t large = tracker.uploadTMEM(s, tile, cache, 1, 0, 2048, 5000, 8, 0);
    EXPECT_FALSE(fs::exists(file(large, ".tmem")));
    EXPECT_EQ(cache.queuedUploadHashes().size(), 3u);
}

TEST_F(TrackerTest, ForgottenHashIsQueuedAgainButNotDumpedAgain) {
    auto s = source(true);
    const uint64_t h = tracker.uploadTile(s, tile, cache, 1, 16, 8, 0);
    ASSERT_TRUE(fs::exists(file(h, ".tmem")));
    // Removing the file makes a second dump visible, since it would bring the file back.
    fs::remove(file(h, ".tmem"));
    // The list also names a hash that was never uploaded; h must be forgotten all the same.
    tracker.forgetHashes({h, 0x1234});
    EXPECT_FALSE(tracker.isUploaded(h));
    tracker.uploadTile(s, tile, cache, 2, 16, 8, 0);
    EXPECT_EQ(cache.queuedUploadHashes(), (std::vector<uint64_t>{h, h}));
    EXPECT_FALSE(fs::exists(file(h, ".tmem")));
}

TEST_F(TrackerTest, UploadByHashAfterAnEvictionUsesTheTileBytes) {
    const auto s = source();
    const uint64_t h = tracker.uploadTile(s, tile, cache, 1, 16, 8, 0x8000);
    EXPECT_TRUE(tracker.uploadByHash(s, cache, 2, 16, 8, h, tile, 0x8000));
    EXPECT_EQ(cache.queuedUploadHashes().size(), 1u);  // known: nothing queued

    tracker.forgetHashes({h});
    EXPECT_TRUE(tracker.uploadByHash(s, cache, 3, 16, 8, h, tile, 0x8000));
    auto uploads = cache.queuedUploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].hash, h);
    EXPECT_TRUE(uploads[1].decodeTMEM);
    EXPECT_EQ(uploads[1].bytes.size(), 4096u);
    EXPECT_EQ(uploads[1].tlut, 0x8000u);
    EXPECT_EQ(uploads[1].loadTile, tile);

    // TMEM changed since: the bytes are gone, nothing is queued under the hash.
    tracker.forgetHashes({h});
    // Byte 5 lies in the tile's first 32-byte row, so the tile no longer hashes to h. The source
    // sees the change through its pointer.
    tmem[5] ^= 0xFF;
    EXPECT_FALSE(tracker.uploadByHash(s, cache, 4, 16, 8, h, tile, 0x8000));
    EXPECT_EQ(cache.queuedUploadHashes().size(), 2u);
    EXPECT_FALSE(tracker.isUploaded(h));

    // A raw range evicted and asked for again.
    const uint64_t raw = tracker.uploadTMEM(s, tile, cache, 5, 0, 4096, 16, 8, 0);
    tracker.forgetHashes({raw});
    // The call passes no range, only the hash, so the tracker has to recognise by itself that it
    // belongs to raw bytes and not to the tile.
    EXPECT_TRUE(tracker.uploadByHash(s, cache, 6, 16, 8, raw, tile, 0));
    uploads = cache.queuedUploads();
    EXPECT_EQ(uploads.back().hash, raw);
    EXPECT_FALSE(uploads.back().decodeTMEM);
}

TEST_F(TrackerTest, DumpOfATileLoadWithItsPalette) {
    // A tile load of 16x8 RGBA16 texels from an image 64 texels wide.
    LoadOperation& op = loads[0];
    op.type = LoadOperation::Tile;
    op.textureImage = {0x120000, 0, 2, 64};
    op.tile = tile;
    // Corners are in quarter texels and inclusive: columns 4 to 19 make 16 texels, rows 2 to 9
    // make 8.
    op.tile.uls = 4 << 2;
    op.tile.ult = 2 << 2;
    op.tile.lrs = 19 << 2;
    op.tile.lrt = 9 << 2;
    LoadOperation& pal = loads[256];
    pal.type = LoadOperation::TLUT;
    pal.textureImage = {0x130000, 0, 2, 16};
    pal.tile.uls = 0;
    pal.tile.lrs = 15 << 2;
    tile.palette = 2;
    tile.cms = 1;

    auto s = source(true);
    const uint64_t h = tracker.uploadTile(s, tile, cache, 1, 16, 8, 0xC000);
    // stride 128, column 8: start 0x120000 + 8 + 256; 8 rows of 128 bytes.
    const std::string rice = cvtest::read_file(file(h, ".rice.rdram"));
    ASSERT_EQ(rice.size(), 1024u);
    // Each row is taken at the full image stride of 128 bytes, not the 32 bytes the tile uses,
    // hence 1024 bytes.
    EXPECT_EQ(0, std::memcmp(rice.data(), rdram.data() + 0x120000 + 8 + 256, 1024));
    const std::string palette = cvtest::read_file(file(h, ".rice.palette.rdram"));
    ASSERT_EQ(palette.size(), 128u);  // 15 * 8 + 8
    EXPECT_EQ(0, std::memcmp(palette.data(), rdram.data() + 0x130000, 128));
    EXPECT_EQ(cvtest::read_file(file(h, ".tmem")), std::string(tmem.begin(), tmem.end()));

    const auto riceJson = readJson(file(h, ".rice.json"));
    EXPECT_EQ(riceJson["type"], "Tile");
    EXPECT_EQ(riceJson["texture"]["address"], 0x120000);
    EXPECT_EQ(riceJson["texture"]["width"], 64);
    // The JSON keeps the stored quarter-texel value, 9 << 2, not the row number.
    EXPECT_EQ(riceJson["tile"]["lrt"], 36);
    EXPECT_EQ(readJson(file(h, ".rice.palette.json"))["type"], "TLUT");

    const std::string tileText = cvtest::read_file(file(h, ".tile.json"));
    // A search with rfind from position 0 matches only at the start of the text. It pins the
    // four-space indent and the alphabetical key order.
    EXPECT_EQ(tileText.rfind("{\n    \"height\": 8,\n    \"tile\": {\n        \"cms\": 1,", 0), 0u) << tileText;
    EXPECT_EQ(tileText.back(), '\n');
    const auto tileJson = nlohmann::json::parse(tileText);
    EXPECT_EQ(tileJson["tlut"], "IA16");
    EXPECT_EQ(tileJson["width"], 16);
    EXPECT_EQ(tileJson["tile"]["palette"], 2);
    // Adding or dropping a tile field in the JSON changes this count.
    EXPECT_EQ(tileJson["tile"].size(), 15u);
}

TEST_F(TrackerTest, DumpCases) {
    auto s = source(true);
    // A TLUT record under the tile: load length 0; with no size the source length is 0.
    loads[0].type = LoadOperation::TLUT;
    // Each case needs its own hash, because a hash that was already dumped is skipped.
    tracker.dump(1, s, tile, 0, 0, 0);
    EXPECT_EQ(TextureTracker::dumpName(1), "0000000000000001.v5");
    EXPECT_TRUE(fs::exists(file(1, ".tmem")));
    EXPECT_TRUE(fs::exists(file(1, ".tile.json")));
    EXPECT_FALSE(fs::exists(file(1, ".rice.json")));
    EXPECT_FALSE(fs::exists(file(1, ".rice.rdram")));
    // The same with a size: row length times height.
    tracker.dump(2, s, tile, 4, 3, 0);
    // 4 texels of 2 bytes make a row of 8 bytes, times 3 rows.
    EXPECT_EQ(cvtest::read_file(file(2, ".rice.rdram")).size(), 24u);
    EXPECT_EQ(readJson(file(2, ".rice.json"))["type"], "TLUT");
    // TLUT bits that are neither RGBA16 nor IA16: "None", palette files all the same.
    tracker.dump(3, s, tile, 4, 3, 0x4000);
    EXPECT_EQ(readJson(file(3, ".tile.json"))["tlut"], "None");
    EXPECT_TRUE(fs::exists(file(3, ".rice.palette.json")));
    EXPECT_TRUE(fs::exists(file(3, ".rice.palette.rdram")));
    // An unknown load type is written as a tile load.
    loads[0].type = 7;
    tracker.dump(4, s, tile, 4, 3, 0);
    EXPECT_EQ(readJson(file(4, ".rice.json"))["type"], "Tile");
    // Dumped once per run.
    fs::remove(file(4, ".tmem"));
    tracker.dump(4, s, tile, 4, 3, 0);
    EXPECT_FALSE(fs::exists(file(4, ".tmem")));
}

TEST_F(TrackerTest, DumpRangesOutsideRDRAMAreNotRead) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    auto s = source(true);
    loads[0].type = LoadOperation::Tile;
    // Only 64 bytes remain before the end of RDRAM, while the load needs 1024.
    loads[0].textureImage = {kRdramSize - 64, 0, 2, 64};
    loads[0].tile.lrt = 7 << 2;  // 8 rows of 128 bytes: past the end
    loads[256].type = LoadOperation::TLUT;
    // 256 entries of 8 bytes are 2048 bytes. Added to this address in 32 bits, the end wraps round
    // to 0x700, which looks like a place inside RDRAM, so a check on the wrapped end alone would
    // let the range through.
    loads[256].textureImage = {0xFFFFFF00u, 0, 2, 16};
    loads[256].tile.lrs = 255 << 2;
    testing::internal::CaptureStderr();
    tracker.dump(5, s, tile, 16, 8, 0x8000);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(file(5, ".rice.rdram")));
    EXPECT_FALSE(fs::exists(file(5, ".rice.palette.rdram")));
    // The JSON files describe the load records and need no RDRAM bytes, so they are written even
    // when the range is refused.
    EXPECT_TRUE(fs::exists(file(5, ".rice.json")));
    EXPECT_TRUE(fs::exists(file(5, ".rice.palette.json")));
    EXPECT_TRUE(fs::exists(file(5, ".tile.json")));
    EXPECT_NE(log.find("outside RDRAM"), std::string::npos) << log;
}

TEST_F(TrackerTest, UnwritableDumpFolderIsReportedOnce) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    auto s = source(true);
    // This must come before the first dump: a plain file holding the folder's name keeps the
    // folder from being created.
    cvtest::write_file(dumpDir.path() / "dumps", "a file where the folder should be");
    testing::internal::CaptureStderr();
    tracker.dump(6, s, tile, 16, 8, 0);
    // A second hash is needed here; repeating 6 could be skipped as already dumped and would prove
    // nothing about the message.
    tracker.dump(7, s, tile, 16, 8, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    const auto first = log.find("cannot write");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("cannot write", first + 1), std::string::npos) << log;
}

}  // namespace
