#pragma once
// "Render to RAM" on lavapipe as the renderer tests drive it: a display-list
// state whose pairs are drawn at full sync and written back into RDRAM, with the
// uber pipelines and a texture cache, and raw RDP lists walked as the RDP runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"
#include "runtime/rdram.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/renderer_fixture.h"
#include "tests/renderer/support/rsp_views.h"

namespace rendertoram {

inline constexpr uint32_t kList = 0x20000, kImageA = 0x100000, kImageB = 0x180000;
using cvtest::fillW0;
using cvtest::fillW1;
using cvtest::kFillMode;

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

// The same path with the uber pipelines and a texture cache: textured
// rectangles, world triangles from the GPU vertex pass, depth written back and
// framebuffer reads through tile copies.
class StateRenderToRAMDraws : public StateRenderToRAM {
protected:
    void SetUp() override {
        StateRenderToRAM::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Each test draws a few states: only their pipelines are made.
        uber = std::make_unique<VE64::RasterShaderUber>(device.get(), rhi::RenderShaderFormat::SPIRV,
                                                        rhi::RenderMultisampling{}, library.get(), 3,
                                                        VE64::UberBuild::OnDemand);
        shaderCache->uber = uber.get();
        textureDirect = std::make_unique<VE64::RenderWorker>(device.get(), "Texture Direct",
                                                             rhi::RenderCommandListType::DIRECT);
        textureCopy = std::make_unique<VE64::RenderWorker>(device.get(), "Texture Copy",
                                                           rhi::RenderCommandListType::COPY);
        textureCache = std::make_unique<VE64::TextureCache>(textureDirect.get(), textureCopy.get(), 1, library.get());
        VE64::ComponentLinks links = dl->state().links();
        links.rasterShaderCache = shaderCache.get();
        links.textureCache = textureCache.get();
        dl->state().setup(links);
        cvtest::screenView(*dl->state().rsp());
    }
    void TearDown() override {
        dl.reset();
        shaderCache.reset();
        textureCache.reset();
        textureCopy.reset();
        textureDirect.reset();
        uber.reset();
        StateRenderToRAM::TearDown();
    }
    // Whether an RDRAM pixel shows `expected` as the write-back encodes it: the
    // framebuffer is written with the dither of the draws that made most of it
    // (one-cycle draws: the magic square), which may raise a channel by one step.
    static testing::AssertionResult showsColour(uint16_t got, uint16_t expected) {
        for (uint32_t shift : {11u, 6u, 1u}) {
            const int32_t d = int32_t((got >> shift) & 31) - int32_t((expected >> shift) & 31);
            if (d < 0 || d > 1) {
                // One stream: a manipulator given to the assertion alone lasts one value.
                std::ostringstream text;
                text << std::hex << "0x" << got << " for 0x" << expected;
                return testing::AssertionFailure() << text.str();
            }
        }
        return testing::AssertionSuccess();
    }
    static uint16_t rgb5551(uint32_t rgba8888) {
        return uint16_t((rgba8888 >> 27) << 11 | ((rgba8888 >> 19) & 31) << 6 | ((rgba8888 >> 11) & 31) << 1);
    }

