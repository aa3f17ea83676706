// The primitive protocol (strips and loops expanded, loops closed), alpha and the
// matrix applied to vertices, colours, sizes and detail, text records and the
// vertex counts of the shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "tests/renderer/support/fresh_gizmo_context.h"

namespace {

using VE64::GizmoPrimitiveMode;
using VE64::GizmoVec3;

// The stored x of each vertex of the list the context's primitives went to.
std::vector<float> xs(const VE64::GizmoArray<VE64::GizmoVertex>& list) {
    std::vector<float> out;
    for (uint32_t i = 0; i < list.size; ++i) out.push_back(list[i].position.x);
    return out;
}

// Set 0 is the unsorted one and 1 the sorted one; each layer owns three neighbouring lists, one
// per type. The current layer is used, so call this while the layer in question is still pushed.
// The reference is to the live list and shows later changes.
VE64::GizmoArray<VE64::GizmoVertex>& listOf(VE64::GizmoContext& c, uint32_t type, uint32_t set = 0) {
    return *c.vertexLists[set][c.layerIndex * 3 + type];
}

TEST(GizmoPrimitives, StripsAndLoopsAreStoredAsPlainLists) {
    struct Case {
        GizmoPrimitiveMode mode;
        std::vector<float> in;
        uint32_t type;
        std::vector<float> stored;
    };
    // x alone identifies a vertex, so the stored order can be read directly. A strip repeats the
    // vertices shared by neighbouring segments or triangles. A loop gains its closing segment, 3
    // to 1, in endPrimitive; with two vertices that retraces the line, and with none nothing is
    // added. A mode outside the enumeration stores nothing, like None.
    const Case cases[] = {
        {GizmoPrimitiveMode::LineStrip, {1, 2, 3}, VE64::GizmoLines, {1, 2, 2, 3}},
        {GizmoPrimitiveMode::LineLoop, {1, 2, 3}, VE64::GizmoLines, {1, 2, 2, 3, 3, 1}},
        {GizmoPrimitiveMode::TriangleStrip, {1, 2, 3, 4}, VE64::GizmoTriangles, {1, 2, 3, 2, 3, 4}},
        {GizmoPrimitiveMode::LineLoop, {1, 2}, VE64::GizmoLines, {1, 2, 2, 1}},
        {GizmoPrimitiveMode::LineLoop, {}, VE64::GizmoLines, {}},
        {GizmoPrimitiveMode::Lines, {1, 2, 3, 4}, VE64::GizmoLines, {1, 2, 3, 4}},
        {GizmoPrimitiveMode::Points, {5}, VE64::GizmoPoints, {5}},
        {GizmoPrimitiveMode::None, {1, 2}, VE64::GizmoLines, {}},
        {GizmoPrimitiveMode(9), {1, 2}, VE64::GizmoLines, {}},
    };
    for (const Case& k : cases) {
        VE64::GizmoContext c;
        c.beginPrimitive(k.mode);
        for (float x : k.in) c.addVertex({x, 0, 0}, 1, 0xFFFFFFFF);
        // Read while the primitive is still open, so the check doesn't depend on what endPrimitive
        // does to the count.
        const uint32_t counted = c.vertexCount;
        c.endPrimitive();
        EXPECT_EQ(xs(listOf(c, k.type)), k.stored) << int(k.mode) << " of " << k.in.size();
        if (k.mode == GizmoPrimitiveMode::None) {
            EXPECT_EQ(counted, 2u) << "only counted";
        }
        EXPECT_EQ(c.primitiveType, VE64::GizmoNoPrimitive);
    }
}

TEST(GizmoPrimitives, AlphaIsMultipliedIntoTheLowByte) {
    VE64::GizmoContext c;
    c.pushAlpha(0.5f);
    c.beginPrimitive(GizmoPrimitiveMode::Points);
    c.addVertex({}, 1, 0x123456FF);
    c.addVertex({}, 1, 0xABCDEF80);
    c.endPrimitive();
    const auto& list = listOf(c, VE64::GizmoPoints);
    // 255 * 0.5 = 127.5 is cut to 127, which is 7F; 128 * 0.5 gives 40 in hex. The three colour
    // bytes above stay as they were.
    EXPECT_EQ(list[0].color, 0x1234567Fu);
    EXPECT_EQ(list[1].color, 0xABCDEF40u);
}

TEST(GizmoPrimitives, TheMatrixAboveTheBaseEntryTransformsVertices) {
    cvtest::FreshGizmoContext fresh;
    VE64::GizmoContext& c = fresh.context;
    VE64::drawPoint({0, 0, 0}, 1, 0xFFFFFFFF);
    // Pushes a copy of the current matrix, so the calls below change the copy and popMatrix brings
    // the old one back.
    c.pushMatrix(c.getMatrix());
    VE64::applyTranslation(1, 2, 3);
    VE64::drawPoint({0, 0, 0}, 1, 0xFFFFFFFF);
    VE64::applyScale(2, 2, 2);
    // The scale is applied before the translation already on the stack: x = 1 * 2 + 1 = 3 and z =
    // 1 * 2 + 3 = 5. In the opposite order x would be (1 + 1) * 2 = 4.
    VE64::drawPoint({1, 1, 1}, 1, 0xFFFFFFFF);
    c.popMatrix();
    const auto& list = listOf(c, VE64::GizmoPoints);
    ASSERT_EQ(list.size, 3u);
    EXPECT_EQ(list[0].position.x, 0.0f);
    EXPECT_EQ(list[1].position.x, 1.0f);
    EXPECT_EQ(list[1].position.y, 2.0f);
    EXPECT_EQ(list[1].position.z, 3.0f);
    EXPECT_EQ(list[2].position.x, 3.0f);
    EXPECT_EQ(list[2].position.z, 5.0f);
}

TEST(GizmoColors, PackingTruncatesAndOddValuesNeverReachAnUndefinedConversion) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(VE64::packColor(1, 0, 0, 1), 0xFF0000FFu);
    EXPECT_EQ(VE64::packColor(0.5f, 0.6f, 0.75f, 1), 0x7F99BFFFu);
    // Converting NaN or a float outside the integer's range is undefined in C++, so packing has to
    // deal with such values before the cast. NaN becomes 0.
    EXPECT_EQ(VE64::packColor(nan, 0, 0, 1), 0x000000FFu);
    EXPECT_EQ(VE64::packColor(0, 0, 0, nan), 0u);
    // Saturated to the integer range, then shifted as the packing does.
    EXPECT_EQ(VE64::packColor(0, 0, 0, 1e30f), 0x7FFFFFFFu);
    EXPECT_EQ(VE64::packColorRgbAlpha({0, 1, 0}, 1), 0x00FF00FFu);
    EXPECT_EQ(VE64::packColorVec4({0, 0, 1, 1}), 0x0000FFFFu);
    const VE64::GizmoVec4 c = VE64::unpackColor(0xFF800000u);
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 128.0f / 255.0f);
    EXPECT_EQ(c.w, 0.0f);
}

