// N64 framebuffers moving between RDRAM and the GPU: uploads into render targets
// at twice the resolution and back, change detection by comparison with the
// previous upload, dithered write-back, and the slots a transfer carries from
// frame to frame.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "renderer/frame/framebuffer_transfer.h"
#include "tests/renderer/frame/framebuffer_gpu_fixture.h"
#include "tests/renderer/shaders/cpu_models.h"

namespace frametest {
namespace {

using namespace rhi;
using VE64::Framebuffer;
using VE64::FramebufferOperation;
using VE64::PooledTexture;
using VE64::RenderTarget;
using VE64::RenderWorkerExecution;

constexpr uint32_t kAddress = 0x1000;

uint32_t rgba8Of(const shadertest::Float4& c) {
    return rhitest::rgba(uint8_t(shadertest::floatToUint8(c[0])), uint8_t(shadertest::floatToUint8(c[1])),
                         uint8_t(shadertest::floatToUint8(c[2])), uint8_t(shadertest::floatToUint8(c[3])));
}

class FramebufferTransferTest : public FramebufferGpuTest {
protected:
    // Random pixels of the size code at kAddress; returns them in N64 value form.
    std::vector<uint32_t> plantImage(uint32_t width, uint32_t height, uint32_t siz, uint32_t seed) {
        std::mt19937 random(seed);
        const uint32_t bytes = (1u << siz) >> 1;
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = siz == 3 ? uint32_t(random()) : uint32_t(random() & 0xFFFF);
            writeN64(rdram, kAddress + uint32_t(i) * bytes, pixels[i], bytes);
        }
        return pixels;
    }
    Framebuffer& drawnFramebuffer(uint32_t width, uint32_t height, uint8_t siz) {
        Framebuffer& fb = manager->get(kAddress, siz, width, height);
        fb.RAMBytes = fb.imageRowBytes(width) * height;
        fb.format = 0;
        fb.drawnType = Framebuffer::kChangeColor;
        fb.drawCounters[3] = 1;  // drawn without dither
        return fb;
    }
    // A single-sample target whose image is a copy of `source` (same size and format).
    void copyImage(RenderTarget& destination, RenderTexture* source) {
        RenderWorkerExecution execution(worker.get());
        const RenderTextureBarrier barriers[] = {{destination.texture.get(), RenderTextureLayout::COPY_DEST},
                                                 {source, RenderTextureLayout::COPY_SOURCE}};
        worker->commandList->barriers(RenderBarrierStage::COPY, nullptr, 0, barriers, 2);
        worker->commandList->copyTexture(destination.texture.get(), source);
    }
};

TEST_F(FramebufferTransferTest, RDRAMImageRoundTripsThroughATwiceSizedTarget) {
    struct Case {
        const char* name;
        uint8_t siz;
    };
    constexpr uint32_t W = 20, H = 12;  // not whole 8x8 groups
    for (const Case c : {Case{"RGBA5551", 2}, Case{"RGBA8888", 3}}) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<VE64::FramebufferManager>();
        targets = std::make_unique<VE64::RenderTargetManager>();
        const std::vector<uint32_t> pixels = plantImage(W, H, c.siz, 11 + c.siz);
        const std::vector<uint8_t> original = rdram;
        Framebuffer& fb = drawnFramebuffer(W, H, c.siz);
        RenderTarget* target = targets->get({kAddress, W, c.siz, RenderTarget::kUsageColor});
        const std::array<float, 4> scale = {2.0f, 2.0f, 0.0f, 0.0f};
        const VE64::ScaledSize size = RenderTarget::computeScaledSize(W, H, scale);
        ASSERT_TRUE(target->resize(worker.get(), size.width, size.height));
        target->resolutionScale = scale;

        std::vector<FramebufferOperation> uploads;
        std::vector<uint32_t> discards;
        {
            RenderWorkerExecution execution(worker.get());
            target->clearColorTarget(worker.get());
            manager->uploadRAM(worker.get(), {&fb}, *pool, rdram.data(), false, uploads, discards, library.get());
            VE64::RDRAMSnapshots none;
            manager->applyOperations(worker.get(), *pool, none, library.get(), nullptr, uploads, *targets, scale, 0, 0);
        }
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_TRUE(discards.empty());
        const std::vector<uint32_t> scaled = readPixels(target->texture.get(), 2 * W, 2 * H);
        for (uint32_t y = 0; y < 2 * H; ++y)
            for (uint32_t x = 0; x < 2 * W; ++x)
                ASSERT_EQ(scaled[y * 2 * W + x], rgba8Of(shadertest::uintToFloat4(pixels[(y / 2) * W + x / 2], c.siz, 0)))
                    << x << "," << y;

        // Box-filtered back to N64 size, encoded without dither and written to RDRAM.
        target->downsampleMultiplier = 2;
        {
            RenderWorkerExecution execution(worker.get());
            target->downsample(worker.get(), library.get());
        }
        RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
        ASSERT_TRUE(native.resize(worker.get(), W, H));
        copyImage(native, target->downsampledTexture.get());
        {
            RenderWorkerExecution execution(worker.get());
            fb.readback(worker.get(), &native, W, 0, H, 0, 0, library.get());
        }
        std::fill(rdram.begin() + kAddress, rdram.begin() + kAddress + fb.RAMBytes, 0xEE);
        fb.copyToRAM(rdram.data() + kAddress, rdram.size() - kAddress, W, 0, H);
        EXPECT_EQ(rdram, original) << "exact after write-back without dither";
    }
}

