// The debugger's frame tree and the texts of its panel: code texts, labels, the
// viewport rectangle, VI lines, the colour sequence, the colouring pass, hover
// highlights and a revealed selection, the GUI library alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "renderer/frame/vi.h"
#include "renderer/frame/workload.h"
#include "renderer/presets/frame_tree.h"
#include "renderer/presets/game_editor.h"
#include "renderer/textures/pixel_conversions.h"
#include "tests/renderer/support/headless_gui.h"

namespace {

// The codes run from one below the range to past its end, so both fallbacks are seen: an unlisted
// reason code shares the text of code 0, while an unlisted format or size prints its number.
// Format 1 takes that fallback too, although it lies between two named formats.
TEST(FrameTree, CodeTextsAndLabels) {
    struct Case {
        int32_t code;
        const char *reason, *format, *size;
    } const cases[] = {
        {0, "No valid reason provided.", "G_IM_FMT_RGBA", "G_IM_SIZ_4b"},
        {1, "The next framebuffer pair samples from this color image.", "Unknown (1)", "G_IM_SIZ_8b"},
        {2, "The next framebuffer pair samples from this depth image.", "G_IM_FMT_CI", "G_IM_SIZ_16b"},
        {3, "The color image was changed.", "G_IM_FMT_IA", "G_IM_SIZ_32b"},
        {4, "The depth image was changed.", "G_IM_FMT_I", "Unknown (4)"},
        {5, "All display lists were processed.", "Unknown (5)", "Unknown (5)"},
        {-1, "No valid reason provided.", "Unknown (-1)", "Unknown (-1)"},
    };
    // One code is fed to three unrelated lookups, so a row holds three independent expectations
    // and code 4, for example, is a known reason and format but an unknown size.
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::flushReasonText(c.code), c.reason);
        EXPECT_EQ(VE64::formatText(c.code), c.format);
        EXPECT_EQ(VE64::sizeText(c.code), c.size);
    }
    EXPECT_EQ(VE64::framebufferPairLabel(12), "Framebuffers #12");
    EXPECT_EQ(VE64::projectionLabel(1, 0), "Perspective #0");
    EXPECT_EQ(VE64::projectionLabel(2, 3), "Orthographic #3");
    EXPECT_EQ(VE64::projectionLabel(3, 1), "Rectangle #1");
    EXPECT_EQ(VE64::projectionLabel(4, 2), "Triangle #2");
    EXPECT_EQ(VE64::projectionLabel(0, 5), "Unknown #5");
}

TEST(FrameTree, ViewportRectangleRoundsHalvesAwayFromZeroAndOrdersItsEdges) {
    // A viewport is given as scale, then translate. Each edge is (translate + clip * scale) * 4,
    // rounded, with clip 0 and 1 giving one corner and clip 2 and 3 the opposite one. In the last
    // row x runs from (0 - 2 * 2) * 4 = -16 to 16, and y, given in the other order, must come out
    // sorted as well.
    struct Case {
        VE64::RSPViewport viewport;
        int16_t clip[4];
        int32_t rect[4];
    } const cases[] = {
        // 160 +- 160 and 120 +- 120 in quarter pixels.
        {{{160, 120, 511}, {160, 120, 511}}, {-1, -1, 1, 1}, {0, 0, 1280, 960}},
        // c2 left of c0: the edges are swapped back.
        {{{160, 120, 511}, {160, 120, 511}}, {1, 1, -1, -1}, {0, 0, 1280, 960}},
        // (10.125 - 0) * 4 = 40.5 -> 41; (-10.125) * 4 = -40.5 -> -41.
        {{{1, 1, 0}, {10.125f, -10.125f, 0}}, {0, 0, 0, 0}, {41, -41, 41, -41}},
        {{{2, 2, 0}, {0.0f, 0.0f, 0}}, {-2, 2, 2, -2}, {-16, -16, 16, 16}},
    };
    for (const Case& c : cases) {
        const VE64::FixedRect r = VE64::viewportRectangle(c.viewport, c.clip);
        EXPECT_EQ(r.ulx, c.rect[0]);
        EXPECT_EQ(r.uly, c.rect[1]);
        EXPECT_EQ(r.lrx, c.rect[2]);
        EXPECT_EQ(r.lry, c.rect[3]);
    }
}

