// The UI render interface on the GPU (lavapipe under the validation layer): geometry,
// blending, scissors, transforms, buffer growth, textures generated and loaded, queued
// images, devices that cannot make an object, multisampling, and a fixture document
// compared with the document engine's CPU rasteriser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "frontend/engine/context.h"
#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/font.h"
#include "frontend/image_sources.h"
#include "frontend/renderer/ui_renderer_ve64.h"
#include "tests/frontend/renderer/ui_render_fixture.h"
#include "tests/renderer/textures/dds_builder.h"
#include "tests/renderer/textures/failing_device.h"
#include "tests/renderer/textures/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using docengine::Colourb;
using docengine::TextureHandle;
using docengine::Vector2i;
using uirendertest::near;
using uirendertest::UIRenderTest;

const Colourb kRed{255, 0, 0, 255};
const Colourb kGreen{0, 255, 0, 255};
const Colourb kBlue{0, 0, 255, 255};
// What an undrawn pixel reads as after a frame that is given no clear colour.
const Colourb kBlack{0, 0, 0, 255};
// Reads back as kBlue, so untouched pixels of a frame cleared to it can be compared with that
// constant.
const rhi::RenderColor kClearBlue{0.0f, 0.0f, 1.0f, 1.0f};

using texturetest::encodePNG;

// Tightly packed rows of R, G, B, A bytes with no padding, as the image encoder and the raw image
// queue are given them below.
std::vector<uint8_t> solid(int width, int height, Colourb c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {c.red, c.green, c.blue, c.alpha});
    return rgba;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Pixels of an R8G8B8A8 texture of the interface.
class UIRenderInterfaceTest : public UIRenderTest {
protected:
    // Reads a texture back by its handle. A handle that is not found gives an empty vector, so a
    // caller that indexes the result relies on the handle being live. Red is the lowest byte of
    // each raw pixel: 0xFF0000FF is opaque red.
    std::vector<Colourb> texels(TextureHandle handle) {
        const vuderuui::UITextureEntry* entry = impl().findTexture(handle);
        if (entry == nullptr) return {};
        std::vector<uint32_t> raw = readPixels(entry->texture.get(), entry->width, entry->height);
        std::vector<Colourb> out;
        for (uint32_t p : raw) out.push_back({uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)});
        return out;
    }
};

TEST_F(UIRenderInterfaceTest, DrawsColouredGeometryBlendedAndTranslated) {
    ASSERT_TRUE(makeInterface());
    EXPECT_EQ(impl().sampleCount(), 1u);
    frame(
        [&](docengine::RenderInterface& r) {
            quad(r, 4, 4, 20, 20, kRed);
            // The last argument moves the quad, so it covers x 30 to 45 and y 4 to 19.
            quad(r, 0, 0, 16, 16, Colourb{255, 255, 255, 128}, 0, {30, 4});
            // Per-vertex colours are interpolated.
            const docengine::Vertex v[3] = {{{0, 30}, kRed, {}}, {{64, 30}, kGreen, {}}, {{0, 48}, kRed, {}}};
            const int i[3] = {0, 1, 2};
            r.RenderGeometry(v, 3, i, 3, 0, {});
        },
        kClearBlue);
    const auto image = pixels();
    EXPECT_EQ(at(image, 10, 10), kRed);
    EXPECT_EQ(at(image, 3, 3), kBlue);
    EXPECT_EQ(at(image, 20, 10), kBlue);  // the right edge is outside
    // 50 % white over blue: colour by source alpha, alpha by one.
    EXPECT_TRUE(near(at(image, 38, 12), Colourb{128, 128, 255, 255})) << at(image, 38, 12);
    // The last column to the left of the moved quad.
    EXPECT_EQ(at(image, 29, 12), kBlue);
    // Green grows with x over 64 pixels. The centre of pixel 32 is at 32.5, so green is about 130
    // and red about 125; at pixel 2 red is still about 245. The bounds leave room for rounding but
    // would fail if one vertex colour filled the triangle.
    const Colourb mixed = at(image, 32, 31);
    EXPECT_GT(mixed.green, 100);
    EXPECT_LT(mixed.red, 155);
    EXPECT_GT(at(image, 2, 31).red, 240);
}

