// The matrix, quaternion and plane helpers: edge cases, golden values and
// decomposition round trips against a plain double-precision model.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "renderer/base/matrix_math.h"

namespace {

using VE64::DecomposedTransform;
using VE64::Matrix4;

Matrix4 diag(float a, float b, float c, float d) {
    Matrix4 m;
    m.m[0][0] = a, m.m[1][1] = b, m.m[2][2] = c, m.m[3][3] = d;
    return m;
}

void expectNear(const Matrix4& a, const Matrix4& b, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "[" << r << "][" << c << "]";
}

TEST(MatrixMath, NeedsProjectionSplitOnlyBetweenPerspectiveAndAffine) {
    const struct {
        float w;
        bool split;
    } cases[] = {{0.0f, false}, {0.5f, true}, {1.0f, false}, {1e-7f, false}, {-0.5f, true}, {1.0000005f, false}};
    for (const auto& c : cases) EXPECT_EQ(VE64::needsProjectionSplit(diag(1, 1, 1, c.w)), c.split) << c.w;
}

TEST(MatrixMath, AffineAndIdentityAreExact) {
    EXPECT_TRUE(VE64::isAffine(diag(2, 3, 4, 1)));
    EXPECT_FALSE(VE64::isAffine(diag(1, 1, 1, 1.0000001f)));
    Matrix4 m = Matrix4::identity();
    EXPECT_TRUE(VE64::isIdentity(m));
    m.m[2][3] = 1e-30f;
    EXPECT_FALSE(VE64::isAffine(m));
    EXPECT_FALSE(VE64::isIdentity(m));
}

TEST(MatrixMath, ProjectionReaders) {
    Matrix4 p;
    p.m[0][0] = 1.0f, p.m[1][1] = 1.0f, p.m[2][3] = -1.0f;
    // n = 1, f = 100: [2][2] = -(f + n) / (f - n), [3][2] = -2fn / (f - n).
    p.m[2][2] = -101.0f / 99.0f, p.m[3][2] = -200.0f / 99.0f;
    EXPECT_FLOAT_EQ(VE64::projectionFovY(p), 3.14159265f / 2.0f);
    // The readers as written: (m32 + m33) / (m22 + m23) and (m32 - m33) / (m22 - m23).
    EXPECT_FLOAT_EQ(VE64::projectionNearPlane(p), (p.m[3][2] + 0.0f) / (p.m[2][2] - 1.0f));
    EXPECT_FLOAT_EQ(VE64::projectionFarPlane(p), std::max(1e-4f, p.m[3][2] / (p.m[2][2] + 1.0f)));
    Matrix4 flat;
    flat.m[1][1] = 1.0f;
    EXPECT_FLOAT_EQ(VE64::projectionFovY(flat), 0.01f);
    EXPECT_FLOAT_EQ(VE64::projectionNearPlane(flat), 1e-5f);
}

TEST(MatrixMath, RandomFloatFromSeedZero) {
    uint32_t seed = 0;
    EXPECT_FLOAT_EQ(VE64::randomFloat(seed), 0.43340105f);
    EXPECT_EQ(seed, 1013904223u);
    EXPECT_EQ(VE64::randomFloat(seed), float((1013904223u * 1664525u + 1013904223u) & 0xFFFFFF) / 16777216.0f);
}

TEST(MatrixMath, BarycentricWeightsOfBAndC) {
    const float a[2] = {0, 0}, b[2] = {4, 0}, c[2] = {0, 2};
    const struct {
        float p[2], u, v;
    } cases[] = {{{0, 0}, 0, 0}, {{4, 0}, 1, 0}, {{0, 2}, 0, 1}, {{1, 0.5f}, 0.25f, 0.25f}, {{2, 1}, 0.5f, 0.5f}};
    for (const auto& k : cases) {
        float u = -1, v = -1;
        VE64::barycentric(k.p, a, b, c, u, v);
        EXPECT_FLOAT_EQ(u, k.u);
        EXPECT_FLOAT_EQ(v, k.v);
    }
    // A triangle away from the origin: p = a + u (b - a) + v (c - a).
    const float a2[2] = {1, 3}, b2[2] = {5, 2}, c2[2] = {2, 7};
    const struct {
        float u, v;
    } weights[] = {{0, 0}, {1, 0}, {0, 1}, {0.25f, 0.5f}, {0.6f, 0.1f}};
    for (const auto& k : weights) {
        const float p[2] = {a2[0] + k.u * (b2[0] - a2[0]) + k.v * (c2[0] - a2[0]),
                            a2[1] + k.u * (b2[1] - a2[1]) + k.v * (c2[1] - a2[1])};
        float u = -1, v = -1;
        VE64::barycentric(p, a2, b2, c2, u, v);
        EXPECT_NEAR(u, k.u, 1e-5f);
        EXPECT_NEAR(v, k.v, 1e-5f);
    }
}

// The general inverse of a matrix without a zero element: the product is the
// identity. A scale matrix is the scales on the diagonal and 1 at [3][3].
TEST(MatrixMath, TheGeneralInverseUndoesADenseMatrixAndScaleMatrices) {
    const float rows[4][4] = {{4, 1, 2, 3}, {1, 5, -1, 2}, {2, -1, 6, 1}, {-3, 2, 1, 7}};
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = rows[r][c];
    const Matrix4 inverse = m.inverse();
    for (const Matrix4& product : {m * inverse, inverse * m}) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f) << r << c;
    }
    const float scales[3] = {2, 3, 4};
    const Matrix4 s = VE64::scaleMatrix(scales);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(s.m[r][c], r != c ? 0.0f : r < 3 ? scales[r] : 1.0f) << r << c;
}

