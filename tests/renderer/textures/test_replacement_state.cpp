// The replacement state's budget and references, and the low-mip cache's records
// as parsed from files the tests write (levels, alignment, versions, padding,
// truncation, duplicates); the port's and the mods' pack lists loaded merged.
#include <gtest/gtest.h>

#include "renderer/textures/low_mip_cache.h"
#include "renderer/textures/replacement_state.h"
#include "renderer/textures/texture_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/renderer/textures/pack_builder.h"

namespace {

using namespace VE64;

// These tests check how loaded replacement images are counted, kept and evicted, how two pack
// lists merge, and how the low-mip cache file is parsed. This helper makes an image with nothing
// but a memory size, which is enough because the state only adds and subtracts sizes. Images that
// leave the state are moved into a list the test owns, so their pointers can still be compared
// afterwards. The parser tests build their files in memory and check the records or the refusal.
std::unique_ptr<Texture> image(uint64_t bytes) {
    auto t = std::make_unique<Texture>();
    t->memorySize = bytes;
    return t;
}

TEST(ReplacementState, UnusedImagesAreEvictedReleasedLongestAgoFirst) {
    ReplacementState state;
    state.maxTextureMemory = 100;
    // There is one set of streamed paths per pack, so the place for pack 0 must exist before the
    // paths are put in below.
    state.streamedPaths.resize(1);
    std::vector<std::unique_ptr<Texture>> deleted;
    Texture* a = state.addLoadedTexture(image(60), 0, "a.png", true, deleted);
    Texture* b = state.addLoadedTexture(image(60), 0, "b.png", true, deleted);
    Texture* c = state.addLoadedTexture(image(60), 0, "c.png", true, deleted);
    for (const char* path : {"a.png", "b.png", "c.png"}) state.streamedPaths[0].insert(path);
    EXPECT_EQ(state.cachedTextureMemory, 180u);
    // Nothing is referenced, so each image may go. The total falls from 180 to 120 and then to 60,
    // which is within 100, so eviction stops before c.
    state.evictOverBudget(deleted);
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0].get(), a);
    EXPECT_EQ(deleted[1].get(), b);
    EXPECT_EQ(state.findLoadedTexture(0, "c.png"), c);
    EXPECT_EQ(state.cachedTextureMemory, 60u);
    EXPECT_EQ(state.streamedPaths[0], (std::set<std::string>{"c.png"})) << "evicted paths may stream again";

    // Referenced images stay, whatever the budget; released by both slots, once.
    state.acquireTexture(c);
    // A second reference to the same image adds to its count but not to the used memory, which
    // stays at 60.
    state.acquireTexture(c);
    state.maxTextureMemory = 0;
    state.evictOverBudget(deleted);
    EXPECT_EQ(state.findLoadedTexture(0, "c.png"), c);
    EXPECT_EQ(state.usedTextureMemory, 60u);
    state.releaseTexture(c);
    // The first release leaves one reference. Only this one makes the image unused and enters it
    // in the list, which eviction takes its candidates from.
    state.releaseTexture(c);
    EXPECT_EQ(state.usedTextureMemory, 0u);
    EXPECT_EQ(state.releasedTextureList.size(), 1u);
    state.evictOverBudget(deleted);
    EXPECT_EQ(state.findLoadedTexture(0, "c.png"), nullptr);
}

// The key joins pack and path, so equal paths in two packs stay apart. Loading under a key that is
// in use swaps the image inside the entry: the reference taken on the first passes to the second,
// and both totals go from 10 to 30, not to 40.
TEST(ReplacementState, KeysPerPackAndImagesReplacedUnderOneKey) {
    ReplacementState state;
    std::vector<std::unique_ptr<Texture>> deleted;
    EXPECT_NE(ReplacementState::loadedTextureKey(0, "x.png"), ReplacementState::loadedTextureKey(1, "x.png"));
    Texture* first = state.addLoadedTexture(image(10), 1, "x.png", true, deleted);
    state.acquireTexture(first);
    const Texture* replaced = nullptr;
    Texture* second = state.addLoadedTexture(image(30), 1, "x.png", true, deleted, &replaced);
    EXPECT_EQ(replaced, first);
    ASSERT_EQ(deleted.size(), 1u) << "the earlier image goes to deferred deletion, not leaked";
    EXPECT_EQ(deleted[0].get(), first);
    EXPECT_EQ(state.referenceCount(second), 1u) << "the entry keeps its references";
    EXPECT_EQ(state.usedTextureMemory, 30u);
    EXPECT_EQ(state.cachedTextureMemory, 30u);
    EXPECT_EQ(state.findLoadedTexture(0, "x.png"), nullptr);

    Texture* low = image(5).release();
    state.lowMipTextures["x.png"].texture.reset(low);
    // Clearing ignores references, as the second image is still held. With the image replaced
    // earlier, the second image and the low mip make three.
    state.clear(deleted);
    EXPECT_EQ(deleted.size(), 3u) << "every image and low mip";
    EXPECT_EQ(state.usedTextureMemory, 0u);
    EXPECT_EQ(state.cachedTextureMemory, 0u);
    EXPECT_TRUE(state.lowMipTextures.empty());
}

std::vector<LowMipRecord> parse(const std::string& bytes, bool& ok) {
    std::vector<LowMipRecord> records;
    ok = parseLowMipCache(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), records);
    return records;
}

