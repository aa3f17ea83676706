// The translation, rotation, scale and transform gizmos driven frame by frame
// with a camera, a pointer ray and Select.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "renderer/presets/gizmo/gizmos.h"
#include "tests/renderer/support/fresh_gizmo_context.h"
#include "tests/renderer/support/gizmo_scene.h"

namespace {

using VE64::GizmoContext;
using VE64::GizmoVec3;

// Plays an application's part towards the gizmos: it places a camera, points a ray at a world
// position, holds or releases Select, runs a gizmo inside a frame and then reads the shared
// context back. The vertex lists tell what was drawn, the hover and active handles which part was
// chosen, and the edited value what the drag did. Drags played through frames keep an order: one
// frame to hover the handle, one with Select held to grab it, then others with the pointer moved.
// The snapping and axis scale tests skip those frames and write the drag state straight into the
// context.
constexpr float kDegree = 3.14159265f / 180.0f;

// Gives each test its own context, so hover, drag state and settings changed by one test don't
// reach the next.
class Gizmos : public testing::Test {
protected:
    void camera(GizmoVec3 eye) { scene.camera(eye); }
    void aim(GizmoVec3 at) { scene.aim(at); }
    void select(bool held) { scene.select(held); }
    bool frame(const std::function<bool()>& body) { return scene.frame(body); }
    uint32_t handle(uint32_t gizmo, const char* name) { return scene.handle(gizmo, name); }
    // Whether a stored line vertex of the sorted set lies near `p`.
    bool sortedLineVertexNear(GizmoVec3 p, float tolerance = 1e-3f) {
        // A set keeps its lists flat, three per layer, one for each kind of primitive; layer * 3 +
        // GizmoLines picks a layer's lines. The first index is the set: 1 sorted, 0 unsorted.
        for (uint32_t layer = 0; layer < c.layerIds.size; ++layer) {
            const auto& list = *c.vertexLists[1][layer * 3 + VE64::GizmoLines];
            for (uint32_t i = 0; i < list.size; ++i) {
                if (VE64::length(list[i].position - p) < tolerance) return true;
            }
        }
        return false;
    }

    // The order of these three members matters: the reference binds to the context inside `fresh`,
    // and the scene is built on that reference. Members are constructed in declaration order and
    // destroyed in reverse, so the context outlives the scene.
    cvtest::FreshGizmoContext fresh;
    GizmoContext& c = fresh.context;
    cvtest::GizmoScene scene{c};
};

// The line along a dragged axis: 999 units each way of the position, half a
// handle wide, unsorted, in the colour given.
TEST_F(Gizmos, TheDraggedAxisLineRunsNineHundredNinetyNineUnitsEachWay) {
    // The size expected below is half of this: 6 / 2 = 3.
    c.handleWidthPixels = 6.0f;
    VE64::drawDraggedAxisLine(c, {1, 2, 3}, {0, 0, 1}, 0x11223344u);
    const auto& list = *c.vertexLists[0][c.layerIndex * 3 + VE64::GizmoLines];
    ASSERT_EQ(list.size, 2u);
    // With the position at z = 3 and the axis along z, the ends are z = -996 and z = 1002; x and y
    // stay 1 and 2.
    const GizmoVec3 ends[2] = {{1, 2, 3 - 999.0f}, {1, 2, 3 + 999.0f}};
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_LT(VE64::length(list[i].position - ends[i]), 1e-3f) << i;
        EXPECT_EQ(list[i].size, 3.0f);
        EXPECT_EQ(list[i].color, 0x11223344u);
    }
}