TEST(MatrixMath, MatrixBlends) {
    Matrix4 a, b;
    for (int i = 0; i < 16; ++i) (&a.m[0][0])[i] = float(i), (&b.m[0][0])[i] = float(100 + 2 * i);
    const Matrix4 half = VE64::lerpMatrix(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.m[1][2], (6.0f + 112.0f) / 2.0f);
    const Matrix4 rows = VE64::lerpMatrixRows(a, b, 0.5f);
    EXPECT_FLOAT_EQ(rows.m[2][1], (9.0f + 118.0f) / 2.0f);
    EXPECT_EQ(rows.m[2][3], b.m[2][3]);
    EXPECT_EQ(rows.m[3][0], b.m[3][0]);
    // Each flag blends its own elements only.
    const struct {
        bool position, rotation, perspective;
        int r, c;
        bool blended;
    } cases[] = {{true, false, false, 3, 0, true},  {true, false, false, 3, 3, false}, {true, false, false, 0, 0, false},
                 {false, true, false, 1, 1, true},  {false, true, false, 1, 3, false}, {false, false, true, 1, 3, true},
                 {false, false, true, 3, 3, true},  {false, false, true, 3, 1, false}, {false, false, false, 2, 2, false}};
    for (const auto& k : cases) {
        Matrix4 out;
        VE64::lerpMatrixParts(out, a, b, k.position, k.rotation, k.perspective, 0.25f);
        const float expected = k.blended ? a.m[k.r][k.c] + (b.m[k.r][k.c] - a.m[k.r][k.c]) * 0.25f : b.m[k.r][k.c];
        EXPECT_FLOAT_EQ(out.m[k.r][k.c], expected) << k.r << k.c;
    }
    EXPECT_FLOAT_EQ(VE64::matrixL1Distance(a, b), 16 * 100.0f + 120.0f);
}