TEST(FrameTree, VILinesFromTheRegisters) {
    VE64::VI vi;
    using namespace n64os;
    vi.registers[VI_STATUS] = 0x0001324E;  // 16-bit, gamma dither, gamma, serrate, AA 2, pixel advance 3, dither filter
    vi.registers[VI_ORIGIN] = 0x00100280;
    vi.registers[VI_WIDTH] = 320;
    vi.registers[VI_V_INTR] = 2;
    // From the low end, the fields are 0x39 = 57 (H sync width), 0x22 = 34 (colour width), the
    // four bits 0x5 = 5 (V sync width) and 0x03E = 62 (colour start).
    vi.registers[VI_BURST] = 0x03E52239;
    // The low 12 bits, 0xC15, are the 3093 of H Sync; the leap pattern above bit 16 is 0x15 = 21.
    vi.registers[VI_H_SYNC] = 0x00150C15;
    vi.registers[VI_LEAP] = 0x0C150C15;
    // Start sits in the upper half and end in the lower: 0x06C = 108 and 0x2EC = 748. The V
    // register below is laid out alike, 0x025 = 37 and 0x1FF = 511.
    vi.registers[VI_H_START] = 0x006C02EC;
    vi.registers[VI_V_START] = 0x002501FF;
    // The text shows the inverse of the register's step, 1024 / 0x200 = 2.0, with no offset in the
    // upper half.
    vi.registers[VI_X_SCALE] = 0x00000200;
    // Here the step 0x400 gives 1024 / 1024 = 1.0, and the offset in the upper half is 0x100 /
    // 1024 = 0.25.
    vi.registers[VI_Y_SCALE] = 0x01000400;
    const std::vector<VE64::VILine> lines = VE64::viLines(vi);
    // A line must match in both indent and text, but its position is ignored, and a line printed
    // twice would pass here. The next test counts its matches for that reason.
    const auto has = [&](int indent, const std::string& text) {
        for (const VE64::VILine& l : lines)
            if (l.indent == indent && l.text == text) return true;
        return false;
    };
    EXPECT_TRUE(has(1, "Type: 16_BIT"));
    EXPECT_TRUE(has(1, "Gamma Dither Enable: 1"));
    EXPECT_TRUE(has(1, "Gamma Correction Enable: 1"));
    EXPECT_TRUE(has(1, "Divot Enable: 0"));
    EXPECT_TRUE(has(1, "Serrate: 1"));
    EXPECT_TRUE(has(1, "Anti-Aliasing Mode: RESAMP_ONLY"));
    EXPECT_TRUE(has(1, "Pixel Advance: 3"));
    EXPECT_TRUE(has(1, "Dither Filter: 1"));
    EXPECT_TRUE(has(0, "Origin: 1049216 / 0x100280"));
    EXPECT_TRUE(has(0, "Width: 320"));
    EXPECT_TRUE(has(0, "Intr: 2"));
    EXPECT_TRUE(has(1, "H Sync Width: 57"));
    EXPECT_TRUE(has(1, "Color Width: 34"));
    EXPECT_TRUE(has(1, "V Sync Width: 5"));
    EXPECT_TRUE(has(1, "Color Start: 62"));
    EXPECT_TRUE(has(1, "H Sync: 3093"));
    EXPECT_TRUE(has(1, "Leap: 21"));
    EXPECT_TRUE(has(1, "Leap A: 3093"));
    EXPECT_TRUE(has(1, "Leap B: 3093"));
    EXPECT_TRUE(has(1, "H Start: 108"));
    EXPECT_TRUE(has(1, "H End: 748"));
    EXPECT_TRUE(has(1, "V Start: 37"));
    EXPECT_TRUE(has(1, "V End: 511"));
    EXPECT_TRUE(has(1, "X Scale: 2.000000"));
    EXPECT_TRUE(has(1, "X Offset: 0.000000"));
    EXPECT_TRUE(has(1, "Y Scale: 1.000000"));
    EXPECT_TRUE(has(1, "Y Offset: 0.250000"));
    // Type 3 in bits 0-1 and anti-aliasing mode 3 in bits 8-9. These two lines are looked up by
    // position, so adding or moving a line among the first nine of the list breaks the checks
    // below.
    vi.registers[VI_STATUS] = 0x303;
    EXPECT_TRUE(VE64::viLines(vi)[1].text == "Type: TYPE_32_BIT");
    EXPECT_EQ(VE64::viLines(vi)[8].text, "Anti-Aliasing Mode: Unknown");
}

