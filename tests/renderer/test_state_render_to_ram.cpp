// "Render to RAM" on lavapipe: a display list's pairs are drawn at full sync and
// their pixels land in RDRAM, batch by batch.
#include <gtest/gtest.h>

#include <cstring>

#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/render_worker.h"
#include "renderer/state.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/renderer_fixture.h"

namespace {

constexpr uint32_t kList = 0x20000, kImageA = 0x100000, kImageB = 0x180000;
constexpr uint32_t kFillMode = 0x00300000u;

uint32_t fillW0(uint32_t lrx, uint32_t lry) { return 0xF6000000u | (lrx << 12) | lry; }
uint32_t fillW1(uint32_t ulx, uint32_t uly) { return (ulx << 12) | uly; }

class StateRenderToRAM : public shadertest::ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        worker = std::make_unique<VE64::RenderWorker>(device.get(), "Framebuffer Graphics",
                                                      rhi::RenderCommandListType::DIRECT);
        uploaders[0] = std::make_unique<VE64::BufferUploader>(device.get());
        uploaders[1] = std::make_unique<VE64::BufferUploader>(device.get());
        config.framebuffer.renderToRAM = true;
        config.framebuffer.copyWithGPU = false;
        dl = std::make_unique<cvtest::RendererFixture>();
        VE64::ComponentLinks links;
        links.displayListProcessor = &dl->processor();
        links.device = device.get();
        links.framebufferWorker = worker.get();
        links.shaderLibrary = library.get();
        links.bufferUploaders[0] = uploaders[0].get();
        links.bufferUploaders[1] = uploaders[1].get();
        links.emulatorConfig = &config;
        dl->state().setup(links);
    }
    void TearDown() override {
        dl.reset();
        for (auto& u : uploaders) u.reset();
        worker.reset();
        ShaderTest::TearDown();
    }

    // The 16-bit pixel at (x, y) of a 320-wide image in RDRAM (words in host order).
    uint16_t pixel(uint32_t image, uint32_t x, uint32_t y) {
        const uint32_t address = image + (y * 320 + x) * 2;
        uint16_t value;
        std::memcpy(&value, dl->rdram() + (address ^ 2), 2);
        return value;
    }

    VE64::EmulatorConfiguration config;
    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<VE64::BufferUploader> uploaders[2];
    std::unique_ptr<cvtest::RendererFixture> dl;
};

TEST_F(StateRenderToRAM, FillsLandInRDRAMWithTheirExactPixels) {
    const uint32_t red = 0xF801F801u, green = 0x07C107C1u;
    std::memset(dl->rdram() + kImageA, 0xAB, 320 * 240 * 2);
    dl->run(kList, {{0xFF10013Fu, kImageA},                     // colour image 320 wide, 16-bit
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, red},
                    {fillW0(1276, 476), fillW1(0, 0)},           // rows 0-119
                    {0xF7000000u, green},
                    {fillW0(188, 188), fillW1(64, 64)},          // (16, 16)-(48, 48)
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    VE64::State& state = dl->state();
    EXPECT_EQ(state.renderedPairCount(), 1u);
    EXPECT_EQ(pixel(kImageA, 0, 0), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 15, 15), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 16, 16), 0x07C1u);
    EXPECT_EQ(pixel(kImageA, 47, 47), 0x07C1u);
    EXPECT_EQ(pixel(kImageA, 48, 48), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 319, 119), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 0, 120), 0xABABu) << "rows below the drawn ones stay as they were";
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(StateRenderToRAM, WithoutCopyWithGPUEveryLaterPairIsItsOwnBatch) {
    const uint32_t red = 0xF801F801u, blue = 0x003F003Fu;
    dl->run(kList, {{0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xFF10013Fu, kImageA},
                    {0xF7000000u, red},
                    {fillW0(1276, 60), fillW1(0, 0)},
                    {0xFF10013Fu, kImageB},
                    {0xF7000000u, blue},
                    {fillW0(1276, 60), fillW1(0, 0)},
                    {0xFF10013Fu, kImageA},
                    {0xF7000000u, blue},
                    {fillW0(40, 60), fillW1(0, 0)},              // (0, 0)-(10, 15) inclusive, over the red
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    VE64::State& state = dl->state();
    EXPECT_EQ(state.lastRenderBatches, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(state.renderedPairCount(), 3u);
    EXPECT_EQ(pixel(kImageA, 5, 5), 0x003Fu);
    EXPECT_EQ(pixel(kImageA, 10, 5), 0x003Fu);
    EXPECT_EQ(pixel(kImageA, 11, 5), 0xF801u) << "the first pair's pixels survive the third's batch";
    EXPECT_EQ(pixel(kImageA, 319, 14), 0xF801u);
    EXPECT_EQ(pixel(kImageB, 0, 0), 0x003Fu);
    EXPECT_EQ(pixel(kImageB, 319, 14), 0x003Fu);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
