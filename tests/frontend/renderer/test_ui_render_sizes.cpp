// The UI render interface's size rules, without a GPU: upload row pitches, buffer
// growth, scissor rectangles clipped to the frame, and the image table that documents
// load queued images from.
#include <gtest/gtest.h>

#include "frontend/renderer/ui_image_table.h"
#include "frontend/renderer/ui_render_interface.h"

namespace {

using vuderuui::ImageFromBytes;
using vuderuui::UIImageTable;

// Each texel takes four bytes, and the row is then rounded up to a multiple of 256: 64 texels give
// exactly 256 and stay there, 65 give 260 and go up to 512, 1000 give 4000 and go up to 4096.
TEST(UIRenderSizes, RowPitchIsPaddedTo256Bytes) {
    struct Case {
        uint32_t width, pitch;
    } cases[] = {{1, 256}, {63, 256}, {64, 256}, {65, 512}, {128, 512}, {129, 768}, {1000, 4096}};
    for (const Case& c : cases) EXPECT_EQ(vuderuui::ui_texture_row_pitch(c.width), c.pitch) << c.width;
}

// Capacity is the need plus half of it in whole-number division, so an odd need rounds down: 10241
// + 5120 = 15361, and a need of 1 gains nothing.
TEST(UIRenderSizes, BuffersGrowToHalfAgainTheNeed) {
    struct Case {
        uint64_t needed, capacity;
    } cases[] = {{1, 1}, {2, 3}, {3, 4}, {10241, 15361}, {4097, 6145}, {1u << 20, 3u << 19}};
    for (const Case& c : cases) EXPECT_EQ(vuderuui::ui_grown_capacity(c.needed), c.capacity) << c.needed;
}

// Position and size become left, top, right and bottom edges, each held within the frame. A
// rectangle with no width or height left is flagged empty but keeps its clamped edges: x -50 with
// width 40 ends at -10, so left and right both become 0.
TEST(UIRenderSizes, ScissorIsClippedToTheFrame) {
    struct Case {
        const char* name;
        bool enabled;
        int32_t x, y, w, h;
        // Edges, not a size: x 10 with width 30 expects a right edge of 40. The last row needs
        // sums wider than 32 bits, since INT32_MAX + INT32_MAX must clamp to 320 rather than wrap
        // to a negative edge. A negative width gives a right edge below the left, which is raised
        // to meet it.
        rhi::RenderRect rect;
        bool empty;
    } cases[] = {
        {"off: whole frame", false, 5, 5, 1, 1, {0, 0, 320, 240}, false},
        {"inside", true, 10, 20, 30, 40, {10, 20, 40, 60}, false},
        {"negative offsets", true, -10, -5, 30, 25, {0, 0, 20, 20}, false},
        {"past the far edges", true, 300, 230, 50, 50, {300, 230, 320, 240}, false},
        {"wholly left of the frame", true, -50, 10, 40, 10, {0, 10, 0, 20}, true},
        {"wholly below the frame", true, 0, 500, 10, 10, {0, 240, 10, 240}, true},
        {"negative size", true, 10, 10, -5, 10, {10, 10, 10, 20}, true},
        {"zero size", true, 10, 10, 0, 0, {10, 10, 10, 10}, true},
        {"sums past 32 bits", true, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, {320, 0, 320, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vuderuui::UIScissor s = vuderuui::ui_scissor_rect(c.enabled, c.x, c.y, c.w, c.h, 320, 240);
        EXPECT_EQ(s.rect.left, c.rect.left);
        EXPECT_EQ(s.rect.top, c.rect.top);
        EXPECT_EQ(s.rect.right, c.rect.right);
        EXPECT_EQ(s.rect.bottom, c.rect.bottom);
        EXPECT_EQ(s.empty, c.empty);
    }
}

// Sets only the name and the bytes; kind, width and height keep their defaults. Differing fills
// let a test tell two images of one name apart.
ImageFromBytes image(const std::string& name, size_t bytes, uint8_t fill = 0) {
    ImageFromBytes i;
    i.source = name;
    i.bytes.assign(bytes, fill);
    return i;
}

TEST(UIImageTable, ANewImageUnderANameReplacesTheOldOne) {
    UIImageTable table(1000);
    ASSERT_TRUE(table.insert(image("thumb", 100, 1)));
    ASSERT_TRUE(table.insert(image("thumb", 40, 2)));
    const ImageFromBytes* found = table.find("thumb");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->bytes, std::vector<uint8_t>(40, 2));
    EXPECT_EQ(table.size(), 1u);
    // The replaced image's 100 bytes must be taken off the total, or it would read 140 and later
    // inserts would evict too early.
    EXPECT_EQ(table.bytes(), 40u);
}

TEST(UIImageTable, LeastRecentlyUsedImagesLeaveAtTheByteLimit) {
    UIImageTable table(300);
    ASSERT_TRUE(table.insert(image("a", 100)));
    ASSERT_TRUE(table.insert(image("b", 100)));
    // Three images of 100 bytes fill the limit exactly and all stay, so only a total above 300
    // evicts.
    ASSERT_TRUE(table.insert(image("c", 100)));
    ASSERT_NE(table.find("a"), nullptr);  // "b" is now the least recently used
    ASSERT_TRUE(table.insert(image("d", 100)));
    EXPECT_TRUE(table.contains("a"));
    EXPECT_FALSE(table.contains("b"));
    EXPECT_TRUE(table.contains("c"));
    EXPECT_TRUE(table.contains("d"));
    EXPECT_EQ(table.bytes(), 300u);
    EXPECT_EQ(table.evictions(), 1u);
    // Many queued names never hold more than the limit.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(table.insert(image("n" + std::to_string(i), 70)));
    EXPECT_LE(table.bytes(), 300u);
    // Four images of 70 bytes make 280; a fifth would make 350, so each further insert pushes one
    // out.
    EXPECT_EQ(table.size(), 4u);
}

TEST(UIImageTable, AnImageLargerThanTheLimitIsRefusedAndTheTableKept) {
    UIImageTable table(100);
    ASSERT_TRUE(table.insert(image("kept", 60, 5)));
    // The size is checked before the old entry of that name is dropped: a refused replacement, one
    // byte over the limit, leaves the 60-byte image in place.
    EXPECT_FALSE(table.insert(image("kept", 101)));
    EXPECT_FALSE(table.insert(image("huge", 101)));
    ASSERT_NE(table.find("kept"), nullptr);
    EXPECT_EQ(table.find("kept")->bytes.size(), 60u);
    EXPECT_FALSE(table.contains("huge"));
}

// Raw pixels need positive sides within the limit and exactly width * height * 4 bytes, so 2x3
// takes 24 and neither 23 nor 25 will do. The too-wide row has a matching byte count, leaving its
// width as the only ground for refusal.
TEST(UIImageTable, QueuedImagesAreChecked) {
    auto raw = [](int32_t w, int32_t h, size_t bytes) {
        ImageFromBytes i;
        i.kind = ImageFromBytes::RGBA32;
        i.width = w;
        i.height = h;
        i.bytes.resize(bytes);
        return i;
    };
    struct Case {
        const char* name;
        ImageFromBytes image;
        bool valid;
    } cases[] = {
        {"raw 2x3", raw(2, 3, 24), true},
        {"raw short of bytes", raw(2, 3, 23), false},
        {"raw with extra bytes", raw(2, 3, 25), false},
        {"raw zero width", raw(0, 3, 0), false},
        {"raw negative height", raw(2, -3, 24), false},
        {"raw too wide", raw(vuderuui::kMaxQueuedImageSize + 1, 1, size_t(vuderuui::kMaxQueuedImageSize + 1) * 4),
         false},
        {"file", image("f", 10), true},
        {"empty file", image("f", 0), false},
    };
    // Picks the "empty file" row by position, so a row added or moved above it means changing this
    // index.
    cases[7].image.kind = ImageFromBytes::EncodedFile;
    for (const Case& c : cases) {
        const char* reason = nullptr;
        EXPECT_EQ(vuderuui::image_from_bytes_is_valid(c.image, &reason), c.valid) << c.name;
        // A reason is written exactly when the image is refused; for a valid one the pointer stays
        // null.
        EXPECT_EQ(reason == nullptr, c.valid) << c.name;
    }
    ImageFromBytes unknown = image("u", 4);
    unknown.kind = 7;
    // The reason pointer is optional: null is passed here, and a kind outside the known ones is
    // still refused.
    EXPECT_FALSE(vuderuui::image_from_bytes_is_valid(unknown, nullptr));
}

// A PNG or DDS file is measured by its header before it is decoded: a small
// file that declares a huge picture is refused; one the menus can show is not.
TEST(UIImageTable, EncodedImagesLargerThanTheMenusShowAreRefusedByTheirHeader) {
    // Builds the PNG signature and the start of the IHDR chunk, whose length is 13, followed by
    // the two sides.
    const auto png = [](uint32_t width, uint32_t height) {
        ImageFromBytes i;
        i.source = "thumb.png";
        i.bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (uint32_t v : {width, height}) {
            // PNG stores numbers with the highest byte first: 4097 becomes 0, 0, 16, 1.
            for (int shift = 24; shift >= 0; shift -= 8) i.bytes.push_back(static_cast<uint8_t>(v >> shift));
        }
        // Completes IHDR with bit depth 8, colour type 6 (RGBA) and three zero method bytes; the
        // last four zeros fill the checksum's place.
        i.bytes.insert(i.bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
        i.bytes.resize(261 * 1024);  // what follows the header is never read here
        return i;
    };
    // A DDS header alone, the 4-byte magic and 124 bytes after it, with no pixel data. The 256 x
    // 256 row passes all the same, as only the declared size is judged here.
    const auto dds = [](uint32_t width, uint32_t height) {
        ImageFromBytes i;
        i.source = "thumb.dds";
        i.bytes.assign(128, 0);
        const auto put = [&](size_t at, uint32_t v) {
            // DDS numbers are stored lowest byte first, the reverse of PNG.
            for (int b = 0; b < 4; ++b) i.bytes[at + b] = static_cast<uint8_t>(v >> (8 * b));
        };
        put(0, 0x20534444);  // "DDS "
        put(4, 124);
        // Height comes before width in a DDS header; swapped, the 8192 x 4 row would test the
        // height instead.
        put(12, height);
        put(16, width);
        return i;
    };
    const int32_t most = vuderuui::kMaxQueuedImageSize;
    // The row names and sizes below are written around 4096, so a changed limit shows up here
    // first.
    EXPECT_EQ(most, 4096);
    struct Case {
        const char* name;
        ImageFromBytes image;
        bool valid;
    } cases[] = {
        {"png 16384 x 16384", png(16384, 16384), false},
        {"png 4097 wide", png(most + 1, 16), false},
        {"png 4097 high", png(16, most + 1), false},
        {"png 4096 x 4096", png(most, most), true},
        {"dds 8192 wide", dds(8192, 4), false},
        {"dds 256 x 256", dds(256, 256), true},
    };
    for (const Case& c : cases) {
        const char* reason = nullptr;
        EXPECT_EQ(vuderuui::image_from_bytes_is_valid(c.image, &reason), c.valid) << c.name;
        if (!c.valid) {
            // Comparing the text proves that the declared size caused the refusal, not some other
            // check on the made-up file.
            EXPECT_STREQ(reason, "it is larger than the menus can show") << c.name;
        }
    }
}

}  // namespace
