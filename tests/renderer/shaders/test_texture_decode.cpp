// The TMEM decoding program on the GPU: hand-computed texels for every format and
// size, then every format, size and palette mode over random TMEM against the CPU
// model.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "tests/renderer/shaders/cpu_models.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace shadertest {
namespace {

using namespace rhi;
using Bytes4 = std::array<uint8_t, 4>;

// Runs the texture decoding compute shader on the GPU and compares the texels it writes with
// expected ones. Each decode uploads 4096 bytes of TMEM as a one-dimensional texture, dispatches
// the shader into a 16 by 8 image and reads that image back. One test feeds it a few chosen bytes
// and checks a single texel worked out by hand; the other feeds it random bytes and compares whole
// tiles with the CPU model. The textures and the descriptor set are shared by all decodes of a
// test.
class TextureDecodeTest : public ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked before the device is used.
        if (IsSkipped() || HasFatalFailure()) return;
        tmem = makeTexture(4096, 1, RenderFormat::R8_UINT, RenderTextureFlag::NONE, 1, RenderTextureDimension::TEXTURE_1D);
        output = makeTexture(kWidth, kHeight, RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::STORAGE);
        set = std::make_unique<VE64::TextureDecodeDescriptorSet>(device.get());
        ASSERT_TRUE(tmem && output && set->get());
    }
    void TearDown() override {
        // The set and the textures came from the base's device, so they go before the base tears
        // down. After an early return from SetUp they are null and the resets do nothing.
        set.reset();
        output.reset();
        tmem.reset();
        ShaderTest::TearDown();
    }

    // Decodes a kWidth x kHeight tile; the texels as R, G, B, A bytes row after row.
    std::vector<Bytes4> decode(const std::vector<uint8_t>& bytes, const VE64::TextureDecodeCB& cb) {
        // The upload takes 4096 bytes whatever the tile needs, so the vector must hold that many.
        upload(tmem.get(), bytes.data(), 4096, 1, RenderFormat::R8_UINT);
        set->get()->setTexture(set->TMEM, tmem.get(), RenderTextureLayout::SHADER_READ);
        set->get()->setTexture(set->RGBA32, output.get(), RenderTextureLayout::GENERAL);
        run([&](RenderCommandList& list) {
            transition(list, tmem.get(), RenderTextureLayout::SHADER_READ, RenderBarrierStage::COMPUTE);
            transition(list, output.get(), RenderTextureLayout::GENERAL, RenderBarrierStage::COMPUTE);
            // Group counts round up in units of 8 texels, so a partial tile is covered to its
            // edge: 11 by 5 gives 2 by 1 groups, as does 16 by 8.
            dispatch(list, library->textureDecode, &cb, {set->get()}, (cb.Resolution[0] + 7) / 8,
                     (cb.Resolution[1] + 7) / 8);
        });
        const std::vector<uint8_t> raw = readTexture(output.get(), kWidth, kHeight, RenderFormat::R8G8B8A8_UNORM);
        std::vector<Bytes4> texels(kWidth * kHeight);
        // The second condition keeps a short readback from being read past its end; the texels
        // left over stay zero.
        for (size_t i = 0; i < texels.size() && i * 4 + 3 < raw.size(); i++) {
            texels[i] = {raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]};
        }
        return texels;
    }

    static constexpr uint32_t kWidth = 16, kHeight = 8;
    std::unique_ptr<RenderTexture> tmem, output;
    std::unique_ptr<VE64::TextureDecodeDescriptorSet> set;
};

struct HandCase {
    const char* name;
    // The table uses fmt 0 to 4 for RGBA, YUV, CI, IA and I, and siz 0 to 3 for 4, 8, 16 and 32
    // bits. The stride is in bytes; tlut is 0 for no palette, 0x8000 for RGBA16 and 0xC000 for
    // IA16 entries.
    uint32_t fmt, siz, address, stride, tlut, palette;
    std::vector<std::pair<uint32_t, uint8_t>> bytes;  // TMEM address, value
    uint32_t x, y;
    Bytes4 expected;
};

