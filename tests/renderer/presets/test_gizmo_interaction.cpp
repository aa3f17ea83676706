// The handle rules every gizmo shares, scripted frame by frame (pointer ray,
// Select, camera), and the geometry and matrix operations under them.
#include <gtest/gtest.h>

#include <array>

#include <cmath>

#include "renderer/presets/gizmo/gizmos.h"
#include "tests/renderer/support/fresh_gizmo_context.h"
#include "tests/renderer/support/gizmo_scene.h"

namespace {

using VE64::GizmoContext;
using VE64::GizmoVec3;

TEST(GizmoHover, TryHoverRefusesWhileActiveMissedDeeperOrWithSelectHeld) {
    GizmoContext c;
    c.currentGizmo = 9;
    // The arguments are the handle, its depth and whether its hit test passed. A missed test is
    // refused whatever the depth.
    EXPECT_FALSE(c.tryHover(1, 5, false));
    EXPECT_TRUE(c.tryHover(1, 5, true));
    EXPECT_EQ(c.hoverHandle, 1u);
    EXPECT_EQ(c.hoverGizmo, 9u);
    EXPECT_FALSE(c.tryHover(2, 5, true)) << "a tie keeps the first";
    EXPECT_TRUE(c.tryHover(2, 0, true));
    EXPECT_FALSE(c.tryHover(3, 0, true)) << "nothing is below depth 0";
    EXPECT_EQ(c.hoverHandle, 2u);
    // Resets the depth to the largest float as well, so the next hit at an ordinary depth wins.
    // Left at 0, it would refuse every later handle.
    c.clearHandles();
    EXPECT_EQ(c.hoverDepth, 3.4028235e38f);
    c.setActiveHandle(4);
    EXPECT_FALSE(c.tryHover(1, 1, true));
    c.clearHandles();
    // Sets the context's own key state directly, so the rule is tested without a beginFrame.
    c.keyDown[VE64::GizmoKeySelect] = true;
    EXPECT_FALSE(c.tryHover(1, 1, true)) << "Select held, nothing hovered";
    EXPECT_EQ(c.hoverHandle, 0u);
}

// A translation gizmo at the origin seen from (0, 0, 10).
class GizmoHandles : public testing::Test {
protected:
    void SetUp() override { s.camera({0, 0, 10}); }
    bool gizmo() { return VE64::translationGizmo(77, position, false); }

