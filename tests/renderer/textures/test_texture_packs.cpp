// Texture packs loaded into the texture cache on lavapipe (under the validation
// layer): replacements loaded at once, preloaded and streamed, low mips drawn
// while streaming is held back, the order of packs and hash versions, failed
// loads, the memory budget, editing the one folder pack and saving it, and
// loading and clearing while uploads run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "renderer/base/render_worker.h"
#include "renderer/presets/game_editor.h"
#include "renderer/presets/texture_replacement_panel.h"
#include "renderer/textures/low_mip_cache.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/tmem_hash.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using namespace VE64;
using texturetest::PackEntry;
using texturetest::putFile;
namespace fs = std::filesystem;

// Polls what a test checks, up to a bound far above what it takes.
template <class Predicate>
bool eventually(Predicate predicate) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return predicate();
}

class TexturePackTest : public shadertest::ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct = std::make_unique<RenderWorker>(device.get(), "Texture Direct", rhi::RenderCommandListType::DIRECT);
        copy = std::make_unique<RenderWorker>(device.get(), "Texture Copy", rhi::RenderCommandListType::COPY);
        cache = std::make_unique<TextureCache>(direct.get(), copy.get(), 2, library.get());
        cache->setReplacementMemoryBudget(1ull << 30);
        ASSERT_EQ(cache->streamThreadCount(), 2u);
    }
    void TearDown() override {
        cache.reset();
        copy.reset();
        direct.reset();
        ShaderTest::TearDown();
    }

    // What one load of a low-mip cache file made and said.
    struct LowMipLoad {
        std::unique_ptr<rhi::RenderBuffer> uploadBuffer;
        LowMipTextureMap lowMips;
        std::vector<std::unique_ptr<Texture>> discarded;
        std::vector<std::string> refused;
        uint64_t memory = 0;
        bool loaded = false;
    };
    LowMipLoad loadLowMips(const std::string& file) {
        LowMipLoad load;
        run([&](rhi::RenderCommandList& commands) {
            load.loaded = loadLowMipCache(device.get(), &commands, reinterpret_cast<const uint8_t*>(file.data()),
                                          file.size(), load.uploadBuffer, load.lowMips, load.memory, load.discarded,
                                          load.refused);
        });
        return load;
    }

    // An 8x8 RGBA16 texture of TMEM made from `seed`; its version-5 hash.
    uint64_t upload(uint32_t seed, std::vector<uint8_t>* tmemOut = nullptr) {
        std::mt19937 random(seed);
        std::vector<uint8_t> tmem(4096);
        for (uint8_t& b : tmem) b = uint8_t(random());
        LoadTile tile;
        tile.siz = 2;
        tile.line = 2;
        const uint64_t hash = hashTMEM(tmem.data(), tile, 8, 8, 0, 5);
        cache->queueUpload(hash, 1, tmem.data(), 4096, 8, 8, 0, tile, true);
        if (tmemOut) *tmemOut = tmem;
        return hash;
    }
    static LoadTile tile() {
        LoadTile t;
        t.siz = 2;
        t.line = 2;
        return t;
    }
    // The width of the replacement bound to a hash once one is (0 if none comes).
    uint32_t boundWidth(uint64_t hash) {
        const Texture* bound = nullptr;
        eventually([&] { return (bound = cache->boundReplacement(hash)) != nullptr; });
        return bound ? bound->width : 0;
    }
    fs::path folderPack(const std::string& name, const std::vector<PackEntry>& entries, uint32_t version = 5,
                        const std::string& defaultOperation = "stall") {
        const fs::path root = dir / name;
        putFile(root / "ve64.json", texturetest::packDatabase(entries, version, defaultOperation));
        return root;
    }
    ReplacementDirectory pack(const fs::path& path) { return {path.string(), ""}; }

    cvtest::TempDir dir;
    std::unique_ptr<RenderWorker> direct, copy;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TexturePackTest, FolderAndZipPacksReplaceTexturesAndTheLaterPackWins) {
    const uint64_t a = upload(1), b = upload(2);
    cache->waitForUploads();
    const fs::path first = folderPack("first", {{a, "tex/a.png"}, {b, ""}});
    putFile(first / "tex/a.png", texturetest::solidPNG(16, 16, 0xFF0000FF));
    putFile(first / (ReplacementDatabase::hashToString(b) + ".dds"), texturetest::solidDDS(32, 32, 0x00FF00FF));
    // The second pack, a zip archive, replaces only `a`.
    const std::vector<uint8_t> png = texturetest::solidPNG(64, 64, 0x0000FFFF);
    putFile(dir / "second.rtz",
            cvtest::make_zip({{"ve64.json", texturetest::packDatabase({{a, "x\\a.png"}})},
                              {"x/a.png", std::string(png.begin(), png.end()), cvtest::ZipEntry::Method::Zstd}}));

    ASSERT_TRUE(cache->loadReplacementDirectory(pack(first)));
    EXPECT_EQ(boundWidth(a), 16u);
    EXPECT_EQ(boundWidth(b), 32u) << "found by its file name, a DDS";
    EXPECT_TRUE(cache->databaseEditable());

    ASSERT_TRUE(cache->loadReplacementDirectories({pack(first), pack(dir / "second.rtz")}));
    EXPECT_EQ(boundWidth(a), 64u) << "the later pack wins";
    EXPECT_EQ(boundWidth(b), 32u);
    EXPECT_FALSE(cache->databaseEditable()) << "two packs";

    // F4's switch: the texture's own answers, nothing unloaded.
    cache->setReplacementsEnabled(false);
    TextureUse use;
    ASSERT_TRUE(cache->useTexture(a, 2, use));
    EXPECT_FALSE(use.hasReplacement);
    cache->setReplacementsEnabled(true);
    ASSERT_TRUE(cache->useTexture(a, 2, use));
    EXPECT_TRUE(use.hasReplacement);
    EXPECT_EQ(use.scale, (std::array<float, 2>{8.0f, 8.0f}));

    cache->clearReplacementDirectories();
    EXPECT_EQ(cache->boundReplacement(a), nullptr);
    EXPECT_EQ(cache->loadedReplacementCount(), 0u);
    EXPECT_GT(cache->texturesWaitingForDeletion(), 0u) << "released through deferred deletion";
}

