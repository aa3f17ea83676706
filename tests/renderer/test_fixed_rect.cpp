// Fixed-point rectangles and the draw-call change flags.
#include <gtest/gtest.h>

#include "renderer/frame/draw_call_changes.h"
#include "renderer/frame/fixed_rect.h"

namespace {

using VE64::FixedRect;

// Empty and null are different states. A default or reset rectangle is empty and acts as the
// identity for merge, while (4, 4, 4, 8) has zero width, so it is null but still not empty. Code
// that skips on one test does not cover the other.
TEST(FixedRect, EmptyMergeIntersectionAndNull) {
    FixedRect empty;
    EXPECT_TRUE(empty.isEmpty());
    FixedRect merged;
    merged.merge(FixedRect(4, 4, 8, 8));
    EXPECT_EQ(merged, FixedRect(4, 4, 8, 8));
    merged.merge(FixedRect(-4, 6, 6, 20));
    EXPECT_EQ(merged, FixedRect(-4, 4, 8, 20));
    EXPECT_TRUE(FixedRect(4, 4, 8, 8).intersection(empty).isEmpty());
    EXPECT_EQ(FixedRect(0, 0, 8, 8).intersection(FixedRect(4, 2, 12, 6)), FixedRect(4, 2, 8, 6));
    EXPECT_TRUE(FixedRect(0, 0, 4, 4).intersection(FixedRect(8, 8, 12, 12)).isEmpty());
    EXPECT_TRUE(FixedRect(4, 4, 4, 8).isNull());
    EXPECT_FALSE(FixedRect(4, 4, 4, 8).isEmpty());
    EXPECT_FALSE(FixedRect(4, 4, 5, 8).isNull());
    merged.reset();
    EXPECT_TRUE(merged.isEmpty());
}

TEST(FixedRect, ContainsAndPoints) {
    const FixedRect r(4, 4, 16, 16);
    // Both far edges count as inside: a rectangle may touch x 16, and the point (16, 4) is
    // contained while (17, 4) is not.
    EXPECT_TRUE(r.contains(FixedRect(4, 8, 16, 12)));
    EXPECT_FALSE(r.contains(FixedRect(3, 8, 16, 12)));
    EXPECT_TRUE(r.containsPoint(16, 4));
    EXPECT_FALSE(r.containsPoint(17, 4));
    EXPECT_FALSE(FixedRect().containsPoint(0, 0));
}

TEST(FixedRect, PixelEdges) {
    struct Case {
        int32_t edge;
        bool ceil;
        int32_t pixels;
    };
    // Edges are quarter pixels. 5 is 1.25 pixels, giving 2 rounded up and 1 rounded down. The
    // negative cases pin true floor and ceiling: -1 goes down to -1, where a division truncating
    // towards zero would give 0.
    for (Case c : {Case{5, true, 2}, Case{5, false, 1}, Case{8, true, 2}, Case{8, false, 2}, Case{-1, false, -1},
                   Case{-1, true, 0}, Case{-4, true, -1}, Case{-5, true, -1}}) {
        EXPECT_EQ(FixedRect(c.edge, c.edge, c.edge, c.edge).left(c.ceil), c.pixels) << c.edge << " " << c.ceil;
        EXPECT_EQ(FixedRect(c.edge, c.edge, c.edge, c.edge).bottom(c.ceil), c.pixels);
    }
    const FixedRect r(5, 2, 39, 30);
    // The two flags round the near and the far edge separately: 39 rounds up to 10 and 5 rounds
    // down to 1.
    EXPECT_EQ(r.width(false, true), 10 - 1);
    EXPECT_EQ(r.height(true, false), 7 - 1);
    // The empty rectangle's edges do not overflow.
    EXPECT_EQ(FixedRect().left(true), 536870912);
}

TEST(FixedRect, ScaledOutward) {
    // Edges are rounded outward to whole pixels before scaling as well as after it. Here 9 is 2.25
    // pixels, taken as 3, doubled to 6 and stored as 24; scaling first would give 18, which rounds
    // to only 20.
    EXPECT_EQ(FixedRect(4, 4, 9, 9).scaled(2.0f, 2.0f), FixedRect(8, 8, 24, 24));
    EXPECT_EQ(FixedRect(4, 8, 12, 16).scaled(1.5f, 0.5f), FixedRect(4, 4, 20, 8));
}

// What a fill reaches of a scissor box: whole pixels from the one holding the
// upper-left corner, up to but not including the lower-right edges (in whole
// pixels, rounded up: a pixel whose left edge lies before them is reached).
TEST(FixedRect, FillReachKeepsTheLowerRightEdgesOutside) {
    EXPECT_EQ(FixedRect(160, 120, 400, 320).fillReach(), FixedRect(160, 120, 400, 320));
    EXPECT_EQ(FixedRect(0, 0, 1280, 960).fillReach(), FixedRect(0, 0, 1280, 960));
    const FixedRect fractional = FixedRect(163, 121, 401, 318).fillReach();
    EXPECT_EQ(fractional, FixedRect(160, 120, 401, 318));
    EXPECT_EQ(fractional.left(true), 40);
    EXPECT_EQ(fractional.right(true), 101) << "pixel 100 starts before x 100.25";
    EXPECT_EQ(fractional.bottom(true), 80) << "row 80 starts at y 80, past 79.5";
    EXPECT_TRUE(FixedRect().fillReach().isEmpty());
}

TEST(DrawCallChanges, BitsAndNames) {
    VE64::DrawCallChanges changes;
    EXPECT_FALSE(changes.any());
    changes.setBit(22);
    EXPECT_TRUE(changes.test(22));
    EXPECT_TRUE(changes.any());
    // set replaces the whole mask instead of adding to it. Bit 22 from above is gone, so clearing
    // bit 0 leaves nothing set.
    changes.set(1);
    EXPECT_TRUE(changes.test(32)) << "bit numbers modulo 32";
    changes.clearBit(0);
    EXPECT_FALSE(changes.any());
    EXPECT_STREQ(VE64::DrawCallChanges::name(3), "Unknown");
    EXPECT_STREQ(VE64::DrawCallChanges::name(22), "Unknown");
    EXPECT_STREQ(VE64::DrawCallChanges::name(9), "OtherMode");
    EXPECT_STREQ(VE64::DrawCallChanges::name(26), "Extended");
}

}  // namespace

#include "renderer/frame/draw_call.h"

namespace {

TEST(DrawCall, UnitRectangleSteps) {
    struct Case {
        uint16_t dsdx, dtdy;
        bool unit;
    };
    // A step of 0x0400 is 1.0 with ten fraction bits, and 0xFC00 is -1.0 once cast to int16_t.
    // Each axis must be exactly one of the two, so 0x0401 fails.
    for (Case c : {Case{0x0400, 0x0400, true}, Case{0xFC00, 0x0400, true}, Case{0xFC00, 0xFC00, true},
                   Case{0x0400, 0x0200, false}, Case{0x0000, 0x0400, false}, Case{0x0401, 0xFC00, false}}) {
        VE64::DrawCall call;
        call.dsdx = static_cast<int16_t>(c.dsdx);
        call.dtdy = static_cast<int16_t>(c.dtdy);
        EXPECT_EQ(call.hasUnitRectSteps(), c.unit) << std::hex << c.dsdx << " " << c.dtdy;
    }
}

}  // namespace
