// The texture cache on the GPU (lavapipe, under the validation layer): batches of
// uploads decoded and read back against the TMEM decoder's CPU model, uploads
// without bytes or decoding, sizes the device cannot decode, a device failing to
// make the textures, and eviction with the lock count frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "renderer/base/render_worker.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/tmem_hash.h"
#include "tests/renderer/shaders/cpu_models.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/textures/failing_device.h"
#include "tests/support/fresh_process.h"

namespace {

using namespace rhi;
using VE64::LoadTile;

// Puts a FailingDevice between the real device and both workers, so that a test can make texture
// creation fail under a cache that otherwise runs as usual. The tests share one order: queue
// uploads, wait for them, then look the textures up by hash and read them back.
class TextureUploadTest : public shadertest::ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        // A skipped or failed base setup leaves the four pointers null; TearDown's resets do
        // nothing on null.
        if (IsSkipped() || HasFatalFailure()) return;
        failing = std::make_unique<texturetest::FailingDevice>(device.get());
        direct = std::make_unique<VE64::RenderWorker>(failing.get(), "Texture Direct", RenderCommandListType::DIRECT);
        copy = std::make_unique<VE64::RenderWorker>(failing.get(), "Texture Copy", RenderCommandListType::COPY);
        cache = std::make_unique<VE64::TextureCache>(direct.get(), copy.get(), 1, library.get());
        ASSERT_TRUE(cache->runsUploadThread());
    }
    void TearDown() override {
        // Reverse order of creation: the cache was given raw pointers to the workers, and the
        // workers one to the failing device, so each user goes before what it points to. The base
        // class comes last because the failing device wraps its device.
        cache.reset();
        copy.reset();
        direct.reset();
        failing.reset();
        ShaderTest::TearDown();
    }

    std::vector<uint8_t> randomTMEM(uint32_t seed) {
        // A fixed seed makes the bytes the same on every run, so a mismatch can be reproduced.
        std::mt19937 random(seed);
        std::vector<uint8_t> tmem(4096);
        for (uint8_t& b : tmem) b = uint8_t(random());
        return tmem;
    }

    std::unique_ptr<texturetest::FailingDevice> failing;
    std::unique_ptr<VE64::RenderWorker> direct, copy;
    std::unique_ptr<VE64::TextureCache> cache;
};

struct DecodeCase {
    uint8_t fmt, siz;
    uint16_t line, tmem;
    uint8_t palette;
    uint32_t tlut, width, height;
};