TEST_F(TexturePackTest, ListsThatFailLoadNothing) {
    const fs::path good = folderPack("good", {});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache->loadReplacementDirectories({pack(good), pack(dir / "missing")}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to identify what type of filesystem the path is.\n"),
              std::string::npos);
    EXPECT_EQ(cache->replacementDirectories().size(), 2u) << "the list is kept";
    EXPECT_FALSE(cache->databaseEditable());
    EXPECT_TRUE(cache->replacementHashVersions().empty());

    putFile(dir / "bad.rtz", std::string("not a zip archive, plainly"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache->loadReplacementDirectory(pack(dir / "bad.rtz")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to load file system as a pack for replacements.\n"),
              std::string::npos);

    EXPECT_TRUE(cache->loadReplacementDirectories({})) << "an empty list removes every pack";
    EXPECT_TRUE(cache->replacementDirectories().empty());
}

TEST_F(TexturePackTest, HashVersionsBadDatabasesAndLowMips) {
    std::vector<uint8_t> tmem;
    const uint64_t a = upload(3, &tmem);
    cache->waitForUploads();
    const uint64_t a1 = hashTMEM(tmem.data(), tile(), 8, 8, 0, 1);
    const fs::path v5 = folderPack("v5", {});
    const fs::path v1 = folderPack("v1", {{a1, "old.png"}}, 1);
    putFile(v1 / "old.png", texturetest::solidPNG(24, 24, 0xFFFFFFFF));
    const fs::path v6 = folderPack("v6", {{a, "new.png"}}, 6);
    putFile(v6 / "new.png", texturetest::solidPNG(48, 48, 0xFFFFFFFF));
    putFile(v6 / "ve64-low-mip-cache.bin", texturetest::lowMipCache({{"new.png", 4, 4, 3}}));
    ASSERT_TRUE(cache->loadReplacementDirectories({pack(v5), pack(v1), pack(v5)}));
    EXPECT_EQ(cache->replacementHashVersions(), (std::vector<uint32_t>{1, 5}));
    EXPECT_EQ(boundWidth(a), 24u) << "matched with its version-1 hash";

    ASSERT_TRUE(cache->loadReplacementDirectory(pack(v6)));
    EXPECT_TRUE(cache->replacementHashVersions().empty()) << "6 is above what the cache computes";
    EXPECT_EQ(cache->lowMipTextureCount(), 1u) << "its low mips load all the same";
    EXPECT_FALSE(cache->hasReplacement(a));

    putFile(v6 / "ve64.json", std::string("{ not json"));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->loadReplacementDirectory(pack(v6)));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("JSON parsing error: "), std::string::npos);
    EXPECT_EQ(cache->lowMipTextureCount(), 1u);
    uint64_t used = 0, cached = 0, limit = 0;
    cache->poolStatistics(used, cached, limit);
    EXPECT_EQ(used, (16u + 4u + 1u) * 4u) << "the low mips count against the budget";

    putFile(v6 / "ve64-low-mip-cache.bin", texturetest::lowMipCache({{"new.png", 4, 4, 1, 4}}));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->loadReplacementDirectory(pack(v6)));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to load low mip cache.\n"), std::string::npos);
    EXPECT_EQ(cache->lowMipTextureCount(), 0u);
}

