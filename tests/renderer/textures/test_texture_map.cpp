// The texture map: slots and versions, age-based eviction, replacement bindings
// and their references, the replacements switch and the answers of `use`.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "renderer/textures/texture_cache.h"
#include "renderer/textures/texture_map.h"

namespace {

using VE64::Texture;
using VE64::TextureMap;
using VE64::TextureUse;

// Drives the texture map by hand, with textures that carry only sizes and frame numbers passed in
// as plain arguments, so no GPU is needed. Adding a hash hands out a slot and raises its version,
// use marks the frame and fills in the answers a draw needs, and evict frees slots by age while
// the removed textures wait in a list for deletion. Replacements are bound to a slot on top of its
// own texture. The last tests cover the texture cache's sizing rules and its upload queue without
// workers.
std::unique_ptr<Texture> texture(uint32_t width, uint32_t height, uint32_t mipmaps = 0) {
    auto t = std::make_unique<Texture>();
    t->width = width;
    t->height = height;
    t->mipmaps = mipmaps;
    return t;
}

TEST(TextureMap, FreedSlotIsReusedWithANewVersion) {
    TextureMap map;
    EXPECT_EQ(map.add(0xA, 1, texture(8, 8)), 0u);
    EXPECT_EQ(map.add(0xB, 1, texture(8, 8)), 1u);
    TextureUse use;
    map.use(0xB, 20, use);  // B stays
    std::vector<uint64_t> evicted;
    // A was added in frame 1 and not used since, so it is 19 frames old here; B was used in this
    // very frame.
    map.evict(20, evicted);
    EXPECT_EQ(evicted, std::vector<uint64_t>{0xA});
    EXPECT_EQ(map.getTexture(0), nullptr);
    // The evicted texture is handed over to this list rather than destroyed by evict.
    EXPECT_EQ(map.texturesToDelete.size(), 1u);
    EXPECT_EQ(map.add(0xC, 21, texture(4, 4)), 0u);
    EXPECT_EQ(map.versions[0], 2u);
    // Three adds make 3: the eviction in between raises no version, only the reuse of the slot
    // does.
    EXPECT_EQ(map.globalVersion, 3u);
    EXPECT_TRUE(map.use(0xC, 21, use));
    EXPECT_EQ(use.slot, 0u);
    EXPECT_FALSE(map.use(0xA, 21, use));
}

// A texture created in frame `created` and last used in frame `lastUse` is present
// one frame before `evictedAt` and evicted at it.
struct EvictionCase {
    uint64_t created, lastUse, evictedAt;
};

TEST(TextureMap, GracePeriodFollowsHowLongATextureWasUsed) {
    // The grace period is the span from creation to last use, held between 8 and 128 frames. 100
    // to 150 gives 50, so eviction at 200; 100 to 100 gives 0, raised to 8; 100 to 300 gives 200,
    // cut to 128. The other cases sit on either side of both limits.
    const EvictionCase cases[] = {{100, 100, 108}, {100, 300, 428}, {100, 150, 200}, {100, 108, 116},
                                  {100, 109, 118}, {100, 227, 354}, {100, 228, 356}};
    for (const EvictionCase& c : cases) {
        TextureMap map;
        map.add(1, c.created, texture(8, 8));
        TextureUse use;
        for (uint64_t f = c.created; f <= c.lastUse; f += 1) map.use(1, f, use);
        std::vector<uint64_t> evicted;
        map.evict(c.evictedAt - 1, evicted);
        EXPECT_TRUE(evicted.empty()) << c.created << "-" << c.lastUse;
        // The vector still holds the result of the first call, which was empty, so a size of 1
        // means the texture went in exactly this frame.
        map.evict(c.evictedAt, evicted);
        EXPECT_EQ(evicted.size(), 1u) << c.created << "-" << c.lastUse;
    }
}

TEST(TextureMap, EvictionStopsAtTheFirstTextureUsedThisFrame) {
    TextureMap map;
    // Each add or use moves a texture to the front. After the adds and the two uses below the
    // order from the back is 1, 4, 2, 3.
    for (uint64_t h = 1; h <= 4; h++) map.add(h, 0, texture(8, 8));
    TextureUse use;
    map.use(2, 50, use);  // used now: the walk stops here
    map.use(3, 10, use);  // old but nearer the front than 2
    std::vector<uint64_t> evicted;
    map.evict(50, evicted);
    // The back holds 1 and 4 (never used again); 2 stops the walk before 3.
    EXPECT_EQ(evicted, (std::vector<uint64_t>{1, 4}));
    // Texture 3 was 40 frames unused at the eviction with a grace period of only 10; it survives
    // just because the walk never reached it.
    EXPECT_TRUE(map.use(3, 51, use));
}

TEST(TextureMap, ReplacementReferencesAndBindings) {
    TextureMap map;
    map.add(1, 0, texture(16, 8));
    auto image = std::make_unique<Texture>();
    image->width = 64;
    image->height = 16;
    image->mipmaps = 3;
    image->memorySize = 100;
    // An evictable image of the replacement state: references are counted.
    Texture& replacement = *map.addLoadedTexture(std::move(image), 0, "r.png", true);
    map.setReplacement(1, &replacement, false, true);
    EXPECT_EQ(map.replacementState.referenceCount(&replacement), 1u);
    EXPECT_EQ(map.replacementState.usedTextureMemory, 100u);
    const uint32_t version = map.versions[0];
    const uint32_t global = map.globalVersion;

    // The same replacement with another half shift: only the bit changes.
    map.setReplacement(1, &replacement, true, false);
    EXPECT_EQ(map.versions[0], version);
    EXPECT_EQ(map.globalVersion, global);
    // The second call passed false for the reference, but the first binding's reference is still
    // held, so the flag must stay set or eviction would not release it.
    EXPECT_TRUE(map.replacementReferenced[0]);
    EXPECT_EQ(map.replacementState.referenceCount(&replacement), 1u);

    TextureUse use;
    ASSERT_TRUE(map.use(1, 0, use));
    EXPECT_TRUE(use.hasReplacement);
    EXPECT_TRUE(use.hasMipmaps);
    EXPECT_TRUE(use.halfShift);
    // Replacement size over original size: 64 / 16 and 16 / 8. The third dimension below is the
    // replacement's level count.
    EXPECT_EQ(use.scale, (std::array<float, 2>{4.0f, 2.0f}));
    EXPECT_EQ(use.dimensions, (std::array<float, 3>{64.0f, 16.0f, 3.0f}));

    // Switched off: the texture's own answers, nothing else changes.
    map.replacementsEnabled = false;
    ASSERT_TRUE(map.use(1, 0, use));
    EXPECT_FALSE(use.hasReplacement);
    EXPECT_FALSE(use.hasMipmaps);
    EXPECT_FALSE(use.halfShift);
    EXPECT_EQ(use.scale, (std::array<float, 2>{1.0f, 1.0f}));
    // The texture itself was made with 0 mipmaps, which is reported as 1 level.
    EXPECT_EQ(use.dimensions, (std::array<float, 3>{16.0f, 8.0f, 1.0f}));
    map.replacementsEnabled = true;
    ASSERT_TRUE(map.use(1, 0, use));
    EXPECT_TRUE(use.hasReplacement);
    EXPECT_EQ(map.versions[0], version);

    // Eviction releases exactly the one reference.
    map.replacementState.acquireTexture(&replacement);  // someone else's
    // This raises the count to 2, so a count of 1 after the eviction shows that the map gave back
    // its own reference and no more.
    std::vector<uint64_t> evicted;
    map.evict(100, evicted);
    EXPECT_EQ(evicted.size(), 1u);
    EXPECT_EQ(map.replacementState.referenceCount(&replacement), 1u);
    EXPECT_EQ(map.replacements[0], nullptr);
}

TEST(TextureMap, ClearReplacementsBumpsEveryBoundSlot) {
    TextureMap map;
    map.add(1, 0, texture(8, 8));
    map.add(2, 0, texture(8, 8));
    Texture replacement;
    replacement.width = replacement.height = 8;
    // Bound without a counted reference, as this replacement is a local object that the
    // replacement state does not know.
    map.setReplacement(2, &replacement, false, false);
    const uint32_t v0 = map.versions[0], v1 = map.versions[1], global = map.globalVersion;
    map.clearReplacements();
    // Slot 0 had no replacement, so nothing its users see has changed and its version stays.
    EXPECT_EQ(map.versions[0], v0);
    EXPECT_EQ(map.versions[1], v1 + 1);
    EXPECT_EQ(map.globalVersion, global + 1);
    EXPECT_EQ(map.replacements[1], nullptr);
}

TEST(TextureMap, UnknownHashSetsEveryOutput) {
    TextureMap map;
    TextureUse use;
    // Every field starts with a value that differs from the expected answer, so one left unwritten
    // by a failed lookup would show.
    use.slot = 7;
    use.scale = {3, 3};
    use.dimensions = {99, 99, 99};
    use.hasReplacement = use.hasMipmaps = use.halfShift = true;
    EXPECT_FALSE(map.use(0x1234, 5, use));
    EXPECT_EQ(use.slot, 0u);
    EXPECT_EQ(use.scale, (std::array<float, 2>{1.0f, 1.0f}));
    EXPECT_EQ(use.dimensions, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(use.hasReplacement);
    EXPECT_FALSE(use.hasMipmaps);
    EXPECT_FALSE(use.halfShift);
}

TEST(TextureMap, SnapshotCopiesTheSlotTable) {
    TextureMap map;
    map.add(1, 0, texture(8, 8));
    map.add(2, 0, texture(8, 8));
    std::vector<uint64_t> evicted;
    // Both textures are gone by frame 50, but the table keeps its two slots: they turn null and
    // are listed as free, and the versions stay.
    map.evict(50, evicted);
    VE64::TextureMapSnapshot snapshot;
    map.snapshot(snapshot);
    EXPECT_EQ(snapshot.slotCount, 2u);
    EXPECT_EQ(snapshot.textures.size(), 2u);
    EXPECT_EQ(snapshot.textures[0], nullptr);
    EXPECT_EQ(snapshot.freeSlots.size(), 2u);
    EXPECT_EQ(snapshot.versions, map.versions);
    EXPECT_EQ(snapshot.globalVersion, 2u);
}

struct StreamCountCase {
    uint32_t hardwareThreads, streamThreads;
};

TEST(TextureCacheSetup, StreamThreadCountAndReplacementBudget) {
    // One stream thread per four hardware threads, rounded down and at least one: 3 gives 0,
    // raised to 1, and 11 gives 2.
    const StreamCountCase counts[] = {{1, 1}, {3, 1}, {4, 1}, {7, 1}, {8, 2}, {11, 2}, {12, 3}, {32, 8}};
    for (const auto& c : counts) EXPECT_EQ(VE64::TextureCache::streamThreadCountFor(c.hardwareThreads), c.streamThreads);
    EXPECT_EQ(VE64::TextureCache::replacementBudgetFor(0), 0x20000000u);
    // The figures fit two thirds of the memory with a floor of 512 MiB: 767 MiB would give a
    // little over 511 and is raised, 3 GiB gives 2 GiB.
    EXPECT_EQ(VE64::TextureCache::replacementBudgetFor(767ull << 20), 0x20000000u);
    EXPECT_EQ(VE64::TextureCache::replacementBudgetFor(3ull << 30), 2ull << 30);
}

TEST(TextureCacheQueue, UploadsCarryTheirBytesOrNone) {
    // Built without workers, the cache has no thread to drain the queue, so the entries can be
    // inspected afterwards.
    VE64::TextureCache cache;
    EXPECT_FALSE(cache.runsUploadThread());
    std::vector<uint8_t> tmem(5000, 7);
    VE64::LoadTile tile;
    tile.fmt = 2;
    // A null pointer with a size, and next a pointer with size 0, are both queued, but without
    // bytes.
    cache.queueUpload(1, 3, nullptr, 4096, 8, 8, 0, tile, true);
    cache.queueUpload(2, 3, tmem.data(), 0, 8, 8, 0, tile, true);
    cache.queueUpload(3, 3, tmem.data(), 4096, 8, 8, 0x8000, tile, true);
    cache.queueUpload(4, 3, tmem.data(), 5000, 8, 8, 0, tile, false);  // capped to TMEM's size
    const auto uploads = cache.queuedUploads();
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_TRUE(uploads[0].bytes.empty());
    EXPECT_TRUE(uploads[1].bytes.empty());
    EXPECT_EQ(uploads[2].bytes.size(), 4096u);
    EXPECT_EQ(uploads[2].tlut, 0x8000u);
    EXPECT_EQ(uploads[2].loadTile.fmt, 2);
    EXPECT_EQ(uploads[3].bytes.size(), 4096u);
    cache.waitForUploads();  // no upload thread: returns at once
    uint32_t slot = 9;
    // A queued upload is not a texture yet: the lookup fails and resets the slot from 9 to 0.
    EXPECT_FALSE(cache.useTexture(1, 3, slot));
    EXPECT_EQ(slot, 0u);
}

}  // namespace