// Every register field at both of its ends: all ones (a field read too narrow
// loses its top bits, as V End past 9 bits would for PAL's values of 512 and
// up; one read too wide takes its neighbour's), then only each field's lowest
// bit (a field read from shifted bits shows 0 or 2).
TEST(FrameTree, EachVIFieldIsReadFromItsOwnBits) {
    using namespace n64os;
    // Counting instead of searching lets a check demand exactly one line, or exactly two where a
    // pair of registers prints the same texts.
    const auto count = [](const std::vector<VE64::VILine>& lines, int indent, const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const VE64::VILine& l) { return l.indent == indent && l.text == text; });
    };
    VE64::VI vi;
    for (uint32_t& r : vi.registers) r = 0xFFFFFFFFu;
    const std::vector<VE64::VILine> ones = VE64::viLines(vi);
    // Each number here is its field's maximum: 4 bits give 15, 5 give 31, 10 give 1023 and 12 give
    // 4095. The scales are 1024 / 4095 = 0.250061 and the offsets 4095 / 1024 = 3.999023.
    for (const char* text : {"Type: TYPE_32_BIT", "Gamma Dither Enable: 1", "Gamma Correction Enable: 1", "Divot Enable: 1",
                             "V Bus Clock Enable: 1", "Serrate: 1", "Test Mode: 1", "Anti-Aliasing Mode: Unknown",
                             "Reserved: 1", "Diagnostics: 1", "Pixel Advance: 15", "Dither Filter: 1", "H Sync: 4095",
                             "Leap: 31", "Leap A: 4095", "Leap B: 4095", "H Start: 1023", "H End: 1023",
                             "V Start: 1023", "V End: 1023", "X Scale: 0.250061", "X Offset: 3.999023",
                             "Y Scale: 0.250061", "Y Offset: 3.999023"})
        EXPECT_EQ(count(ones, 1, text), 1) << text;
    // These registers are printed whole, so all ones must appear as an unsigned number; a signed
    // print would show -1.
    for (const char* text : {"Origin: 4294967295 / 0xFFFFFFFF", "Width: 4294967295", "Intr: 4294967295",
                             "V Current Line: 4294967295", "V Sync: 4294967295"})
        EXPECT_EQ(count(ones, 0, text), 1) << text;
    for (const char* text : {"H Sync Width: 255", "Color Width: 255", "V Sync Width: 15", "Color Start: 1023"})
        EXPECT_EQ(count(ones, 1, text), 2) << text << ", in Burst and V Burst";

    // Bits 0, 8, 16 and 20 are where the four burst fields begin, so each of them must read as 1.
    const uint32_t burst = 1u | 1u << 8 | 1u << 16 | 1u << 20;
    // Type and anti-aliasing mode both become 1, and pixel advance and dither filter get their
    // lowest bits. The flags in bits 2-7, 10 and 11 are set too, as neighbours that must not leak
    // into these fields.
    vi.registers[VI_STATUS] = 1u | 0xFCu | 1u << 8 | 1u << 10 | 1u << 11 | 1u << 12 | 1u << 16;
    vi.registers[VI_BURST] = vi.registers[VI_V_BURST] = burst;
    vi.registers[VI_H_SYNC] = vi.registers[VI_LEAP] = vi.registers[VI_H_START] = vi.registers[VI_V_START] =
        1u | 1u << 16;
    // A step of 1 gives the largest finite scale, 1024 / 1, and an offset of 1 gives 1 / 1024 =
    // 0.000977.
    vi.registers[VI_X_SCALE] = vi.registers[VI_Y_SCALE] = 1u | 1u << 16;
    const std::vector<VE64::VILine> lowest = VE64::viLines(vi);
    for (const char* text : {"Type: RESERVED", "Anti-Aliasing Mode: RESAMP_FETCH_IF_NEEDED", "Pixel Advance: 1",
                             "Dither Filter: 1", "H Sync: 1", "Leap: 1", "Leap A: 1", "Leap B: 1", "H Start: 1",
                             "H End: 1", "V Start: 1", "V End: 1", "X Scale: 1024.000000", "X Offset: 0.000977",
                             "Y Scale: 1024.000000", "Y Offset: 0.000977"})
        EXPECT_EQ(count(lowest, 1, text), 1) << text;
    for (const char* text : {"H Sync Width: 1", "Color Width: 1", "V Sync Width: 1", "Color Start: 1"})
        EXPECT_EQ(count(lowest, 1, text), 2) << text << ", in Burst and V Burst";
}