TEST(GizmoSizes, PixelsAndWorldSizesAndSegments) {
    VE64::GizmoContext c;
    c.appData.viewportHeightPixels = 200;
    c.appData.verticalProjectionScale = 2;
    c.appData.cameraPosition = {0, 0, 10};
    // World size is pixels / viewport height * projection scale * distance, here 5. The next call
    // is the inverse and turns 5 back into 50.
    EXPECT_FLOAT_EQ(c.worldSizeFromPixels({0, 0, 0}, 50), 50.0f / 200.0f * 2.0f * 10.0f);
    EXPECT_FLOAT_EQ(c.pixelsFromWorldSize({0, 0, 0}, 5), 50.0f);
    // The distance is the camera's from the point, wherever both are.
    EXPECT_FLOAT_EQ(c.worldSizeFromPixels({0, 3, 6}, 50), 50.0f / 200.0f * 2.0f * 5.0f);
    EXPECT_FLOAT_EQ(c.pixelsFromWorldSize({0, 3, 6}, 5), 5.0f * 200.0f / 5.0f / 2.0f);
    // Near: the size subtends a large angle.
    EXPECT_EQ(c.segmentsForSize({0, 0, 9}, 10, 8, 48), 48);
    // Far: close to the minimum.
    EXPECT_EQ(c.segmentsForSize({0, 0, -1e6f}, 1, 8, 48), 8);
    // Between: (48 - 8) x 2 atan(2 / 20) + 8, truncated.
    EXPECT_EQ(c.segmentsForSize({0, 0, 0}, 2, 8, 48), int(40.0f * 2.0f * std::atan(0.1f) + 8.0f));
    c.appData.orthographic = true;
    // Without perspective, distance says nothing about the size on screen, so the maximum is used
    // even for a point this far away.
    EXPECT_EQ(c.segmentsForSize({0, 0, -1e6f}, 1, 8, 48), 48);
    EXPECT_FLOAT_EQ(c.worldSizeFromPixels({0, 0, -1e6f}, 50), 50.0f / 200.0f * 2.0f);
}

