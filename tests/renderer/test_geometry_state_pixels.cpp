// What a player sees of the geometry state between tasks and of the addresses a
// list gives, drawn on lavapipe and written back into RDRAM: a task that draws
// before it loads a projection draws with the zero matrix the task's reset left,
// not with the previous task's projection; matrices, vertices and lists at
// cached, uncached and segmented addresses are read from the RDRAM the address
// names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/render_to_ram_fixture.h"

namespace {

using namespace rendertoram;

using Commands = std::vector<std::pair<uint32_t, uint32_t>>;

// Physical addresses of what the lists read.
constexpr uint32_t kProjection = 0x60000, kModelview = 0x60040, kViewport = 0x60080, kVertices = 0x60100,
                   kSubList = 0x60200;
constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu;
constexpr uint16_t kBlack = 0x0001u;
constexpr uint8_t kProjectionLoad = cvtest::kMatrixProjection | cvtest::kMatrixLoad;

// The picture the lists below draw: a triangle of model (-64, -32), (64, -32),
// (0, 64) through x / 128, y / 128 (the projection) onto the whole screen's
// viewport, x = 160 + 160 x / 128 and y = 120 - 120 y / 128: its base in row 150
// from x 80 to 240, its apex at (160, 60).
const uint32_t kInside[][2] = {{160, 120}, {120, 140}, {200, 140}, {160, 70}};
const uint32_t kOutside[][2] = {{40, 40}, {280, 200}, {160, 170}, {100, 70}, {220, 70}, {70, 145}, {250, 145}};

class GeometryStatePixels : public StateRenderToRAMRawLists {
protected:
    void SetUp() override {
        StateRenderToRAMRawLists::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const int32_t projection[16] = {512, 0, 0, 0, 0, 512, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0x10000};
        const int32_t identity[16] = {0x10000, 0, 0, 0, 0, 0x10000, 0, 0, 0, 0, 0x10000, 0, 0, 0, 0, 0x10000};
        cvtest::plantFixedMatrix(dl->rdram(), kProjection, projection);
        cvtest::plantFixedMatrix(dl->rdram(), kModelview, identity);
        cvtest::plantViewport(dl->rdram(), kViewport, {640, 480, 511, 0, 640, 480, 511, 0});
        const cvtest::TestVertex triangle[3] = {{-64, -32, 0}, {64, -32, 0}, {0, 64, 0}};
        for (uint32_t k = 0; k < 3; ++k) cvtest::plantVertex(dl->rdram(), kVertices + 16 * k, triangle[k]);
    }

    // A task as the game runs one: the RSP reset and the microcode loaded (its
    // reset sets the clip ratios to 2), then the list from kList: the
    // 320 x 240 image at kImageA filled black, one cycle in the primitive colour
    // `color`, no culling, then `commands`, then full sync.
    void runTask(uint32_t color, const Commands& commands) {
        Commands list = {{0xFF10013Fu, kImageA},
                         {0xED000000u, (320u * 4 << 12) | 240u * 4},
                         {0xEF000000u | kFillNoDither, 0},
                         {0xF7000000u, 0x00010001u},
                         {cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)},
                         {0xEF000000u | kOneCycleNoDither, 0},
                         {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                         {cvtest::geometryModeW0(0), 0},
                         {0xFA000000u, color}};
        list.insert(list.end(), commands.begin(), commands.end());
        list.push_back({cvtest::kFullSyncW0, 0});
        list.push_back({cvtest::kEndDL, 0});
        dl->state().rsp()->reset();
        dl->processor().loadUcodeGBI(cvtest::kTestText, cvtest::kTestData, true);
        dl->run(kList, list);
    }