TEST_F(TextureUploadTest, BatchDecodesAsTheCPUModel) {
    const DecodeCase cases[] = {
        {0, 2, 4, 0, 0, 0, 16, 8},        // RGBA16
        {4, 0, 1, 16, 0, 0, 13, 7},       // I4, odd size
        {2, 1, 2, 0, 0, 0x8000, 16, 4},   // CI8, RGBA16 palette
        {2, 0, 1, 8, 5, 0xC000, 16, 16},  // CI4, IA16 palette 5
        {3, 1, 2, 40, 0, 0, 9, 9},        // IA8
        {0, 3, 2, 0, 0, 0, 8, 8},         // RGBA32
        {3, 2, 3, 100, 0, 0, 11, 5},      // IA16
    };
    std::vector<std::vector<uint8_t>> tmems;
    std::vector<uint64_t> hashes;
    for (size_t i = 0; i < std::size(cases); i++) {
        const DecodeCase& c = cases[i];
        LoadTile tile;
        tile.fmt = c.fmt, tile.siz = c.siz, tile.line = c.line, tile.tmem = c.tmem, tile.palette = c.palette;
        // A seed per case gives every upload its own bytes. When the outer vector grows, it moves
        // the inner ones and their buffers stay in place, so the pointers handed to queueUpload
        // remain valid until the test ends.
        tmems.push_back(randomTMEM(uint32_t(i) + 1));
        hashes.push_back(VE64::hashTMEM(tmems.back().data(), tile, c.width, c.height, c.tlut, 5));
        cache->queueUpload(hashes.back(), 3, tmems.back().data(), 4096, c.width, c.height, c.tlut, tile, true);
    }
    cache->waitForUploads();
    EXPECT_TRUE(cache->queuedUploadHashes().empty());
    for (size_t i = 0; i < std::size(cases); i++) {
        const DecodeCase& c = cases[i];
        VE64::TextureUse use;
        ASSERT_TRUE(cache->useTexture(hashes[i], 3, use)) << i;
        // On a fresh cache slots follow the order of queueing: case i is in slot i.
        EXPECT_EQ(use.slot, i);
        EXPECT_EQ(use.dimensions, (std::array<float, 3>{float(c.width), float(c.height), 1.0f}));
        VE64::Texture* texture = cache->getTexture(use.slot);
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->texture, nullptr);
        EXPECT_EQ(texture->format, RenderFormat::R8G8B8A8_UNORM);
        // Once a decoded texture exists, the overload that returns a texture gives that one, not
        // the TMEM copy.
        EXPECT_EQ(cache->useTexture(hashes[i], 3), texture->texture.get());
        const auto tmem = readTexture(texture->tmem.get(), 4096, 1, RenderFormat::R8_UINT);
        EXPECT_EQ(tmem, tmems[i]) << i;
        const auto texels = readTexture(texture->texture.get(), c.width, c.height, RenderFormat::R8G8B8A8_UNORM);
        const VE64::TextureDecodeCB cb{{c.width, c.height}, c.fmt, c.siz, c.tmem * 8u, c.line * 8u, c.tlut,
                                       c.palette};
        int mismatches = 0;
        for (uint32_t y = 0; y < c.height; y++) {
            for (uint32_t x = 0; x < c.width; x++) {
                const shadertest::Float4 model = shadertest::decodeTexel(tmems[i].data(), cb, x, y);
                for (int k = 0; k < 4; k++) {
                    // Repeats the conversion to an 8-bit UNORM channel: clamp to 0..1, scale,
                    // round to nearest. A model value of 0.5 gives 127.5, which the default
                    // rounding mode takes to the even 128.
                    const int want = int(std::nearbyint(std::clamp(model[k], 0.0f, 1.0f) * 255.0f));
                    // The tolerance is zero: one step of 255 counts as a mismatch. Counting them
                    // yields one failure per case rather than one per channel.
                    if (std::abs(int(texels[(y * c.width + x) * 4 + k]) - want) > 0) mismatches++;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "case " << i;
    }
}

// Five ways to end without a decoded texture. All are still published under their hash with a TMEM
// texture, so a lookup succeeds and the caller can tell them by the null texture and decodeTMEM
// being false.
TEST_F(TextureUploadTest, UploadsWithoutBytesOrDecoding) {
    const auto tmem = randomTMEM(9);
    LoadTile tile;
    tile.siz = 2;
    tile.line = 4;
    cache->queueUpload(1, 5, nullptr, 0, 16, 8, 0, tile, false);     // no bytes
    cache->queueUpload(2, 5, tmem.data(), 4096, 16, 8, 0, tile, false);  // raw TMEM
    cache->queueUpload(3, 5, tmem.data(), 4096, 0, 8, 0, tile, true);    // no texels
    cache->queueUpload(4, 5, tmem.data(), 4096, 70000, 8, 0, tile, true);  // wider than any device
    cache->queueUpload(5, 5, nullptr, 0, 16, 8, 0, tile, true);          // nothing to decode
    cache->waitForUploads();
    for (uint64_t hash = 1; hash <= 5; hash++) {
        uint32_t slot = 0;
        ASSERT_TRUE(cache->useTexture(hash, 5, slot)) << hash;
        VE64::Texture* t = cache->getTexture(slot);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->tmem, nullptr);
        EXPECT_EQ(t->texture, nullptr) << hash;
        EXPECT_EQ(t->format, RenderFormat::R8_UINT) << hash;
        EXPECT_FALSE(t->decodeTMEM) << hash;
    }
    uint32_t slot = 0;
    cache->useTexture(2, 5, slot);
    EXPECT_EQ(readTexture(cache->getTexture(slot)->tmem.get(), 4096, 1, RenderFormat::R8_UINT), tmem);
    // What the framebuffer reinterpretation binds as a palette: the TMEM copy.
    EXPECT_EQ(cache->useTexture(2, 5), cache->getTexture(slot)->tmem.get());
    // A hash that was never queued gives null rather than some other texture.
    EXPECT_EQ(cache->useTexture(0x999, 5), nullptr);
    cache->useTexture(1, 5, slot);
    // Hash 1 came without bytes: its TMEM texture exists, as the loop checked, but no bytes are
    // kept for it.
    EXPECT_TRUE(cache->getTexture(slot)->bytes.empty());
}

TEST_F(TextureUploadTest, TexturesTheDeviceCannotMakeAreNotPublished) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    const auto tmem = randomTMEM(3);
    LoadTile tile;
    tile.siz = 2;
    tile.line = 4;
    // Switched only while no upload is pending, here before queueing and below after waiting, so
    // that no upload sees the flag change halfway.
    failing->failTextures = true;
    // Capturing starts before the first upload is queued and ends after the wait, because the
    // message may come from the upload thread at any time in between.
    testing::internal::CaptureStderr();
    cache->queueUpload(11, 1, tmem.data(), 4096, 16, 8, 0, tile, true);
    cache->queueUpload(12, 1, tmem.data(), 4096, 16, 8, 0, tile, false);
    cache->waitForUploads();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("is not published"), std::string::npos) << log;
    uint32_t slot = 7;
    EXPECT_FALSE(cache->useTexture(11, 1, slot));
    EXPECT_FALSE(cache->useTexture(12, 1, slot));
    // Handed out with the next eviction, so that they are queued again.
    std::vector<uint64_t> evicted;
    EXPECT_TRUE(cache->evictUnusedTextures(1, evicted));
    // Both failed uploads are reported, the decoded and the raw one, in the order they were
    // queued.
    EXPECT_EQ(evicted, (std::vector<uint64_t>{11, 12}));
    failing->failTextures = false;
    cache->queueUpload(11, 2, tmem.data(), 4096, 16, 8, 0, tile, true);
    cache->waitForUploads();
    // The same hash queued again is published now that the device works: the earlier failure
    // leaves no lasting mark on it.
    EXPECT_TRUE(cache->useTexture(11, 2, slot));
    EXPECT_NE(cache->getTexture(slot)->texture, nullptr);
}