TEST(MatrixMath, DecompositionEdgeCases) {
    DecomposedTransform d;
    EXPECT_FALSE(VE64::decomposeMatrix(diag(1, 1, 1, 0), d));
    EXPECT_FALSE(VE64::decomposeMatrix(diag(1, 0, 1, 1), d));
    EXPECT_FALSE(DecomposedTransform(diag(1, 1, 1, 0)).valid);
    // Rows (1, 2, 3), (4, 5, 6), (7, 8, 9): no zero on the diagonal, but singular.
    Matrix4 singular = Matrix4::identity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) singular.m[r][c] = float(3 * r + c + 1);
    singular.m[3][0] = 10, singular.m[3][1] = 20, singular.m[3][2] = 30;
    EXPECT_FALSE(VE64::decomposeMatrix(singular, d));
    // With 10 in place of the 9 it is regular (determinant -3).
    singular.m[2][2] = 10;
    EXPECT_TRUE(VE64::decomposeMatrix(singular, d));

    const DecomposedTransform mirror(diag(-1, 1, 1, 1));
    ASSERT_TRUE(mirror.valid);
    EXPECT_TRUE(mirror.mirrored);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mirror.scale[i], -1.0f);
    const float rotation[4] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(mirror.rotation[i], rotation[i]);
    EXPECT_EQ(VE64::composeMatrix(mirror), diag(-1, 1, 1, 1));
}

TEST(MatrixMath, RotationsAboutYAndX) {
    const float a = 0.5f, c = std::cos(a), s = std::sin(a);
    const VE64::Matrix3x4 y = VE64::rotationY(a), x = VE64::rotationX(a);
    const float wantY[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    const float wantX[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(y.m[r][k], wantY[r][k]) << r << k;
            EXPECT_FLOAT_EQ(x.m[r][k], wantX[r][k]) << r << k;
        }
        EXPECT_EQ(y.m[r][3], 0.0f);
        EXPECT_EQ(x.m[r][3], 0.0f);
    }
}