TEST(GizmoText, RecordsAndTheirCharacters) {
    cvtest::FreshGizmoContext fresh;
    VE64::GizmoContext& c = fresh.context;
    c.setColor(0x112233FF);
    c.setAlpha(0.5f);
    VE64::drawText({1, 2, 3}, 6, "x=%d %s", 42, "ok");
    const char range[] = "abcdef";
    // The end pointer is exclusive and the range has no terminator of its own, so the buffer has
    // to add one after "bcd".
    c.addTextRange({}, 3, 0xFFFFFFFF, 0, range + 1, range + 4);
    VE64::drawTextStyled({}, 9, 0xAABBCCDD, 1, "%s", "");
    const auto& texts = c.currentTextList();
    ASSERT_EQ(texts.size, 3u);
    EXPECT_EQ(texts[0].length, 7u);
    EXPECT_STREQ(c.textBuffer.data + texts[0].offset, "x=42 ok");
    EXPECT_EQ(texts[0].color, 0x1122337Fu);
    EXPECT_EQ(texts[0].flags, 6u);
    EXPECT_EQ(texts[0].position.z, 3.0f);
    EXPECT_EQ(texts[1].offset, 8u);
    EXPECT_STREQ(c.textBuffer.data + texts[1].offset, "bcd");
    EXPECT_EQ(texts[2].length, 0u);
    // Each text is followed by a terminator: 7 + 1, 3 + 1 and 0 + 1 make 13. An empty text
    // therefore still gets a record and one character. Records hold offsets, which stay right if
    // the buffer moves.
    EXPECT_EQ(c.textBuffer.size, 13u);
}

TEST(GizmoText, AFormattingErrorStoresAnEmptyText) {
    // A wide character the C locale cannot convert makes the formatter fail.
    cvtest::FreshGizmoContext fresh;
    VE64::GizmoContext& c = fresh.context;
    const wchar_t bad[] = {wchar_t(0x20AC), 0};
    char probe[8];
    // Checks the assumption first: if the platform's formatter could convert this character, the
    // test would prove nothing. The negative result must not be used as a length, since as an
    // unsigned number it would be huge.
    ASSERT_LT(std::snprintf(probe, sizeof probe, "%ls", bad), 0) << "the formatter must fail for this test";
    VE64::drawText({}, 0, "%ls", bad);
    const auto& texts = c.currentTextList();
    ASSERT_EQ(texts.size, 1u);
    EXPECT_EQ(texts[0].length, 0u);
    EXPECT_EQ(c.textBuffer.size, 1u);
    EXPECT_EQ(c.textBuffer[0], '\0');
}

// Vertices each shape stores, per detail.
struct ShapeCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. The shape goes to the
    // current context, so one has to be set up before the call.
    void (*draw)();
    uint32_t triangles, lines, points;
};

