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

TEST(MirroredTransforms, AMirrorInEachAxisInterpolatesItsScaleAlone) {
    // A mirror in x decomposes as a half turn about x with scale (-1, -1, -1),
    // one in z as a half turn about z; turned by the half turn nearest to the
    // identity's rotation, the previous frame is the identity again with the
    // mirrored axis's scale at -1.
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        TransformInterpolation r;
        r.reset();
        r.interpolateRotation = r.interpolateScale = true;
        Matrix4 mirrored = Matrix4::identity();
        mirrored.m[axis][axis] = -1;
        const Matrix4 plain = Matrix4::identity();
        r.updateDecomposition(mirrored, 1);
        r.updateDecomposition(plain, 1);
        ASSERT_NE(r.decomposition[0].mirrored, r.decomposition[1].mirrored);
        for (float w : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            Matrix4 out;
            r.interpolate(out, w, mirrored, plain, true);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const float expected = i != j ? 0.0f : i == axis ? -1.0f + 2.0f * w : 1.0f;
                    EXPECT_NEAR(out.m[i][j], expected, 1e-5f) << "at " << w << ", [" << i << "][" << j << "]";
                }
        }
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
    TransformInterpolation r;
    r.reset();
    r.interpolateRotation = r.interpolateScale = true;
    const Matrix4 mirrored = turnedScaled(0.0f, -1.0f);
    const Matrix4 turned = turnedScaled(kPi / 3, 1.0f);
    r.updateDecomposition(mirrored, 1);
    r.updateDecomposition(turned, 1);
    ASSERT_NE(r.decomposition[0].mirrored, r.decomposition[1].mirrored);
    for (float w : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        Matrix4 out;
        r.interpolate(out, w, mirrored, turned, true);
        const float k = std::sin(w * kPi / 6) / std::sin(kPi / 6);
        const float angle = 2 * std::atan2(0.5f * k, 1 + (std::cos(kPi / 6) - 1) * k);
        const Matrix4 expected = turnedScaled(angle, -1.0f + 2.0f * w);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(out.m[i][j], expected.m[i][j], 1e-4f) << "at " << w << ", [" << i << "][" << j << "]";
    }
}

}  // namespace
