// Regions of framebuffers read by TMEM loads.
#include <gtest/gtest.h>

#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/framebuffer_region.h"

namespace {

using VE64::FramebufferManager;
using VE64::FramebufferRegion;

// loadEnd is exclusive. With width and height 0 the region runs to the end of the row and takes
// its rows from the byte range. The fields after ok are read only when ok is true.
struct Case {
    const char* name;
    uint8_t siz;
    uint32_t fbWidth, fbHeight;
    uint32_t loadStart, loadEnd, width, height;
    bool ok;
    uint32_t left, top, right, bottom, lineWidth;
};

TEST(FramebufferRegion, LoadsMapToPixelsOfTheFramebuffer) {
    constexpr uint32_t A = 0x100000;
    // The load that starts before A begins 1272 bytes early; two rows of 640 bring it to A + 8,
    // which is column 4 and leaves 316 pixels. In the clamped case column 300 + 64 is cut to 320,
    // but the line width stays 64.
    const Case cases[] = {
        // 16-bit 320x240: rows of 640 bytes.
        {"whole rows", 2, 320, 240, A + 640 * 10, A + 640 * 14, 0, 0, true, 0, 10, 320, 14, 320},
        {"tile inside a row", 2, 320, 240, A + 640 * 3 + 64, A + 640 * 3 + 96, 16, 1, true, 32, 3, 48, 4, 16},
        {"starts before: whole rows on", 2, 320, 240, A - 640 * 2 + 8, A + 640, 0, 0, true, 4, 0, 320, 1, 316},
        {"starts inside a pixel", 2, 320, 240, A + 641, A + 700, 0, 0, false, 0, 0, 0, 0, 0},
        {"several rows off column 0", 2, 320, 240, A + 64, A + 640 * 3, 0, 0, false, 0, 0, 0, 0, 0},
        {"past the end", 2, 320, 240, A + 640 * 240, A + 640 * 241, 0, 0, false, 0, 0, 0, 0, 0},
        {"clamped to the width", 2, 320, 240, A + 600, A + 640, 64, 1, true, 300, 0, 320, 1, 64},
        // 4-bit 64x8: rows of 32 bytes, two pixels per byte.
        {"4-bit row", 0, 64, 8, A + 32 * 2 + 4, A + 32 * 2 + 12, 0, 0, true, 8, 2, 64, 3, 56},
        {"4-bit tile", 0, 64, 8, A + 32, A + 32 * 5, 16, 4, true, 0, 1, 16, 5, 16},
        // Rows of no whole byte: no walk.
        {"4-bit one pixel wide", 0, 1, 8, A - 4, A + 4, 0, 0, false, 0, 0, 0, 0, 0},
        {"width 0", 2, 0, 8, A - 4, A + 4, 0, 0, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // All cases use address A, so a shared manager would carry the height and counters of one
        // case into the next.
        FramebufferManager manager;
        VE64::Framebuffer& fb = manager.get(A, c.siz, c.fbWidth, c.fbHeight);
        fb.format = 2;
        fb.drawCounters[2] = 5;
        // Counters 2 and 3 tie at 5, and the expected region names 2: the lower index wins.
        fb.drawCounters[3] = 5;
        FramebufferRegion region;
        ASSERT_EQ(VE64::computeRegion(fb, c.loadStart, c.loadEnd, c.width, c.height, region), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(region, (FramebufferRegion{A, c.siz, 2, c.left, c.top, c.right, c.bottom, c.lineWidth, 2}))
            << c.name;
    }
}

}  // namespace