// Counts are stored vertices, after strips and loops are expanded. Circle 10 has 10 segments of 2
// vertices, and sphere 4 has three loops of 4 segments, 3 * 4 * 2 = 24. Details that are too low
// are raised: circle 1 is drawn with 3 segments, and filled sphere 2 as 3 rings of 6 cells with 6
// vertices each.
const ShapeCase kShapes[] = {
    {"triad", [] { VE64::drawAxisTriad(); }, 0, 6, 0},
    {"point", [] { VE64::drawPoint({}, 2, 1); }, 0, 0, 1},
    {"line", [] { VE64::drawLine({}, {1, 0, 0}, 2, 1); }, 0, 2, 0},
    {"quad", [] { VE64::drawQuad({}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}); }, 0, 8, 0},
    {"quad facing", [] { VE64::drawQuad({}, {0, 0, 1}, 1, 2); }, 0, 8, 0},
    {"quad filled", [] { VE64::drawQuadFilled({}, {0, 0, 1}, 1, 2); }, 6, 0, 0},
    {"circle 10", [] { VE64::drawCircle({}, {0, 0, 1}, 1, 10); }, 0, 20, 0},
    {"circle 1", [] { VE64::drawCircle({}, {0, 0, 1}, 1, 1); }, 0, 6, 0},
    {"circle filled 5", [] { VE64::drawCircleFilled({}, {0, 0, 1}, 1, 5); }, 15, 0, 0},
    {"sphere 4", [] { VE64::drawSphere({}, 1, 4); }, 0, 24, 0},
    {"sphere filled 8", [] { VE64::drawSphereFilled({}, 1, 8); }, 4 * 8 * 6, 0, 0},
    {"sphere filled 2", [] { VE64::drawSphereFilled({}, 1, 2); }, 3 * 6 * 6, 0, 0},
    {"box", [] { VE64::drawBox({}, {1, 1, 1}); }, 0, 24, 0},
    {"cylinder 4", [] { VE64::drawCylinder({}, {0, 0, 2}, 1, 4); }, 0, 2 * 10 + 14, 0},
    {"capsule 3", [] { VE64::drawCapsule({}, {0, 0, 2}, 1, 3); }, 0, 2 * 20 + 12, 0},
    {"prism 1", [] { VE64::drawPrism({}, {0, 0, 2}, 1, 1); }, 0, 12 + 6, 0},
    {"prism 5", [] { VE64::drawPrism({}, {0, 0, 2}, 1, 5); }, 0, 24 + 12, 0},
    {"arrow", [] { VE64::drawArrow({}, {0, 0, 2}, 0.5f, 3); }, 0, 4, 0},
    {"cone 4", [] { VE64::drawCone({}, {0, 0, 1}, 2, 1, 4); }, 0, 8 + 24, 0},
    {"cone filled 4", [] { VE64::drawConeFilled({}, {0, 0, 1}, 2, 1, 4); }, 12 + 12, 0, 0},
};

TEST(GizmoShapes, VertexCountsPerDetail) {
    for (const ShapeCase& k : kShapes) {
        // Counts add up within a context, so each shape gets a new one.
        cvtest::FreshGizmoContext fresh;
        k.draw();
        VE64::GizmoContext& c = fresh.context;
        EXPECT_EQ(c.primitiveCount(VE64::GizmoTriangles) * 3, k.triangles) << k.name;
        EXPECT_EQ(c.primitiveCount(VE64::GizmoLines) * 2, k.lines) << k.name;
        EXPECT_EQ(c.primitiveCount(VE64::GizmoPoints), k.points) << k.name;
        // A shape that pushes a matrix or a sorting state must pop it again; a size of 1 means
        // that just the base entry is left.
        EXPECT_EQ(c.matrixStack.size, 1u) << k.name;
        EXPECT_EQ(c.sortingStack.size, 1u) << k.name;
    }
}

