// A gizmo frame's start and end: draw lists of the unsorted set layer by layer,
// the sorted set back to front in runs, cull planes and visibility, the mode
// keys, the draw handler, merging and the counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "tests/renderer/support/fresh_gizmo_context.h"

namespace {

using VE64::GizmoContext;
using VE64::GizmoPrimitiveMode;
using VE64::GizmoVec3;

// Each helper wraps one whole primitive, size 1 and opaque white, in its own begin and end pair.
// The layer and sorting state of the context at that moment decides which list receives the
// vertices.
void point(GizmoContext& c, GizmoVec3 p) {
    c.beginPrimitive(GizmoPrimitiveMode::Points);
    c.addVertex(p, 1, 0xFFFFFFFF);
    c.endPrimitive();
}

void line(GizmoContext& c, GizmoVec3 a, GizmoVec3 b) {
    c.beginPrimitive(GizmoPrimitiveMode::Lines);
    c.addVertex(a, 1, 0xFFFFFFFF);
    c.addVertex(b, 1, 0xFFFFFFFF);
    c.endPrimitive();
}

void triangle(GizmoContext& c, GizmoVec3 a, GizmoVec3 b, GizmoVec3 d) {
    c.beginPrimitive(GizmoPrimitiveMode::Triangles);
    for (GizmoVec3 p : {a, b, d}) c.addVertex(p, 1, 0xFFFFFFFF);
    c.endPrimitive();
}

struct ListShape {
    uint32_t layer, type, count;
    bool operator==(const ListShape&) const = default;
};

// Keeps the output order, so a comparison checks the order of drawing as well as the contents.
// Counts are vertices: one triangle shows as 3.
std::vector<ListShape> shapes(const GizmoContext& c) {
    std::vector<ListShape> out;
    for (uint32_t i = 0; i < c.drawLists.size; ++i) {
        out.push_back({c.drawLists[i].layerId, c.drawLists[i].primitiveType, c.drawLists[i].vertexCount});
    }
    return out;
}

constexpr uint32_t T = VE64::GizmoTriangles, L = VE64::GizmoLines, P = VE64::GizmoPoints;

TEST(GizmoFrame, AnEmptyFrameHasNoDrawLists) {
    GizmoContext c;
    c.beginFrame();
    c.endFrame();
    EXPECT_EQ(c.drawLists.size, 0u);
    EXPECT_EQ(c.textDrawLists.size, 0u);
    EXPECT_TRUE(c.sorted);
}

TEST(GizmoFrame, UnsortedListsComeFirstLayerByLayerThenTheSortedOnes) {
    GizmoContext c;
    c.beginFrame();
    point(c, {1, 0, 0});
    triangle(c, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    c.pushLayerId(5);
    line(c, {0, 0, 0}, {1, 0, 0});
    c.popLayerId();
    c.pushSorting(true);
    point(c, {2, 0, 0});
    c.popSorting();
    c.endFrame();
    // The triangle was added after the point yet comes first, because lists within a layer go by
    // type and not by submission. The sorted point closes the output although its layer 0 is below
    // 5.
    EXPECT_EQ(shapes(c), (std::vector<ListShape>{{0, T, 3}, {0, P, 1}, {5, L, 2}, {0, P, 1}}));
    // The next frame start empties every list and the output.
    c.beginFrame();
    EXPECT_EQ(c.drawLists.size, 0u);
    EXPECT_EQ(c.primitiveCount(P), 0u);
    EXPECT_FALSE(c.sorted);
}

// The numbers beside the calls are squared distances from the camera, which a new context has at
// the origin.
TEST(GizmoFrame, TheSortedSetIsDrawnBackToFrontInRunsByType) {
    GizmoContext c;
    c.beginFrame();
    c.pushSorting(true);
    line(c, {0, 0, 5}, {0, 0, 5});               // 25
    point(c, {0, 0, 3});                          // 9
    triangle(c, {0, 0, 10}, {0, 0, 10}, {0, 0, 10});  // 100
    point(c, {0, 0, 7});                          // 49
    point(c, {0, 0, 2});                          // 4
    c.popSorting();
    c.endFrame();
    // Back to front the keys run 100, 49, 25, 9, 4. Neighbours of one type share a list, so the
    // points at 9 and 4 merge. The point at 49 stays alone: joining it to them would draw it on
    // the wrong side of the line at 25.
    EXPECT_EQ(shapes(c), (std::vector<ListShape>{{0, T, 3}, {0, P, 1}, {0, L, 2}, {0, P, 2}}));
    // The runs point into the rebuilt, sorted lists.
    EXPECT_EQ(c.drawLists[1].vertices->position.z, 7.0f);
    EXPECT_EQ(c.drawLists[3].vertices[0].position.z, 3.0f);
    EXPECT_EQ(c.drawLists[3].vertices[1].position.z, 2.0f);
}

TEST(GizmoFrame, PointsAtADistanceEqualToALineExtendTheirRun) {
    GizmoContext c;
    c.beginFrame();
    c.pushSorting(true);
    point(c, {0, 0, 5});
    // Both ends are 3 from the origin, so the line ties with the two points added next. The points
    // win the tie and join the one at 25 in a list of 3; had the line gone first, they would need
    // a second list.
    line(c, {0, 3, 0}, {3, 0, 0});  // key 9
    point(c, {0, 0, 3});
    point(c, {0, 0, -3});
    c.popSorting();
    c.endFrame();
    EXPECT_EQ(shapes(c), (std::vector<ListShape>{{0, P, 3}, {0, L, 2}}));
}

TEST(GizmoFrame, AlternatingLinesAndPointsGiveOneListPerRun) {
    GizmoContext c;
    c.beginFrame();
    c.pushSorting(true);
    line(c, {0, 0, 10}, {0, 0, 10});
    line(c, {0, 0, 6}, {0, 0, 6});
    point(c, {0, 0, 8});
    point(c, {0, 0, 4});
    c.popSorting();
    c.endFrame();
    EXPECT_EQ(shapes(c), (std::vector<ListShape>{{0, L, 2}, {0, P, 1}, {0, L, 2}, {0, P, 1}}));
}

TEST(GizmoFrame, NaNDepthsSortLast) {
    GizmoContext c;
    c.beginFrame();
    c.pushSorting(true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // i % 3 == 0 holds for 14 of the 40 values, which leaves 26 real distances. A comparison with
    // NaN is false both ways, so a plain greater-than is no valid sort order here and NaN has to
    // be placed explicitly.
    for (int i = 0; i < 40; ++i) point(c, i % 3 == 0 ? GizmoVec3{nan, 0, 0} : GizmoVec3{float(i), 0, 0});
    c.popSorting();
    c.endFrame();
    ASSERT_EQ(c.drawLists.size, 1u);
    ASSERT_EQ(c.drawLists[0].vertexCount, 40u);
    const VE64::GizmoVertex* v = c.drawLists[0].vertices;
    for (int i = 0; i < 26; ++i) EXPECT_FALSE(std::isnan(v[i].position.x)) << i;
    for (int i = 26; i < 40; ++i) EXPECT_TRUE(std::isnan(v[i].position.x)) << i;
    for (int i = 1; i < 26; ++i) EXPECT_GE(v[i - 1].position.x, v[i].position.x);
}

TEST(GizmoFrame, CullPlanesAndVisibility) {
    GizmoContext c;
    c.beginFrame();
    EXPECT_EQ(c.cullPlaneCount, 0);
    EXPECT_TRUE(c.isSphereVisible({1e9f, 0, 0}, 0));
    EXPECT_TRUE(c.isBoxVisible({1e9f, 1e9f, 1e9f}, {2e9f, 2e9f, 2e9f}));

    // The identity as view-projection: the cube from -1 to 1.
    c.appData.setFrustumFromMatrix(VE64::GizmoMat4(), true);
    // A point p is inside when dot(normal, p) >= w. Here that reads -x >= -1, which is x <= 1.
    EXPECT_EQ(c.appData.frustumPlanes[3].x, -1.0f);  // right: x <= 1
    EXPECT_EQ(c.appData.frustumPlanes[3].w, -1.0f);
    // setFrustumFromMatrix fills appData, and beginFrame gathers the planes from there for
    // culling, so the frustum has to be set before the frame starts.
    c.beginFrame();
    EXPECT_EQ(c.cullPlaneCount, 6);
    struct SphereCase {
        GizmoVec3 centre;
        float radius;
        bool visible;
    };
    // A sphere goes when it lies wholly outside one plane. Centre x = 1.5 is 0.5 beyond the right
    // plane, less than its radius 1, so it stays; x = 5 is 4 beyond and is culled.
    for (const SphereCase& k : {SphereCase{{0, 0, 0}, 0.1f, true}, SphereCase{{5, 0, 0}, 1, false},
                                SphereCase{{1.5f, 0, 0}, 1, true}, SphereCase{{0, -3, 0}, 1, false}}) {
        EXPECT_EQ(c.isSphereVisible(k.centre, k.radius), k.visible) << k.centre.x << " " << k.centre.y;
    }
    EXPECT_FALSE(c.isBoxVisible({2, 2, 2}, {3, 3, 3}));
    EXPECT_TRUE(c.isBoxVisible({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(c.isBoxVisible({0.5f, 0.5f, 0.5f}, {3, 3, 3}));

    // A point's radius is its size in world units at its distance.
    c.appData.viewportHeightPixels = 100;
    // Both centres are 0.2 beyond the right plane, so the size decides: 50 pixels reach back into
    // the cube, 1 pixel does not.
    const VE64::GizmoVertex big{{1.2f, 0, 0}, 50, 0}, small{{1.2f, 0, 0}, 1, 0};
    EXPECT_TRUE(c.isPrimitiveVisible(&big, P));
    EXPECT_FALSE(c.isPrimitiveVisible(&small, P));
    const VE64::GizmoVertex tri[3] = {{{5, 0, 0}, 1, 0}, {{0, 0, 0}, 1, 0}, {{5, 5, 0}, 1, 0}};
    EXPECT_TRUE(c.isPrimitiveVisible(tri, T));
    const VE64::GizmoVertex outside[3] = {{{5, 0, 0}, 1, 0}, {{6, 0, 0}, 1, 0}, {{5, 5, 0}, 1, 0}};
    EXPECT_FALSE(c.isPrimitiveVisible(outside, T));

    // Orthographic: the near plane is never gathered; an infinite one neither.
    c.appData.orthographic = true;
    c.appData.frustumPlanes[1].w = std::numeric_limits<float>::infinity();
    c.beginFrame();
    // Six planes less the near and the infinite far one. The rest are packed from index 0, so
    // indices into cullPlanes and frustumPlanes differ: top is 0 here and 2 there.
    EXPECT_EQ(c.cullPlaneCount, 4);
    EXPECT_EQ(c.cullPlanes[0].y, -1.0f);  // top comes first
}

TEST(GizmoFrame, ModeKeysActOnTheirPressOnly) {
    GizmoContext c;
    auto& keys = c.appData.keyStates;
    keys[VE64::GizmoKeyRotationMode] = true;
    c.beginFrame();
    EXPECT_EQ(c.mode, VE64::GizmoMode::Rotation);
    // A probe: a mode key's press clears the hovered handle, as the translation press below shows,
    // so a surviving 5 proves that the held key did not act again.
    c.hoverHandle = 5;
    c.beginFrame();  // still held: nothing repeats
    EXPECT_EQ(c.hoverHandle, 5u);
    keys[VE64::GizmoKeyRotationMode] = false;
    c.beginFrame();
    keys[VE64::GizmoKeyTranslationMode] = true;
    keys[VE64::GizmoKeyToggleLocal] = true;
    keys[VE64::GizmoKeyScaleMode] = true;  // translation goes first
    c.beginFrame();
    EXPECT_EQ(c.mode, VE64::GizmoMode::Translation);
    EXPECT_TRUE(c.localSpace);
    EXPECT_EQ(c.hoverHandle, 0u);
    c.beginFrame();
    EXPECT_TRUE(c.localSpace);
    keys[VE64::GizmoKeyTranslationMode] = keys[VE64::GizmoKeyToggleLocal] = keys[VE64::GizmoKeyScaleMode] = false;
    // This frame with the keys up is needed. beginFrame acts on the change since the previous
    // frame, so without it the scale key would still count as held and the mode would stay
    // Translation.
    c.beginFrame();
    keys[VE64::GizmoKeyScaleMode] = true;
    c.beginFrame();
    EXPECT_EQ(c.mode, VE64::GizmoMode::Scale);
}

TEST(GizmoFrame, TheCameraDirectionIsNormalisedAndAZeroOneStaysZero) {
    GizmoContext c;
    c.beginFrame();
    EXPECT_EQ(c.appData.cameraForward.x, 0.0f);
    EXPECT_EQ(c.appData.cameraForward.z, 0.0f);
    EXPECT_FALSE(std::isnan(c.appData.cameraForward.z));
    c.appData.cameraForward = {0, 0, -4};
    c.beginFrame();
    EXPECT_FLOAT_EQ(c.appData.cameraForward.z, -1.0f);
}

// The handler is a plain function with no argument for a place to store results, so they collect
// here and a test has to clear them first.
std::vector<uint32_t> handled;
void handler(const VE64::GizmoDrawList* list) { handled.push_back(list->vertexCount); }

TEST(GizmoFrame, DrawEndsTheFrameItselfAndHandsEachListToTheHandler) {
    GizmoContext c;
    handled.clear();
    c.beginFrame();
    c.draw();  // nothing to draw, and no handler needed
    c.appData.drawHandler = handler;
    c.beginFrame();
    c.draw();
    EXPECT_TRUE(handled.empty());
    // These are added after a draw with no new beginFrame. A draw that found nothing still lets
    // later primitives through. The line's list precedes the point's, hence 2 then 1.
    point(c, {1, 2, 3});
    line(c, {0, 0, 0}, {1, 1, 1});
    c.draw();
    EXPECT_EQ(handled, (std::vector<uint32_t>{2, 1}));
    c.draw();  // the lists are made once
    EXPECT_EQ(handled.size(), 4u);
    // Without a handler the lists stay unconsumed.
    c.appData.drawHandler = nullptr;
    c.draw();
    EXPECT_EQ(handled.size(), 4u);
}

TEST(GizmoFrame, MergeJoinsLayersVerticesAndTexts) {
    cvtest::FreshGizmoContext fresh;
    GizmoContext other;
    other.pushLayerId(9);
    line(other, {0, 0, 0}, {1, 0, 0});
    other.pushSorting(true);
    point(other, {3, 0, 0});
    other.popSorting();
    VE64::GizmoVec3 at{1, 1, 1};
    {
        VE64::GizmoContext* keep = VE64::currentGizmoContext;
        // drawText writes to the current context, so the pointer is switched for this call and
        // then restored; otherwise "own" below would land in other as well.
        VE64::currentGizmoContext = &other;
        VE64::drawText(at, 4, "n=%d", 12);
        VE64::currentGizmoContext = keep;
    }
    other.popLayerId();
    GizmoContext& c = fresh.context;
    VE64::drawText(at, 0, "own");
    c.pushLayerId(3);
    c.merge(other);
    EXPECT_EQ(c.layerIndex, 1u) << "the current layer stays";
    ASSERT_EQ(c.layerIds.size, 3u);
    EXPECT_EQ(c.layerIds[2], 9u);
    // The second index is layer index * 3 + type. Layer 9 follows layers 0 and 3 as index 2, so
    // its lists start at 6. The first index is 0 for the unsorted set and 1 for the sorted one.
    EXPECT_EQ(c.vertexLists[0][2 * 3 + L]->size, 2u);
    EXPECT_EQ(c.vertexLists[1][2 * 3 + P]->size, 1u);
    EXPECT_EQ(c.primitiveCount(L), 1u);
    EXPECT_EQ(c.primitiveCount(P), 1u);
    EXPECT_EQ(c.textCount(), 2u);
    const VE64::GizmoTextRecord& r = (*c.textLists[2])[0];
    // The text began at offset 0 in other's buffer. Here "own" and its terminator already take the
    // first four characters, so merging has to shift the record's offset.
    EXPECT_STREQ(c.textBuffer.data + r.offset, "n=12");
    EXPECT_EQ(r.flags, 4u);
    c.popLayerId();
    c.endFrame();
    ASSERT_EQ(c.textDrawLists.size, 2u);
    EXPECT_EQ(c.textDrawLists[1].layerId, 9u);
    // The list borrows the context's buffer and holds no copy, so it is good only while that
    // buffer stays in place.
    EXPECT_EQ(c.textDrawLists[1].textBuffer, c.textBuffer.data);
}

// Every plane of a view-projection whose rows differ in every component: row 3
// plus or minus another row, (x, y, z, -w) of the sum scaled to a unit normal.
TEST(GizmoFrame, FrustumPlanesFromEveryRow) {
    VE64::GizmoMat4 m;
    // The rows are built on 3-4-5 triangles, so each normal has length 5 before scaling. Near, for
    // example: row 3 + row 2 = (4, 0, 3, 4), divided by 5 gives (0.8, 0, 0.6), and w changes sign
    // to -0.8.
    m.setRow(0, {3, 4, 0, 1});
    m.setRow(1, {0, 3, 4, 2});
    m.setRow(2, {4, 0, 3, -1});
    m.setRow(3, {0, 0, 0, 5});
    struct Plane {
        const char* name;
        float x, y, z, w;
    } const planes[] = {
        {"near, depth from -1 (row 3 + row 2)", 0.8f, 0, 0.6f, -0.8f},
        {"far (row 3 - row 2)", -0.8f, 0, -0.6f, -1.2f},
        {"top (row 3 - row 1)", 0, -0.6f, -0.8f, -0.6f},
        {"right (row 3 - row 0)", -0.6f, -0.8f, 0, -0.8f},
        {"bottom (row 3 + row 1)", 0, 0.6f, 0.8f, -1.4f},
        {"left (row 3 + row 0)", 0.6f, 0.8f, 0, -1.2f},
    };
    VE64::GizmoAppData data;
    data.setFrustumFromMatrix(m, true);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(planes[i].name);
        EXPECT_NEAR(data.frustumPlanes[i].x, planes[i].x, 1e-6f);
        EXPECT_NEAR(data.frustumPlanes[i].y, planes[i].y, 1e-6f);
        EXPECT_NEAR(data.frustumPlanes[i].z, planes[i].z, 1e-6f);
        EXPECT_NEAR(data.frustumPlanes[i].w, planes[i].w, 1e-6f);
    }
    // Depth from 0: the near plane is row 2 alone.
    data.setFrustumFromMatrix(m, false);
    EXPECT_NEAR(data.frustumPlanes[0].x, 0.8f, 1e-6f);
    EXPECT_NEAR(data.frustumPlanes[0].z, 0.6f, 1e-6f);
    EXPECT_NEAR(data.frustumPlanes[0].w, 0.2f, 1e-6f);
    EXPECT_NEAR(data.frustumPlanes[1].w, -1.2f, 1e-6f);
}

}  // namespace