TEST_F(FramebufferTransferTest, DepthWordsRoundTripThroughADepthTarget) {
    constexpr uint32_t W = 16, H = 6;
    std::mt19937 random(8);
    for (uint32_t i = 0; i < W * H; ++i) writeN64(rdram, kAddress + i * 2, random() & 0xFFFC, 2);  // slope 0
    writeN64(rdram, kAddress, 0xFFFC, 2);
    writeN64(rdram, kAddress + 2, 0, 2);
    const std::vector<uint8_t> original = rdram;
    Framebuffer& fb = drawnFramebuffer(W, H, 2);
    fb.format = 5;
    fb.drawnType = Framebuffer::kChangeDepth;
    RenderTarget* depth = targets->get({kAddress, W, 2, RenderTarget::kUsageDepth});
    ASSERT_TRUE(depth->resize(worker.get(), W, H));
    std::vector<FramebufferOperation> uploads;
    std::vector<uint32_t> discards;
    {
        RenderWorkerExecution execution(worker.get());
        depth->clearDepthTarget(worker.get());
        manager->uploadRAM(worker.get(), {&fb}, *pool, rdram.data(), false, uploads, discards, library.get());
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(pool->find(uploads[0].textureId)->depth, 1u);
        VE64::RDRAMSnapshots none;
        manager->applyOperations(worker.get(), *pool, none, library.get(), nullptr, uploads, *targets,
                                 {1.0f, 1.0f, 0.0f, 0.0f}, 0, 0);
        fb.readback(worker.get(), depth, W, 0, H, 5, 0, library.get());
    }
    std::fill(rdram.begin() + kAddress, rdram.begin() + kAddress + W * H * 2, 0x77);
    fb.copyToRAM(rdram.data() + kAddress, rdram.size() - kAddress, W, 0, H);
    EXPECT_EQ(rdram, original);
}