// Intensity formats copy their value into alpha as well.
Bytes4 gray(uint8_t v) { return {v, v, v, v}; }

const HandCase kHandCases[] = {
    {"I4 even column takes the high nibble", 4, 0, 0, 8, 0, 0, {{0, 0xA5}}, 0, 0, gray(0xAA)},
    {"I4 odd column takes the low nibble", 4, 0, 0, 8, 0, 0, {{0, 0xA5}}, 1, 0, gray(0x55)},
    {"RGBA4 reads as I4", 0, 0, 0, 8, 0, 0, {{1, 0x3C}}, 2, 0, gray(0x33)},
    {"IA4 three bits of intensity, one of alpha", 3, 0, 0, 8, 0, 0, {{0, 0xB3}}, 0, 0, {182, 182, 182, 255}},
    {"IA4 odd column", 3, 0, 0, 8, 0, 0, {{0, 0xB2}}, 1, 0, {36, 36, 36, 0}},
    {"CI4 without a palette shows palette and index", 2, 0, 0, 8, 0, 5, {{0, 0xA0}}, 0, 0, gray(90)},
    {"CI4 RGBA16 palette entry of its palette", 2, 0, 0, 8, 0x8000, 2, {{0, 0x30}, {2328, 0xF8}, {2329, 0x01}}, 0, 0,
     {255, 0, 0, 255}},
    {"I8", 4, 1, 0, 8, 0, 0, {{3, 0x7F}}, 3, 0, gray(0x7F)},
    {"IA8 widens both nibbles", 3, 1, 0, 8, 0, 0, {{0, 0x9C}}, 0, 0, {153, 153, 153, 204}},
    {"CI8 IA16 palette ignores the palette number", 2, 1, 0, 8, 0xC000, 7, {{0, 3}, {2072, 0x40}, {2073, 0x80}}, 0,
     0, {64, 64, 64, 128}},
    {"CI8 RGBA16 entry without its alpha bit", 2, 1, 0, 8, 0x8000, 0, {{1, 3}, {2072, 0xF8}, {2073, 0x00}}, 1, 0,
     {255, 0, 0, 0}},
    {"palette of an unknown kind is opaque black", 2, 1, 0, 8, 0x4000, 0, {{0, 3}}, 0, 0, {0, 0, 0, 255}},
    {"RGBA16 red", 0, 2, 0, 8, 0, 0, {{0, 0xF8}, {1, 0x01}}, 0, 0, {255, 0, 0, 255}},
    {"RGBA16 green", 0, 2, 0, 8, 0, 0, {{2, 0x07}, {3, 0xC1}}, 1, 0, {0, 255, 0, 255}},
    {"IA16", 3, 2, 0, 8, 0, 0, {{0, 0x80}, {1, 0x40}}, 0, 0, {128, 128, 128, 64}},
    {"I16 repeats its two bytes", 4, 2, 0, 8, 0, 0, {{0, 0x12}, {1, 0x34}}, 0, 0, {0x12, 0x34, 0x12, 0x34}},
    {"odd lines swap the 32-bit halves", 0, 2, 0, 8, 0, 0, {{8, 0x11}, {9, 0x11}, {12, 0xF8}, {13, 0x01}}, 0, 1,
     {255, 0, 0, 255}},
    {"RGBA32 blue and alpha from the upper half", 0, 3, 0, 16, 0, 0,
     {{4, 0x11}, {5, 0x22}, {2052, 0x33}, {2053, 0x44}}, 2, 0, {0x11, 0x22, 0x33, 0x44}},
    {"RGBA32 addresses masked to the lower half first", 0, 3, 0x808, 16, 0, 0,
     {{8, 0x55}, {9, 0x66}, {2056, 0x77}, {2057, 0x88}}, 0, 0, {0x55, 0x66, 0x77, 0x88}},
    {"I32 even column takes the second pair", 4, 3, 0, 16, 0, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 0, 0,
     {3, 4, 3, 4}},
    {"I32 odd column takes the first pair", 4, 3, 0, 16, 0, 0, {{4, 5}, {5, 6}, {6, 7}, {7, 8}}, 1, 0, {5, 6, 5, 6}},
    {"a stride of 0 keeps odd lines in line 0", 0, 2, 0, 0, 0, 0, {{4, 0x07}, {5, 0xC1}}, 0, 1, {0, 255, 0, 255}},
    {"YUV4 is opaque black", 1, 0, 0, 8, 0, 0, {{0, 0xFF}}, 0, 0, {0, 0, 0, 255}},
    {"YUV8", 1, 1, 0, 8, 0, 0, {{0, 0xFF}}, 0, 0, {0, 0, 0, 255}},
    {"YUV16", 1, 2, 0, 8, 0, 0, {{0, 0xFF}}, 0, 0, {0, 0, 0, 255}},
    {"YUV32", 1, 3, 0, 16, 0, 0, {{0, 0xFF}}, 0, 0, {0, 0, 0, 255}},
};