// The frametimes chart inside its frame at (100, 50), 300 x 150: samples
// spread from the left edge to the right one, 0 ms on the bottom edge and
// 20 ms, or the largest sample of any line, on the top edge.
TEST(FrameTree, TheFrametimesChartLiesInItsFrame) {
    using Lines = std::vector<std::vector<VE64::ChartPoint>>;
    // Chart points are turned into pairs so that whole lines can be compared with == and printed
    // when a check fails.
    const auto points = [](const Lines& lines, size_t n) {
        std::vector<std::pair<float, float>> out;
        for (const VE64::ChartPoint& p : lines[n]) out.emplace_back(p.x, p.y);
        return out;
    };
    using Points = std::vector<std::pair<float, float>>;
    // With the top at 20 ms, y is 200 - ms / 20 * 150, so 10 ms lies at 125 and 15 ms at 87.5. x
    // steps by 300 / (samples - 1): 150 for three samples, 300 for two.
    const Lines within = VE64::frametimeLines({{0.0, 10.0, 20.0}, {5.0}, {15.0, 5.0}}, 100, 50, 300, 150);
    ASSERT_EQ(within.size(), 3u);
    EXPECT_EQ(points(within, 0), (Points{{100.0f, 200.0f}, {250.0f, 125.0f}, {400.0f, 50.0f}}));
    EXPECT_TRUE(within[1].empty()) << "one sample draws no line";
    EXPECT_EQ(points(within, 2), (Points{{100.0f, 87.5f}, {400.0f, 162.5f}}));
    // A sample of 40 ms raises the top for every line; none leaves the frame.
    const Lines raised = VE64::frametimeLines({{10.0, 30.0}, {40.0, -5.0, 0.0, 30.0, 20.0}}, 100, 50, 300, 150);
    // The top is now 40 ms, taken from the other line, so 10 ms lies at 200 - 10 / 40 * 150 =
    // 162.5.
    EXPECT_EQ(points(raised, 0), (Points{{100.0f, 162.5f}, {400.0f, 87.5f}}));
    // The -5 ms sample is held at the bottom edge, 200, the same height as the 0 ms sample after
    // it. Five samples step by 300 / 4 = 75.
    EXPECT_EQ(points(raised, 1), (Points{{100.0f, 50.0f}, {175.0f, 200.0f}, {250.0f, 200.0f}, {325.0f, 87.5f},
                                         {400.0f, 125.0f}}));
}

