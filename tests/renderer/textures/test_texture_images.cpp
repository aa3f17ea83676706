// Textures from image files on the GPU: PNG and DDS read back, their staging sizes,
// files refused by signature, and a device that cannot make the texture.
#include <gtest/gtest.h>

#include "renderer/textures/texture_images.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/textures/dds_builder.h"
#include "tests/renderer/textures/failing_device.h"
#include "tests/renderer/textures/png_bytes.h"

namespace {

using namespace rhi;

using texturetest::encodePNG;

// Turns PNG and DDS bytes into GPU textures and checks the outcome: format, size, level count,
// memory and texels read back for a good file, a null pointer for a refused one. Each load records
// its copies inside the fixture's run, so the staging buffer has to be declared outside the
// callback, and texels are read only after run has returned. Several bad files are made by
// altering a small valid PNG, which is also loaded unaltered so that a refusal can be put down to
// the alteration.
class TextureImageTest : public shadertest::ShaderTest {
protected:
    // Records the image's copies, runs them and keeps the staging buffer until then.
    std::unique_ptr<VE64::Texture> load(RenderDevice* on, const std::vector<uint8_t>& bytes,
                                        uint64_t* stagingSize = nullptr) {
        std::unique_ptr<VE64::Texture> texture;
        std::unique_ptr<RenderBuffer> staging;
        run([&](RenderCommandList& commands) { texture = VE64::createTextureFromBytes(on, &commands, bytes, staging); });
        // A refused file reports 0, so the caller's variable is written on both paths.
        if (stagingSize) *stagingSize = texture ? texture->memorySize : 0;
        return texture;
    }
};

TEST_F(TextureImageTest, PNGBecomesAnRGBATexture) {
    const int width = 100, height = 60;
    std::vector<uint8_t> rgba(width * height * 4);
    // i * 31 alone repeats every 256 bytes; the i >> 9 term breaks that up, so byte 0 is 0 and
    // byte 512 is 1. Neighbouring 400-byte rows start 112 or 113 apart (mod 256), which makes a
    // shifted row visible.
    for (size_t i = 0; i < rgba.size(); i++) rgba[i] = uint8_t(i * 31 + (i >> 9));
    const auto png = encodePNG(rgba, width, height);
    uint64_t staging = 0;
    auto texture = load(device.get(), png, &staging);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format, RenderFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(texture->width, 100u);
    EXPECT_EQ(texture->height, 60u);
    EXPECT_EQ(texture->mipmaps, 1u);
    EXPECT_EQ(staging, 30720u);  // 60 rows of 400 bytes, pitched to 512
    EXPECT_EQ(readTexture(texture->texture.get(), width, height, RenderFormat::R8G8B8A8_UNORM), rgba);
}

TEST_F(TextureImageTest, DDSLevelsReachTheTexture) {
    texturetest::DDSSpec s;
    s.dx10 = true;
    s.dxgi = 28;
    s.width = 3;
    s.height = 2;
    s.dataBytes = 24;
    const auto file = texturetest::makeDDS(s);
    auto texture = load(device.get(), file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format, RenderFormat::R8G8B8A8_UNORM);
    // Two rows of 12 bytes, each padded to 256, make 512.
    EXPECT_EQ(texture->memorySize, 512u);
    const auto texels = readTexture(texture->texture.get(), 3, 2, RenderFormat::R8G8B8A8_UNORM);
    // Texels follow 4 bytes of magic, the 124-byte header and the 20-byte DX10 header: 148.
    EXPECT_EQ(texels, std::vector<uint8_t>(file.begin() + 148, file.end()));

    texturetest::DDSSpec bc1;
    bc1.width = bc1.height = 6;
    bc1.mipCount = 3;
    // Sides of 6, 3 and 1 take 4, 1 and 1 blocks of 8 bytes: 32 + 8 + 8 = 48.
    bc1.dataBytes = 48;
    auto compressed = load(device.get(), texturetest::makeDDS(bc1));
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(compressed->format, RenderFormat::BC1_UNORM);
    // A side of 6 is rounded up to whole 4-texel blocks.
    EXPECT_EQ(compressed->width, 8u);
    EXPECT_EQ(compressed->mipmaps, 3u);
    // Level 0 has two block rows of 256 bytes and ends at 512; level 1 ends at 768; level 2 starts
    // at the next multiple of 512, 1024, and ends at 1280.
    EXPECT_EQ(compressed->memorySize, 1280u);
}

TEST_F(TextureImageTest, RefusedFiles) {
    std::vector<uint8_t> rgba(16 * 4, 200);
    auto png = encodePNG(rgba, 4, 4);
    // The JPEG signature: stb_image could read JPEG, but only PNG and DDS are taken.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
    EXPECT_EQ(load(device.get(), jpeg), nullptr);
    auto brokenPNG = png;
    // Signature and header chunk take 33 bytes, so this cut keeps the sides but falls inside the
    // header's checksum.
    brokenPNG.resize(30);
    EXPECT_EQ(load(device.get(), brokenPNG), nullptr);
    EXPECT_EQ(load(device.get(), {1, 2}), nullptr);
    texturetest::DDSSpec truncated;
    truncated.dataBytes = 4;
    EXPECT_EQ(load(device.get(), texturetest::makeDDS(truncated)), nullptr);

    texturetest::FailingDevice failing(device.get());
    failing.failTextures = true;
    EXPECT_EQ(load(&failing, png), nullptr);
    texturetest::DDSSpec good;
    good.dataBytes = 8;
    EXPECT_EQ(load(&failing, texturetest::makeDDS(good)), nullptr);
    // With the switch off the same PNG loads, so its null above came from the device and not from
    // the file.
    failing.failTextures = false;
    EXPECT_NE(load(&failing, png), nullptr);
}

// Sizes an image's header or chunks declare are checked against its bytes before
// anything is decoded or allocated, and the refusal says why.
TEST_F(TextureImageTest, ImagesDeclaringMoreThanTheirBytesHoldAreRefusedWithTheReason) {
    std::vector<uint8_t> rgba(16 * 4, 200);
    const std::vector<uint8_t> png = encodePNG(rgba, 4, 4);
    // A PNG keeps its width at byte 16 and its height at byte 20, high byte first: 20000 becomes
    // 00 00 4E 20. The header's checksum is left as it was, yet the reasons expected below speak
    // only of the size.
    const auto withSides = [&](uint32_t width, uint32_t height) {
        std::vector<uint8_t> out = png;
        for (int b = 0; b < 4; b++) {
            out[16 + b] = uint8_t(width >> (24 - 8 * b));
            out[20 + b] = uint8_t(height >> (24 - 8 * b));
        }
        return out;
    };
    // A data chunk declaring 1 GiB just before IEND (the last twelve bytes).
    std::vector<uint8_t> longChunk = png;
    const std::vector<uint8_t> header = {0x40, 0, 0, 0, 'I', 'D', 'A', 'T'};
    longChunk.insert(longChunk.end() - 12, header.begin(), header.end());
    const std::string n = std::to_string(png.size());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string why;
    };
    // 16384 is still an allowed side, so the second case gets past the side limit and only the
    // comparison with the byte count can refuse it.
    const std::vector<Case> cases = {
        {"a side above 16384", withSides(20000, 4), "its header declares 20000x4, more than 16384 a side"},
        {"16384 a side in a few bytes", withSides(16384, 16384),
         "its header declares 16384x16384, more than its " + n + " bytes can hold"},
        {"a chunk past the end", longChunk,
         "a chunk of its PNG data runs past its " + std::to_string(longChunk.size()) + " bytes"},
        {"no image", {'G', 'I', 'F', '8', '9', 'a'}, "it is not a PNG or DDS image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::unique_ptr<VE64::Texture> texture;
        std::unique_ptr<RenderBuffer> staging;
        run([&](RenderCommandList& commands) {
            texture = VE64::createTextureFromBytes(device.get(), &commands, c.bytes, staging, VE64::kMaxImageSize, &why);
        });
        EXPECT_EQ(texture, nullptr);
        EXPECT_EQ(why, c.why);
        // The decoder is also called directly, since it must refuse these bytes without relying on
        // its caller.
        EXPECT_FALSE(VE64::decodePNG(c.bytes.data(), c.bytes.size(), 16384).pixels);
    }
    EXPECT_TRUE(VE64::pngChunksFit(png.data(), png.size()));
    EXPECT_NE(load(device.get(), png), nullptr);
}

}  // namespace
