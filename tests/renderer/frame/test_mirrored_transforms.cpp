// A transform whose mirror convention changes between two game frames: the
// interpolated frames between them neither spin nor grow; only the mirrored
// axis's scale passes from -1 to 1.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/base/matrix_math.h"
#include "renderer/frame/interpolation.h"

namespace {

using VE64::Matrix4;
using VE64::TransformInterpolation;

// Interpolates from `previous` to `current`, whose mirror flags differ, with rotation
// and scale interpolated, and compares the upper-left 3 x 3 at each weight w with
// `expected(w)`.
template <typename Expected>
void expectMirrorChange(const Matrix4& previous, const Matrix4& current, Expected expected, float tolerance) {
    TransformInterpolation r;
    r.reset();
    r.interpolateRotation = r.interpolateScale = true;
    r.updateDecomposition(previous, 1);
    r.updateDecomposition(current, 1);
    ASSERT_NE(r.decomposition[0].mirrored, r.decomposition[1].mirrored);
    for (float w : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        Matrix4 out;
        r.interpolate(out, w, previous, current, true);
        const Matrix4 e = expected(w);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(out.m[i][j], e.m[i][j], tolerance) << "at " << w << ", [" << i << "][" << j << "]";
    }
}

TEST(MirroredTransforms, AMirrorInEachAxisInterpolatesItsScaleAlone) {
    // A mirror in x decomposes as a half turn about x with scale (-1, -1, -1),
    // one in z as a half turn about z; turned by the half turn nearest to the
    // identity's rotation, the previous frame is the identity again with the
    // mirrored axis's scale at -1.
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        Matrix4 mirrored = Matrix4::identity();
        mirrored.m[axis][axis] = -1;
        expectMirrorChange(
            mirrored, Matrix4::identity(),
            [axis](float w) {
                Matrix4 m = Matrix4::identity();
                m.m[axis][axis] = -1.0f + 2.0f * w;
                return m;
            },
            1e-5f);
    }
}

// The previous frame mirrors y; the current one is turned about z. Of the
// candidates (the previous rotation, a half turn about y, and its turns about x, y
// and z), the one nearest the current rotation is kept with its scale: for 60
// degrees the turn about y (cos 30 degrees against sin 30), which leaves the
// identity with the y scale at -1; for 120 degrees the turn about x (cos 30
// against sin 30 for the turn about y), a half turn about z with the x scale at
// -1. The rotation blends the two quaternions, of half angles a and b 30 degrees
// apart, with the weight k = sin(w 30 degrees) / sin 30 degrees, and normalises
// the blend: its half angle is atan2(sin a + (sin b - sin a) k, cos a + (cos b -
// cos a) k). A point is scaled, then turned (rows are the images of x, y and z).
TEST(MirroredTransforms, ThePreviousRotationTakesTheNearestHalfTurnOnly) {
    const float kPi = 3.14159265f, kDegree = kPi / 180;
    const auto turnedScaled = [](float angle, float scaleX, float scaleY) {
        Matrix4 m = Matrix4::identity();
        m.m[0][0] = std::cos(angle) * scaleX;
        m.m[0][1] = std::sin(angle) * scaleX;
        m.m[1][0] = -std::sin(angle) * scaleY;
        m.m[1][1] = std::cos(angle) * scaleY;
        return m;
    };
    const struct {
        float turn;          // the current frame's turn about z, in degrees
        float from;          // the turn the interpolation starts from
        bool scalesX;        // the scale passing from -1 to 1 is x's, else y's
    } cases[] = {{60, 0, false}, {120, 180, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        const float a = c.from * kDegree / 2, b = c.turn * kDegree / 2;
        expectMirrorChange(
            turnedScaled(0.0f, 1.0f, -1.0f), turnedScaled(c.turn * kDegree, 1.0f, 1.0f),
            [&](float w) {
                const float k = std::sin(w * 30 * kDegree) / std::sin(30 * kDegree);
                const float half = std::atan2(std::sin(a) + (std::sin(b) - std::sin(a)) * k,
                                              std::cos(a) + (std::cos(b) - std::cos(a)) * k);
                const float scale = -1.0f + 2.0f * w;
                return turnedScaled(2 * half, c.scalesX ? scale : 1.0f, c.scalesX ? 1.0f : scale);
            },
            1e-4f);
    }
}

}  // namespace