TEST(FrameTree, TheColourSequenceAndTheColouringPass) {
    uint32_t seed = 0;
    // The seed is advanced first, to seed * 1664525 + 1013904223 modulo 2^32, and the result is
    // its low 24 bits over 2^24, which stays in [0, 1). From seed 0 only the added constant is
    // left.
    EXPECT_EQ(VE64::nextRandom(seed), float(1013904223u & 0xFFFFFF) / 16777216.0f);
    EXPECT_EQ(seed, 1013904223u);
    EXPECT_EQ(VE64::nextRandom(seed), float((1013904223u * 1664525u + 1013904223u) & 0xFFFFFF) / 16777216.0f);

    // One perspective projection of four calls: world matrices 0 (group id 7),
    // 1 (group id 0), 2 (group id -1) and 9 (past the table: the default group).
    VE64::Workload w;
    w.reset();
    w.addFramebufferPair(0x100000, 0, 2, 320, 0);
    // This reference into the workload is read until the end of the test, so no other pair or
    // projection is added after it.
    VE64::Projection& projection = w.pairs.back().projections.emplace_back();
    projection.type = VE64::Projection::kPerspective;
    for (uint16_t m : {0, 1, 2, 9}) {
        VE64::DrawCall call;
        call.minWorldTransform = m;
        call.firstTile = m;  // tiles m and m + 1
        call.tileCount = m == 1 ? 0 : 2;
        projection.addDrawCall(call);
    }
    w.drawData.transformGroups.resize(3);
    w.drawData.transformGroups[0].id = 7;
    w.drawData.transformGroups[1].id = 0;
    w.drawData.transformGroups[2].id = -1;
    // World matrix n belongs to the group whose index stands at entry n. Matrix 9 has no entry,
    // which is the case of the fourth call.
    w.drawData.worldTransformGroups = {0, 1, 2};
    // Tiles 0 to 2 are native and tile 3 is left as it was made. Call 0 (tiles 0 and 1) is thus
    // all native, call 1 has no tiles, call 2 (tiles 2 and 3) is mixed, and call 3 points past
    // these four entries.
    w.drawData.rdpTiles.resize(4);
    w.drawData.rdpTiles[0].nativeSampler = 1;
    w.drawData.rdpTiles[1].nativeSampler = 1;
    w.drawData.rdpTiles[2].nativeSampler = 1;
    const auto colors = [&] {
        std::vector<uint32_t> out;
        for (const VE64::DrawCall& c : projection.drawCalls) out.push_back(c.highlightColor);
        return out;
    };
    // The seed is passed by value, so each use starts afresh. The order of the draws matters: the
    // first number goes to green and the second to red, which stays within 0.25 and 1.
    const auto red = [](uint32_t s) {
        const float r1 = VE64::nextRandom(s), r2 = VE64::nextRandom(s);
        return VE64::packRGBA32({0.25f + 0.75f * r2, 0.25f * r1, 0.0f, 0.5f});
    };
    // For calls without a group id of their own, the seed is the index of the world matrix (2 and
    // 9 below). Here the first number goes to blue and the second to green, the reverse of the
    // part they play in `red`.
    const auto blue = [](uint32_t s) {
        const float r1 = VE64::nextRandom(s), r2 = VE64::nextRandom(s);
        return VE64::packRGBA32({0.0f, 0.25f * r2, 0.25f + 0.75f * r1, 0.5f});
    };
    const uint32_t grey = VE64::packRGBA32({0.25f, 0.25f, 0.25f, 0.5f});

    VE64::DebuggerRecord debugger;
    debugger.hoveredCall = {0, 0, 3};  // kept
    // A marker colour set by hand: if the pass skips the hovered call, it is still there
    // afterwards.
    projection.drawCalls[3].highlightColor = 0x12345678u;
    debugger.viewTransformGroups = true;
    VE64::colorDrawCalls(debugger, w);
    EXPECT_EQ(colors(), (std::vector<uint32_t>{red(7), grey, blue(2), 0x12345678u}));
    debugger.hoveredCall = {};
    VE64::colorDrawCalls(debugger, w);
    EXPECT_EQ(colors()[0], projection.drawCalls[0].highlightColor) << "the hovered call (0, 0, 0) is kept";
    // No call has this index, so nothing is exempt and the marker on the fourth call is
    // overwritten at last.
    debugger.hoveredCall = {9, 9, 9};
    VE64::colorDrawCalls(debugger, w);
    EXPECT_EQ(colors()[3], blue(9)) << "a matrix past the group table takes the default group";

    debugger.viewNativeSamplers = true;  // wins over the groups
    VE64::colorDrawCalls(debugger, w);
    EXPECT_EQ(colors(), (std::vector<uint32_t>{VE64::packRGBA32({0.25f, 0.75f, 0.25f, 0.5f}), grey,
                                               VE64::packRGBA32({0.25f, 0.25f, 0.75f, 0.5f}),
                                               grey}))  // tiles 9 and 10 lie past the table
        << "all, none, some native";
    // With both views off the pass still writes to each call, setting it to 0, so colours of an
    // earlier view don't linger.
    debugger.viewNativeSamplers = debugger.viewTransformGroups = false;
    VE64::colorDrawCalls(debugger, w);
    EXPECT_EQ(colors(), (std::vector<uint32_t>{0, 0, 0, 0}));

    // Highlights outside the workload change nothing.
    VE64::highlightDrawCall(w, {0, 0, 4});
    // Among these three, each index is tried one past its end: call 4 of four, projection 1 of one
    // and pair 1 of one.
    VE64::highlightDrawCall(w, {0, 1, 0});
    VE64::highlightDrawCall(w, {1, 0, 0});
    EXPECT_EQ(colors(), (std::vector<uint32_t>{0, 0, 0, 0}));
    VE64::highlightDrawCall(w, {0, 0, 2});
    EXPECT_EQ(colors()[2], 0xFF00FF7Fu);
}