// A low-mip record is copied from the bytes it holds or refused alone, told with
// the pack's name and why; the rest of the pack loads. The GPU copy of a level
// walks rows of whole elements (texels, or 4x4 blocks of block-compressed
// formats) from the level's offset, which must lie on an element: it reads
// pitch x (rows - 1) bytes plus one row of the level's elements. Each hostile
// record comes last, so that what the copy reads past it lies past the file's
// upload buffer, which the validation layer reports.
TEST_F(TexturePackTest, ALowMipRecordTheCopyCannotTakeFromItsBytesIsRefusedAlone) {
    struct Row {
        const char* what;
        uint32_t dxgi, width, height, rowPitch, levelSize;
        std::string refusal;  // empty: the record loads
    };
    const std::vector<Row> rows = {
        {"RGBA8 rows 17 bytes apart", 28, 4, 16, 17, 17 * 16,
         "level 0's rows lie 17 bytes apart, which is not a whole number of its 4-byte texels"},
        {"BC1 rows 33 bytes apart", 71, 16, 16, 33, 33 * 4,
         "level 0's rows lie 33 bytes apart, which is not a whole number of its 8-byte blocks"},
        {"BC3 rows 36 bytes apart", 77, 8, 8, 36, 36 * 2,
         "level 0's rows lie 36 bytes apart, which is not a whole number of its 16-byte blocks"},
        {"RGBA8 rows 20 bytes apart, the last one unpadded", 28, 4, 16, 20, 20 * 15 + 16, ""},
        {"BC1 rows 40 bytes apart, the last one unpadded", 71, 16, 16, 40, 40 * 3 + 32, ""},
        {"RGBA8 rows 20 bytes apart, one byte short", 28, 4, 16, 20, 20 * 15 + 15,
         "level 0's copy reads 316 bytes, more than the 315 it holds"},
        {"BC1 rows 40 bytes apart, one byte short", 71, 16, 16, 40, 40 * 3 + 31,
         "level 0's copy reads 152 bytes, more than the 151 it holds"},
        {"rows shorter than the level's", 28, 4, 16, 12, 12 * 16,
         "level 0's rows of 12 bytes are shorter than its 4 texels (16 bytes)"},
        {"block rows shorter than the level's", 71, 16, 16, 24, 24 * 4,
         "level 0's rows of 24 bytes are shorter than its 4 blocks (32 bytes)"},
        // A side that is no multiple of 4 still takes whole blocks.
        {"BC1 5x5 in 2x2 blocks", 71, 5, 5, 16, 16 + 16, ""},
        {"BC1 1x1 in one block, one byte short", 71, 1, 1, 8, 7,
         "level 0's copy reads 8 bytes, more than the 7 it holds"},
        // The first record's one level ends at 576; this one's header and path
        // end before 1024, where its level starts: 1024 is no multiple of 12.
        {"12-byte texels off the level's start", 6, 4, 1, 48, 48,
         "level 0 starts at byte 1024 of the file, which is not on one of its 12-byte texels"},
        // Codes of no format the renderer makes textures of: none at all, the
        // unknown format, and depth formats.
        {"DXGI format 999", 999, 4, 4, 16, 64, "its DXGI format 999 is not one the renderer makes textures of"},
        {"DXGI format 0", 0, 4, 4, 16, 64, "its DXGI format 0 is not one the renderer makes textures of"},
        {"the depth format 45", 45, 4, 4, 16, 64, "its DXGI format 45 is not one the renderer makes textures of"},
        {"the depth format 40", 40, 4, 4, 16, 64, "its DXGI format 40 is not one the renderer makes textures of"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path root = folderPack("lowmip", {});
        texturetest::LowMipSpec hostile{"tex\\hostile.png", row.width, row.height, 1};
        hostile.dxgiFormat = row.dxgi;
        hostile.rowPitch = row.rowPitch;
        hostile.levelSize = row.levelSize;
        putFile(root / "ve64-low-mip-cache.bin", texturetest::lowMipCache({{"good.png", 4, 4, 1}, hostile}));
        testing::internal::CaptureStderr();
        ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.find("Failed to load low mip cache."), std::string::npos) << told;
        const std::string line = "texture pack \"" + root.string() +
                                 "\": \"ve64-low-mip-cache.bin\": the record \"tex/hostile.png\" is refused: " +
                                 row.refusal + "\n";
        uint64_t used = 0, cached = 0, limit = 0;
        cache->poolStatistics(used, cached, limit);
        if (row.refusal.empty()) {
            EXPECT_EQ(cache->lowMipTextureCount(), 2u);
            EXPECT_EQ(used, 4u * 4u * 4u + row.levelSize);
            EXPECT_EQ(told.find("is refused"), std::string::npos) << told;
        } else {
            EXPECT_EQ(cache->lowMipTextureCount(), 1u) << "the good record loads";
            EXPECT_EQ(used, 4u * 4u * 4u) << "the refused record takes nothing";
            EXPECT_NE(told.find(line), std::string::npos) << told;
        }
        EXPECT_EQ(log.errorCount(), 0u);
    }
}