TEST(MatrixMath, QuaternionTurnsXIntoY) {
    const float s = std::sqrt(0.5f);
    const float q[4] = {0, 0, s, s};  // +90 degrees about z
    const Matrix4 r = VE64::quaternionMatrix(q);
    EXPECT_NEAR(r.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(r.m[0][1], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(r.m[3][3], 1.0f);
}

// The model: a matrix built in double precision from known parts, the parts
// the decomposition must find.
struct Parts {
    double scale[3], skew[3], axis[3], angle, translation[3];
};

Matrix4 buildInDouble(const Parts& p) {
    double n = std::sqrt(p.axis[0] * p.axis[0] + p.axis[1] * p.axis[1] + p.axis[2] * p.axis[2]);
    const double x = p.axis[0] / n * std::sin(p.angle / 2), y = p.axis[1] / n * std::sin(p.angle / 2),
                 z = p.axis[2] / n * std::sin(p.angle / 2), w = std::cos(p.angle / 2);
    const double R[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                            {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                            {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    // Scale, then the skews (z: row 1 gets row 0; y: row 2 gets row 0; x: row 2 gets row 1), then R.
    double K[3][3] = {{1, 0, 0}, {p.skew[2], 1, 0}, {p.skew[1], p.skew[0], 1}};
    double out[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) out[i][j] += p.scale[i] * K[i][k] * R[k][j];
    Matrix4 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.m[i][j] = float(out[i][j]);
    for (int j = 0; j < 3; ++j) m.m[3][j] = float(p.translation[j]);
    m.m[3][3] = 1.0f;
    return m;
}

TEST(MatrixMath, DecompositionFindsThePartsAndComposesBack) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n = 0; n < 200; ++n) {
        Parts p;
        for (int i = 0; i < 3; ++i) {
            p.scale[i] = 0.5 + 2.0 * (u(random) + 1.0);
            p.skew[i] = 0.3 * u(random);
            p.axis[i] = u(random);
            p.translation[i] = 500.0 * u(random);
        }
        p.angle = 3.0 * u(random);
        const Matrix4 m = buildInDouble(p);
        const DecomposedTransform d(m);
        ASSERT_TRUE(d.valid) << n;
        EXPECT_FALSE(d.mirrored);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(d.scale[i], p.scale[i], 1e-4 * p.scale[i]) << n;
            EXPECT_NEAR(d.skew[i], p.skew[i], 1e-4) << n;
            EXPECT_NEAR(d.translation[i], p.translation[i], 1e-4 * 500) << n;
        }
        // The rotation up to the quaternion's sign.
        const double half = std::sin(p.angle / 2);
        const double norm = std::sqrt(p.axis[0] * p.axis[0] + p.axis[1] * p.axis[1] + p.axis[2] * p.axis[2]);
        const double q[4] = {p.axis[0] / norm * half, p.axis[1] / norm * half, p.axis[2] / norm * half,
                             std::cos(p.angle / 2)};
        double dot = 0;
        for (int i = 0; i < 4; ++i) dot += q[i] * d.rotation[i];
        EXPECT_NEAR(std::fabs(dot), 1.0, 1e-5) << n;
        expectNear(VE64::composeMatrix(d), m, 2e-3f);

        // Mirrored: the negated scale carries the mirror back.
        Matrix4 mirrored = m;
        for (int j = 0; j < 3; ++j) mirrored.m[1][j] = -mirrored.m[1][j];
        const DecomposedTransform e(mirrored);
        ASSERT_TRUE(e.valid);
        EXPECT_TRUE(e.mirrored);
        expectNear(VE64::composeMatrix(e), mirrored, 2e-3f);
    }
}

// A flattened object (one model axis scaled to 0, or the whole drawn onto a
// world plane) that is also turned about several axes and moved has no
// decomposition: the upper 3 x 3 block, which alone decides the determinant of
// the matrix without its perspective column, is singular however the
// translation lies. The same matrix unflattened comes apart into its parts.
TEST(MatrixMath, AFlattenedTurnedAndMovedMatrixHasNoDecomposition) {
    const Parts turned{{2, 1.5, 3}, {0, 0, 0}, {1, 2, 3}, 0.7, {30, -40, 50}};
    const DecomposedTransform whole(buildInDouble(turned));
    ASSERT_TRUE(whole.valid);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(whole.scale[i], turned.scale[i], 1e-5) << i;
        EXPECT_NEAR(whole.translation[i], turned.translation[i], 1e-4) << i;
    }
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        Parts flat = turned;
        flat.scale[axis] = 0;
        EXPECT_FALSE(DecomposedTransform(buildInDouble(flat)).valid) << "a model axis scaled to 0";
        Matrix4 onPlane = buildInDouble(turned);
        for (int r = 0; r < 3; ++r) onPlane.m[r][axis] = 0;
        EXPECT_FALSE(DecomposedTransform(onPlane).valid) << "drawn onto a world plane";
        Parts skewed = flat;
        skewed.skew[0] = 0.25, skewed.skew[1] = -0.5, skewed.skew[2] = 0.75;
        EXPECT_FALSE(DecomposedTransform(buildInDouble(skewed)).valid) << "skewed, then an axis scaled to 0";
    }
}

TEST(MatrixMath, PerspectiveColumnIsTheRowTimesTheInverse) {
    Parts p{{1, 2, 3}, {0, 0, 0}, {0, 1, 0}, 0.7, {10, 20, 30}};
    const Matrix4 affine = buildInDouble(p);
    // All three of the column set, then each alone (a game's projection sets
    // only the third).
    const float columns[][3] = {{0.01f, -0.02f, 0.5f}, {0, 0, 0.5f}, {0, -0.02f, 0}, {0.01f, 0, 0}};
    for (const auto& column : columns) {
        SCOPED_TRACE(testing::Message() << column[0] << " " << column[1] << " " << column[2]);
        Matrix4 m = affine;
        m.m[0][3] = column[0], m.m[1][3] = column[1], m.m[2][3] = column[2];
        const DecomposedTransform d(m);
        ASSERT_TRUE(d.valid);
        // (m03, m13, m23, m33) as a row vector times the inverse of the
        // perspective-free matrix, as the decomposition is written.
        const Matrix4 inverse = affine.inverse();
        const float row[4] = {column[0], column[1], column[2], 1.0f};
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += double(row[k]) * inverse.m[k][c];
            EXPECT_NEAR(d.perspective[c], sum, 1e-4) << c;
        }
        // The rest of the matrix comes apart as without the column.
        const DecomposedTransform plain(affine);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(d.scale[i], plain.scale[i], 1e-5f);
            EXPECT_NEAR(d.translation[i], plain.translation[i], 1e-4f);
        }
    }
}