    std::unique_ptr<VE64::RasterShaderUber> uber;
    // Before the device goes: a cache set up on it holds pipelines.
    std::unique_ptr<VE64::RasterShaderCache> shaderCache = std::make_unique<VE64::RasterShaderCache>();
    std::unique_ptr<VE64::RenderWorker> textureDirect, textureCopy;
    std::unique_ptr<VE64::TextureCache> textureCache;
};

inline constexpr uint32_t kOneCycleNoDither = 0x000000C0u;  // other mode H: one cycle, RGB dither off
inline constexpr uint32_t kFillNoDither = 0x003000C0u;

// Raw RDP lists as the RDP runs them (the commands' own opcodes, walked by the
// RDP list path with render to RAM, native resolution, one sample), with the
// renderer's user settings linked so that a test can change them.
class StateRenderToRAMRawLists : public StateRenderToRAMDraws {
protected:
    void SetUp() override {
        StateRenderToRAMDraws::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        VE64::ComponentLinks links = dl->state().links();
        links.userConfig = &user;
        dl->state().setup(links);
    }
    // The words one after another from kList (host order, as the CPU writes them),
    // then the list walked as the RDP would. Answers RDRAM as it was before the walk.
    std::vector<uint8_t> runRaw(const std::vector<uint32_t>& words) {
        std::memcpy(dl->rdram() + kList, words.data(), 4 * words.size());
        std::vector<uint8_t> before(dl->rdram(), dl->rdram() + vuderu::kRdramSize);
        const uint32_t end = kList + uint32_t(4 * words.size());
        dl->processor().processRDPList(kList, kList, end);
        return before;
    }
    // Every pixel of the 320 x 240 image at `image` against `expected` (x, y),
    // exactly; the first few differences are reported.
    template <typename Expected>
    void expectImage(uint32_t image, Expected expected) {
        uint32_t wrong = 0;
        for (uint32_t y = 0; y < 240; ++y) {
            for (uint32_t x = 0; x < 320; ++x) {
                const uint16_t want = uint16_t(expected(x, y)), got = pixel(image, x, y);
                if (got != want && ++wrong <= 8)
                    ADD_FAILURE() << "(" << x << ", " << y << "): 0x" << std::hex << got << " for 0x" << want;
            }
        }
        EXPECT_EQ(wrong, 0u) << "pixels unlike the expected image";
    }
    // Every RDRAM byte outside the 320 x 240 16-bit image at `image` is as in `before`.
    void expectRestOfRDRAM(const std::vector<uint8_t>& before, uint32_t image) {
        const uint32_t end = image + 320 * 240 * 2;
        uint32_t changed = 0, first = 0;
        for (uint32_t a = 0; a < vuderu::kRdramSize; ++a) {
            if ((a >= image && a < end) || dl->rdram()[a] == before[a]) continue;
            if (changed++ == 0) first = a;
        }
        EXPECT_EQ(changed, 0u) << "bytes written outside the image, the first at 0x" << std::hex << first;
    }
    std::vector<uint16_t> image(uint32_t address, uint32_t rows = 240) {
        std::vector<uint16_t> pixels;
        for (uint32_t y = 0; y < rows; ++y)
            for (uint32_t x = 0; x < 320; ++x) pixels.push_back(pixel(address, x, y));
        return pixels;
    }
    // A 16-bit texture at `address`, `width` texels a row, each texel its own colour.
    void plantTexture(uint32_t address, uint32_t width, uint32_t height, uint16_t (*texel)(uint32_t, uint32_t)) {
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint16_t v = texel(x, y);
                std::memcpy(dl->rdram() + ((address + 2 * (y * width + x)) ^ 2), &v, 2);
            }
        }
    }

    VE64::UserConfiguration user;
};

// The list's start: the 320 x 240 16-bit colour image, a full scissor, and the
// image filled black with dither off.
inline std::vector<uint32_t> blackImage(uint32_t image) {
    return {0xFF10013Fu, image, 0xED000000u, (320u * 4 << 12) | 240u * 4, 0xEF000000u | kFillNoDither, 0,
            0xF7000000u, 0x00010001u, fillW0(1276, 956), fillW1(0, 0)};
}
inline void append(std::vector<uint32_t>& list, std::initializer_list<uint32_t> words) {
    list.insert(list.end(), words.begin(), words.end());
}

inline uint16_t distinctTexel(uint32_t x, uint32_t y) {
    return uint16_t(((x * 2) & 31) << 11 | ((y * 2) & 31) << 6 | ((x + y + 3) & 31) << 1 | 1);
}

}  // namespace rendertoram