    // Whether the triangle is drawn in `color` (16-bit `expected`) and nothing else is.
    void expectTriangle(uint16_t expected) {
        for (const auto& p : kInside)
            EXPECT_TRUE(showsColour(pixel(kImageA, p[0], p[1]), expected)) << "inside, at " << p[0] << "," << p[1];
        for (const auto& p : kOutside)
            EXPECT_EQ(pixel(kImageA, p[0], p[1]), kBlack) << "outside, at " << p[0] << "," << p[1];
    }
};

// The first task loads its projection and draws the triangle in red; the second
// sets its viewport and modelview only and draws it in green: after the reset
// the projection's top is all zeros, every vertex lands at (0, 0, 0, 0) and
// nothing is drawn, whatever the first task left.
TEST_F(GeometryStatePixels, ATaskThatDrawsBeforeItLoadsAProjectionDrawsNothing) {
    const Commands view = {{cvtest::moveMemW0(8, 0), kViewport}, {cvtest::mtxW0(cvtest::kMatrixLoad), kModelview}};
    const Commands draw = {{cvtest::vtxW0(3, 0), kVertices}, {cvtest::tri1W0(0, 1, 2), 0}};
    Commands first = {{cvtest::mtxW0(kProjectionLoad), kProjection}};
    first.insert(first.end(), view.begin(), view.end());
    first.insert(first.end(), draw.begin(), draw.end());
    runTask(kRed, first);
    expectTriangle(rgb5551(kRed));

    Commands second = view;
    second.insert(second.end(), draw.begin(), draw.end());
    runTask(kGreen, second);
    expectImage(kImageA, [](uint32_t, uint32_t) { return kBlack; });
    EXPECT_EQ(log.errorCount(), 0u);
}

// Without extended addressing an address's top byte names its segment ((a >> 24)
// & 0xF), and the resolved address keeps its low 24 bits: a cached (0x80...) or
// uncached (0xA0...) address of segment 0 (base 0) is the RDRAM address of its
// low bits; a segment's base with bit 31 set (a cached or an uncached base) loses
// it the same way. With extended addressing on, an address with bit 31 set is
// used as it is, less bit 31, whatever segment 0 holds, and one without it still
// names its segment. In each case the
// projection, the modelview, the viewport, a list called by G_DL and the vertices
// it loads are read from the physical addresses the picture needs.
TEST_F(GeometryStatePixels, EachAddressReadsTheRDRAMItNames) {
    constexpr uint32_t kExtended = 0xD0;
    const struct Case {
        const char* name;
        uint32_t segment, base;              // the segment set before the list's reads
        std::function<uint32_t(uint32_t)> address;  // the list's address of a physical one
        bool extendedAddressing;
    } cases[] = {
        {"cached, segment 0", 0, 0, [](uint32_t p) { return 0x80000000u | p; }, false},
        {"uncached, segment 0", 0, 0, [](uint32_t p) { return 0xA0000000u | p; }, false},
        {"segment 6", 6, 0x40000, [](uint32_t p) { return 0x06000000u + p - 0x40000; }, false},
        {"segment 6 based at a cached address", 6, 0x80040000u, [](uint32_t p) { return 0x06000000u + p - 0x40000; },
         false},
        {"segment 6 based at an uncached address", 6, 0xA0040000u,
         [](uint32_t p) { return 0x06000000u + p - 0x40000; }, false},
        {"bit 31 over segment 6", 6, 0x40000, [](uint32_t p) { return 0x86000000u + p - 0x40000; }, false},
        {"uncached, segment 6 in its top byte", 6, 0x40000, [](uint32_t p) { return 0xA6000000u + p - 0x40000; },
         false},
        {"extended addressing, cached, segment 0 elsewhere", 0, 0x200000, [](uint32_t p) { return 0x80000000u | p; },
         true},
        {"extended addressing, segment 6", 6, 0x40000, [](uint32_t p) { return 0x06000000u + p - 0x40000; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Commands sub = {{cvtest::vtxW0(3, 0), c.address(kVertices)},
                              {cvtest::tri1W0(0, 1, 2), 0},
                              {cvtest::kEndDL, 0}};
        for (uint32_t k = 0; k < sub.size(); ++k) {
            std::memcpy(dl->rdram() + kSubList + 8 * k, &sub[k].first, 4);
            std::memcpy(dl->rdram() + kSubList + 8 * k + 4, &sub[k].second, 4);
        }
        Commands list;
        if (c.extendedAddressing) {
            list.push_back({cvtest::kHook, (1u << 28) | kExtended});
            list.push_back({kExtended << 24 | 44, 1});
        }
        list.push_back({cvtest::moveWordW0(6, 4 * c.segment), c.base});  // G_MW_SEGMENT
        list.push_back({cvtest::mtxW0(kProjectionLoad), c.address(kProjection)});
        list.push_back({cvtest::mtxW0(cvtest::kMatrixLoad), c.address(kModelview)});
        list.push_back({cvtest::moveMemW0(8, 0), c.address(kViewport)});
        list.push_back({cvtest::kDL, c.address(kSubList)});
        runTask(kRed, list);
        expectTriangle(rgb5551(kRed));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// The microcode's clip ratios of 2 draw what lies past a small viewport's edges
// up to twice its half-size about its centre: a 100 x 100 viewport about (160,
// 120) (scale 50) and a quad of model x and y -192..192, 1.5 times the viewport's
// half-size through the projection's x / 128, y / 128, covers x 160 - 75 = 85 up
// to 235 and y 45 up to 195, inside the clip box 60..260 x 20..220.
TEST_F(GeometryStatePixels, ADrawPastASmallViewportShowsUpToTheMicrocodesClipRatio) {
    constexpr uint32_t kSmallViewport = 0x600C0, kQuad = 0x60400;
    cvtest::plantViewport(dl->rdram(), kSmallViewport, {200, 200, 511, 0, 640, 480, 511, 0});
    const cvtest::TestVertex quad[4] = {{-192, -192, 0}, {192, -192, 0}, {192, 192, 0}, {-192, 192, 0}};
    for (uint32_t k = 0; k < 4; ++k) cvtest::plantVertex(dl->rdram(), kQuad + 16 * k, quad[k]);
    runTask(kRed, {{cvtest::mtxW0(kProjectionLoad), kProjection},
                   {cvtest::mtxW0(cvtest::kMatrixLoad), kModelview},
                   {cvtest::moveMemW0(8, 0), kSmallViewport},
                   {cvtest::vtxW0(4, 0), kQuad},
                   {cvtest::tri2W0(0, 1, 2), cvtest::triWord(0, 2, 3)}});
    const uint16_t red = rgb5551(kRed);
    for (const auto& p : {std::pair{160u, 46u}, std::pair{160u, 194u}, std::pair{86u, 120u}, std::pair{234u, 120u},
                          std::pair{86u, 46u}, std::pair{234u, 194u}})
        EXPECT_TRUE(showsColour(pixel(kImageA, p.first, p.second), red)) << p.first << "," << p.second;
    for (const auto& p : {std::pair{160u, 43u}, std::pair{160u, 197u}, std::pair{83u, 120u}, std::pair{237u, 120u}})
        EXPECT_EQ(pixel(kImageA, p.first, p.second), kBlack) << p.first << "," << p.second;
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
