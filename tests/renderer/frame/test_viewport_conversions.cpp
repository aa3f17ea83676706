// Screen rectangles to target pixels: the resolution scale, edges rounded up,
// the widescreen narrowing about the centre or a screen edge, the snapping of
// edge-anchored elements to the vertical scale, offsets, and the clamp of a
// scissor to its viewport.
#include <gtest/gtest.h>

#include "renderer/frame/viewport_conversions.h"

namespace {

using VE64::FixedRect;

// A rectangle in whole pixels, as 10.2.
FixedRect pixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return FixedRect(left * 4, top * 4, right * 4, bottom * 4);
}

// 320 pixels at this scale span 853.33 target pixels; a factor of 0.75 brings that back to 640,
// the width of a 4:3 picture 480 high.
constexpr float kWide = 8.0f / 3.0f;  // 4:3 pixels at scale 2 in a 16:9 target

struct RectCase {
    const char* name;
    FixedRect rect;
    float scale[2];
    // With factor 0.75, alignment 1 narrows an anchored rectangle toward its own edge and 0 toward
    // the centre.
    float factor, alignment;
    int32_t offset;
    // In these rows 0 anchors to the left edge, 1024 to the right edge and 2048 to the centre,
    // where the offset has no effect.
    uint32_t originLeft, originRight;
    rhi::RenderRect expected;
};

TEST(ViewportConversions, FixedRectangles) {
    // The 4:3 row expects edges rounded up before the narrowing and cut to whole pixels after it:
    // 853.33 becomes 854, and 426.67 + (854 - 426.67) * 0.75 = 747.17 gives 747. Anchored rows
    // snap after narrowing: 12 * 3 * 0.75 = 27 drops to 26, a multiple of the vertical scale 2.
    // The offset is subtracted last, so 146 becomes 141 and need not stay a multiple.
    const RectCase cases[] = {
        {"centred, scale 2", pixels(10, 20, 110, 120), {2, 2}, 1, 1, 0, 2048, 2048, {20, 40, 220, 240}},
        {"edges rounded up", FixedRect(41, 37, 403, 483), {1, 1}, 1, 1, 0, 2048, 2048, {11, 10, 101, 121}},
        {"4:3 picture in a 16:9 target", pixels(0, 0, 320, 240), {kWide, 2}, 0.75f, 1, 0, 2048, 2048,
         {106, 0, 747, 480}},
        {"full width in a 16:9 target", pixels(0, 0, 320, 240), {kWide, 2}, 1, 1, 0, 2048, 2048, {0, 0, 854, 480}},
        {"left edge, snapped to 2", pixels(11, 0, 51, 10), {3, 2}, 1, 1, 0, 0, 0, {32, 0, 152, 20}},
        {"left edge, narrowed toward it", pixels(12, 0, 52, 10), {3, 2}, 0.75f, 1, 0, 0, 0, {26, 0, 116, 20}},
        {"alignment 0: narrowed toward the centre", pixels(12, 0, 52, 10), {3, 2}, 0.75f, 0, 0, 0, 0,
         {146, 0, 236, 20}},
        {"offset", pixels(12, 0, 52, 10), {3, 2}, 0.75f, 0, 5, 0, 0, {141, 0, 231, 20}},
        {"offset ignored at the centre", pixels(12, 0, 52, 10), {3, 2}, 1, 0, 5, 2048, 2048, {36, 0, 156, 20}},
        {"right edge", pixels(300, 0, 320, 10), {3, 2}, 0.75f, 1, 0, 1024, 1024, {914, 0, 960, 20}},
        {"empty", FixedRect(), {2, 2}, 1, 1, 0, 0, 0, {0, 0, 0, 0}},
        {"vertical scale below one half", pixels(12, 0, 20, 10), {0.25f, 0.25f}, 1, 1, 0, 0, 0, {3, 0, 5, 3}},
    };
    for (const RectCase& c : cases) {
        // The width 320 places the centre and right edge: at horizontal scale 3 they lie at 480
        // and 960.
        const rhi::RenderRect r = VE64::convertFixedRect(c.rect, c.scale, 320, c.factor, c.alignment, c.offset,
                                                         c.originLeft, c.originRight);
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
    }
}