TEST_F(FramebufferTransferTest, WriteBackDithersOnlyTheRowsAskedFor) {
    constexpr uint32_t W = 12, H = 10, rowStart = 3, rowEnd = 9, seed = 77;
    const std::vector<uint32_t> pixels = plantImage(W, H, 2, 5);
    const std::vector<uint8_t> original = rdram;
    Framebuffer& fb = drawnFramebuffer(W, H, 2);
    fb.drawCounters[0] = 5;  // mostly the magic square
    RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
    ASSERT_TRUE(native.resize(worker.get(), W, H));
    native.resolutionScale = {1.0f, 1.0f, 0.0f, 0.0f};
    {
        RenderWorkerExecution execution(worker.get());
        PooledTexture* texture = fb.uploadRAMToPooledTexture(worker.get(), *pool, Framebuffer::kChangeColor, 0,
                                                             rdram.data() + kAddress, rdram.size() - kAddress, 0, H,
                                                             library.get());
        ASSERT_NE(texture, nullptr);
        native.clearColorTarget(worker.get());
        native.copyFromTexture(worker.get(), texture, W, H, 0, library.get());
        fb.readback(worker.get(), &native, W, rowStart, rowEnd, 0, seed, library.get());
    }
    fb.copyToRAM(rdram.data() + kAddress, rdram.size() - kAddress, W, rowStart, rowEnd);
    const VE64::FbCommonCB cb{{0, rowStart}, {W, rowEnd - rowStart}, 0, 2, 0, seed, 0};
    for (uint32_t y = 0; y < H; ++y) {
        for (uint32_t x = 0; x < W; ++x) {
            const uint32_t address = kAddress + (y * W + x) * 2;
            if (y < rowStart || y >= rowEnd) {
                ASSERT_EQ(readN64(rdram, address, 2), readN64(original, address, 2)) << "row " << y << " untouched";
                continue;
            }
            const shadertest::Float4 color = shadertest::uintToFloat4(pixels[y * W + x], 2, 0);
            const uint32_t expected = shadertest::endianSwap(
                shadertest::writeColorElement(cb, color, x, y - rowStart), 2);
            ASSERT_EQ(readN64(rdram, address, 2), expected) << x << "," << y;
        }
    }
}

TEST_F(FramebufferTransferTest, ComparingUploadsSeeTheLatestUploadOfTheFrameBefore) {
    constexpr uint32_t W = 16, H = 8, bytes = W * H * 2;
    std::vector<uint8_t> a(bytes, 0x11), b = a, c = a;
    b[10] = 0x99;  // pixel 5
    c[40] = 0x42;  // pixel 20
    c[41] = 0x43;
    PooledTexture* texture = pool->use(worker.get(), false, W, H, false);
    ASSERT_NE(texture, nullptr);
    VE64::FramebufferTransfer transfer;
    auto upload = [&](const std::vector<uint8_t>& image, bool first = false) {
        return transfer.upload(worker.get(), texture, W, H, 2, 0, image.data(), first, library.get());
    };
    RenderWorkerExecution execution(worker.get());
    // Frame 1: slots 0, 1, 2.
    EXPECT_EQ(upload(a), W * H) << "the first upload counts every pixel";
    EXPECT_EQ(upload(a), 0u);
    EXPECT_EQ(upload(b), 1u);
    EXPECT_EQ(upload(b, true), W * H) << "a first upload never compares";
    EXPECT_EQ(upload(a), 1u);  // runs the list so far: the mask is readable
    const std::vector<uint8_t> changed = readTexture(texture->maskTexture.get(), 32, 32, RenderFormat::R8_UINT);
    for (uint32_t i = 0; i < W * H; ++i) ASSERT_EQ(changed[(i / W) * 32 + i % W], i == 5 ? 1 : 0) << i;
    EXPECT_EQ(transfer.slotIndex(), 5u);
    transfer.nextFrame();
    EXPECT_EQ(transfer.slotIndex(), 1u);
    // Frame 2 uses one slot of the five: its upload must be the next frame's base.
    EXPECT_EQ(upload(c), 1u) << "compared with frame 1's last upload (a)";
    transfer.nextFrame();
    // Frame 3: the array's last slot still holds frame 1's first bytes (a); the
    // base is c, so a is a change.
    EXPECT_EQ(upload(a), 1u);
    EXPECT_EQ(upload(a), 0u);
    transfer.nextFrame();
    transfer.nextFrame();  // after one upload it only clears the read-back counters
    EXPECT_EQ(transfer.slotIndex(), 1u);
    EXPECT_EQ(upload(a), 0u);

    // An image taller than the previous upload cannot be compared word for word
    // (the comparison would read past the smaller buffer): every pixel counts.
    VE64::FramebufferTransfer growing;
    EXPECT_EQ(growing.upload(worker.get(), texture, W, H / 2, 2, 0, a.data(), false, library.get()), W * H / 2);
    EXPECT_EQ(growing.upload(worker.get(), texture, W, H, 2, 0, a.data(), false, library.get()), W * H);
    EXPECT_EQ(growing.upload(worker.get(), texture, W, H, 2, 0, a.data(), false, library.get()), 0u);
}