// The port's list and the frontend's switches each replace only their own
// packs: the cache loads the port's, then the mods' the port does not name,
// without the packs a mod's own option switches off.
TEST(PackSources, ThePortsAndTheModsListsLoadMerged) {
    cvtest::TempDir dir;
    // Makes a pack folder with a database of one hash and a file named after that hash. The file's
    // content is no image, as only the tables built from names are asked.
    auto pack = [&](const char* name, uint64_t hash) {
        texturetest::putFile(dir / name / "ve64.json", texturetest::packDatabase({{hash, "", ""}}));
        texturetest::putFile(dir / name / (ReplacementDatabase::hashToString(hash) + ".png"), std::string("x"));
        return ReplacementDirectory{(dir / name).string(), ""};
    };
    const ReplacementDirectory port = pack("port", 1), mod = pack("mod", 2), both = pack("both", 3);
    // The same folder as "both" in another spelling. The merge has to see through it, or the pack
    // would load twice and switching it off would miss it.
    const ReplacementDirectory bothAgain{(dir / "x" / ".." / "both").string(), ""};
    using Source = TextureCache::PackSource;
    TextureCache cache;  // no GPU work: the packs' tables
    // Gives one flag per pack, in the order port, mod, both, as their hashes are 1, 2 and 3.
    auto loaded = [&] {
        std::vector<bool> has;
        for (uint64_t hash : {1, 2, 3}) has.push_back(cache.hasReplacement(hash));
        return has;
    };

    ASSERT_TRUE(cache.loadReplacementSource(Source::Port, {port, both}));
    ASSERT_TRUE(cache.loadReplacementSource(Source::Mods, {bothAgain, mod}));
    EXPECT_EQ(loaded(), (std::vector<bool>{true, true, true})) << "the mods' packs did not replace the port's";
    EXPECT_EQ(cache.replacementDirectories(), (std::vector<ReplacementDirectory>{port, both, mod}))
        << "one pack named by both loads once, at the port's place";

    ASSERT_TRUE(cache.loadReplacementSource(Source::Port, {both}));
    EXPECT_EQ(loaded(), (std::vector<bool>{false, true, true})) << "the port's list did not replace the mods'";

    // The third argument lists packs to leave out. It also reaches "both", which only the port's
    // list still names.
    ASSERT_TRUE(cache.loadReplacementSource(Source::Mods, {mod}, {bothAgain}));
    EXPECT_EQ(cache.replacementDirectories(), std::vector<ReplacementDirectory>{mod})
        << "a pack switched off is left out of the port's list too";

    // This call switches nothing off, so "both" comes back without the port's list being given
    // again: the list is kept, and the switch lasts only until the next call for the mods.
    ASSERT_TRUE(cache.loadReplacementSource(Source::Mods, {}));
    EXPECT_EQ(cache.replacementDirectories(), std::vector<ReplacementDirectory>{both});
    ASSERT_TRUE(cache.loadReplacementSource(Source::Port, {}));
    EXPECT_TRUE(cache.replacementDirectories().empty());
    EXPECT_EQ(loaded(), (std::vector<bool>{false, false, false}));
}

TEST(LowMipCache, RecordsLevelsAndAlignment) {
    bool ok = false;
    const std::vector<LowMipRecord> records =
        parse(texturetest::lowMipCache({{"tex\\a.png", 64, 32, 3}, {"b.png", 64, 32, 7}, {"tex/a.png", 4, 4, 1}}), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].path, "tex/a.png") << "backslashes read as slashes";
    EXPECT_EQ(records[0].levels.size(), 3u);
    // The header and path of the first record fit before byte 512, so its data starts there.
    EXPECT_EQ(records[0].levels[0].offset, 512u) << "level data at the next multiple of 512 from the file's start";
    EXPECT_EQ(records[0].levels[0].size, 64u * 32 * 4);
    EXPECT_EQ(records[0].levels[2].size, 16u * 8 * 4);
    // A size of 64 x 32 halves to 1 x 1 in seven levels, with the height staying at 1 once it gets
    // there. The last level is one pixel of 4 bytes.
    EXPECT_EQ(records[1].levels[6].size, 4u) << "the last levels are 1 x 1";
    for (const LowMipRecord& r : records)
        for (const LowMipLevel& l : r.levels) EXPECT_EQ(l.offset % 512, 0u);
    EXPECT_EQ(records[2].path, "tex/a.png") << "a duplicate path is parsed; the later wins when loaded";
}

TEST(LowMipCache, BadFilesFailWithoutReadingOutside) {
    // Most cases are this file with one change, and it is parsed unchanged at the end, so the
    // refusals come from the changes and not from the file itself.
    const std::string good = texturetest::lowMipCache({{"a.png", 8, 8, 2}});
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"version 4", texturetest::lowMipCache({{"a.png", 8, 8, 1, 4}})},
        {"zero padding after the last record", good + std::string(8, '\0')},
        {"cut in the level data", good.substr(0, good.size() - 1)},
        {"cut in the header", good.substr(0, 20)},
        {"more levels than the size has", texturetest::lowMipCache({{"a.png", 4, 4, 4}})},
        {"another magic", "XOMC" + good.substr(4)},
    };
    for (const Case& c : cases) {
        // Starts true here and false for the good file, so a parser that left its result unset
        // would fail both checks.
        bool ok = true;
        parse(c.bytes, ok);
        EXPECT_FALSE(ok) << c.name;
    }
    bool ok = false;
    parse(good, ok);
    EXPECT_TRUE(ok);
}

}  // namespace