TEST_F(UIRenderInterfaceTest, ScissorIsClampedToTheFrame) {
    ASSERT_TRUE(makeInterface());
    // Every scissor passes the validation layer, which refuses negative offsets.
    frame([&](docengine::RenderInterface& r) {
        r.EnableScissorRegion(true);
        // Reaches from -10 to 20 across and from -6 to 14 down. Clamping has to shorten the region
        // as well as move its corner: with the width kept at 30 the green would run on to x 30,
        // which the black pixel at (20, 13) rules out.
        r.SetScissorRegion(-10, -6, 30, 20);
        quad(r, 0, 0, 64, 48, kGreen);
        // Its right edge is at -80, so nothing of it is in the frame. Its rows are 10 to 19, and
        // the pixel at (5, 15) would turn red if the corner were moved to 0 with the width kept.
        r.SetScissorRegion(-100, 10, 20, 10);  // wholly outside: nothing
        quad(r, 0, 0, 64, 48, kRed);
        // What is left of it is the corner from (60, 40) to (64, 48).
        r.SetScissorRegion(60, 40, 100, 100);  // past the far edges
        quad(r, 0, 0, 64, 48, kBlue);
        r.EnableScissorRegion(false);  // the whole frame, whatever was set
        quad(r, 30, 20, 34, 24, kRed);
    });
    const auto image = pixels();
    EXPECT_EQ(at(image, 0, 0), kGreen);
    EXPECT_EQ(at(image, 19, 13), kGreen);
    EXPECT_EQ(at(image, 20, 13), kBlack);
    EXPECT_EQ(at(image, 19, 14), kBlack);
    EXPECT_EQ(at(image, 5, 15), kBlack);
    EXPECT_EQ(at(image, 63, 47), kBlue);
    EXPECT_EQ(at(image, 59, 47), kBlack);
    EXPECT_EQ(at(image, 32, 22), kRed);
}

TEST_F(UIRenderInterfaceTest, TransformsApplyAndNullRestoresTheProjection) {
    ASSERT_TRUE(makeInterface());
    frame([&](docengine::RenderInterface& r) {
        // The scale is applied first and the move second. The other order would take x = 1 to (1 +
        // 40) * 2 = 82, off the frame.
        const docengine::Matrix4f moved = docengine::Matrix4f::Translate(40, 20) * docengine::Matrix4f::Scale(2, 2);
        r.SetTransform(&moved);
        quad(r, 0, 0, 4, 4, kGreen, 0, {1, 1});  // (1..5) scaled by 2, then moved: 42..50, 22..30
        // Without this the red quad would land at 40 to 48 across, inside the transform of the
        // green one.
        r.SetTransform(nullptr);
        quad(r, 0, 0, 4, 4, kRed);
    });
    const auto image = pixels();
    EXPECT_EQ(at(image, 42, 22), kGreen);
    EXPECT_EQ(at(image, 49, 29), kGreen);
    // Together with the pixel at (41, 22) this shows that the quad's own translation is applied
    // before the transform: if it were added afterwards, the quad would cover 41 to 48 instead of
    // 42 to 49.
    EXPECT_EQ(at(image, 50, 29), kBlack);
    EXPECT_EQ(at(image, 41, 22), kBlack);
    EXPECT_EQ(at(image, 3, 3), kRed);
    EXPECT_EQ(at(image, 4, 3), kBlack);
}

TEST_F(UIRenderInterfaceTest, GrowingUploadBuffersKeepTheFramesEarlierDraws) {
    ASSERT_TRUE(makeInterface());
    // 200 quads of one pixel each: 16000 vertex bytes and 4800 index bytes after a quad
    // of 80 and 24, past the first buffers' 10240 and 4096.
    std::vector<docengine::Vertex> vertices;
    std::vector<int> indices;
    for (int q = 0; q < 200; ++q) {
        // Twenty columns from x 32 to 51 and ten rows from 0 to 9, clear of the two red quads at
        // the left. The pixel at (52, 9) is the first one past the block.
        const float x = float(32 + q % 20), y = float(q / 20);
        const int base = int(vertices.size());
        vertices.push_back({{x, y}, kGreen, {}});
        vertices.push_back({{x + 1, y}, kGreen, {}});
        vertices.push_back({{x + 1, y + 1}, kGreen, {}});
        vertices.push_back({{x, y + 1}, kGreen, {}});
        // Indices count from the first vertex of this draw, not from the start of the shared
        // buffer, where the red quad's vertices come first.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    frame([&](docengine::RenderInterface& r) {
        quad(r, 0, 0, 8, 8, kRed);
        r.RenderGeometry(vertices.data(), int(vertices.size()), indices.data(), int(indices.size()), 0, {});
        quad(r, 0, 20, 8, 28, kRed);
        // The wanted size is what the frame had used plus what the new draw needs, although the
        // earlier 80 bytes stay in the old buffer.
        EXPECT_EQ(impl().vertexBuffer().capacity, vuderuui::ui_grown_capacity(80 + 16000));
        EXPECT_EQ(impl().indexBuffer().capacity, vuderuui::ui_grown_capacity(24 + 4800));
        // The large draw and the red quad after it. If the first quad had been copied over as
        // well, this would be 16160.
        EXPECT_EQ(impl().vertexBuffer().used, 16000u + 80u);  // the new buffer starts at 0
        // The old vertex buffer and the old index buffer. The first quad's draw still refers to
        // them, so they have to outlive the frame being recorded.
        EXPECT_EQ(impl().retiredBufferCount(), 2u);
    });
    const auto image = pixels();
    EXPECT_EQ(at(image, 4, 4), kRed);  // read from a retired buffer
    EXPECT_EQ(at(image, 32, 0), kGreen);
    EXPECT_EQ(at(image, 51, 9), kGreen);
    EXPECT_EQ(at(image, 52, 9), kBlack);
    EXPECT_EQ(at(image, 4, 24), kRed);
    const uint32_t grown = impl().vertexBuffer().capacity;
    // Beginning another frame is what empties the list of retired buffers.
    frame([&](docengine::RenderInterface& r) { quad(r, 0, 0, 1, 1, kRed); });
    EXPECT_EQ(impl().retiredBufferCount(), 0u);
    EXPECT_EQ(impl().vertexBuffer().capacity, grown);  // never shrinks
}