// Composing: the perspective column first, then translation, skews and scale as
// left multiplications: rows 0-2 are the scaled axes with s_r p_r in the fourth
// lane, row 3 the translation with t . p + p3.
TEST(MatrixMath, ComposeWithAPerspectiveColumn) {
    DecomposedTransform d;
    d.rotation[3] = 1;
    d.scale[0] = 2, d.scale[1] = 3, d.scale[2] = 4;
    d.translation[0] = 5, d.translation[1] = 6, d.translation[2] = 7, d.translation[3] = 1;
    d.perspective[0] = 0.1f, d.perspective[1] = 0.2f, d.perspective[2] = 0.3f, d.perspective[3] = 0.9f;
    d.valid = true;
    Matrix4 want;
    want.m[0][0] = 2, want.m[0][3] = 0.2f;
    want.m[1][1] = 3, want.m[1][3] = 0.6f;
    want.m[2][2] = 4, want.m[2][3] = 1.2f;
    want.m[3][0] = 5, want.m[3][1] = 6, want.m[3][2] = 7, want.m[3][3] = 0.5f + 1.2f + 2.1f + 0.9f;
    expectNear(VE64::composeMatrix(d), want, 1e-5f);

    // Skewed as well: each skew adds a row to another before the scale, its
    // fourth lane too. Skew x 0.5: row 2 = (0, 0.5, 1, 0.3 + 0.5 x 0.2); skew y
    // 0.25: row 2 += 0.25 x row 0, (0.25, 0.5, 1, 0.425); skew z 0.125: row 1 =
    // (0.125, 1, 0, 0.2 + 0.125 x 0.1); then rows 0-2 times 2, 3 and 4.
    d.skew[0] = 0.5f, d.skew[1] = 0.25f, d.skew[2] = 0.125f;
    Matrix4 skewed = want;
    skewed.m[1][0] = 0.375f, skewed.m[1][3] = 3 * 0.2125f;
    skewed.m[2][0] = 1, skewed.m[2][1] = 2, skewed.m[2][3] = 4 * 0.425f;
    expectNear(VE64::composeMatrix(d), skewed, 1e-5f);
}