TEST(GizmoShapes, AutomaticDetailFollowsTheSizeOnScreenAndBoxFilledIsSorted) {
    cvtest::FreshGizmoContext fresh;
    VE64::GizmoContext& c = fresh.context;
    c.appData.orthographic = true;  // the range's maximum
    VE64::drawCircle({}, {0, 0, 1}, 1, -1);
    EXPECT_EQ(c.primitiveCount(VE64::GizmoLines), 48u);
    c.beginFrame();
    VE64::drawSphere({}, 1, -1);
    EXPECT_EQ(c.primitiveCount(VE64::GizmoLines), 3u * 48u);
    c.beginFrame();
    VE64::drawSphereFilled({}, 1, -1);
    // 16 rings of 32 cells, two triangles each, make 1024.
    EXPECT_EQ(c.primitiveCount(VE64::GizmoTriangles), 16u * 32u * 2u);
    c.beginFrame();
    // Must be off again for the next check, because the orthographic case ignores the distance and
    // would give 48.
    c.appData.orthographic = false;
    c.appData.cameraPosition = {0, 0, 1e7f};
    VE64::drawCircle({}, {0, 0, 1}, 1, -1);
    EXPECT_EQ(c.primitiveCount(VE64::GizmoLines), 8u);
    c.beginFrame();
    VE64::drawBoxFilled({}, {1, 1, 1});
    // Six faces of two triangles are 36 vertices. They land in the sorted set although the test
    // never pushes sorting, so the shape does that itself.
    EXPECT_EQ(listOf(c, VE64::GizmoTriangles, 1).size, 36u);
    EXPECT_EQ(listOf(c, VE64::GizmoTriangles, 0).size, 0u);
}

TEST(GizmoShapes, ACircleLiesInThePlaneFacingItsNormal) {
    cvtest::FreshGizmoContext fresh;
    VE64::drawCircle({1, 2, 3}, {1, 0, 0}, 2, 16);
    const auto& list = listOf(fresh.context, VE64::GizmoLines);
    for (uint32_t i = 0; i < list.size; ++i) {
        EXPECT_NEAR(list[i].position.x, 1.0f, 1e-5f);
        EXPECT_NEAR(VE64::length(list[i].position - GizmoVec3{1, 2, 3}), 2.0f, 1e-5f);
    }
}

// Where the vertices of the curved shapes lie: a filled circle in its plane,
// the rim at its radius; a capsule's outline at its radius from the segment
// between its ends.
TEST(GizmoShapes, FilledCirclesAndCapsulesLieOnTheirSurfaces) {
    cvtest::FreshGizmoContext fresh;
    VE64::drawCircleFilled({1, 2, 3}, {0, 1, 0}, 2, 12);
    const auto& triangles = listOf(fresh.context, VE64::GizmoTriangles);
    ASSERT_EQ(triangles.size, 36u);
    for (uint32_t i = 0; i < triangles.size; ++i) {
        const GizmoVec3 p = triangles[i].position;
        EXPECT_NEAR(p.y, 2.0f, 1e-5f) << i;
        const float r = VE64::length(p - GizmoVec3{1, 2, 3});
        // Each triangle of the fan stores the centre first and then two rim points, so every third
        // vertex has radius 0.
        EXPECT_NEAR(r, i % 3 == 0 ? 0.0f : 2.0f, 1e-5f) << i;
    }

    // A wire sphere's three loops start at angle 0 of their planes: +x, +x, +y.
    fresh.context.beginFrame();
    VE64::drawSphere({1, 2, 3}, 2, 5);
    const auto& loops = listOf(fresh.context, VE64::GizmoLines);
    ASSERT_EQ(loops.size, 30u);
    const GizmoVec3 starts[3] = {{3, 2, 3}, {3, 2, 3}, {1, 4, 3}};
    for (int plane = 0; plane < 3; ++plane)
        EXPECT_LT(VE64::length(loops[10 * plane].position - starts[plane]), 1e-5f) << plane;
    // With 5 segments the second vertex is a fifth of a turn on, 0.4 pi. The first loop lies in
    // the xy plane, so z stays at the centre's 3, and a positive sine fixes the direction of
    // travel.
    const GizmoVec3 second{1 + 2 * std::cos(0.4f * 3.14159265f), 2 + 2 * std::sin(0.4f * 3.14159265f), 3};
    EXPECT_LT(VE64::length(loops[1].position - second), 1e-5f);

    fresh.context.beginFrame();
    VE64::drawCapsule({0, 0, 0}, {0, 0, 4}, 1.5f, 8);
    const auto& lines = listOf(fresh.context, VE64::GizmoLines);
    ASSERT_GT(lines.size, 0u);
    for (uint32_t i = 0; i < lines.size; ++i) {
        const GizmoVec3 p = lines[i].position;
        // The capsule's axis runs along z from 0 to 4, so limiting z to that range gives the
        // nearest axis point, for the sides and the round ends alike.
        const GizmoVec3 nearest{0, 0, std::clamp(p.z, 0.0f, 4.0f)};
        EXPECT_NEAR(VE64::length(p - nearest), 1.5f, 1e-4f) << i;
    }
}

