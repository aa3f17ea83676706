// The VI output pass: the screen transform that fits the picture into the window,
// and the pass drawn on the GPU into 4:3, 16:9 and square windows with each
// filter, compared pixel by pixel with the picture the screen should show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "renderer/frame/vi_pass.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace {

using namespace rhi;
using Filtering = VE64::UserConfiguration::Filtering;
using VE64::VI;

// A 320 x 240 picture (status: 16-bit, gamma as asked).
VI viOf320x240(bool gamma) {
    VI vi;
    vi.registers[n64os::VI_STATUS] = 0x2 | (gamma ? 0x8 : 0);
    vi.registers[n64os::VI_WIDTH] = 320;
    vi.registers[n64os::VI_H_START] = 0x006C02EC;
    vi.registers[n64os::VI_V_START] = 0x00230203;
    vi.registers[n64os::VI_X_SCALE] = 0x200;
    vi.registers[n64os::VI_Y_SCALE] = 0x400;
    return vi;
}

void expectTransform(const VE64::VIScreenTransform& t, RenderViewport viewport, RenderRect scissor) {
    EXPECT_FLOAT_EQ(t.viewport.x, viewport.x);
    EXPECT_FLOAT_EQ(t.viewport.y, viewport.y);
    EXPECT_FLOAT_EQ(t.viewport.width, viewport.width);
    EXPECT_FLOAT_EQ(t.viewport.height, viewport.height);
    EXPECT_EQ(t.viewport.minDepth, 0.0f);
    EXPECT_EQ(t.viewport.maxDepth, 1.0f);
    EXPECT_EQ(t.scissor.left, scissor.left);
    EXPECT_EQ(t.scissor.top, scissor.top);
    EXPECT_EQ(t.scissor.right, scissor.right);
    EXPECT_EQ(t.scissor.bottom, scissor.bottom);
}

TEST(VIScreenTransform, FitsThePictureWithItsAspectKept) {
    const float two[2] = {2.0f, 2.0f}, one[2] = {1.0f, 1.0f};
    const VI blank;  // no picture: the view rectangle is empty
    SCOPED_TRACE("640 x 480 in 1920 x 1080: pillarboxed, f = 2.25");
    expectTransform(VE64::viScreenTransform(1920, 1080, blank, two, 1, false), {240, 0, 1440, 1080, 0, 1},
                    {240, 0, 1680, 1080});
    // Exactly the window's aspect: fitted by width, the whole window.
    expectTransform(VE64::viScreenTransform(800, 600, blank, one, 1, false), {0, 0, 800, 600, 0, 1}, {0, 0, 800, 600});
    // Narrower window: letterboxed.
    expectTransform(VE64::viScreenTransform(640, 1000, blank, one, 1, false), {0, 260, 640, 480, 0, 1},
                    {0, 260, 640, 740});
    // A divisor and an uneven scale change the picture's aspect.
    const float wide[2] = {4.0f, 2.0f};
    expectTransform(VE64::viScreenTransform(1280, 960, blank, wide, 2, false), {0, 240, 1280, 480, 0, 1},
                    {0, 240, 1280, 720});
    // Scissor edges round to the nearest integer: 320 x 240 in 101 x 100 is 101 wide, 75.75 high.
    expectTransform(VE64::viScreenTransform(101, 100, blank, one, 1, false), {0, 12.125f, 101, 75.75f, 0, 1},
                    {0, 12, 101, 88});
}

TEST(VIScreenTransform, TheViewRectangleIsTheSourceOnlyWhenAsked) {
    VI tall = viOf320x240(false);
    tall.registers[n64os::VI_Y_SCALE] = 0x800;  // 320 x 480
    const float one[2] = {1.0f, 1.0f};
    const auto fixed = VE64::viScreenTransform(1000, 1000, tall, one, 1, false);
    EXPECT_FLOAT_EQ(fixed.viewport.height, 750.0f);  // still 320 x 240
    const auto viewed = VE64::viScreenTransform(1000, 1000, tall, one, 1, true);
    EXPECT_FLOAT_EQ(viewed.viewport.width, 666.6667f);
    EXPECT_FLOAT_EQ(viewed.viewport.height, 1000.0f);
}