TEST(MatrixMath, PolynomialSineAndArcCosine) {
    for (float x = -20.0f; x <= 20.0f; x += 0.01f) EXPECT_NEAR(VE64::polynomialSin(x), std::sin(x), 2e-6f) << x;
    for (float d = -1.0f; d <= 1.0f; d += 0.001f) EXPECT_NEAR(VE64::polynomialAcos(d), std::acos(d), 2e-6f) << d;
    EXPECT_FLOAT_EQ(VE64::polynomialAcos(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(VE64::polynomialAcos(0.0f), 1.5707964f);
}

DecomposedTransform rotationAboutZ(float angle) {
    DecomposedTransform d;
    d.rotation[2] = std::sin(angle / 2);
    d.rotation[3] = std::cos(angle / 2);
    for (int i = 0; i < 3; ++i) d.scale[i] = 1.0f;
    d.translation[3] = d.perspective[3] = 1.0f;
    d.valid = true;
    return d;
}

TEST(MatrixMath, InterpolatedRotations) {
    // Opposite signs of one rotation stay that rotation at every weight.
    const DecomposedTransform q = rotationAboutZ(1.2f);
    DecomposedTransform minus = q;
    for (float& c : minus.rotation) c = -c;
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const DecomposedTransform r =
            VE64::interpolateDecomposed(q, minus, t, true, true, true, true, true, true);
        double dot = 0;
        for (int i = 0; i < 4; ++i) dot += double(r.rotation[i]) * q.rotation[i];
        EXPECT_NEAR(std::fabs(dot), 1.0, 1e-6) << t;
        EXPECT_TRUE(r.valid);
        EXPECT_FALSE(r.mirrored);
    }
    // From 0 to 90 degrees about z: the rotation is a + (b - a) k, normalised,
    // with k = sin(t theta) / sin(theta) (slerp) or t; a double model of that.
    const DecomposedTransform a = rotationAboutZ(0.0f), b = rotationAboutZ(1.5707964f);
    for (bool slerp : {true, false}) {
        for (float t : {0.25f, 0.5f, 0.75f}) {
            const DecomposedTransform r =
                VE64::interpolateDecomposed(a, b, t, false, true, false, false, false, slerp);
            const double theta = std::acos(double(b.rotation[3]));
            const double k = slerp ? std::sin(t * theta) / std::sin(theta) : t;
            const double z = b.rotation[2] * k, w = 1.0 + (b.rotation[3] - 1.0) * k;
            const double l = std::sqrt(z * z + w * w);
            EXPECT_NEAR(r.rotation[2], z / l, 1e-5) << slerp << t;
            EXPECT_NEAR(r.rotation[3], w / l, 1e-5) << slerp << t;
        }
    }
    // Flags off take b's components.
    DecomposedTransform c = a;
    c.translation[0] = 10.0f, c.scale[1] = 3.0f;
    const DecomposedTransform none = VE64::interpolateDecomposed(c, b, 0.5f, false, false, false, false, false, true);
    EXPECT_EQ(none.translation[0], b.translation[0]);
    EXPECT_EQ(none.scale[1], b.scale[1]);
    const DecomposedTransform moved = VE64::interpolateDecomposed(c, b, 0.5f, true, false, true, false, false, true);
    EXPECT_FLOAT_EQ(moved.translation[0], 5.0f);
    EXPECT_FLOAT_EQ(moved.scale[1], 2.0f);
    // Every component of each part is blended, halfway from c to b.
    c.translation[1] = -4.0f, c.translation[2] = 6.0f;
    c.scale[0] = 5.0f, c.scale[2] = 7.0f;
    c.skew[0] = 2.0f, c.skew[1] = -2.0f, c.skew[2] = 4.0f;
    c.perspective[0] = 0.5f, c.perspective[1] = -1.0f, c.perspective[2] = 2.0f, c.perspective[3] = 3.0f;
    const DecomposedTransform all = VE64::interpolateDecomposed(c, b, 0.5f, true, false, true, true, true, true);
    const float translation[3] = {5, -2, 3}, scale[3] = {3, 2, 4}, skew[3] = {1, -1, 2}, perspective[4] = {0.25f, -0.5f, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(all.translation[i], translation[i]) << i;
        EXPECT_FLOAT_EQ(all.scale[i], scale[i]) << i;
        EXPECT_FLOAT_EQ(all.skew[i], skew[i]) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(all.perspective[i], perspective[i]) << i;
}

}  // namespace

namespace {

// The rotation-and-scale block of a matrix is its upper-left 3 x 3, every one
// of its nine elements; normalising its rows gives unit rows of the same direction.
TEST(MatrixMath, UpperBlockAndNormalisedRows) {
    Matrix4 m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m.m[i][j] = float(1 + 4 * i + j);
    const VE64::Matrix3x4 block = VE64::upperMat3(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(block.m[i][j], float(1 + 4 * i + j)) << i << "," << j;
    const VE64::Matrix3x4 rows = VE64::normalizeRows(block);
    for (int i = 0; i < 3; ++i) {
        const float a = float(1 + 4 * i), length = std::sqrt(a * a + (a + 1) * (a + 1) + (a + 2) * (a + 2));
        for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(rows.m[i][j], (a + float(j)) / length) << i << "," << j;
    }
}

}  // namespace