// Line vertices of every list whose colour is `rgb` (alpha aside) and whose
// alpha is not 0.
uint32_t visibleLineVertices(const GizmoContext& c, uint32_t rgb) {
    // Colours are packed with red in the top byte and alpha in the lowest, so masking with
    // 0xFFFFFF00 compares the colour alone. A handle faded to alpha 0 still has vertices in the
    // lists, which is why alpha is tested separately.
    uint32_t n = 0;
    for (uint32_t set = 0; set < 2; ++set)
        for (uint32_t layer = 0; layer < c.layerIds.size; ++layer) {
            const auto& list = *c.vertexLists[set][layer * 3 + VE64::GizmoLines];
            for (uint32_t i = 0; i < list.size; ++i)
                n += (list[i].color & 0xFFFFFF00u) == rgb && (list[i].color & 0xFFu) != 0;
        }
    return n;
}

// Seen along x: the x arrow (seen end-on) and the two squares seen edge-on
// fade out completely; the square facing the camera stays; the z arrow is
// there to be taken.
TEST_F(Gizmos, HandlesSeenEndOnOrEdgeOnFadeOutAndTheZAxisIsATranslationHandle) {
    camera({10, 0, 0});
    // The pointer is kept far from the handles so that no hover highlight changes the colours
    // counted below.
    aim({0, 50, 50});
    GizmoVec3 p{};
    const auto gizmo = [&] { return VE64::translationGizmo(1, p, false); };
    frame(gizmo);
    EXPECT_EQ(visibleLineVertices(c, 0xFF000000u), 0u) << "the x arrow";
    EXPECT_GT(visibleLineVertices(c, 0x0000FF00u), 0u) << "the z arrow";
    // Four edges of two vertices each make 8; a second square still visible would raise the count.
    EXPECT_EQ(visibleLineVertices(c, 0xFFD70000u), 8u) << "the YZ square's outline only";
    // Handle lengths are set in pixels, so the world length h is asked for at the gizmo's
    // position; 0.7 h then lies on the z arrow, short of its tip.
    const float h = c.worldSizeFromPixels(p, c.handleLengthPixels);
    aim({0, 0, 0.7f * h});
    frame(gizmo);
    frame(gizmo);
    EXPECT_EQ(c.hoverHandle, handle(1, "axisZ"));
}

// A hovered plane square lights its two axes gold; the third keeps its colour.
TEST_F(Gizmos, AHoveredSquareLightsItsTwoAxesOnly) {
    camera({3, 3, 10});  // the z arrow seen at a slant, not end-on
    GizmoVec3 p{};
    const auto gizmo = [&] { return VE64::translationGizmo(1, p, false); };
    aim({4.5f, 4.5f, 0});
    frame(gizmo);
    ASSERT_EQ(c.hoverHandle, handle(1, "planeXY"));
    // The first frame establishes the hover; the colours are read from a second one, drawn with
    // that hover already in place.
    frame(gizmo);
    EXPECT_EQ(visibleLineVertices(c, 0xFF000000u), 0u) << "the x arrow is gold";
    EXPECT_EQ(visibleLineVertices(c, 0x00FF0000u), 0u) << "the y arrow is gold";
    EXPECT_GT(visibleLineVertices(c, 0x0000FF00u), 0u) << "the z arrow keeps its blue";
}

// While the X ring is dragged the Y and Z rings are not drawn.
TEST_F(Gizmos, DraggingTheXRingHidesTheOtherRings) {
    camera({10, 10, 10});
    // The axis rings have 0.9 of the handle length as radius; the ring facing the camera uses the
    // full length.
    const float radius = 0.9f * c.worldSizeFromPixels({}, c.handleLengthPixels);
    VE64::GizmoMat3 rotation;
    const auto gizmo = [&] { return VE64::rotationGizmo(2, rotation, false); };
    frame(gizmo);
    EXPECT_GT(visibleLineVertices(c, 0x00FF0000u), 0u) << "the y ring before the drag";
    EXPECT_GT(visibleLineVertices(c, 0x0000FF00u), 0u) << "the z ring before the drag";
    // This point lies on both the X ring (in the YZ plane) and the Y ring (in the XZ plane); X
    // wins the tie.
    aim({0, 0, radius});
    frame(gizmo);
    ASSERT_EQ(c.hoverHandle, handle(2, "axisX"));
    select(true);
    frame(gizmo);
    ASSERT_EQ(c.activeHandle, handle(2, "axisX"));
    // The grab happened in the frame before; this one is drawn wholly during the drag, so its
    // lines are the ones to count.
    frame(gizmo);
    EXPECT_EQ(visibleLineVertices(c, 0x00FF0000u), 0u) << "the y ring";
    EXPECT_EQ(visibleLineVertices(c, 0x0000FF00u), 0u) << "the z ring";
}