TEST_F(UIRenderInterfaceTest, GeneratedTexturesArePitchedAndKeepTheirPixels) {
    ASSERT_TRUE(makeInterface());
    struct Case {
        int width, height;
        // A row is width * 4 bytes rounded up to a multiple of 256: 65 pixels are 260 bytes and
        // take 512, 64 pixels are exactly 256, and 200 pixels are 800 and take 1024.
        uint32_t pitch;
        // The order of the cases matters, because the staging buffer is kept from one to the next.
        // The first needs 512 bytes and gets half as much again, 768. The next two need 256 and
        // 768 and fit. The fourth needs 1024 * 10 = 10240 and gets 15360, which the last one
        // reuses.
        uint64_t staging;  // the staging buffer's capacity after the upload
    } cases[] = {{65, 1, 512, 768}, {64, 1, 256, 768}, {1, 3, 256, 768}, {200, 10, 1024, 15360}, {3, 2, 256, 15360}};
    // Handles are issued one after another from here, so each successful upload must take exactly
    // one.
    TextureHandle expected = vuderuui::kFirstIssuedTexture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4);
        // Neighbouring bytes differ, so swapped channels fail the comparison.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 13 + c.width);
        TextureHandle handle = 99;
        ASSERT_TRUE(ri().GenerateTexture(handle, rgba.data(), {c.width, c.height}));
        EXPECT_EQ(handle, expected++);
        EXPECT_EQ(impl().lastUploadPitch(), c.pitch);
        EXPECT_EQ(impl().stagingCapacity(), c.staging);
        const auto read = texels(handle);
        ASSERT_EQ(read.size(), size_t(c.width) * c.height);
        for (size_t i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i], (Colourb{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]})) << i;
        }
    }
    // A zero size gives the white texture; the next texture still takes the next handle.
    TextureHandle handle = 99;
    // No pixels are read for an empty picture, so the null pointer is allowed here.
    EXPECT_TRUE(ri().GenerateTexture(handle, nullptr, {0, 5}));
    EXPECT_EQ(handle, vuderuui::kWhiteTexture);
    const uint8_t pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(ri().GenerateTexture(handle, pixel, {1, 1}));
    EXPECT_EQ(handle, expected);
}

TEST_F(UIRenderInterfaceTest, TexturedGeometrySamplesTheTexture) {
    ASSERT_TRUE(makeInterface());
    // Left half red, right half green, 4x2 texels drawn at 16x8.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each texel covers 4 x 4 pixels. The pixels checked below, x 1 and x 14, are in the
            // outermost texels, well away from x 8, where filtering may mix the two halves.
            const Colourb c = x < 2 ? kRed : kGreen;
            rgba.insert(rgba.end(), {c.red, c.green, c.blue, c.alpha});
        }
    TextureHandle handle = 0;
    ASSERT_TRUE(ri().GenerateTexture(handle, rgba.data(), {4, 2}));
    frame([&](docengine::RenderInterface& r) {
        quad(r, 0, 0, 16, 8, Colourb{255, 255, 255, 255}, handle);
        quad(r, 0, 10, 16, 18, Colourb{255, 255, 255, 128}, handle);  // tinted by the vertex alpha
    });
    const auto image = pixels();
    EXPECT_EQ(at(image, 1, 4), kRed);
    EXPECT_EQ(at(image, 14, 4), kGreen);
    // The texel is multiplied by the vertex colour, giving red at alpha 128, which over black
    // leaves 128.
    EXPECT_TRUE(near(at(image, 1, 14), Colourb{128, 0, 0, 255})) << at(image, 1, 14);
}

