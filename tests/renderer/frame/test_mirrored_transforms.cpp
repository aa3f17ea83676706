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

// The previous frame mirrors y; the current one is turned 60 degrees about z. Of
// the half turns, the one about y brings the previous rotation nearest (cos 30
// degrees against sin 30 degrees for the one about z): the previous rotation is
// the identity, and the frames between turn from 0 to 60 degrees while the y
// scale goes from -1 to 1. The rotation blends the two quaternions, (0, 0, 0, 1)
// and (0, 0, sin 30, cos 30), with the weight k = sin(w theta) / sin theta of
// their half angle theta = 30 degrees, and normalises the blend. A point is
// scaled, then turned (rows are the images of x, y and z).
TEST(MirroredTransforms, ThePreviousRotationTakesTheNearestHalfTurnOnly) {
    const float kPi = 3.14159265f;
    const auto turnedScaled = [](float angle, float scaleY) {
        Matrix4 m = Matrix4::identity();
        m.m[0][0] = std::cos(angle);
        m.m[0][1] = std::sin(angle);
        m.m[1][0] = -std::sin(angle) * scaleY;
        m.m[1][1] = std::cos(angle) * scaleY;
        return m;
    };
    expectMirrorChange(
        turnedScaled(0.0f, -1.0f), turnedScaled(kPi / 3, 1.0f),
        [&](float w) {
            const float k = std::sin(w * kPi / 6) / std::sin(kPi / 6);
            return turnedScaled(2 * std::atan2(0.5f * k, 1 + (std::cos(kPi / 6) - 1) * k), -1.0f + 2.0f * w);
        },
        1e-4f);
}

}  // namespace