TEST_F(TextureDecodeTest, HandComputedTexels) {
    for (const HandCase& c : kHandCases) {
        // Bytes a case does not list are 0, so only the listed ones can contribute to the expected
        // texel.
        std::vector<uint8_t> bytes(4096, 0);
        for (const auto& [address, value] : c.bytes) bytes[address] = value;
        const VE64::TextureDecodeCB cb{{kWidth, kHeight}, c.fmt, c.siz, c.address, c.stride, c.tlut, c.palette};
        const std::vector<Bytes4> texels = decode(bytes, cb);
        EXPECT_EQ(texels[c.y * kWidth + c.x], c.expected) << c.name;
    }
}

Bytes4 toBytes(const Float4& v) {
    Bytes4 out;
    // Clamping comes first because converting an out-of-range float to a byte is undefined.
    // Rounding is to nearest: 5 / 7 gives 182.14 and so 182.
    for (int i = 0; i < 4; i++) out[i] = uint8_t(std::nearbyint(std::clamp(v[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

TEST_F(TextureDecodeTest, EveryFormatSizeAndPaletteMatchesTheModel) {
    // The fixed seed gives the same bytes on every run, so a mismatch can be reproduced.
    std::mt19937 random(1234);
    std::vector<uint8_t> bytes(4096);
    for (uint8_t& b : bytes) b = uint8_t(random());
    struct Placement {
        uint32_t address, stride, palette;
        uint32_t width, height;
    };
    // A full tile, a tile with odd stride and address in the upper half, a partial one.
    const Placement placements[] = {{0, 16, 0, kWidth, kHeight}, {0x9A4, 24, 9, kWidth, kHeight}, {0x123, 8, 15, 11, 5}};
    for (uint32_t tlut : {0u, 0x8000u, 0xC000u}) {
        for (uint32_t fmt = 0; fmt <= 4; fmt++) {
            for (uint32_t siz = 0; siz <= 3; siz++) {
                for (const Placement& p : placements) {
                    const VE64::TextureDecodeCB cb{{p.width, p.height}, fmt, siz, p.address, p.stride, tlut, p.palette};
                    const std::vector<Bytes4> texels = decode(bytes, cb);
                    for (uint32_t y = 0; y < p.height; y++) {
                        for (uint32_t x = 0; x < p.width; x++) {
                            // Rows lie kWidth texels apart even for the 11-texel tile, whose
                            // second row starts at index 16. Texels outside the tile are not
                            // compared, as decode does not clear what earlier decodes left there.
                            ASSERT_EQ(texels[y * kWidth + x], toBytes(decodeTexel(bytes.data(), cb, x, y)))
                                << "fmt " << fmt << " siz " << siz << " tlut " << tlut << " address " << p.address
                                << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace shadertest