TEST_F(UIRenderInterfaceTest, LoadTextureReadsQueuedImagesOfEveryKind) {
    ASSERT_TRUE(makeInterface());
    texturetest::DDSSpec dds;
    dds.dx10 = true;
    dds.dxgi = 28;  // R8G8B8A8_UNORM
    dds.width = 3;
    dds.height = 2;
    // 3 * 2 pixels of four bytes.
    dds.dataBytes = 24;
    std::vector<uint8_t> ddsFile = texturetest::makeDDS(dds);
    // The pixels start at 148: four bytes of magic, a header of 124 and the DX10 extension of 20.
    // The bytes 0, 0, 255, 255 are blue in RGBA order and would read as red if the order were
    // taken for BGRA.
    for (size_t i = 148; i < ddsFile.size(); i += 4) {
        ddsFile[i] = 0;
        ddsFile[i + 1] = 0;
        ddsFile[i + 2] = 255;
        ddsFile[i + 3] = 255;
    }
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"5\">"
        "<rect width=\"6\" height=\"5\" fill=\"#00ff00\"/></svg>";
    ui->queue_image_from_bytes_file("thumb.png", encodePNG(solid(5, 4, kRed), 5, 4));
    ui->queue_image_from_bytes_file("thumb.dds", ddsFile);
    ui->queue_image_from_bytes_file("icon.svg", bytesOf(svg));
    ui->queue_image_from_bytes_rgba32("raw", solid(2, 7, kGreen), 2, 7);
    struct Case {
        const char* source;
        Vector2i size;
        Colourb colour;
    } cases[] = {
        {"thumb.png", {5, 4}, kRed}, {"thumb.dds", {3, 2}, kBlue}, {"icon.svg", {6, 5}, kGreen}, {"raw", {2, 7}, kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TextureHandle handle = 0;
        Vector2i size;
        // Taken before the load, so the test holds however many handles the earlier cases have
        // used.
        const TextureHandle next = impl().nextTextureHandle();
        ASSERT_TRUE(ri().LoadTexture(handle, size, c.source));
        EXPECT_EQ(handle, next);
        EXPECT_EQ(size.x, c.size.x);
        EXPECT_EQ(size.y, c.size.y);
        const auto read = texels(handle);
        ASSERT_FALSE(read.empty());
        // The first and the last pixel together catch a picture that was only partly uploaded.
        EXPECT_EQ(read[0], c.colour);
        EXPECT_EQ(read.back(), c.colour);
    }

    // A name never queued: the transparent texture, 1 x 1, and success.
    TextureHandle handle = 77;
    Vector2i size{9, 9};
    EXPECT_TRUE(ri().LoadTexture(handle, size, "never-queued.png"));
    EXPECT_EQ(handle, vuderuui::kTransparentTexture);
    EXPECT_EQ(size.x, 1);
    EXPECT_EQ(size.y, 1);

    // Bytes of no known kind: failure, no handle issued, the outputs untouched.
    ui->queue_image_from_bytes_file("junk", bytesOf("GIF89a not an image we read"));
    ui->queue_image_from_bytes_file("bad.svg", bytesOf("<svg this is not closed"));
    for (const char* name : {"junk", "bad.svg"}) {
        const TextureHandle next = impl().nextTextureHandle();
        // Set again on each turn, so that a value written by the previous load cannot pass for one
        // left untouched.
        handle = 77;
        size = {9, 9};
        EXPECT_FALSE(ri().LoadTexture(handle, size, name)) << name;
        EXPECT_EQ(handle, 77u);
        EXPECT_EQ(size.x, 9);
        EXPECT_EQ(impl().nextTextureHandle(), next);
    }
    // Raw pixels whose byte count does not match the size never reach the table.
    ui->queue_image_from_bytes_rgba32("short", solid(2, 2, kRed), 2, 3);
    EXPECT_TRUE(ri().LoadTexture(handle, size, "short"));
    EXPECT_EQ(handle, vuderuui::kTransparentTexture);
}

TEST_F(UIRenderInterfaceTest, AReQueuedImageReplacesTheFirst) {
    ASSERT_TRUE(makeInterface());
    // A reinstalled mod's thumbnail: the same name, new bytes.
    ui->queue_image_from_bytes_file("mod-thumb", encodePNG(solid(2, 2, kRed), 2, 2));
    TextureHandle first = 0, second = 0;
    Vector2i size;
    ASSERT_TRUE(ri().LoadTexture(first, size, "mod-thumb"));
    ui->queue_image_from_bytes_file("mod-thumb", encodePNG(solid(3, 3, kGreen), 3, 3));
    ASSERT_TRUE(ri().LoadTexture(second, size, "mod-thumb"));
    // The second load must issue a handle of its own, since the first texture is still in use.
    EXPECT_NE(first, second);
    EXPECT_EQ(size.x, 3);
    EXPECT_EQ(texels(second)[0], kGreen);
    EXPECT_EQ(texels(first)[0], kRed);  // a document that loaded the first keeps it until it lets go
    // The new bytes take the place of the old under the same name. The entry also stays after it
    // has been loaded, so a later load can find it again.
    EXPECT_EQ(impl().imageTable().size(), 1u);
}

TEST_F(UIRenderInterfaceTest, TheMenusNamedImagesAreLoadedUntilReleased) {
    ASSERT_TRUE(makeInterface());
    const std::string name = "?/test/thumb";
    // Goes through the free function and not through the ui object, yet the same LoadTexture has
    // to find the image.
    vuderuui::queue_image_from_bytes(name, encodePNG(solid(4, 3, kGreen), 4, 3));
    TextureHandle handle = 0;
    Vector2i size;
    ASSERT_TRUE(ri().LoadTexture(handle, size, name));
    EXPECT_GE(handle, vuderuui::kFirstIssuedTexture);
    EXPECT_EQ(size.x, 4);
    EXPECT_EQ(texels(handle)[0], kGreen);
    // Once released, the name counts as never queued: the load succeeds and gives the transparent
    // texture.
    vuderuui::release_image(name);
    ASSERT_TRUE(ri().LoadTexture(handle, size, name));
    EXPECT_EQ(handle, vuderuui::kTransparentTexture);
}

TEST_F(UIRenderInterfaceTest, ImagesQueuedFromManyThreadsAllArrive) {
    ASSERT_TRUE(makeInterface());
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                // Runs from 0 to 99 over the four threads, a different value for each image, so
                // that a picture stored under another's name is noticed.
                const uint8_t shade = uint8_t(t * 25 + i);
                ui->queue_image_from_bytes_rgba32("t" + std::to_string(t) + "-" + std::to_string(i),
                                                  solid(1, 1, Colourb{shade, 0, 0, 255}), 1, 1);
            }
        });
    }
    // The threads are joined before the first load. What is tested is that no image is lost when
    // several are queued at once, not loading while others queue.
    for (std::thread& producer : producers) producer.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) {
            TextureHandle handle = 0;
            Vector2i size;
            ASSERT_TRUE(ri().LoadTexture(handle, size, "t" + std::to_string(t) + "-" + std::to_string(i)));
            ASSERT_GE(handle, vuderuui::kFirstIssuedTexture);
            // The red value says which thread and which turn the image came from.
            EXPECT_EQ(texels(handle)[0].red, t * 25 + i);
        }
}