// Two pairs of one rectangle projection with two calls each.
void twoPairs(VE64::Workload& w) {
    w.reset();
    for (uint32_t p = 0; p < 2; ++p) {
        w.addFramebufferPair(0x100000 + p * 0x40000, 0, 2, 320, 0);
        VE64::Projection& projection = w.pairs.back().projections.emplace_back();
        projection.type = VE64::Projection::kRectangle;
        projection.addDrawCall(VE64::DrawCall{});
        projection.addDrawCall(VE64::DrawCall{});
        // The pair's own count is set by hand and has to agree with the two calls added to its
        // projection.
        w.pairs.back().drawCallCount = 2;
    }
}

// A perspective projection's details, each value in its place: the viewport
// and every row of the matrices.
TEST(FrameTree, ProjectionDetailsShowEveryValue) {
    VE64::Workload w;
    w.reset();
    w.addFramebufferPair(0x100000, 0, 2, 320, 0);
    VE64::Projection& projection = w.pairs.back().projections.emplace_back();
    projection.type = VE64::Projection::kPerspective;
    // Index 0 selects the single viewport and the single view matrix put into the draw data below.
    projection.transformsIndex = 0;
    projection.addDrawCall(VE64::DrawCall{});
    w.pairs.back().drawCallCount = 1;
    VE64::DrawData& d = w.drawData;
    d.rspViewports = {VE64::RSPViewport{{160, 120, 511}, {1.5f, 2.5f, 3.5f}}};
    d.clipRatios = {-2, -2, 2, 2};
    VE64::Matrix4 view{};
    // Each element spells its own place, 10 * row + column, so a transposed matrix would show 0 10
    // 20 30 as its first row and fail.
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) view.m[r][col] = float(10 * r + col);
    d.viewTransforms = {view};
    std::string text;
    cvtest::HeadlessGui gui;
    gui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(900, 900));
        ImGui::Begin("tree");
        // Logging collects the text of the widgets. The depth of 8 also makes ImGui open nested
        // tree nodes while it logs, except those flagged against it, so their contents are drawn
        // and reach the buffer.
        ImGui::LogToBuffer(8);
        VE64::DebuggerRecord debugger;
        debugger.selectedCall = {0, 0, 99};  // the pair and the projection opened, no call
        debugger.revealSelection = true;
        VE64::drawFrameTree(debugger, w);
        // The copy is taken before LogFinish, which empties the log buffer.
        text = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::End();
    });
    EXPECT_NE(text.find("Viewport Scale: 160.000000 120.000000 511.000000"), std::string::npos) << text;
    EXPECT_NE(text.find("Viewport Translate: 1.500000 2.500000 3.500000"), std::string::npos) << text;
    const size_t rows = text.find("View (estimate):");
    // This has to be an ASSERT: the position is where the row search starts, so that only text
    // after this heading can match.
    ASSERT_NE(rows, std::string::npos) << text;
    for (const char* row : {"0.000000 1.000000 2.000000 3.000000", "10.000000 11.000000 12.000000 13.000000",
                            "30.000000 31.000000 32.000000 33.000000"})
        EXPECT_NE(text.find(row, rows), std::string::npos) << row << "\n" << text;
}

// An opened pair lists its framebuffer operations of the start and of the end,
// each list under its own node and only when it holds any.
TEST(FrameTree, APairListsTheOperationsOfItsStartAndOfItsEnd) {
    // Each call uses a new GUI and a new debugger record, so no open or closed node carries over
    // from one combination to the next.
    const auto treeText = [](VE64::Workload& w) {
        std::string text;
        cvtest::HeadlessGui gui;
        gui.frame([&] {
            cvtest::HeadlessGui::window("tree", ImVec2(900, 900), [&] {
                VE64::DebuggerRecord debugger;
                debugger.selectedCall = {0, 0, 99};  // the pair opened
                debugger.revealSelection = true;
                VE64::drawFrameTree(debugger, w);
            }, &text);
        });
        return text;
    };
    // All four combinations are drawn, because an empty list must leave its node out and not
    // merely show it without entries.
    for (const bool start : {false, true}) {
        for (const bool end : {false, true}) {
            VE64::Workload w;
            w.reset();
            w.addFramebufferPair(0x100000, 0, 2, 320, 0);
            VE64::Projection& projection = w.pairs.back().projections.emplace_back();
            projection.type = VE64::Projection::kRectangle;
            projection.addDrawCall(VE64::DrawCall{});
            w.pairs.back().drawCallCount = 1;
            VE64::FramebufferOperation operation;
            operation.type = VE64::FramebufferOperation::kCopy;
            if (start) w.pairs.back().startOperations.push_back(operation);
            if (end) w.pairs.back().endOperations.push_back(operation);
            const std::string text = treeText(w);
            const size_t startAt = text.find("Framebuffer Operations(Start)");
            const size_t endAt = text.find("Framebuffer Operations(End)");
            EXPECT_EQ(startAt != std::string::npos, start) << start << end << "\n" << text;
            EXPECT_EQ(endAt != std::string::npos, end) << start << end << "\n" << text;
            // The order can be compared only when both headings were found; otherwise one position
            // is npos.
            if (start && end) {
                EXPECT_LT(startAt, endAt);
            }
        }
    }
}