// A view without rows asked for as the source (no mode set yet, a vertical
// scale of 0, a span upward that snaps to no rows): the window is not divided
// by zero, and the picture is fitted as the fixed 320 x 240 source is.
TEST(VIScreenTransform, AViewWithoutRowsIsFittedAsTheFixedSource) {
    const float one[2] = {1.0f, 1.0f};
    VI noScale = viOf320x240(false);
    noScale.registers[n64os::VI_Y_SCALE] = 0;
    VI upward = viOf320x240(false);
    upward.registers[n64os::VI_V_START] = 0x00250024;
    const struct {
        const char* what;
        VI vi;
    } cases[] = {{"no mode set", VI{}}, {"a vertical scale of 0", noScale}, {"a span upward", upward}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.vi.viewRectangle().height, 0);
        expectTransform(VE64::viScreenTransform(1000, 1000, c.vi, one, 1, true), {0, 125, 1000, 750, 0, 1},
                        {0, 125, 1000, 875});
    }
}

// The pass on the GPU: a 32 x 24 picture (the VI's 320 x 240 at scale 0.1) in a
// 40 x 30 texture, drawn at a whole scale of 3 so every filter is exact.
class VIPassTest : public shadertest::ShaderTest {
protected:
    static constexpr uint32_t kPictureW = 32, kPictureH = 24, kTextureW = 40, kTextureH = 30;

    static uint32_t texel(uint32_t x, uint32_t y) {
        if (x >= kPictureW || y >= kPictureH) return rhitest::rgba(255, 255, 255);  // never shown
        return rhitest::rgba(uint8_t(7 * x + 3), uint8_t(10 * y), uint8_t((x ^ y) & 1 ? 220 : 40));
    }

    void SetUp() override {
        ShaderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        std::vector<uint32_t> texels(kTextureW * kTextureH);
        for (uint32_t y = 0; y < kTextureH; ++y)
            for (uint32_t x = 0; x < kTextureW; ++x) texels[y * kTextureW + x] = texel(x, y);
        picture = makeTexture(kTextureW, kTextureH, RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::NONE);
        upload(picture.get(), texels.data(), kTextureW, kTextureH, RenderFormat::R8G8B8A8_UNORM);
    }

    void TearDown() override {
        picture.reset();
        ShaderTest::TearDown();
    }