// A file of many refused records names the first eight and says how many more
// were refused; its good record loads.
TEST_F(TexturePackTest, ManyRefusedLowMipRecordsAreToldAsTheFirstFewAndHowManyMore) {
    const struct {
        int bad;
        const char* more;  // the last line, "" for none
    } rows[] = {{8, ""}, {9, "1 more record is refused"}, {20, "12 more records are refused"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bad);
        const fs::path root = folderPack("many" + std::to_string(row.bad), {});
        std::vector<texturetest::LowMipSpec> records = {{"good.png", 4, 4, 1}};
        for (int i = 0; i < row.bad; i++) {
            texturetest::LowMipSpec bad{"bad" + std::to_string(i) + ".png", 4, 4, 1};
            bad.dxgiFormat = 999;
            bad.rowPitch = 16;
            bad.levelSize = 64;
            records.push_back(bad);
        }
        putFile(root / "ve64-low-mip-cache.bin", texturetest::lowMipCache(records));
        testing::internal::CaptureStderr();
        ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
        const std::string told = testing::internal::GetCapturedStderr();
        const std::string file = "texture pack \"" + root.string() + "\": \"ve64-low-mip-cache.bin\": ";
        size_t lines = 0;
        for (size_t at = told.find(" is refused: "); at != std::string::npos; at = told.find(" is refused: ", at + 1))
            lines++;
        EXPECT_EQ(lines, 8u) << told;
        for (int i = 0; i < 8; i++) {
            EXPECT_NE(told.find(file + "the record \"bad" + std::to_string(i) + ".png\" is refused: "),
                      std::string::npos)
                << told;
        }
        if (*row.more) {
            EXPECT_NE(told.find(file + row.more + "\n"), std::string::npos) << told;
        } else {
            EXPECT_EQ(told.find(" more record"), std::string::npos) << told;
        }
        EXPECT_EQ(cache->lowMipTextureCount(), 1u);
    }
}

// A level reaches the texture from where the record puts it: rows padded past
// their texels, and a level after a path that ends the record's header at byte
// 512 (28 bytes of fields, 8 of arrays, 476 of path), where the level starts, or
// at byte 513, which puts the level at 1024.
// Byte k of the level is k % 251, texel (x, y) at y times the pitch plus 4 x.
TEST_F(TexturePackTest, ALowMipLevelReachesTheTextureFromWhereItsRecordPutsIt) {
    struct Row {
        const char* what;
        std::string path;
        uint32_t rowPitch, levelSize;
    };
    const std::vector<Row> rows = {
        {"rows 20 bytes apart, the last one unpadded", "padded.png", 20, 20 * 15 + 16},
        {"a path ending the header at byte 512", std::string(472, 'p') + ".png", 16, 16 * 16},
        {"a path ending the header at byte 513", std::string(473, 'p') + ".png", 16, 16 * 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        texturetest::LowMipSpec spec{row.path, 4, 16, 1};
        spec.rowPitch = row.rowPitch;
        spec.levelSize = row.levelSize;
        LowMipLoad load = loadLowMips(texturetest::lowMipCache({spec}));
        ASSERT_TRUE(load.loaded);
        LowMipTextureMap& lowMips = load.lowMips;
        EXPECT_TRUE(load.refused.empty());
        EXPECT_EQ(load.memory, row.levelSize);
        ASSERT_TRUE(lowMips.contains(row.path));
        ASSERT_NE(lowMips[row.path].texture->texture, nullptr);
        const std::vector<uint32_t> pixels = readPixels(lowMips[row.path].texture->texture.get(), 4, 16);
        ASSERT_EQ(pixels.size(), 64u);
        for (uint32_t y = 0; y < 16; y++) {
            for (uint32_t x = 0; x < 4; x++) {
                uint32_t want = 0;
                for (uint32_t c = 0; c < 4; c++) want |= ((y * row.rowPitch + x * 4 + c) % 251) << (8 * c);
                EXPECT_EQ(pixels[y * 4 + x], want) << "texel " << x << ", " << y;
            }
        }
    }
}

// A record may hold a side's whole chain of levels down to 1 x 1 and no more:
// 64 x 32 has 7 (the last ones 1 x 1), 1 x 1 has one. One level more fails the
// file whole.
TEST_F(TexturePackTest, ALowMipRecordOfMoreLevelsThanItsSizeHasFailsTheFile) {
    const struct {
        uint32_t width, height, levels;
        bool loads;
    } rows[] = {{64, 32, 7, true}, {64, 32, 8, false}, {1, 1, 1, true}, {1, 1, 2, false}, {4, 4, 4, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) + ", " +
                     std::to_string(row.levels) + " levels");
        const LowMipLoad load = loadLowMips(texturetest::lowMipCache({{"chain.png", row.width, row.height, row.levels}}));
        EXPECT_EQ(load.loaded, row.loads);
        EXPECT_EQ(load.lowMips.size(), row.loads ? 1u : 0u);
    }
}