// Follows two textures through the two stages of removal: eviction empties the slot and reports
// the hash, while the texture itself lives on until the lock count reaches zero.
TEST_F(TextureUploadTest, EvictionAndLockCountFrameByFrame) {
    const auto tmem = randomTMEM(4);
    LoadTile tile;
    // 8-bit texels with one 8-byte word a line: exactly the 8 texels of a row.
    tile.siz = 1;
    tile.line = 1;
    // Queued first, so A takes slot 0 and B slot 1; the checks on slot 0 below rely on it.
    cache->queueUpload(0xA, 1, tmem.data(), 4096, 8, 8, 0, tile, true);
    cache->queueUpload(0xB, 1, tmem.data(), 4096, 8, 8, 0, tile, true);
    cache->waitForUploads();
    std::vector<uint64_t> evicted;
    uint32_t slot = 0;
    // Frames 1-8: B is drawn every frame, A only in frame 1; two frames are in flight.
    for (uint64_t frame = 1; frame <= 8; frame++) {
        // One lock per frame in flight. The count is 1 in frame 1, then rises to 2 and falls back
        // to 1 in every later frame, which leaves frame 8's lock after the loop.
        cache->incrementLock();
        if (frame == 1) cache->useTexture(0xA, frame, slot);
        cache->useTexture(0xB, frame, slot);
        // A was last used in frame 1 and is still kept in frame 8, seven frames later; frame 9,
        // eight frames later, is the first to evict it.
        EXPECT_FALSE(cache->evictUnusedTextures(frame, evicted)) << frame;
        if (frame > 1) cache->decrementLock();  // the frame before has finished
    }
    EXPECT_EQ(cache->lockCount(), 1);
    // Frame 9: A goes, but frames 8 and 9 may still draw with it.
    cache->incrementLock();
    cache->useTexture(0xB, 9, slot);
    EXPECT_TRUE(cache->evictUnusedTextures(9, evicted));
    EXPECT_EQ(evicted, std::vector<uint64_t>{0xA});
    // The slot reads as empty at once, although the texture behind it still waits for the locks.
    EXPECT_EQ(cache->getTexture(0), nullptr);
    EXPECT_EQ(cache->texturesWaitingForDeletion(), 1u);
    cache->decrementLock();  // frame 8 done: 1 left
    EXPECT_EQ(cache->texturesWaitingForDeletion(), 1u);
    cache->decrementLock();  // frame 9 done: 0
    EXPECT_EQ(cache->texturesWaitingForDeletion(), 0u);
    // The freed slot is reused for the next upload, with a new version.
    cache->queueUpload(0xC, 10, tmem.data(), 4096, 4, 4, 0, tile, true);
    cache->waitForUploads();
    EXPECT_TRUE(cache->useTexture(0xC, 10, slot));
    EXPECT_EQ(slot, 0u);
    VE64::TextureMapSnapshot snapshot;
    cache->snapshot(snapshot);
    // Slot 0 has held A and then C, and its version is 2, so the change of texture shows even
    // though the slot number is the same. The slot count stays at 2, for C and B.
    EXPECT_EQ(snapshot.versions[0], 2u);
    EXPECT_EQ(snapshot.slotCount, 2u);
}

}  // namespace