struct ViewportCase {
    const char* name;
    FixedRect rect;
    float scale[2];
    float factor, alignment, offset;
    uint32_t origin;
    rhi::RenderViewport expected;
};

TEST(ViewportConversions, Viewports) {
    // Unlike the rectangles, x is rounded to nearest here: 106.67 becomes 107. Snapping moves only
    // x, from 33 to 32, while the width stays 40 * 3 = 120.
    const ViewportCase cases[] = {
        {"4:3 picture in a 16:9 target", pixels(0, 0, 320, 240), {kWide, 2}, 0.75f, 1, 0, 2048,
         {107, 0, 640, 480, 0, 1}},
        {"left edge, snapped to 2", pixels(11, 0, 51, 10), {3, 2}, 1, 1, 0, 0, {32, 0, 120, 20, 0, 1}},
        {"left edge with an offset", pixels(11, 0, 51, 10), {3, 2}, 1, 1, 4, 0, {28, 0, 120, 20, 0, 1}},
        {"centred, scale 2", pixels(10, 20, 110, 120), {2, 2}, 1, 1, 7, 2048, {20, 40, 200, 200, 0, 1}},
        {"empty", FixedRect(), {2, 2}, 1, 1, 0, 2048, {0, 0, 0, 0, 0, 1}},
    };
    for (const ViewportCase& c : cases) {
        const rhi::RenderViewport v =
            VE64::convertViewportRect(c.rect, c.scale, 320, c.factor, c.alignment, c.offset, c.origin, c.origin);
        EXPECT_EQ(v.x, c.expected.x) << c.name;
        EXPECT_EQ(v.y, c.expected.y) << c.name;
        EXPECT_EQ(v.width, c.expected.width) << c.name;
        EXPECT_EQ(v.height, c.expected.height) << c.name;
        // Depth is checked against constants, so the last two values of each expected viewport are
        // not read.
        EXPECT_EQ(v.minDepth, 0.0f) << c.name;
        EXPECT_EQ(v.maxDepth, 1.0f) << c.name;
    }
}

TEST(ViewportConversions, ScissorsStayInsideTheirViewport) {
    // The viewport spans 10.5 to 110.5 by 20.25 to 70.25; its bounds widen outward to whole
    // pixels, so partly covered pixels stay inside the scissor.
    const rhi::RenderViewport viewport{10.5f, 20.25f, 100.0f, 50.0f, 0.0f, 1.0f};
    const rhi::RenderRect wide = VE64::clampViewportScissor({0, 0, 200, 60}, viewport);
    EXPECT_EQ(wide.left, 10);
    EXPECT_EQ(wide.top, 20);
    EXPECT_EQ(wide.right, 111);
    EXPECT_EQ(wide.bottom, 60);
    const rhi::RenderRect inside = VE64::clampViewportScissor({20, 30, 40, 50}, viewport);
    EXPECT_EQ(inside.left, 20);
    EXPECT_EQ(inside.top, 30);
    EXPECT_EQ(inside.right, 40);
    EXPECT_EQ(inside.bottom, 50);
    // Negative bounds need a true floor: -10.5 must give -11, where a plain integer cast would
    // give -10. The right bound, -6.5, rounds up to -6.
    const rhi::RenderRect negative = VE64::clampViewportScissor({-50, -50, 5, 5}, {-10.5f, -3.0f, 4.0f, 4.0f, 0, 1});
    EXPECT_EQ(negative.left, -11);
    EXPECT_EQ(negative.top, -3);
    EXPECT_EQ(negative.right, -6);
    EXPECT_EQ(negative.bottom, 1);
}

}  // namespace