TEST_F(UIRenderInterfaceTest, ReleasedAndUnknownHandlesAndStrayIndicesAreHandled) {
    ASSERT_TRUE(makeInterface());
    const uint8_t pixel[4] = {0, 255, 0, 255};
    TextureHandle issued = 0;
    ASSERT_TRUE(ri().GenerateTexture(issued, pixel, {1, 1}));
    frame([&](docengine::RenderInterface& r) {
        quad(r, 0, 0, 4, 4, kRed, vuderuui::kWhiteTexture);
        quad(r, 4, 0, 8, 4, kRed, vuderuui::kTransparentTexture);
        // Released during the frame that drew it: it stays until the next frame begins.
        quad(r, 8, 0, 12, 4, Colourb{255, 255, 255, 255}, issued);
        r.ReleaseTexture(issued);
        // The two built-in textures and a handle that was never issued: releasing them must change
        // nothing, as later draws depend on the built-in ones.
        r.ReleaseTexture(vuderuui::kWhiteTexture);
        r.ReleaseTexture(vuderuui::kTransparentTexture);
        r.ReleaseTexture(12345);
    });
    EXPECT_NE(impl().findTexture(vuderuui::kWhiteTexture), nullptr);
    EXPECT_NE(impl().findTexture(vuderuui::kTransparentTexture), nullptr);
    // The handle stops being found although the frame that drew with it still shows its green at
    // (9, 1). Looking up a handle and keeping its texture alive for the GPU are separate matters.
    EXPECT_EQ(impl().findTexture(issued), nullptr);
    auto image = pixels();
    EXPECT_EQ(at(image, 1, 1), kRed);
    // The transparent texture takes the red vertex colour down to nothing.
    EXPECT_EQ(at(image, 5, 1), kBlack);
    EXPECT_EQ(at(image, 9, 1), kGreen);

    // The count runs on over frames, so the test compares with its value before this frame.
    const uint64_t skipped = impl().drawsSkipped();
    frame([&](docengine::RenderInterface& r) {
        quad(r, 0, 0, 64, 48, kRed, issued);  // released
        quad(r, 0, 0, 64, 48, kRed, 999999);  // never issued
        const docengine::Vertex v[3] = {{{0, 0}, kRed, {}}, {{64, 0}, kRed, {}}, {{0, 48}, kRed, {}}};
        // Three vertices allow the indices 0 to 2. One list goes a step past the end and the other
        // below zero.
        const int outside[3] = {0, 1, 3}, negative[3] = {0, -1, 2};
        r.RenderGeometry(v, 3, outside, 3, 0, {});
        r.RenderGeometry(v, 3, negative, 3, 0, {});
        quad(r, 20, 20, 24, 24, kGreen);
    });
    // Two draws with dead handles and two with stray indices. The green quad recorded after them
    // must still appear, so a refused draw may not spoil the rest of the frame.
    EXPECT_EQ(impl().drawsSkipped(), skipped + 4);
    image = pixels();
    EXPECT_EQ(at(image, 1, 1), kBlack);
    EXPECT_EQ(at(image, 21, 21), kGreen);
}