    // Members are initialised in declaration order: c refers into fresh and s is built on c, so
    // these three must stay in this order.
    cvtest::FreshGizmoContext fresh;
    GizmoContext& c = fresh.context;
    cvtest::GizmoScene s{c};
    GizmoVec3 position{};
    const std::function<bool()> frameBody = [this] { return gizmo(); };
};

TEST_F(GizmoHandles, HoverThenActivationOnTheNextFrameThenDragAndRelease) {
    s.aim({4, 0, 0});
    EXPECT_FALSE(s.frame(frameBody));
    const uint32_t axisX = s.handle(77, "axisX");
    EXPECT_EQ(c.hoverHandle, axisX);
    EXPECT_EQ(c.hoverDepth, 0.0f);
    EXPECT_EQ(c.activeHandle, 0u);

    s.select(true);
    // The press frame records the grab and moves nothing, so a caller that reacts to true sees no
    // change yet.
    EXPECT_FALSE(s.frame(frameBody)) << "false on the frame the drag starts";
    EXPECT_EQ(c.activeHandle, axisX);

    s.aim({5, 0, 0});
    EXPECT_TRUE(s.frame(frameBody));
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_TRUE(s.frame(frameBody)) << "true while held";
    // The pointer went from x = 4 to 5, so the position is 1. A second frame with a still pointer
    // leaves it there: movement is measured from the grabbed point, and adding the offset again
    // each frame would drift to 2.
    EXPECT_NEAR(position.x, 1.0f, 1e-4f) << "the grabbed point follows the pointer";

    s.select(false);
    EXPECT_FALSE(s.frame(frameBody));
    EXPECT_EQ(c.activeHandle, 0u);
    EXPECT_EQ(c.hoverHandle, axisX) << "still hovered after the drag";

    s.aim({-3, -3, 0});
    s.frame(frameBody);
    EXPECT_EQ(c.hoverHandle, 0u) << "the hovered handle's test failed";
}

TEST_F(GizmoHandles, SelectHeldBeforeHoveringDoesNothing) {
    s.aim({-3, -3, 0});
    s.select(true);
    s.frame(frameBody);
    s.aim({4, 0, 0});
    // tryHover refuses while Select is held, so moving onto the arrow hovers nothing and there is
    // no handle to activate. Several frames show that the refusal lasts as long as the key is
    // down.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.frame(frameBody));
    EXPECT_EQ(c.hoverHandle, 0u);
    EXPECT_EQ(c.activeHandle, 0u);
    EXPECT_EQ(position.x, 0.0f);
}

TEST(GizmoGeometry, RaysAgainstSpheresPlanesLinesAndCapsules) {
    const VE64::GizmoRay ray({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(VE64::rayHitsSphere(ray, {{0, 0, -1}, 2})) << "the origin inside, the centre behind";
    EXPECT_FALSE(VE64::rayHitsSphere(ray, {{0, 0, -5}, 2}));
    // The ray passes exactly 1 from the centre, so touching the surface counts as a hit.
    EXPECT_TRUE(VE64::rayHitsSphere(ray, {{1, 0, 5}, 1}));
    EXPECT_FALSE(VE64::rayHitsSphere(ray, {{1.5f, 0, 5}, 1}));
    float n = -1, f = -1;
    EXPECT_FALSE(VE64::rayCastSphere(ray, {{0, 0, -5}, 2}, n, f));
    // The sphere spans z from -1 to 3. The near distance is held at 0 because the ray starts
    // inside; the far one is the exit at 3.
    EXPECT_TRUE(VE64::rayCastSphere(ray, {{0, 0, 1}, 2}, n, f));
    EXPECT_EQ(n, 0.0f);
    EXPECT_EQ(f, 3.0f);
    EXPECT_TRUE(VE64::rayCastSphere(ray, {{0, 0, 5}, 1}, n, f));
    EXPECT_EQ(n, 4.0f);

    float t = 0;
    EXPECT_TRUE(VE64::rayCastPlane(ray, VE64::GizmoPlane({0, 0, 1}, GizmoVec3{0, 0, 3}), t));
    EXPECT_EQ(t, 3.0f);
    EXPECT_FALSE(VE64::rayCastPlane(ray, VE64::GizmoPlane({0, 0, 1}, -3.0f), t));
    // The plane z = -3 lies behind the origin. t is overwritten even on a miss, so a caller must
    // check the result before using it.
    EXPECT_EQ(t, -3.0f) << "written in every case";

    float ta = 1, tb = 1;
    VE64::closestLineLine({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}, ta, tb);
    // Parallel lines have no single closest pair, so the first parameter is fixed at 0 in place of
    // a division by zero.
    EXPECT_EQ(ta, 0.0f) << "parallel";
    VE64::closestLineLine({{0, 0, 0}, {1, 0, 0}}, {{3, 1, 0}, {0, 0, 1}}, ta, tb);
    EXPECT_FLOAT_EQ(ta, 3.0f);
    VE64::closestRayLine(ray, {{0, 0, -4}, {1, 0, 0}}, ta, tb);
    EXPECT_EQ(ta, 0.0f) << "a ray starts at its origin";

    // The segment passes 0.5 above the ray, between the two radii tried here.
    EXPECT_TRUE(VE64::rayHitsCapsule(ray, {{-1, 0.5f, 4}, {1, 0.5f, 4}, 0.6f}));
    EXPECT_FALSE(VE64::rayHitsCapsule(ray, {{-1, 0.5f, 4}, {1, 0.5f, 4}, 0.4f}));
    EXPECT_TRUE(VE64::rayCastCapsule(ray, {{-1, 0, 4}, {1, 0, 4}, 0.1f}, n, f));
    EXPECT_EQ(n, 0.0f);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FLOAT_EQ(VE64::raySegmentDistanceSquared(ray, {{-1, 2, 4}, {1, 2, 4}}), 4.0f);
}

TEST(GizmoGeometry, TheClosestSegmentPointStaysOnTheSegmentBehindTheRay) {
    const VE64::GizmoRay ray({0, 0, 0}, {0, 0, 1});
    float t = 1;
    // Behind the origin, where the closest ray parameter would be negative.
    const GizmoVec3 p = VE64::closestSegmentPointToRay(ray, {{3, 0, -5}, {4, 0, -6}}, t);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.z, -5.0f);
    const GizmoVec3 q = VE64::closestSegmentPointToRay(ray, {{-2, 1, 5}, {2, 1, 5}}, t);
    EXPECT_EQ(t, 5.0f);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
}

TEST(GizmoMatrixOps, EulerRoundTripInverseAndTransformParts) {
    // The middle angle stays within a quarter turn either way, where the three angles are unique;
    // the outer two go beyond it to cover the full range.
    for (GizmoVec3 e : {GizmoVec3{0.3f, -0.4f, 2.5f}, GizmoVec3{-3.0f, 1.2f, -0.1f}, GizmoVec3{0, 0, 0}}) {
        const GizmoVec3 back = VE64::eulerFromMatrix(VE64::matrixFromEuler(e));
        EXPECT_NEAR(back.x, e.x, 1e-4f);
        EXPECT_NEAR(back.y, e.y, 1e-4f);
        EXPECT_NEAR(back.z, e.z, 1e-4f);
    }
    const VE64::GizmoMat3 up = VE64::matrixFromEuler({0, -1.5707964f, 0});
    // At a quarter turn the other two angles can't be told apart, so y alone is compared. The sine
    // is flat there, which turns a tiny matrix error into a larger angle error, hence the wider
    // tolerance.
    EXPECT_NEAR(VE64::eulerFromMatrix(up).y, -1.5707964f, 1e-3f);

    const VE64::GizmoMat3 r = VE64::axisAngleMatrix({0, 1, 0}, 0.7f);
    VE64::GizmoMat4 m = VE64::composeTransform({1, 2, 3}, r, {2, 3, 4});
    const GizmoVec3 s = VE64::getScale(m);
    EXPECT_NEAR(s.x, 2.0f, 1e-5f);
    EXPECT_NEAR(s.z, 4.0f, 1e-5f);
    const VE64::GizmoMat3 back = VE64::getRotation(m);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(back.m[i], r.m[i], 1e-5f);
    VE64::setScale(m, {1, 1, 1});
    EXPECT_NEAR(VE64::getScale(m).y, 1.0f, 1e-5f);
    VE64::setRotation(m, VE64::GizmoMat3());
    EXPECT_NEAR(m.m[0], 1.0f, 1e-5f);
    EXPECT_EQ(VE64::getTranslation(m).y, 2.0f);

    const VE64::GizmoMat4 t = VE64::composeTransform({1, 2, 3}, r, {2, 2, 2});
    const VE64::GizmoMat4 id = t * VE64::inverseMatrix(t);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f);
    // A zero determinant gets no special result: the entries come out infinite or NaN, and a
    // caller has to expect that.
    const VE64::GizmoMat4 singular = VE64::inverseMatrix(VE64::GizmoMat4::diagonal(0));
    EXPECT_TRUE(std::isnan(singular.m[0]) || std::isinf(singular.m[0]));

    const VE64::GizmoMat3 rows = VE64::GizmoMat3::rows(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(rows.at(0, 1), 2.0f);
    EXPECT_EQ(rows.column(0).y, 4.0f);
    EXPECT_EQ(VE64::mat3FromMat4(VE64::mat4FromMat3(rows)).at(2, 1), 8.0f);
    const VE64::GizmoMat3 cut = VE64::mat3FromMat4(VE64::mat4FromMat3(rows));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(cut.at(row, col), float(3 * row + col + 1)) << row << col;
    // A direction turned by a matrix's rotation part alone: the translation
    // is left out, every column is used.
    VE64::GizmoMat4 turn = VE64::mat4FromMat3(rows);
    turn.at(0, 3) = 100.0f;
    // x = 1*1 + 2*2 + 3*3 = 14. If the translation leaked in, it would be 114.
    const VE64::GizmoVec3 d = VE64::transformDirection(turn, {1, 2, 3});
    EXPECT_EQ(d.x, 14.0f);
    EXPECT_EQ(d.y, 32.0f);
    EXPECT_EQ(d.z, 50.0f);
    EXPECT_EQ(VE64::mat4FromMat3(rows).m[15], 1.0f);
    EXPECT_EQ(VE64::mat4FromMat3(rows).m[12], 0.0f);
}

// A 3x3 matrix's scale is the length of each column; setting it scales each
// column to its own length.
TEST(GizmoMatrixOps, TheScaleOfA3x3MatrixColumnByColumn) {
    VE64::GizmoMat3 m = VE64::GizmoMat3::columns({0, 2, 0}, {0, 0, -3}, {4, 0, 0});
    GizmoVec3 s = VE64::getScale(m);
    EXPECT_EQ(s.x, 2.0f);
    EXPECT_EQ(s.y, 3.0f);
    EXPECT_EQ(s.z, 4.0f);
    VE64::setScale(m, {1, 6, 2});
    // Values are stored column by column. The column (0, 0, -3) has length 3 and is asked for 6,
    // so it becomes (0, 0, -6): a length has no sign, but the column keeps its direction.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m.m[i], (std::array<float, 9>{0, 1, 0, 0, 0, -6, 2, 0, 0}[i])) << i;
}

}  // namespace