TEST_F(Gizmos, AMissedGizmoDrawsItsTableColoursAndRunsNoDrag) {
    camera({0, 0, 10});
    aim({50, 50, 0});
    GizmoVec3 p{};
    EXPECT_FALSE(frame([&] { return VE64::translationGizmo(1, p, false); }));
    EXPECT_EQ(c.hoverHandle, 0u);
    EXPECT_GT(c.primitiveCount(VE64::GizmoLines), 0u);
    // Each stack is back to its single base entry: whatever the gizmo pushed it has popped, or the
    // leftover would apply to what is drawn after it.
    EXPECT_EQ(c.matrixStack.size, 1u);
    EXPECT_EQ(c.idStack.size, 1u);
    EXPECT_EQ(c.sortingStack.size, 1u);
    // The axes' arrows in their table colours (alpha kept: the x axis is side-on).
    bool red = false;
    const auto& list = *c.vertexLists[1][VE64::GizmoLines];
    for (uint32_t i = 0; i < list.size; ++i) red = red || list[i].color == 0xFF0000FFu;
    EXPECT_TRUE(red);
}

TEST_F(Gizmos, AnAxisTakesTheHoverFromAPlaneSquare) {
    camera({0, 0, 10});
    c.handleWidthPixels = 40;  // axis capsules wide enough to overlap the XY square
    GizmoVec3 p{};
    const auto gizmo = [&] { return VE64::translationGizmo(1, p, false); };
    aim({4.5f, 4.5f, 0});
    frame(gizmo);
    EXPECT_EQ(c.hoverHandle, handle(1, "planeXY"));
    // Here the widened x capsule covers part of the square, so the hover has to move from the
    // square to the axis although the square was hovered the frame before.
    aim({4, 2, 0});
    frame(gizmo);
    EXPECT_EQ(c.hoverHandle, handle(1, "axisX"));
    frame(gizmo);
    EXPECT_EQ(c.hoverHandle, handle(1, "axisX")) << "depth 0 is never beaten";
}

TEST_F(Gizmos, AxesFaceTheCameraOnTheNegativeXSide) {
    camera({-10, 0, 10});
    aim({50, 50, 0});
    GizmoVec3 p{};
    frame([&] { return VE64::translationGizmo(1, p, false); });
    const float h = c.worldSizeFromPixels(p, c.handleLengthPixels);
    EXPECT_TRUE(sortedLineVertexNear({-h, 0, 0}, 1e-2f)) << "the X arrow's tip";
    EXPECT_FALSE(sortedLineVertexNear({h, 0, 0}, 1e-2f));
    // The XY square's corner at x = -(0.5 + 0.25) h.
    EXPECT_TRUE(sortedLineVertexNear({-0.75f * h, 0.75f * h, 0}, 1e-2f));

    // The same view with the option off: the lists are rebuilt by a new frame and the tip returns
    // to +h.
    c.appData.faceAxesToCamera = false;
    frame([&] { return VE64::translationGizmo(1, p, false); });
    EXPECT_TRUE(sortedLineVertexNear({h, 0, 0}, 1e-2f));
}