TEST_F(UIRenderInterfaceTest, ObjectsTheDeviceCannotMakeAreCaught) {
    // Stands between the interface and the real device and refuses to make chosen kinds of object.
    texturetest::FailingDevice failing(device.get());
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"no upload buffer", [&] { failing.buffersBeforeFailure = 0; }},
        {"no index buffer", [&] { failing.buffersBeforeFailure = 1; }},
        {"no pipeline", [&] { failing.failGraphicsPipelines = true; }},
        {"no descriptor set", [&] { failing.failDescriptorSets = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches are put back before each case, so that one cause alone makes it fail. Here
        // -1 sets no limit, 0 refuses the next buffer, and 1 lets one through and refuses the
        // second.
        failing.buffersBeforeFailure = -1;
        failing.failGraphicsPipelines = false;
        failing.failDescriptorSets = false;
        c.arrange();
        // An interface that could not be completed is not kept half made: both pointers below must
        // be null.
        EXPECT_FALSE(makeInterface(1, 64, 48, &failing));
        EXPECT_EQ(ui->get_rml_interface(), nullptr);
        EXPECT_EQ(ui->impl(), nullptr);
        // The UI loop's calls are harmless without an interface.
        run([&](rhi::RenderCommandList& list) {
            ui->start(&list, 64, 48);
            ui->end(&list, nullptr);
        });
        // Images may be queued by code that does not know whether the interface exists.
        ui->queue_image_from_bytes_file("x", bytesOf("x"));
    }

    // Made, then the device runs out: growth and textures fail without harm.
    failing.buffersBeforeFailure = -1;
    failing.failGraphicsPipelines = false;
    failing.failDescriptorSets = false;
    ASSERT_TRUE(makeInterface(1, 64, 48, &failing));
    frame([&](docengine::RenderInterface& r) { quad(r, 0, 0, 1, 1, kGreen); });  // the white texture
    // From here on the next buffer is refused, but those made earlier remain usable.
    failing.buffersBeforeFailure = 0;
    failing.failTextures = true;
    TextureHandle handle = 5;
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const TextureHandle next = impl().nextTextureHandle();
    EXPECT_FALSE(ri().GenerateTexture(handle, pixel, {1, 1}));
    // A failed upload leaves the caller's handle as it was and uses up no number.
    EXPECT_EQ(handle, 5u);
    EXPECT_EQ(impl().nextTextureHandle(), next);
    failing.failTextures = false;
    // 1000 vertices of 20 bytes and 3000 indices of four are 20000 and 12000 bytes, more than the
    // first buffers hold, so this draw needs a growth that the device refuses.
    std::vector<docengine::Vertex> many(1000, docengine::Vertex{{0, 0}, kRed, {}});
    std::vector<int> indices(3000, 0);
    const uint64_t skipped = impl().drawsSkipped();
    frame([&](docengine::RenderInterface& r) {
        r.RenderGeometry(many.data(), int(many.size()), indices.data(), int(indices.size()), 0, {});
        quad(r, 0, 0, 4, 4, kGreen);
    });
    // Only the draw that did not fit is given up. The small quad after it fits in the buffers
    // already there.
    EXPECT_EQ(impl().drawsSkipped(), skipped + 1);
    EXPECT_EQ(at(pixels(), 1, 1), kGreen);
}

TEST_F(UIRenderInterfaceTest, MultisampledTargetsFollowTheFrameSize) {
    ASSERT_TRUE(makeInterface(4));
    ASSERT_EQ(impl().sampleCount(), 4u);
    // The target is made with the first frame, when its size is known, and not with the interface.
    EXPECT_EQ(impl().multisampledTarget(), nullptr);
    frame([&](docengine::RenderInterface& r) { quad(r, 0, 0, 8, 8, kRed); });
    const rhi::RenderTexture* first = impl().multisampledTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(at(pixels(), 4, 4), kRed);
    frame([&](docengine::RenderInterface& r) { quad(r, 0, 0, 8, 8, kGreen); });
    // A frame of the same size must reuse the target, not make another.
    EXPECT_EQ(impl().multisampledTarget(), first);
    resizeTarget(40, 30);
    // Reaches the far corner of the new size, so that a target left at the old size or cut short
    // would show.
    frame([&](docengine::RenderInterface& r) { quad(r, 30, 20, 40, 30, kGreen); });
    // A new target may lie at the address of the old one, so comparing the pointers would prove
    // nothing. The pixels below decide.
    EXPECT_NE(impl().multisampledTarget(), nullptr);
    const auto image = pixels();
    EXPECT_EQ(at(image, 35, 25), kGreen);
    EXPECT_EQ(at(image, 4, 4), kBlack);
}

TEST_F(UIRenderInterfaceTest, AnEmptyMultisampledFrameLeavesTheTargetAsCleared) {
    ASSERT_TRUE(makeInterface(4));
    frame([&](docengine::RenderInterface& r) { quad(r, 0, 0, 64, 48, kRed); });
    // The multisampled target may still hold the red of the frame before. With nothing drawn, that
    // red must not reach the output in place of the clear colour.
    frame([](docengine::RenderInterface&) {}, kClearBlue);
    const auto image = pixels();
    EXPECT_EQ(at(image, 0, 0), kBlue);
    EXPECT_EQ(at(image, 63, 47), kBlue);
}