TEST(FrameTree, HoveringAPairHeaderHighlightsItsCallsAndARevealOpensThePathOnly) {
    VE64::Workload w;
    twoPairs(w);
    VE64::DebuggerRecord debugger;
    cvtest::HeadlessGui gui;
    const auto draw = [&] {
        // Colours are cleared before each drawing, so a nonzero one afterwards was set by that
        // very frame.
        for (VE64::FramebufferPair& pair : w.pairs)
            for (VE64::Projection& projection : pair.projections)
                for (VE64::DrawCall& call : projection.drawCalls) call.highlightColor = 0;
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(600, 800));
        ImGui::Begin("tree");
        VE64::drawFrameTree(debugger, w);
        ImGui::End();
    };
    // "Framebuffers #1" under the pushed id 1.
    gui.frame(draw);
    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("tree");
    ASSERT_NE(window, nullptr);
    std::optional<ImVec2> header;
    // The id is built as ImGui builds it: the pushed int is hashed with the window's id as seed,
    // and the label is then hashed with that result as seed. Changing the label or the pushed id
    // in the tree means changing it here too.
    const ImGuiID pairOne = ImHashStr("Framebuffers #1", 0, ImHashData(&(const int&)1, sizeof(int), window->ID));
    // The header's height in the window isn't known, so the mouse steps down in 3 pixel steps
    // until the hovered id matches. Each position is drawn twice, so the id is read once the mouse
    // has rested there for a frame. The loop ends with the mouse still on the header, which the
    // highlight checks below rely on.
    for (float y = window->InnerRect.Min.y; y < window->InnerRect.Max.y && !header; y += 3) {
        gui.io().MousePos = ImVec2(40, y);
        gui.frame(draw);
        gui.frame(draw);
        if (ImGui::GetCurrentContext()->HoveredId == pairOne) header = ImVec2(40, y);
    }
    ASSERT_TRUE(header.has_value());
    // Both calls of the pair must be coloured, so highlighting just the first one doesn't pass.
    const auto highlighted = [&](uint32_t p) {
        return w.pairs[p].projections[0].drawCalls[0].highlightColor != 0 &&
               w.pairs[p].projections[0].drawCalls[1].highlightColor != 0;
    };
    EXPECT_TRUE(highlighted(1)) << "hovering the closed header";
    EXPECT_FALSE(highlighted(0));
    gui.click(*header, draw);  // open it: still hovered, still highlighted
    EXPECT_TRUE(highlighted(1));

    // A reveal of (0, 0, 1) opens pair 0 and closes pair 1.
    debugger.selectedCall = {0, 0, 1};
    debugger.revealSelection = true;
    // The mouse leaves the window, so that hovering plays no part in the frames of the reveal.
    gui.io().MousePos = ImVec2(-100, -100);
    gui.frame(draw);
    gui.frame(draw);
    // ImGui keeps the open state of tree nodes here under their ids. A missing entry reads as the
    // default 0, closed, so pair 0 must have been stored as open, and pair 1, opened by the click
    // above, must have been set back.
    ImGuiStorage* storage = window->DC.StateStorage;
    ASSERT_NE(storage, nullptr);
    const ImGuiID pairZero = ImHashStr("Framebuffers #0", 0, ImHashData(&(const int&)0, sizeof(int), window->ID));
    EXPECT_TRUE(storage->GetInt(pairZero, 0) != 0) << "on the path";
    EXPECT_FALSE(storage->GetInt(pairOne, 0) != 0) << "off the path: closed";
}

}  // namespace