// An image of one pixel is uploaded and compared like any other: its one 8 x 8
// group is run, so the pixel reaches the texture and its change mask.
TEST_F(FramebufferTransferTest, AOnePixelImageIsUploadedAndCompared) {
    PooledTexture* texture = pool->use(worker.get(), false, 1, 1, false);
    ASSERT_NE(texture, nullptr);
    VE64::FramebufferTransfer transfer;
    const uint8_t red[2] = {0xF8, 0x01}, green[2] = {0x07, 0xC1};  // 0xF801 and 0x07C1 in N64 order
    auto upload = [&](const uint8_t* pixel, bool first) {
        return transfer.upload(worker.get(), texture, 1, 1, 2, 0, pixel, first, library.get());
    };
    {
        RenderWorkerExecution execution(worker.get());
        EXPECT_EQ(upload(red, true), 1u);
    }
    EXPECT_EQ(readPixels(texture->texture.get(), texture->width, texture->height)[0], rhitest::rgba(255, 0, 0, 255));
    {
        RenderWorkerExecution execution(worker.get());
        EXPECT_EQ(upload(red, false), 0u);
        EXPECT_EQ(upload(green, false), 1u);
    }
    EXPECT_EQ(readPixels(texture->texture.get(), texture->width, texture->height)[0], rhitest::rgba(0, 255, 0, 255));
    EXPECT_EQ(readTexture(texture->maskTexture.get(), texture->width, texture->height, RenderFormat::R8_UINT)[0], 1);
    EXPECT_EQ(log.errorCount(), 0u);
}