TEST_F(UIRenderInterfaceTest, MultisampledTranslucentGeometryBlendsAsWithoutMultisampling) {
    std::vector<Colourb> images[2];
    for (uint32_t samples : {1u, 4u}) {
        // The second turn replaces the interface of the first, so each picture is copied out
        // before the next one is made.
        ASSERT_TRUE(makeInterface(samples));
        frame(
            [&](docengine::RenderInterface& r) {
                quad(r, 0, 0, 32, 48, Colourb{255, 255, 255, 128});
                // The two quads overlap and leave four bands: white over blue up to x 16, both
                // quads up to 32, red over blue up to 48, then plain blue. Where both lie, the
                // result is about 160, 96, 191.
                quad(r, 16, 0, 48, 48, Colourb{255, 0, 0, 64});
            },
            kClearBlue);
        // Index 0 holds the picture with one sample and index 1 the one with four.
        images[samples == 4] = pixels();
    }
    // One column from the middle of each band, away from the edges, where smoothing could make a
    // difference.
    for (int x : {8, 24, 40, 56}) {
        EXPECT_TRUE(near(at(images[0], x, 10), at(images[1], x, 10))) << x << ": " << at(images[0], x, 10) << " vs "
                                                                      << at(images[1], x, 10);
    }
}

TEST_F(UIRenderInterfaceTest, TheUiLoopsFrameDrawsThroughTheInterface) {
    resizeTarget(40, 30);
    vuderuui::VE64UiRenderer renderer(renderInterface.get(), device.get(), {1});
    ASSERT_TRUE(renderer.ready());
    ASSERT_NE(renderer.render_interface(), nullptr);
    // Takes the steps of the UI loop by hand: the target is made writable, bound and cleared, and
    // only then is the frame begun. The UI is drawn over what the target already holds.
    run([&](rhi::RenderCommandList& list) {
        transition(list, target.get(), rhi::RenderTextureLayout::COLOR_WRITE);
        list.setFramebuffer(framebuffer.get());
        list.clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
        vuderuui::VE64UiFrame frame(renderer.ui(), &list, framebuffer.get());
        // The size comes from the framebuffer, here the 40 x 30 set at the top of the test.
        EXPECT_EQ(frame.width(), 40);
        EXPECT_EQ(frame.height(), 30);
        frame.begin(frame.width(), frame.height());
        quad(*renderer.render_interface(), 30, 20, 40, 30, kGreen);
        frame.end();
    });
    const auto image = pixels();
    EXPECT_EQ(at(image, 35, 25), kGreen);
    EXPECT_EQ(at(image, 5, 5), kBlack);
    // Without a command list and a framebuffer the frame reports a width of zero.
    vuderuui::VE64UiFrame none(renderer.ui(), nullptr, nullptr);
    EXPECT_EQ(none.width(), 0);
}

// ---- The fixture document against the CPU rasteriser ----

const char* kFixtureSheet = R"(
body { font-family: "DejaVu Sans"; font-size: 14px; color: #ffffff; }
div { display: block; }
#panel { position: absolute; left: 6px; top: 6px; width: 84px; height: 40px; background-color: #1d5de2;
         border-radius: 6px; padding: 4px; }
#clip { position: absolute; left: -12px; top: 58px; width: 60px; height: 28px; overflow: hidden; }
#wide { width: 200px; height: 60px; background-color: #e04040; }
#spin { position: absolute; left: 100px; top: 66px; width: 30px; height: 30px;
        background-color: rgba(255, 200, 0, 0.6); transform: rotate(20deg); }
#thumb { position: absolute; left: 116px; top: 8px; width: 32px; height: 24px; }
#icon { position: absolute; left: 60px; top: 92px; width: 24px; height: 24px; }
#veil { position: absolute; left: 0px; top: 100px; width: 160px; height: 20px; background-color: rgba(0, 0, 0, 0.5); }
)";

const char* kIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<circle cx=\"12\" cy=\"12\" r=\"10\" fill=\"#30d060\"/></svg>";

// A picture of 16 x 12 pixels with checks of 4 x 4 in red, a ramp across in green and a ramp down
// in blue, so that a flipped or transposed copy differs. The largest values are 225 and 220, which
// fit a byte.
std::vector<uint8_t> thumbnailPixels() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool check = ((x / 4) + (y / 4)) % 2 == 0;
            rgba.insert(rgba.end(), {uint8_t(check ? 240 : 40), uint8_t(x * 15), uint8_t(y * 20), 255});
        }
    return rgba;
}