    // Clears a window-sized image, then records the pass into it; BGRA bytes.
    std::vector<uint8_t> present(VE64::VIPass& pass, uint32_t w, uint32_t h, Filtering filtering, bool gamma) {
        auto target = makeTexture(w, h, RenderFormat::B8G8R8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
        auto framebuffer = framebufferOf(target.get(), nullptr);
        VE64::VIPresentContext context;
        context.device = device.get();
        context.texture = picture.get();
        context.targetWidth = w;
        context.targetHeight = h;
        context.shaderLibrary = library.get();
        context.scale[0] = context.scale[1] = 0.1f;
        context.textureResolution[0] = kTextureW;
        context.textureResolution[1] = kTextureH;
        context.filtering = filtering;
        context.vi = viOf320x240(gamma);
        run([&](RenderCommandList& list) {
            transition(list, picture.get(), RenderTextureLayout::SHADER_READ);
            transition(list, target.get(), RenderTextureLayout::COLOR_WRITE);
            list.setFramebuffer(framebuffer.get());
            const RenderColor clear{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1.0f};
            list.clearColor(0, clear, nullptr, 0);
            context.commandList = &list;
            pass.run(context);
        });
        return readTexture(target.get(), w, h, RenderFormat::B8G8R8A8_UNORM);
    }

    // What the window should show: the clear colour outside the picture's place
    // (x0, y0, 3 pixels a texel), inside it the picture sampled as the filter does.
    static std::vector<uint8_t> expected(uint32_t w, uint32_t h, uint32_t x0, uint32_t y0, Filtering filtering,
                                         bool gamma) {
        std::vector<uint8_t> bgra(size_t(w) * h * 4);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                uint8_t* p = &bgra[(size_t(y) * w + x) * 4];
                const bool inside = x >= x0 && x < x0 + 3 * kPictureW && y >= y0 && y < y0 + 3 * kPictureH;
                float rgb[3] = {};
                if (!inside) {
                    p[0] = 30, p[1] = 20, p[2] = 10, p[3] = 255;
                    continue;
                }
                // Picture coordinates of the pixel centre, in texels.
                const float u = (float(x - x0) + 0.5f) / 3.0f, v = (float(y - y0) + 0.5f) / 3.0f;
                if (filtering == Filtering::Linear) {
                    const float cu = std::clamp(u, 0.5f, kPictureW - 0.5f) - 0.5f;
                    const float cv = std::clamp(v, 0.5f, kPictureH - 0.5f) - 0.5f;
                    const uint32_t tx = uint32_t(cu), ty = uint32_t(cv);
                    const float fx = cu - float(tx), fy = cv - float(ty);
                    for (int c = 0; c < 3; ++c) {
                        const auto ch = [&](uint32_t xx, uint32_t yy) {
                            return float((texel(std::min(xx, kPictureW - 1), std::min(yy, kPictureH - 1)) >> (8 * c)) &
                                         0xFF) / 255.0f;
                        };
                        rgb[c] = (ch(tx, ty) * (1 - fx) + ch(tx + 1, ty) * fx) * (1 - fy) +
                                 (ch(tx, ty + 1) * (1 - fx) + ch(tx + 1, ty + 1) * fx) * fy;
                    }
                } else {
                    const uint32_t t = texel(uint32_t(u), uint32_t(v));
                    for (int c = 0; c < 3; ++c) rgb[c] = float((t >> (8 * c)) & 0xFF) / 255.0f;
                }
                for (int c = 0; c < 3; ++c) {
                    const float value = gamma ? std::pow(rgb[c], 0.45454544f) : rgb[c];
                    p[2 - c] = uint8_t(std::lround(value * 255.0f));
                }
                p[3] = 255;
            }
        }
        return bgra;
    }

    void expectImage(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& golden, uint32_t w, int tolerance,
                     const char* what) {
        ASSERT_EQ(actual.size(), golden.size());
        int worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < actual.size(); ++i) {
            const int difference = std::abs(int(actual[i]) - int(golden[i]));
            if (difference > worst) worst = difference, at = i;
        }
        EXPECT_LE(worst, tolerance) << what << ": worst at pixel (" << (at / 4) % w << ", " << (at / 4) / w
                                    << ") byte " << at % 4 << ": " << int(actual[at]) << " against " << int(golden[at]);
    }

    std::unique_ptr<RenderTexture> picture;
};

TEST_F(VIPassTest, GoldenImagesAtFourThreeSixteenNineAndSquareWindows) {
    struct Window {
        uint32_t w, h, x0, y0;
        const char* name;
    };
    const Window windows[] = {{96, 72, 0, 0, "4:3, filled"},
                              {128, 72, 16, 0, "16:9, pillarboxed"},
                              {96, 96, 0, 12, "1:1, letterboxed"}};
    struct Filter {
        Filtering filtering;
        int tolerance;
        const char* name;
    };
    const Filter filters[] = {{Filtering::Nearest, 0, "nearest"},
                              {Filtering::AntiAliasedPixelScaling, 1, "pixel scaling"},
                              {Filtering::Linear, 2, "linear"}};
    VE64::VIPass pass;
    for (const Window& window : windows) {
        for (const Filter& filter : filters) {
            for (bool gamma : {false, true}) {
                const std::string what =
                    std::string(window.name) + ", " + filter.name + (gamma ? ", gamma" : ", no gamma");
                const auto image = present(pass, window.w, window.h, filter.filtering, gamma);
                expectImage(image, expected(window.w, window.h, window.x0, window.y0, filter.filtering, gamma),
                            window.w, gamma ? std::max(filter.tolerance, 1) : filter.tolerance, what.c_str());
            }
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(VIPassTest, TheDescriptorSetIsRebuiltOnlyWhenTheSamplerChanges) {
    VE64::VIPass pass;
    present(pass, 32, 24, Filtering::Linear, false);
    const VE64::VideoInterfaceDescriptorSet* linearSet = pass.descriptorSet.get();
    EXPECT_EQ(pass.sampler, library->linearSamplers.borderBorder.get());
    present(pass, 32, 24, Filtering::AntiAliasedPixelScaling, false);
    EXPECT_EQ(pass.descriptorSet.get(), linearSet) << "the same sampler keeps the set";
    present(pass, 32, 24, Filtering::Nearest, false);
    EXPECT_NE(pass.descriptorSet.get(), linearSet);
    EXPECT_EQ(pass.sampler, library->nearestSamplers.borderBorder.get());
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