// A file whose last level runs one byte past its end fails whole: nothing of
// it is made or recorded.
TEST_F(TexturePackTest, ALowMipFileCutShortLoadsNothing) {
    std::string file = texturetest::lowMipCache({{"first.png", 4, 4, 1}, {"cut.png", 4, 4, 1}});
    file.pop_back();
    const LowMipLoad load = loadLowMips(file);
    EXPECT_FALSE(load.loaded);
    EXPECT_TRUE(load.lowMips.empty());
    EXPECT_EQ(load.memory, 0u);
    EXPECT_TRUE(load.refused.empty());
}

// The parser's message quotes the database's bytes: C0 and C1 controls reach
// standard error escaped.
TEST_F(TexturePackTest, ADatabaseParseErrorReachesTheTerminalEscaped) {
    const fs::path root = folderPack("controls", {});
    for (const std::string& database : {std::string("{\"configuration\": \x9b" "31m\x9d" "0;t\x07}"),
                                       std::string("{\"textures\": [\"x\xc2\x9b" "31m\x1b]0;t\x07\"]}")}) {
        putFile(root / "ve64.json", database);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("JSON parsing error: "), std::string::npos) << err;
        EXPECT_NE(err.find("\\x"), std::string::npos) << "the quoted bytes are escaped\n" << err;
        for (const char* raw : {"\x1b", "\x9b", "\x9d", "\x07"}) EXPECT_EQ(err.find(raw), std::string::npos) << err;
    }
}

// The resident memory now, and the peak since the last reset (in KiB, as the
// kernel gives them); writing 5 to clear_refs starts a new peak.
uint64_t statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::strtoull(line.c_str() + std::strlen(field), nullptr, 10);
    return 0;
}

// Packs whose archives declare sizes their few bytes cannot make: a low-mip cache
// declaring 1 GiB, eight images declaring 512 MiB each (seven deflated, one
// Zstandard). Nothing is allocated for them: the peak memory of the load stays
// within 50 MB of what the program held before it, and each refused image is
// said once, with its pack and the reason.
TEST_F(TexturePackTest, SizesAPackOnlyDeclaresAreRefusedBeforeAnythingIsAllocated) {
    using Method = cvtest::ZipEntry::Method;
    cvtest::ZipEntry lowMip{"ve64-low-mip-cache.bin", std::string(2048, '\0'), Method::Deflated};
    lowMip.declared_size = 1ull << 30;
    putFile(dir / "lowmip.rtz", cvtest::make_zip({{"ve64.json", texturetest::packDatabase({})}, lowMip}));
    std::vector<PackEntry> entries;
    std::vector<cvtest::ZipEntry> images;
    for (uint32_t i = 0; i < 8; i++) {
        const std::string name = "i" + std::to_string(i) + ".png";
        entries.push_back({0x1000u + i, name, "preload"});
        cvtest::ZipEntry image{name, std::string(64, char(i)), i == 7 ? Method::Zstd : Method::Deflated};
        image.declared_size = 512ull << 20;
        images.push_back(image);
    }
    images.insert(images.begin(), cvtest::ZipEntry{"ve64.json", texturetest::packDatabase(entries)});
    putFile(dir / "images.rtz", cvtest::make_zip(images));

    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const uint64_t before = statusKiB("VmRSS:");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->loadReplacementDirectories({pack(dir / "lowmip.rtz"), pack(dir / "images.rtz")}));
    cache->waitForUploads();
    const std::string err = testing::internal::GetCapturedStderr();
    const uint64_t peak = statusKiB("VmHWM:");
    ASSERT_GT(before, 0u);
    EXPECT_LT(peak, before + 50 * 1000) << "peak " << peak << " KiB, " << before << " KiB before the load";
    EXPECT_EQ(cache->lowMipTextureCount(), 0u);
    EXPECT_EQ(cache->loadedReplacementCount(), 0u);

    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) n++;
        return n;
    };
    const std::string images_pack = "texture pack \"" + (dir / "images.rtz").string() + "\": ";
    for (uint32_t i = 0; i < 7; i++)
        EXPECT_EQ(count(images_pack + "the image \"i" + std::to_string(i) +
                        ".png\" is refused: it declares 536870912 bytes, more than its packed data can make\n"),
                  1u)
            << err;
    EXPECT_EQ(count(images_pack + "the image \"i7.png\" is refused: its data could not be read whole, or did not "
                                  "make its declared size\n"),
              1u)
        << err;
    EXPECT_EQ(count("texture pack \"" + (dir / "lowmip.rtz").string() +
                    "\": \"ve64-low-mip-cache.bin\" is refused: it declares 1073741824 bytes, more than its packed "
                    "data can make\n"),
              1u)
        << err;
    EXPECT_EQ(count("is refused"), 9u) << err;
}