// Seen from the negative side of every axis, the scale gizmo's three handles
// turn toward the camera, the z handle too.
TEST_F(Gizmos, EveryScaleHandleFacesTheCamera) {
    camera({-10, -10, -10});
    aim({50, 50, 0});
    GizmoVec3 scale{1, 1, 1};
    frame([&] { return VE64::scaleGizmo(3, scale); });
    const float h = c.worldSizeFromPixels({}, c.handleLengthPixels);
    for (const GizmoVec3 tip : {GizmoVec3{-h, 0, 0}, GizmoVec3{0, -h, 0}, GizmoVec3{0, 0, -h}}) {
        EXPECT_TRUE(sortedLineVertexNear(tip, 1e-2f)) << tip.x << " " << tip.y << " " << tip.z;
        // The opposite tip must be absent too, which tells a handle that was turned from one drawn
        // both ways.
        EXPECT_FALSE(sortedLineVertexNear(-tip, 1e-2f)) << tip.x << " " << tip.y << " " << tip.z;
    }
}

// Calls the drag methods directly, with handle 5 already active and a zero grab offset, so the
// result is the point under the ray after snapping. An axis drag floors: -0.2 / 0.5 = -0.4 becomes
// -1 step, -0.5. A plane drag cuts toward zero: -0.4 becomes 0 steps and 0.7 / 0.5 = 1.4 becomes
// 1, giving (0, 0.5).
TEST_F(Gizmos, SnappedAxisAndPlaneDrags) {
    c.appData.translationStep = 0.5f;
    c.keyDown[VE64::GizmoKeySelect] = true;
    // An axis drag ending at x = -0.2: floor.
    c.appData.pointerRayOrigin = {-0.2f, 0, 10};
    c.appData.pointerRayDirection = {0, 0, -1};
    c.appData.cameraPosition = {0, 3, 10};
    c.activeHandle = 5;
    c.dragVector = {};
    GizmoVec3 p{};
    EXPECT_TRUE(c.dragAxisHandle(5, {0, 0, 0}, {1, 0, 0}, 0.5f, 1, 0.1f, p));
    EXPECT_FLOAT_EQ(p.x, -0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    // An XY drag ending at (-0.2, 0.7) on the plane z = 0.3: toward zero, z kept.
    c.appData.pointerRayOrigin = {-0.2f, 0.7f, 10};
    GizmoVec3 q{1, 1, 0.3f};
    EXPECT_TRUE(c.dragPlaneHandle(5, {1, 1, 0.3f}, {0, 0, 1}, 0.5f, 1, q));
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.5f);
    // The coordinate along the plane's normal is not stepped; cutting 0.3 to steps of 0.5 would
    // have pulled the position off its plane to 0.
    EXPECT_NEAR(q.z, 0.3f, 1e-6f);
    // Too close to an in-plane axis: left unsnapped.
    c.appData.pointerRayOrigin = {0.0f, 0.7f, 10};
    // The ray now meets the plane at x = 0, right on an in-plane axis, so y stays 0.7 and is not
    // cut to 0.5.
    EXPECT_TRUE(c.dragPlaneHandle(5, {1, 1, 0.3f}, {0, 0, 1}, 0.5f, 1, q));
    EXPECT_FLOAT_EQ(q.y, 0.7f);
}