TEST(GizmoShapes, AnArrowWithNegativeHeadsNarrowsFromTwiceTheSize) {
    cvtest::FreshGizmoContext fresh;
    VE64::GizmoContext& c = fresh.context;
    c.appData.viewportHeightPixels = 100;
    c.appData.cameraPosition = {0, 0, 0};
    c.setSize(5);
    // The head would be 20 pixels long, 2 world units at distance 10: held at half the arrow.
    VE64::drawArrow({0, 0, 10}, {0, 0, 12}, -1, -1);
    const auto& list = listOf(c, VE64::GizmoLines);
    ASSERT_EQ(list.size, 4u);
    // The first line is the shaft, at size 5 throughout. The second is the head, which starts at
    // 10, twice the size, and tapers to 2. Half of the arrow's length of 2 is 1, so the head
    // begins at z = 11.
    EXPECT_EQ(list[0].size, 5.0f);
    EXPECT_EQ(list[1].size, 5.0f);
    EXPECT_EQ(list[2].size, 10.0f);
    EXPECT_EQ(list[3].size, 2.0f);
    EXPECT_FLOAT_EQ(list[1].position.z, 11.0f);
    // A long arrow: the head is 20 pixels at the end's distance.
    c.beginFrame();
    VE64::drawArrow({0, 0, 10}, {0, 0, 100}, -1, -1);
    // The head of 20 is well below half the length of 90, so no limit applies and it begins at z =
    // 80. The list reference from above still serves, since beginFrame empties the list and leaves
    // the object in place.
    EXPECT_FLOAT_EQ(list[1].position.z, 100.0f - 20.0f / 100.0f * 100.0f);
}

TEST(GizmoMatrices, AxisAngleLookAtAndTheAlignmentFallbacks) {
    const VE64::GizmoMat3 r = VE64::axisAngleMatrix({0, 0, 1}, 3.14159265f / 2.0f);
    const GizmoVec3 x = r * GizmoVec3{1, 0, 0};
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    // Looking straight up: up is parallel, (1, 0, 0) is tried.
    const VE64::GizmoMat4 a = VE64::alignZMatrix({0, 1, 0}, {0, 1, 0});
    // With the direction parallel to up, their cross product is zero and gives no side axis. The
    // replacement up vector is at right angles to the direction, so it becomes the Y axis
    // unchanged.
    EXPECT_NEAR(a.axis(1).x, 1.0f, 1e-6f);
    EXPECT_EQ(a.axis(2).y, 1.0f);
    const VE64::GizmoMat4 b = VE64::lookAtMatrix({1, 2, 3}, {1, 2, 5}, {0, 1, 0});
    EXPECT_EQ(VE64::getTranslation(b).z, 3.0f);
    EXPECT_EQ(b.axis(2).z, 1.0f);
    EXPECT_EQ(b.axis(1).y, 1.0f);
    // Z points from the eye to the target, and crossing Y with Z in this order keeps the axes
    // right-handed; the reverse order would give -1.
    EXPECT_EQ(b.axis(0).x, 1.0f);  // Y x Z
}

}  // namespace