TEST_F(TexturePackTest, PreloadsAreReadBeforeTheLoadReturnsAndLoadingTwiceEqualsOnce) {
    const uint64_t a = upload(4), b = upload(5);
    cache->waitForUploads();
    const fs::path root = folderPack("pre", {{a, "a.png"}, {b, "b.png"}}, 5, "preload");
    putFile(root / "a.png", texturetest::solidPNG(8, 8, 0x112233FF));
    putFile(root / "b.png", texturetest::solidPNG(8, 8, 0x445566FF));
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
        EXPECT_TRUE(eventually([&] { return cache->loadedReplacementCount() == 2; }));
        EXPECT_EQ(boundWidth(a), 8u);
        EXPECT_EQ(boundWidth(b), 8u);
        uint64_t used = 0, cached = 0, limit = 0;
        cache->poolStatistics(used, cached, limit);
        EXPECT_EQ(used, 2u * 8 * 256) << "preloaded images are never evicted";
        EXPECT_EQ(cached, used);
    }
    EXPECT_GT(cache->getAverageStreamLoadTime() + 1, 0u);
}

// A mod switched on names its pack through the port and through the
// frontend's switches: the second call asks for the loaded list again and
// keeps what is bound (a reload would show the game's texture in between);
// another list still reloads.
TEST_F(TexturePackTest, TheOtherSourceNamingTheLoadedListKeepsItsReplacements) {
    using Source = TextureCache::PackSource;
    const uint64_t a = upload(6);
    cache->waitForUploads();
    const fs::path first = folderPack("first", {{a, "a.png"}});
    putFile(first / "a.png", texturetest::solidPNG(16, 16, 0xFF0000FF));
    const fs::path second = folderPack("second", {{a, "a.png"}});
    putFile(second / "a.png", texturetest::solidPNG(32, 32, 0x00FF00FF));
    const ReplacementDirectory firstAgain{(dir / "x" / ".." / "first").string(), ""};

    ASSERT_TRUE(cache->loadReplacementSource(Source::Port, {pack(first)}));
    ASSERT_EQ(boundWidth(a), 16u);
    const Texture* bound = cache->boundReplacement(a);
    const size_t waiting = cache->texturesWaitingForDeletion();
    ASSERT_TRUE(cache->loadReplacementSource(Source::Mods, {firstAgain}));
    EXPECT_EQ(cache->boundReplacement(a), bound) << "the same list was loaded again";
    EXPECT_EQ(cache->texturesWaitingForDeletion(), waiting);

    ASSERT_TRUE(cache->loadReplacementSource(Source::Mods, {firstAgain, pack(second)}));
    EXPECT_EQ(boundWidth(a), 32u) << "a longer list loads";
    ASSERT_TRUE(cache->loadReplacementSource(Source::Mods, {pack(second)}, {pack(first)}));
    EXPECT_EQ(cache->replacementDirectories(), std::vector<ReplacementDirectory>{pack(second)});
    EXPECT_EQ(boundWidth(a), 32u);
}