// Builds and lays out the same document for whichever render interface the context was given, so
// that a difference between the pictures comes from the drawing. It does not render: on the GPU
// that has to happen inside a frame, so the caller does it.
void buildFixtureDocument(docengine::Context& context, const std::string& iconPath) {
    // The initialiser of a static runs once, so the font is loaded for the first document and
    // shared by the later ones.
    static const bool fonts = [] {
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return true;
    }();
    (void)fonts;
    auto sheet = std::make_shared<docengine::StyleSheet>();
    sheet->Parse(kFixtureSheet, "fixture.rcss");
    docengine::ElementDocument* document = context.CreateDocument();
    document->SetStyleSheet(sheet);
    // The thumbnail is named and must have been handed to the render interface beforehand, while
    // the icon is given as the path of a file.
    document->SetInnerRML("<div id=\"panel\">Play</div><div id=\"clip\"><div id=\"wide\">clipped text</div></div>"
                          "<div id=\"spin\"></div><img id=\"thumb\" src=\"thumb.png\"/>"
                          "<svg id=\"icon\" src=\"" +
                          iconPath + "\"></svg><div id=\"veil\"></div>");
    document->Show(docengine::FocusFlag::None);
    context.Update();
}

TEST_F(UIRenderInterfaceTest, FixtureDocumentMatchesTheCpuRasteriser) {
    cvtest::TempDir folder;
    // The folder has to outlive the contexts below, since their documents refer to the icon by its
    // path.
    cvtest::write_file(folder / "icon.svg", kIconSvg);
    const std::string icon = (folder / "icon.svg").string();
    const std::vector<uint8_t> thumb = encodePNG(thumbnailPixels(), 16, 12);
    constexpr int kWidth = 160, kHeight = 120;

    docengine::CpuRenderInterface cpu(kWidth, kHeight);
    // The same colour as the GPU frames are cleared to below; otherwise the whole background would
    // count as different.
    cpu.Clear({20, 30, 40, 255});
    cpu.AddImage("thumb.png", thumb);
    // Filled row by row from the top, the order in which the GPU picture is compared with it by
    // index.
    std::vector<Colourb> golden;
    {
        docengine::Context context("golden", {kWidth, kHeight}, &cpu);
        buildFixtureDocument(context, icon);
        context.Render();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) golden.push_back(cpu.GetPixel(x, y));
    }

    for (uint32_t samples : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(samples) + " samples");
        ASSERT_TRUE(makeInterface(samples, kWidth, kHeight));
        // Queued on each turn, because each interface starts without the images of the one before.
        ui->queue_image_from_bytes_file("thumb.png", thumb);
        {
            docengine::Context context("gpu", {kWidth, kHeight}, &ri());
            buildFixtureDocument(context, icon);
            // The document's draw calls need an open frame, so rendering happens inside the
            // callback.
            frame([&](docengine::RenderInterface&) { context.Render(); },
                  rhi::RenderColor{20 / 255.0f, 30 / 255.0f, 40 / 255.0f, 1.0f});
        }  // its elements let go of their textures before the interface goes
        const auto image = pixels();
        ASSERT_EQ(image.size(), golden.size());
        // Edges may fall differently on a pixel or two (the multisampled ones are
        // smoothed); everything else matches within rounding.
        int close = 0, far = 0, worst = 0;
        for (size_t i = 0; i < image.size(); ++i) {
            const Colourb a = image[i], b = golden[i];
            // The largest difference of the three colour channels; alpha is left out. The channels
            // widen to int before the subtraction, so a negative difference is kept and abs()
            // works.
            const int d = std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
            worst = std::max(worst, d);
            // A difference from 5 to 96 counts as neither close nor far, which is where smoothed
            // edges may fall.
            if (d <= 4) ++close;
            else if (d > 96) ++far;
        }
        // Of 160 * 120 = 19200 pixels at least 19008 must be close, so 192 may differ.
        EXPECT_GE(close, int(image.size()) * 99 / 100) << "worst difference " << worst;
        // No more than 19 pixels may be far off. A missing element or a lost scissor would cover
        // many more.
        EXPECT_LE(far, int(image.size()) / 1000) << "worst difference " << worst;
        // Spot checks that the picture is the document's: panel, clipped box, veil.
        EXPECT_TRUE(near(at(image, 8, 40), Colourb{0x1d, 0x5d, 0xe2, 255}, 3)) << at(image, 8, 40);
        // Inside the clip box, which starts at -12 and is 60 wide, so it ends at x 48; it spans y
        // 58 to 86.
        EXPECT_TRUE(near(at(image, 40, 84), Colourb{0xe0, 0x40, 0x40, 255}, 3)) << at(image, 40, 84);
        // Just past the clip's right edge. The red box inside is 200 wide and would cover this
        // pixel if it were not cut off, so the background must show.
        EXPECT_TRUE(near(at(image, 50, 60), Colourb{20, 30, 40, 255}, 3)) << at(image, 50, 60);
        // Half-transparent black over the background of 20, 30, 40 halves each channel.
        EXPECT_TRUE(near(at(image, 150, 110), Colourb{10, 15, 20, 255}, 3)) << at(image, 150, 110);
        // Lets this interface go before the next sample count is tried. The context that held its
        // textures has already ended.
        ui->reset();
    }
}

}  // namespace
