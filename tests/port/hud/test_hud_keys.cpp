// Identity keys and the merging of a walk's 2D elements.
#include <gtest/gtest.h>

#include "port/hud/display_list_walker.h"
#include "port/hud/hud_keys.h"
#include "tests/port/hud/display_list_builder.h"

namespace {

using cv::hud::DisplayListPass;
using cvtest::DisplayListBuilder;

using cvtest::kList;

// Walks one list from depth 0 and returns the pass by value, so a test can read its elements once
// the walk is over.
DisplayListPass walk_elements(uint8_t* rdram, uint32_t list = kList) {
    DisplayListPass pass(rdram, nullptr, true);
    pass.walk(list, 0);
    return pass;
}

TEST(HudKeys, ListTextureAndFillKeys) {
    cvtest::RdramFixture ram;
    uint8_t* r = ram.rdram();
    DisplayListBuilder(r, kList).end();
    // The key prints the first address and hashes the memory at the second, physical one. This
    // literal pins the hash function itself; the later checks call fnv1a_words for the expected
    // value and would not notice a change in it.
    EXPECT_EQ(cv::hud::make_dl_key(r, 0x80100000u, 0x00100000u), "dl:0x80100000#ce424c38");

    // A list without G_ENDDL in its first 16 commands is hashed over exactly those.
    DisplayListBuilder long_list(r, 0x80110000u);
    for (uint32_t i = 0; i < 20; ++i) long_list.cmd(0xE7000000u, i);
    const std::string key = cv::hud::make_dl_key(r, 0x06000000u, 0x00110000u);
    char expected[40];
    // The hash covers 32 words because a command is two words long and at most 16 commands count.
    // The printed address 0x06000000 differs from the one hashed, which shows that the two
    // arguments are used separately.
    std::snprintf(expected, sizeof expected, "dl:0x06000000#%08x", cv::hud::fnv1a_words(r, 0x00110000u, 32));
    EXPECT_EQ(key, expected);
    // The hashed range is bytes 0 to 127. Offset 16 * 8 + 4 = 132 lies past it, while 15 * 8 + 4 =
    // 124 is its last word.
    vuderu::store_u32(r, 0x80110000u + 16 * 8 + 4, 99);  // the 17th command does not count
    EXPECT_EQ(cv::hud::make_dl_key(r, 0x06000000u, 0x00110000u), key);
    vuderu::store_u32(r, 0x80110000u + 15 * 8 + 4, 99);  // the 16th does
    EXPECT_NE(cv::hud::make_dl_key(r, 0x06000000u, 0x00110000u), key);

    vuderu::store_u32(r, 0x80250000u, 0x01020304u);
    // A texture is identified by its address and the hash of its first 16 words, 64 bytes.
    EXPECT_EQ(cv::hud::make_tex_key(r, 0x80250000u, 0x00250000u),
              "tex:0x80250000#" + [&] {
                  char h[9];
                  std::snprintf(h, sizeof h, "%08x", cv::hud::fnv1a_words(r, 0x00250000u, 16));
                  return std::string(h);
              }());
    EXPECT_EQ(cv::hud::make_fill_key(0xFFFF00FFu, 0, 1, 318, 239), "fill:0xffff00ff@0,1,318,239");
}

// The rectangle up to x 319 covers the whole frame and yields nothing; one column less, up to 318,
// is enough to be kept. The colour is part of the key, so four rectangles leave two elements.
TEST(HudKeys, FillRectanglesThatCoverTheFrameAreNoElements) {
    cvtest::RdramFixture ram;
    DisplayListBuilder(ram.rdram(), kList)
        .fill_colour(0x00010001u)
        .fill_rect(0, 0, 319, 239)
        .fill_rect(0, 0, 318, 239)
        .fill_rect(0, 0, 318, 239)  // merges
        .fill_colour(0x00020002u)
        .fill_rect(0, 0, 318, 239)  // another colour: another element
        .end();
    const DisplayListPass pass = walk_elements(ram.rdram());
    ASSERT_EQ(pass.elements.size(), 2u);
    EXPECT_EQ(pass.elements[0].key, "fill:0x00010001@0,0,318,239");
    // The edges of a fill include their last pixel, so the bounds end one further: 318 becomes 319
    // and 239 becomes 240.
    EXPECT_FLOAT_EQ(pass.elements[0].x1, 319.0f);
    EXPECT_FLOAT_EQ(pass.elements[0].y1, 240.0f);
    EXPECT_EQ(pass.elements[1].key, "fill:0x00020002@0,0,318,239");
}

TEST(HudKeys, RectanglesAndTrianglesMergePerKeyAndKind) {
    cvtest::RdramFixture ram;
    uint8_t* r = ram.rdram();
    // An orthographic projection mapping x, y straight to the 320x240 frame.
    cv::hud::Matrix4 ortho = cvtest::kIdentityMatrix;
    // x runs from -1 at 0 to 1 at 320, and y from 1 at 0 down to -1 at 240. For example, x 100
    // gives 100 / 160 - 1 = -0.375, which is 100 again on a 320-wide frame.
    ortho[0] = 1.0 / 160;
    ortho[5] = -1.0 / 120;
    ortho[12] = -1;
    ortho[13] = 1;
    cvtest::put_fixed_matrix(r, 0x80210000u, ortho);
    cvtest::put_vertex(r, 0x80200000u, 100, 50, 0);
    cvtest::put_vertex(r, 0x80200010u, 120, 50, 0);
    cvtest::put_vertex(r, 0x80200020u, 120, 70, 0);
    DisplayListBuilder(r, 0x80120000u).vertices(0x80200000u, 3, 0).triangle(0, 1, 2).end();
    // The matrix comes before the vertices because they are projected with it. The triangle stands
    // between the two rectangles, so merging has to find an earlier element and not just the
    // latest one.
    DisplayListBuilder(r, kList)
        .matrix(0x80210000u, true, true, false)
        .texture(0x80250000u)
        .tex_rect(10, 20, 30, 40)
        .vertices(0x80200000u, 3, 0)
        .triangle(0, 1, 2)
        .tex_rect(50, 20, 60, 30)  // widens the first rectangle
        .call(0x80120000u)
        .call(0x80120000u)  // the same list twice: one element
        .end();
    const DisplayListPass pass = walk_elements(r);
    ASSERT_EQ(pass.elements.size(), 3u);
    const std::string tex = cv::hud::make_tex_key(r, 0x80250000u, 0x00250000u);
    EXPECT_EQ(pass.elements[0].key, tex);
    EXPECT_TRUE(pass.elements[0].rect);
    // The union of 10..30 and 50..60 is 10..60, gap included. Unlike a fill, a texture rectangle
    // gets no extra pixel at its right and lower edges.
    EXPECT_FLOAT_EQ(pass.elements[0].x0, 10);
    EXPECT_FLOAT_EQ(pass.elements[0].x1, 60);
    EXPECT_FLOAT_EQ(pass.elements[0].y1, 40);
    EXPECT_EQ(pass.elements[1].key, tex);
    EXPECT_FALSE(pass.elements[1].rect);
    // In steps of 1/65536, 1/160 is 409.6; cut to 409, an x of 120 lands near 119.82, still within
    // the tolerance.
    EXPECT_NEAR(pass.elements[1].x0, 100, 0.2);  // the fixed-point projection rounds
    EXPECT_NEAR(pass.elements[1].x1, 120, 0.2);  // the fixed-point projection rounds
    EXPECT_NEAR(pass.elements[1].y0, 50, 0.2);  // the fixed-point projection rounds
    EXPECT_NEAR(pass.elements[1].y1, 70, 0.2);  // the fixed-point projection rounds
    EXPECT_EQ(pass.elements[2].key, cv::hud::make_dl_key(r, 0x80120000u, 0x00120000u));
    // Drawing inside a called list is filed under that list's key, and the texture it used remains
    // visible as the label.
    EXPECT_EQ(pass.elements[2].label, tex);
}

TEST(HudKeys, TheWalkKeeps256Elements) {
    cvtest::RdramFixture ram;
    DisplayListBuilder b(ram.rdram(), kList);
    b.tex_rect(10, 10, 20, 20);  // no texture yet: the empty key
    // With the rectangle above, these fills make 257 different keys. Colours 0 to 254 take the
    // remaining 255 places and colour 0xff is dropped, so the last element kept is 0xfe.
    for (int i = 0; i < 256; ++i) b.fill_colour(static_cast<uint32_t>(i)).fill_rect(10, 10, 20, 20);
    b.tex_rect(10, 10, 20, 40);  // still merges after the list is full
    b.end();
    const DisplayListPass pass = walk_elements(ram.rdram());
    ASSERT_EQ(pass.elements.size(), 256u);
    EXPECT_EQ(pass.elements.front().key, "");
    EXPECT_FLOAT_EQ(pass.elements.front().y1, 40);
    EXPECT_EQ(pass.elements.back().key, "fill:0x000000fe@10,10,20,20");
}

}  // namespace