// While streaming is held, a streamed image is drawn with its low mip; one whose
// low mip is refused (a depth format) draws the game's own texture, not a
// texture without an image. The image itself comes once streaming goes on.
TEST_F(TexturePackTest, StreamedImagesShowTheLowMipFirst) {
    texturetest::LowMipSpec depth{"s.png", 4, 4, 1};
    depth.dxgiFormat = 40;
    depth.rowPitch = 16;
    depth.levelSize = 64;
    const struct {
        const char* what;
        texturetest::LowMipSpec lowMip;
        uint32_t drawnMeanwhile;  // the width bound while the image streams, 0: none
    } rows[] = {
        {"a low mip of two levels", {"s.png", 4, 4, 2}, 4},
        {"a refused low mip", depth, 0},
    };
    uint32_t seed = 6;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path root = folderPack("stream" + std::to_string(seed), {}, 5, "stream");
        const uint64_t a = upload(seed++), p = upload(seed++);
        cache->waitForUploads();
        putFile(root / "ve64.json", texturetest::packDatabase({{a, "s.png"}, {p, "p.png", "preload"}}, 5, "stream"));
        putFile(root / "s.png", texturetest::solidPNG(64, 64, 0xFF8000FF));
        putFile(root / "p.png", texturetest::solidPNG(16, 16, 0xFF8000FF));
        putFile(root / "ve64-low-mip-cache.bin", texturetest::lowMipCache({row.lowMip}));
        cache->holdStreaming(true);
        ASSERT_TRUE(cache->loadReplacementDirectory(pack(root))) << "preloads are served while streaming is held";
        EXPECT_EQ(boundWidth(p), 16u);
        EXPECT_EQ(cache->loadedReplacementCount(), 1u) << "the preload alone";
        EXPECT_EQ(cache->lowMipTextureCount(), row.drawnMeanwhile != 0 ? 1u : 0u);
        if (row.drawnMeanwhile != 0) {
            EXPECT_EQ(boundWidth(a), row.drawnMeanwhile) << "the low mip while the image streams";
        } else {
            EXPECT_EQ(cache->boundReplacement(a), nullptr) << "nothing is drawn in the game's texture's place yet";
        }
        cache->holdStreaming(false);
        EXPECT_TRUE(eventually([&] {
            const Texture* bound = cache->boundReplacement(a);
            return bound != nullptr && bound->width == 64;
        }));
        cache->waitForStreaming(false);
    }
}

TEST_F(TexturePackTest, EditingTheOneFolderPackAndSavingIt) {
    const uint64_t a = upload(7), b = upload(8);
    cache->waitForUploads();
    const fs::path root = dir / "edit";
    putFile(root / "tex/a.png", texturetest::solidPNG(16, 16, 0xFF0000FF));
    putFile(root / "tex/b.dds", texturetest::solidDDS(8, 8, 0x00FF00FF));
    ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
    ASSERT_TRUE(cache->databaseEditable()) << "a folder without a database is editable too";
    EXPECT_FALSE(cache->addReplacement(a, "tex/missing.png", ReplacementShift::Half));

    ASSERT_TRUE(cache->addReplacement(a, "tex\\a.png", ReplacementShift::None));
    EXPECT_EQ(boundWidth(a), 16u);
    ReplacementDatabase database = cache->replacementDatabase();
    ASSERT_EQ(database.textures.size(), 1u);
    EXPECT_EQ(database.textures[0].path, "tex/a");
    EXPECT_EQ(database.textures[0].hashes.ve64, ReplacementDatabase::hashToString(a));

    cache->setReplacementShift(b, ReplacementShift::Half);  // no entry: nothing changes
    EXPECT_EQ(cache->replacementDatabase().textures.size(), 1u);
    cache->setReplacementShift(a, ReplacementShift::Half);
    EXPECT_EQ(cache->replacementDatabase().textures[0].shift, ReplacementShift::Half);
    EXPECT_TRUE(eventually([&] {
        TextureUse use;
        return cache->useTexture(a, 2, use) && use.halfShift;
    }));
    cache->setReplacementDefaultOperation(ReplacementOperation::Stall);
    EXPECT_EQ(cache->replacementDatabase().configuration.defaultOperation, ReplacementOperation::Stall);

    ASSERT_FALSE(fs::exists(root / "ve64.json"));
    ASSERT_TRUE(cache->saveReplacementDatabase());
    EXPECT_TRUE(fs::exists(root / "ve64.json"));
    EXPECT_FALSE(fs::exists(root / "ve64.json.old")) << "nothing to keep the first time";
    EXPECT_FALSE(fs::exists(root / "ve64.json.new"));
    const std::string first = cvtest::read_file(root / "ve64.json");
    ASSERT_TRUE(cache->addReplacement(b, "tex/b.dds", ReplacementShift::Auto));
    ASSERT_TRUE(cache->saveReplacementDatabase());
    EXPECT_EQ(cvtest::read_file(root / "ve64.json.old"), first) << "the first save kept as .old";
    const nlohmann::json saved = nlohmann::json::parse(cvtest::read_file(root / "ve64.json"));
    EXPECT_EQ(saved["textures"].size(), 2u);
    EXPECT_EQ(saved["configuration"]["defaultOperation"], "stall");

    // The saved pack loads as written.
    ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
    EXPECT_EQ(boundWidth(b), 8u);

    // Not editable: two packs, or a zip.
    ASSERT_TRUE(cache->loadReplacementDirectories({pack(root), pack(root)}));
    EXPECT_FALSE(cache->addReplacement(a, "tex/a.png", ReplacementShift::None));
    EXPECT_FALSE(cache->saveReplacementDatabase());
}