// A framebuffer upload from RDRAM of a row that ends inside a word (one 16-bit
// pixel, three of them) takes the last pixel from its own N64 bytes, not from
// the word's other half; whole words come as they are.
TEST_F(FramebufferTransferTest, AnImageEndingInsideAWordTakesItsLastPixelFromItsOwnBytes) {
    const uint32_t red = rhitest::rgba(255, 0, 0, 255), green = rhitest::rgba(0, 255, 0, 255),
                   blue = rhitest::rgba(0, 0, 255, 255);
    struct Case {
        const char* name;
        uint32_t width;
        uint8_t siz;
        std::vector<uint32_t> pixels;  // N64 values
        std::vector<uint32_t> shows;
    };
    const Case cases[] = {
        {"one red 16-bit pixel", 1, 2, {0xF801}, {red}},
        {"one green 16-bit pixel", 1, 2, {0x07C1}, {green}},
        {"three 16-bit pixels", 3, 2, {0xF801, 0x07C1, 0x003F}, {red, green, blue}},
        {"one 32-bit pixel", 1, 3, {0x0000FFFF}, {blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t bytes = (1u << c.siz) >> 1;
        for (uint32_t a = kAddress; a < kAddress + 16; ++a) writeN64(rdram, a, 0xEE, 1);  // the word's other bytes
        for (size_t i = 0; i < c.pixels.size(); ++i)
            writeN64(rdram, kAddress + uint32_t(i) * bytes, c.pixels[i], bytes);
        Framebuffer fb;
        fb.addressStart = kAddress;
        fb.width = c.width;
        fb.height = 1;
        fb.siz = c.siz;
        PooledTexture* texture = nullptr;
        {
            RenderWorkerExecution execution(worker.get());
            texture = fb.uploadRAMToPooledTexture(worker.get(), *pool, Framebuffer::kChangeColor, 0,
                                                  rdram.data() + kAddress, rdram.size() - kAddress, 0, 1,
                                                  library.get());
        }
        ASSERT_NE(texture, nullptr);
        const auto shown = readPixels(texture->texture.get(), texture->width, texture->height);
        for (size_t x = 0; x < c.shows.size(); ++x) EXPECT_EQ(shown[x], c.shows[x]) << "pixel " << x;
        pool->release(texture->id);
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// An upload is compared with the previous one as pixels of its own size: 32
// bytes uploaded as eight by two 16-bit pixels and as four by two 32-bit ones
// are the same image, whichever views of those bytes the previous upload's
// buffer holds (its own of the other size, and one of the other size made for a
// comparison in the frame before); one 16-bit pixel changed is one change.
TEST_F(FramebufferTransferTest, AnUploadIsComparedInItsOwnPixelSize) {
    PooledTexture* texture = pool->use(worker.get(), false, 8, 2, false);
    ASSERT_NE(texture, nullptr);
    std::vector<uint8_t> bytes(32);
    for (uint32_t i = 0; i < 32; ++i) bytes[i] = uint8_t(0x10 + 7 * i);
    std::vector<uint8_t> changed = bytes;
    changed[6] ^= 0x40;  // 16-bit pixel 3
    VE64::FramebufferTransfer transfer;
    auto upload = [&](const std::vector<uint8_t>& image, uint32_t siz, bool first = false) {
        return siz == 3 ? transfer.upload(worker.get(), texture, 4, 2, 3, 0, image.data(), first, library.get())
                        : transfer.upload(worker.get(), texture, 8, 2, 2, 0, image.data(), first, library.get());
    };
    RenderWorkerExecution execution(worker.get());
    EXPECT_EQ(upload(bytes, 2, true), 16u);
    EXPECT_EQ(upload(bytes, 3), 0u) << "32-bit after 16-bit";
    transfer.nextFrame();  // the 16-bit upload's buffer, with a 32-bit view, is the next slot
    EXPECT_EQ(upload(bytes, 3), 0u) << "32-bit after 32-bit, in the 16-bit upload's buffer";
    EXPECT_EQ(upload(bytes, 2), 0u) << "16-bit after it";
    EXPECT_EQ(upload(changed, 2), 1u) << "one 16-bit pixel changed";
    EXPECT_EQ(upload(changed, 3), 0u) << "the same bytes as 32-bit pixels";
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(FramebufferTransferTest, FourBitImagesGetABytePerPixelForTheProgramsToReach) {
    // The programs take one element per pixel; a 4-bit image holds half a byte each.
    constexpr uint32_t W = 16, H = 8;
    PooledTexture* texture = pool->use(worker.get(), false, W, H, false);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t> bytes(W * H / 2, 0x5A);
    VE64::FramebufferTransfer transfer;
    RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
    ASSERT_TRUE(native.resize(worker.get(), W, H));
    {
        RenderWorkerExecution execution(worker.get());
        EXPECT_EQ(transfer.upload(worker.get(), texture, W, H, 0, 0, bytes.data(), false, library.get()), W * H);
        native.clearColorTarget(worker.get());
        transfer.readback(worker.get(), &native, W, 0, H, 0, 0, 0, 0, library.get());
    }
    ASSERT_EQ(transfer.slots().size(), 1u);
    EXPECT_EQ(transfer.slots()[0].capacity, W * H);
    std::vector<uint8_t> written(W * H / 2, 0xEE);
    ASSERT_TRUE(transfer.copyReadback(0, H, W, 0, written.data()));
    for (uint8_t b : written) ASSERT_EQ(b, 0) << "4-bit pixels encode as 0";
}

TEST_F(FramebufferTransferTest, ReadBackPastTheSlotMovesToALargerOneAndTheNextUploadSeesIt) {
    constexpr uint32_t W = 8, H = 8;
    const std::vector<uint32_t> pixels = plantImage(W, H, 2, 9);
    Framebuffer& fb = drawnFramebuffer(W, H, 2);
    RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
    ASSERT_TRUE(native.resize(worker.get(), W, H));
    {
        RenderWorkerExecution execution(worker.get());
        // The whole image into the target, then only its top half through the transfer.
        PooledTexture* whole = fb.uploadRAMToPooledTexture(worker.get(), *pool, 1, 0, rdram.data() + kAddress,
                                                           rdram.size() - kAddress, 0, H, library.get());
        ASSERT_NE(whole, nullptr);
        native.clearColorTarget(worker.get());
        native.copyFromTexture(worker.get(), whole, W, H, 0, library.get());
    }
    fb.transfer = VE64::FramebufferTransfer();
    PooledTexture* half = pool->use(worker.get(), false, W, H / 2, false);
    {
        RenderWorkerExecution execution(worker.get());
        fb.uploadRAM(worker.get(), half, rdram.data() + kAddress, rdram.size() - kAddress, 0, H / 2, 0, false,
                     library.get());
        ASSERT_EQ(fb.transfer.slots().size(), 1u);
        fb.readback(worker.get(), &native, W, H / 2, H, 0, 0, library.get());
    }
    EXPECT_EQ(fb.transfer.slots().size(), 2u);
    EXPECT_EQ(fb.transfer.slotIndex(), 2u);
    std::vector<uint8_t> rows(W * (H / 2) * 2);
    ASSERT_TRUE(fb.transfer.copyReadback(H / 2, H, W, 2, rows.data()));
    EXPECT_FALSE(fb.transfer.copyReadback(H / 2, H, W, 2, rows.data())) << "each read-back is consumed once";
    for (uint32_t i = 0; i < W * (H / 2); ++i)
        ASSERT_EQ(uint32_t(rows[i * 2] << 8 | rows[i * 2 + 1]), pixels[W * H / 2 + i]) << i;

    // The grown slot holds the uploaded top rows and the written-back bottom rows:
    // uploading the unchanged RDRAM image finds no change.
    PooledTexture* full = pool->use(worker.get(), false, W, H, false);
    RenderWorkerExecution execution(worker.get());
    EXPECT_EQ(fb.uploadRAM(worker.get(), full, rdram.data() + kAddress, rdram.size() - kAddress, 0, H, 0, false,
                           library.get()),
              0u);
}

TEST_F(FramebufferTransferTest, WriteBackOfAPartialWordKeepsTheOtherBytes) {
    // One 16-bit pixel a row: rows of 2 bytes.
    RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
    ASSERT_TRUE(native.resize(worker.get(), 1, 3));
    Framebuffer& fb = drawnFramebuffer(1, 3, 2);
    {
        RenderWorkerExecution execution(worker.get());
        native.clearColorTarget(worker.get());  // opaque black: 0x0001 each
        fb.readback(worker.get(), &native, 1, 0, 1, 0, 0, library.get());
        fb.readback(worker.get(), &native, 1, 0, 3, 0, 0, library.get());
    }
    for (uint32_t i = 0; i < 8; ++i) rdram[kAddress + i] = uint8_t(0xA0 + i);
    std::vector<uint8_t> expected = rdram;
    fb.copyToRAM(rdram.data() + kAddress, rdram.size() - kAddress, 1, 0, 1);
    writeN64(expected, kAddress, 0x0001, 2);  // host bytes 3 and 2 only
    EXPECT_EQ(rdram, expected);
    fb.copyToRAM(rdram.data() + kAddress, rdram.size() - kAddress, 1, 0, 3);
    for (uint32_t row = 0; row < 3; ++row) writeN64(expected, kAddress + row * 2, 0x0001, 2);
    EXPECT_EQ(rdram, expected) << "the third row lands at N64 bytes 4-5; bytes 6-7 keep their values";
    EXPECT_EQ(rdram[kAddress + 4], 0xA4);
    EXPECT_EQ(rdram[kAddress + 5], 0xA5);
}

// A write-back of one-pixel rows from an odd row on (its first word begins
// inside the span's first word) writes exactly the rows' N64 bytes, and none at
// or past the RDRAM available.
TEST_F(FramebufferTransferTest, WriteBackOfOnePixelRowsFromAnOddRowWritesTheirBytesOnly) {
    constexpr uint32_t H = 11;
    RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
    ASSERT_TRUE(native.resize(worker.get(), 1, H));
    Framebuffer& fb = drawnFramebuffer(1, H, 2);
    const struct {
        uint32_t rowStart, rowEnd;
        size_t available;
    } cases[] = {{1, 3, 64}, {1, 10, 64}, {1, 11, 16}, {3, 8, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.rowStart << "-" << c.rowEnd << ", " << c.available
                                        << " bytes available");
        {
            RenderWorkerExecution execution(worker.get());
            native.clearColorTarget(worker.get());  // opaque black: 0x0001 each
            fb.readback(worker.get(), &native, 1, 0, H, 0, 0, library.get());
        }
        for (uint32_t i = 0; i < 32; ++i) rdram[kAddress + i] = uint8_t(0xA0 + i);
        std::vector<uint8_t> expected = rdram;
        for (uint32_t n64 = 2 * c.rowStart; n64 < 2 * c.rowEnd; ++n64) {
            const uint32_t host = n64 ^ 3;
            if (host < (c.available & ~size_t{3})) expected[kAddress + host] = (n64 & 1) ? 0x01 : 0x00;
        }
        fb.copyToRAM(rdram.data() + kAddress, c.available, 1, c.rowStart, c.rowEnd);
        const auto around = [](const std::vector<uint8_t>& bytes) {
            return std::vector<int>(bytes.begin() + kAddress - 8, bytes.begin() + kAddress + 64);
        };
        EXPECT_EQ(around(rdram), around(expected));
    }
}

// Rows that start at or past the RDRAM available write nothing there, whole
// words included: two 16-bit pixels a row, rows 1 and 2 from byte 4 on, with
// 4 and 7 bytes available.
TEST_F(FramebufferTransferTest, WriteBackPastTheAvailableRDRAMWritesNothing) {
    RenderTarget native(kAddress, RenderTarget::kUsageColor, {}, false);
    ASSERT_TRUE(native.resize(worker.get(), 2, 3));
    Framebuffer& fb = drawnFramebuffer(2, 3, 2);
    {
        RenderWorkerExecution execution(worker.get());
        native.clearColorTarget(worker.get());
        fb.readback(worker.get(), &native, 2, 0, 3, 0, 0, library.get());
    }
    for (uint32_t i = 0; i < 16; ++i) rdram[kAddress + i] = uint8_t(0xA0 + i);
    const std::vector<uint8_t> before = rdram;
    for (const size_t available : {size_t(4), size_t(7)}) {
        fb.copyToRAM(rdram.data() + kAddress, available, 2, 1, 3);
        EXPECT_EQ(rdram, before) << available << " bytes available";
    }
}

TEST_F(FramebufferTransferTest, CPUWritesBecomeUploadsOrDiscardsByTheirShare) {
    constexpr uint32_t W = 16, H = 8;
    plantImage(W, H, 2, 3);
    Framebuffer& fb = drawnFramebuffer(W, H, 2);
    manager->hashDrawnRAM(rdram.data());
    std::vector<VE64::Framebuffer*> changed;
    std::vector<FramebufferOperation> uploads;
    std::vector<uint32_t> discards;
    auto check = [&](bool discardAllowed) {
        manager->collectChangedRAM(rdram.data(), changed, true);
        RenderWorkerExecution execution(worker.get());
        manager->uploadRAM(worker.get(), changed, *pool, rdram.data(), discardAllowed, uploads, discards,
                           library.get());
    };
    // The screen update's upload (never discarding) is the base the next ones compare with.
    writeN64(rdram, kAddress, 0x1234, 2);
    check(false);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].address, kAddress);
    EXPECT_NE(pool->find(uploads[0].textureId), nullptr);
    EXPECT_TRUE(discards.empty());
    fb.modifiedBytes = 0;  // the GPU drew the framebuffer again

    writeN64(rdram, kAddress + 40, 0x4321, 2);
    check(true);
    ASSERT_EQ(uploads.size(), 1u) << "a small change is patched in";
    EXPECT_EQ(fb.modifiedBytes, 2u);
    const PooledTexture* texture = pool->find(uploads[0].textureId);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t> mask = readTexture(texture->maskTexture.get(), 32, 32, RenderFormat::R8_UINT);
    for (uint32_t i = 0; i < W * H; ++i) ASSERT_EQ(mask[(i / W) * 32 + i % W], i == 20 ? 1 : 0) << i;

    // A framebuffer the renderer never uploaded counts every pixel: forgotten.
    Framebuffer& other = manager->get(0x8000, 2, W, H);
    other.RAMBytes = W * H * 2;
    other.format = 0;
    writeN64(rdram, 0x8000, 0x5555, 2);
    writeN64(rdram, kAddress + 60, 0x6666, 2);
    check(true);
    EXPECT_EQ(discards, std::vector<uint32_t>{0x8000});
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].address, kAddress);
}

}  // namespace
}  // namespace frametest