TEST_F(Gizmos, TheViewPlaneKeepsItsGrabNormalWhenTheCameraTurns) {
    camera({0, 0, 10});
    GizmoVec3 p{};
    const auto gizmo = [&] { return VE64::translationGizmo(1, p, false); };
    aim({0, 0, 0});
    frame(gizmo);
    ASSERT_EQ(c.hoverHandle, handle(1, "planeV"));
    select(true);
    frame(gizmo);
    ASSERT_EQ(c.activeHandle, handle(1, "planeV"));
    // Only the forward vector changes. With the grab's normal the ray to (1, 1, 0) still meets the
    // plane z = 0 at that point; a plane rebuilt from the new forward would be x = 0, which this
    // ray meets only at its origin, (0, 0, 10).
    c.appData.cameraForward = {-1, 0, 0};  // turned; the pointer still comes from (0, 0, 10)
    aim({1, 1, 0});
    EXPECT_TRUE(frame(gizmo));
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

// The angle is measured from the grab at 45 degrees, not from the last frame. At 65 it is +20,
// floored to one step, 15; at 25 it is -20, floored to minus two steps, -30. Cutting toward zero
// would give -15 there.
TEST_F(Gizmos, RotationStepsFloorTheDraggedAngle) {
    camera({0, 0, 10});
    c.appData.rotationStep = 15 * kDegree;
    VE64::GizmoMat3 rotation;
    const auto gizmo = [&] { return VE64::rotationGizmo(2, rotation, false); };
    const float radius = 0.9f * c.worldSizeFromPixels({}, c.handleLengthPixels);
    const auto onRing = [&](float degrees) {
        aim({radius * std::cos(degrees * kDegree), radius * std::sin(degrees * kDegree), 0});
    };
    onRing(45);
    frame(gizmo);
    ASSERT_EQ(c.hoverHandle, handle(2, "axisZ"));
    select(true);
    // The frame that grabs the handle reports no change, because the angle dragged so far is 0.
    EXPECT_FALSE(frame(gizmo));
    onRing(65);
    EXPECT_TRUE(frame(gizmo));
    EXPECT_NEAR(VE64::eulerFromMatrix(rotation).z, 15 * kDegree, 1e-4f);
    onRing(25);
    EXPECT_TRUE(frame(gizmo));
    EXPECT_NEAR(VE64::eulerFromMatrix(rotation).z, -30 * kDegree, 1e-4f);
    // While the Z ring is dragged the other rings are not drawn: one ring's lines.
    EXPECT_EQ(c.activeHandle, handle(2, "axisZ"));
    // Released: the next drag starts from the rotation written last.
    select(false);
    // A frame must run with Select up for the active handle to be let go before the next grab.
    frame(gizmo);
    EXPECT_EQ(c.activeHandle, 0u);
    onRing(45);
    frame(gizmo);
    select(true);
    frame(gizmo);
    onRing(65);
    EXPECT_TRUE(frame(gizmo));
    // The second drag starts at -30 and adds 20 floored to 15, which makes -15.
    EXPECT_NEAR(VE64::eulerFromMatrix(rotation).z, -15 * kDegree, 1e-4f);
}

TEST_F(Gizmos, ARingSeenEdgeOnIsHitThroughItsCapsule) {
    camera({10, 0, 0});
    VE64::GizmoMat3 rotation;
    // The ray from (10, 0, 0) to this point stays in z = 0, the Z ring's own plane, so there is no
    // single crossing point to compare with the radius.
    aim({0, 3, 0});
    frame([&] { return VE64::rotationGizmo(2, rotation, false); });
    EXPECT_EQ(c.hoverHandle, handle(2, "axisZ"));
}

TEST_F(Gizmos, RingsAtOneDepthGoXBeforeYBeforeZ) {
    camera({10, 10, 10});
    const float radius = 0.9f * c.worldSizeFromPixels({}, c.handleLengthPixels);
    struct Case {
        GizmoVec3 at;
        const char* expected;
    };
    // Each point is shared by two rings: (0, 0, r) by X and Y, (r, 0, 0) by Y and Z. The earlier
    // letter is expected both times.
    for (const Case& k : {Case{{0, 0, radius}, "axisX"}, Case{{radius, 0, 0}, "axisY"}}) {
        // Drops the hover of the case before, which could otherwise influence the choice in this
        // one.
        c.clearHandles();
        VE64::GizmoMat3 rotation;
        aim(k.at);
        frame([&] { return VE64::rotationGizmo(2, rotation, false); });
        EXPECT_EQ(c.hoverHandle, handle(2, k.expected)) << k.expected;
    }
}

TEST_F(Gizmos, TheCameraRingIsWhiteAndOpaque) {
    camera({0, 0, 10});
    aim({50, 50, 0});
    c.setAlpha(0.3f);
    VE64::GizmoMat3 rotation;
    frame([&] { return VE64::rotationGizmo(2, rotation, false); });
    const float r = c.worldSizeFromPixels({}, c.handleLengthPixels);
    const auto& list = *c.vertexLists[0][VE64::GizmoLines];
    uint32_t white = 0;
    for (uint32_t i = 0; i < list.size; ++i) {
        // Distance from the centre singles out the camera ring: its vertices are at r, those of
        // the axis rings at 0.9 r.
        if (std::fabs(VE64::length(list[i].position) - r) < 1e-3f) {
            EXPECT_EQ(list[i].color & 0xFFFFFF00u, 0xFFFFFF00u);
            ++white;
        }
    }
    // Without a count, the loop would also pass when no vertex of the ring was found.
    EXPECT_GT(white, 0u);
}

TEST_F(Gizmos, ScaleAxisFactorsAndFloors) {
    c.keyDown[VE64::GizmoKeySelect] = true;
    c.appData.pointerRayDirection = {0, 0, -1};
    c.activeHandle = 5;
    c.dragVector = {1, 0, 0};  // grabbed at t = 1
    c.dragValue = 2;           // the component then
    struct Case {
        float pointerX, step, expected;
    };
    // The change since the grab at t = 1 is added to a factor of 1, which multiplies the starting
    // component 2. Pointer 2 gives factor 2, so 4. With steps of 0.5 the change is cut toward
    // zero: 0.7 becomes 0.5, so 3, and -0.3 becomes 0, so 2. Factors falling below 0.001 are held
    // there, hence 0.002 for pointers -5 and -0.6.
    for (const Case& k : {Case{2, 0, 4}, Case{-5, 0, 0.002f}, Case{1.7f, 0.5f, 3}, Case{0.7f, 0.5f, 2},
                          Case{-0.6f, 0.5f, 0.002f}}) {
        c.appData.pointerRayOrigin = {k.pointerX, 0, 10};
        // Starts at 0 to show that the result comes from the value stored at the grab, not from
        // the argument passed in.
        float component = 0;
        EXPECT_TRUE(c.dragScaleHandle(5, {}, {1, 0, 0}, k.step, 1, 0.1f, component));
        EXPECT_NEAR(component, k.expected, 1e-5f) << k.pointerX << " step " << k.step;
    }
}

TEST_F(Gizmos, UniformScaleBySignedDistanceFromTheCentre) {
    camera({0, 0, 10});
    GizmoVec3 scale{1, 1, 1};
    const auto gizmo = [&] { return VE64::scaleGizmo(3, scale); };
    aim({-1.2f, -1.2f, 0});
    frame(gizmo);
    ASSERT_EQ(c.hoverHandle, handle(3, "uniform"));
    select(true);
    frame(gizmo);
    ASSERT_EQ(c.activeHandle, handle(3, "uniform"));
    const float h = c.worldSizeFromPixels({}, c.handleLengthPixels);
    aim({-2.4f, -2.4f, 0});
    EXPECT_TRUE(frame(gizmo));
    // The scale at the grab was 1 and grows by the pointer's distance from the centre, sqrt(2) *
    // 2.4, as a fraction of the handle length. The distance is the whole one, not the part
    // travelled since the grab at (-1.2, -1.2).
    EXPECT_NEAR(scale.x, 1 + std::sqrt(2 * 2.4f * 2.4f) / h, 1e-4f);
    EXPECT_NEAR(scale.z, scale.x, 1e-6f);
    aim({2.4f, 2.4f, 0});
    frame(gizmo);
    EXPECT_NEAR(scale.y, 1 - std::sqrt(2 * 2.4f * 2.4f) / h, 1e-4f) << "the far side shrinks";
    aim({200, 200, 0});
    frame(gizmo);
    // Far out on the shrinking side the sum would turn negative; the scale stops at a small
    // positive value instead.
    EXPECT_FLOAT_EQ(scale.x, 0.0001f);
    c.appData.scaleStep = 0.5f;
    // Equal x and y of this size put the pointer 0.3 h from the centre on the shrinking side. That
    // is -0.3, floored to -0.5, and 1 - 0.5 = 0.5. The base is still the scale at the grab, not
    // the 0.0001 written in the last frame.
    const float d = 0.3f * h / std::sqrt(2.0f);
    aim({d, d, 0});
    frame(gizmo);
    EXPECT_NEAR(scale.x, 0.5f, 1e-5f) << "-0.3 floors to -0.5";
}

TEST_F(Gizmos, TransformGizmoRunsTheGizmoOfTheModeOnAScaledTransform) {
    camera({0, 0, 10});
    const float h = c.worldSizeFromPixels({}, c.handleLengthPixels);
    struct Case {
        VE64::GizmoMode mode;
        GizmoVec3 hover, drag;
        const char* handleName;
    };
    const float ring = 0.9f * h;
    const Case cases[] = {
        {VE64::GizmoMode::Scale, {4, 0, 0}, {4 + h, 0, 0}, "axisX"},
        {VE64::GizmoMode::Rotation, {ring * std::cos(45 * kDegree), ring * std::sin(45 * kDegree), 0},
         {ring * std::cos(65 * kDegree), ring * std::sin(65 * kDegree), 0}, "axisZ"},
        {VE64::GizmoMode::Translation, {4, 0, 0}, {5, 0, 0}, "axisX"},
    };
    for (const Case& k : cases) {
        c.clearHandles();
        select(false);
        c.mode = k.mode;
        VE64::GizmoMat4 transform = VE64::GizmoMat4::diagonal(2);
        // diagonal(2) also sets the corner element to 2; it has to be 1 for a plain scale by 2
        // without a change of the homogeneous coordinate.
        transform.m[15] = 1;
        const auto gizmo = [&] { return VE64::transformGizmo(4, transform); };
        aim(k.hover);
        frame(gizmo);
        ASSERT_EQ(c.hoverHandle, handle(4, k.handleName)) << int(k.mode);
        select(true);
        // Grabs at the hover point before the pointer moves, so that the drag is measured from
        // there.
        frame(gizmo);
        aim(k.drag);
        EXPECT_TRUE(frame(gizmo)) << int(k.mode);
        const GizmoVec3 s = VE64::getScale(transform);
        switch (k.mode) {
            case VE64::GizmoMode::Scale:
                EXPECT_NEAR(s.x, 4.0f, 1e-3f) << "dragged out by h: doubled";
                EXPECT_NEAR(s.y, 2.0f, 1e-5f);
                break;
            case VE64::GizmoMode::Rotation:
                EXPECT_NEAR(s.x, 2.0f, 1e-4f) << "the scale is kept";
                // Turned by 65 - 45 = 20 degrees, the first column keeps its length 2, and its y
                // element is 2 * sin(20°), about 0.684.
                EXPECT_NEAR(transform.m[1], 2 * std::sin(20 * kDegree), 1e-3f);
                break;
            case VE64::GizmoMode::Translation:
                // The pointer moved from x = 4 to x = 5, and the translation is that one world
                // unit, not multiplied or divided by the scale of 2.
                EXPECT_NEAR(transform.m[12], 1.0f, 1e-4f);
                EXPECT_EQ(transform.m[0], 2.0f);
                break;
        }
        EXPECT_EQ(c.matrixStack.size, 1u);
    }
}

TEST_F(Gizmos, APartNotGivenIsNotEdited) {
    camera({0, 0, 10});
    aim({0, 0, 0});
    c.mode = VE64::GizmoMode::Rotation;
    GizmoVec3 t{};
    EXPECT_FALSE(frame([&] { return VE64::transformPartsGizmo(5, &t, nullptr, nullptr); }));
    EXPECT_EQ(c.primitiveCount(VE64::GizmoLines), 0u) << "nothing drawn";
    // The same call with the mode whose part was given does draw, so the empty frame before came
    // from the null rotation.
    c.mode = VE64::GizmoMode::Translation;
    frame([&] { return VE64::transformPartsGizmo(5, &t, nullptr, nullptr); });
    EXPECT_GT(c.primitiveCount(VE64::GizmoLines), 0u);
}

}  // namespace