// The Render tab's pool figures and the debugger's "Replace" over a real cache:
// a preloaded 512 x 512 image is 1 MB of the pool; an image chosen in a subfolder
// of the pack becomes the texture's replacement under its relative path.
TEST_F(TexturePackTest, ThePoolInMegabytesAndAnImageChosenForReplace) {
    const uint64_t a = upload(10), b = upload(11);
    cache->waitForUploads();
    cache->setReplacementMemoryBudget((1536ull << 20) + 400000);  // 1536.38 MB
    const fs::path root = folderPack("authored", {{a, "big.png"}}, 5, "preload");
    putFile(root / "big.png", texturetest::solidPNG(512, 512, 0x336699FF));
    putFile(root / "sub/x.png", texturetest::solidPNG(16, 16, 0xFF0000FF));
    ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
    ASSERT_TRUE(eventually([&] { return cache->loadedReplacementCount() == 1; }));

    cvtest::HeadlessGui gui;
    DebuggerRecord::ReplacementRequest request;
    std::string text;
    const auto draw = [&] {
        cvtest::HeadlessGui::window(
            "render", ImVec2(900, 400),
            [&] {
                drawTextureFigures(*cache);
                TextureReplacementPanel panel;
                panel.textureCache = cache.get();
                panel.request = &request;
                panel.draw(b, ReplacementShift::Auto);
            },
            &text);
    };
    gui.frame(draw);
    for (const char* line : {"Texture Pool Used: 1.0 MB", "Texture Pool Cached: 1.0 MB", "Texture Pool Limit: 1536 MB",
                             "Average Texture Stream: "})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(text.find("Replacement:"), std::string::npos);

    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("render");
    ASSERT_NE(window, nullptr);
    const std::optional<ImVec2> replace = gui.findId("render", window->GetID("Replace"), draw);
    ASSERT_TRUE(replace.has_value());
    gui.click(*replace, draw);
    ASSERT_TRUE(request.asked);
    cvtest::FakeZenity zenity;
    zenity.answers({(root / "sub/../sub/x.png").string()});
    runTextureReplacementDialog(request, cache.get());
    EXPECT_EQ(request.openErrorPopup, 0u);
    EXPECT_EQ(boundWidth(b), 16u);
    const std::optional<ReplacementResolvedPath> entry = cache->findReplacementEntry(b);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->relativePath, "sub/x.png");
    EXPECT_EQ(entry->shift, ReplacementShift::Auto);
    gui.frame(draw);
    EXPECT_NE(text.find("Replacement: sub/x.png"), std::string::npos) << text;
}

TEST_F(TexturePackTest, LoadingAndClearingWhileUploadsRun) {
    const fs::path root = dir / "busy";
    std::vector<PackEntry> entries;
    std::vector<uint64_t> hashes;
    for (uint32_t i = 0; i < 24; i++) {
        std::vector<uint8_t> tmem;
        hashes.push_back(upload(100 + i, &tmem));
        const std::string name = "t" + std::to_string(i) + ".png";
        entries.push_back({hashes.back(), name, i % 2 ? "stream" : "stall"});
        putFile(root / name, texturetest::solidPNG(8, 8, 0x10203040 + i));
    }
    putFile(root / "ve64.json", texturetest::packDatabase(entries));
    std::atomic<bool> stop{false};
    std::thread uploads([&] {
        for (uint32_t i = 0; !stop; i++) {
            upload(1000 + i % 64);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int round = 0; round < 12; round++) {
        ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
        if (round % 3 == 0) cache->waitForUploads();
        cache->incrementLock();
        cache->decrementLock();
        if (round % 2) cache->clearReplacementDirectories();
    }
    stop = true;
    uploads.join();
    ASSERT_TRUE(cache->loadReplacementDirectory(pack(root)));
    EXPECT_EQ(boundWidth(hashes[0]), 8u);
    EXPECT_EQ(boundWidth(hashes[1]), 8u);
}

}  // namespace
