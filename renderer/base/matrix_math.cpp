/*
 * Builds, splits, blends and takes apart row-vector matrices. On the main path decomposeMatrix
 * turns a matrix into scale, skew, rotation, translation and perspective, interpolateDecomposed
 * blends two such sets, and composeMatrix multiplies the result back into one matrix. The rotation
 * part of the blend runs on a RotationArc, which can be made once for a pair and reused for
 * several weights. The lerpMatrix functions are the direct route, blending elements without
 * decomposing. No state is shared between calls; randomFloat keeps its sequence in the caller's
 * seed.
 */
#include "renderer/base/matrix_math.h"

#include <algorithm>
#include <cmath>

namespace VE64 {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kHalfPi = 1.57079632679490f;

float dot3(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float length3(const float a[4]) { return std::sqrt(dot3(a, a)); }

// Expands along row 0 with signs + - + -, each element times the 3x3 minor of the remaining rows
// and columns.
float determinant(const Matrix4& m) {
    const float* a = &m.m[0][0];
    const auto minor = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
        return a[r0 * 4 + c0] * (a[r1 * 4 + c1] * a[r2 * 4 + c2] - a[r1 * 4 + c2] * a[r2 * 4 + c1]) -
               a[r0 * 4 + c1] * (a[r1 * 4 + c0] * a[r2 * 4 + c2] - a[r1 * 4 + c2] * a[r2 * 4 + c0]) +
               a[r0 * 4 + c2] * (a[r1 * 4 + c0] * a[r2 * 4 + c1] - a[r1 * 4 + c1] * a[r2 * 4 + c0]);
    };
    return a[0] * minor(1, 2, 3, 1, 2, 3) - a[1] * minor(1, 2, 3, 0, 2, 3) + a[2] * minor(1, 2, 3, 0, 1, 3) -
           a[3] * minor(1, 2, 3, 0, 1, 2);
}

// At t = 0 finite input gives exactly a; at t = 1 rounding in a + (b - a) can leave the result
// slightly off b.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// The length comes from xyz alone but the fourth lane is scaled too; decomposeMatrix keeps that
// lane 0. A zero vector becomes 0 / 0, a NaN.
void scaleToLength(float v[4], float len) {
    const float l = length3(v);
    for (int i = 0; i < 4; ++i) v[i] = v[i] * len / l;
}

void combine(float out[4], const float a[4], const float b[4], float sa, float sb) {
    for (int i = 0; i < 4; ++i) out[i] = a[i] * sa + b[i] * sb;
}

// decomposeMatrix writes to its output only after both of its early returns, so a failure leaves
// every component zero.
DecomposedTransform::DecomposedTransform(const Matrix4& m) { valid = decomposeMatrix(m, *this); }

float squareFloat(float x) { return x * x; }

bool hasNaN(const Matrix4& m) {
    for (const auto& row : m.m)
        for (float v : row)
            if (std::isnan(v)) return true;
    return false;
}

Matrix4 scaleMatrix(const float v[3]) {
    Matrix4 r;
    r.m[0][0] = v[0];
    r.m[1][1] = v[1];
    r.m[2][2] = v[2];
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4 translationMatrix(const float v[3]) {
    Matrix4 r = Matrix4::identity();
    r.m[3][0] = v[0];
    r.m[3][1] = v[1];
    r.m[3][2] = v[2];
    return r;
}

// Under p x M a positive angle turns +x towards +z: pi / 2 takes (1, 0, 0) to about (0, 0, 1).
// quaternionMatrix turns the opposite way for a positive angle about +y, so swapping one for the
// other needs a negated angle.
Matrix3x4 rotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix3x4 r;
    r.m[0][0] = c, r.m[0][2] = s;
    r.m[1][1] = 1.0f;
    r.m[2][0] = -s, r.m[2][2] = c;
    return r;
}

// A positive angle turns +z towards +y, again opposite to quaternionMatrix.
Matrix3x4 rotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix3x4 r;
    r.m[0][0] = 1.0f;
    r.m[1][1] = c, r.m[1][2] = -s;
    r.m[2][1] = s, r.m[2][2] = c;
    return r;
}

Matrix3x4 upperMat3(const Matrix4& m) {
    Matrix3x4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[i][j];
    return r;
}

Matrix3x4 normalizeRows(const Matrix3x4& m) {
    Matrix3x4 r;
    for (int i = 0; i < 3; ++i) {
        const float l = length3(m.m[i]);
        for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[i][j] / l;
    }
    return r;
}

// For a pure rotation this is 1 + 2 cos(angle): 3 means no turn, -1 a half turn.
float trace3(const Matrix3x4& m) { return m.m[0][0] + m.m[1][1] + m.m[2][2]; }

float matrixL1Distance(const Matrix4& a, const Matrix4& b) {
    float sum = 0.0f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) sum += std::fabs(a.m[r][c] - b.m[r][c]);
    return sum;
}

bool isAffine(const Matrix4& m) { return m.isAffine(); }
bool isIdentity(const Matrix4& m) { return m.isIdentity(); }

bool needsProjectionSplit(const Matrix4& m) {
    return std::fabs(m.m[3][3]) >= 1e-6f && std::fabs(1.0f - m.m[3][3]) >= 1e-6f;
}

// Solves m = v x p column by column, for an affine v and a p whose last column is (0, 0, -1, 0).
// The fallback writes view before it reads m, so view must not be the same object as m.
void splitViewProjection(const Matrix4& m, Matrix4& view, Matrix4& projection) {
    Matrix4 v = Matrix4::identity();
    Matrix4 p = Matrix4::identity();
    p.m[2][3] = -1.0f;
    p.m[3][3] = 0.0f;
    // Column 3 of v x p is minus column 2 of v. This has to run first, because the next two lines
    // read the values stored here.
    for (int r = 0; r < 4; ++r) v.m[r][2] = -m.m[r][3];
    // Row 0 of column 2 is v[0][2] * p[2][2] alone, since v[0][3] is 0; row 3 also adds p[3][2].
    // If m[0][2] and m[0][3] are both 0, the quotient is NaN and the split is abandoned below.
    p.m[2][2] = m.m[0][2] / v.m[0][2];
    p.m[3][2] = m.m[3][2] - p.m[2][2] * v.m[3][2];
    // The columns of a rotation have unit length, so the upper three elements of columns 0 and 1
    // measure the projection's x and y scales. This assumes a view without scale of its own.
    p.m[0][0] = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
    p.m[1][1] = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1] + m.m[2][1] * m.m[2][1]);
    for (int r = 0; r < 4; ++r) {
        v.m[r][0] = m.m[r][0] / p.m[0][0];
        v.m[r][1] = m.m[r][1] / p.m[1][1];
    }
    if (hasNaN(v) || hasNaN(p)) {
        view = Matrix4::identity();
        projection = m;
        return;
    }
    view = v;
    projection = p;
}

Matrix4 lerpMatrix(const Matrix4& a, const Matrix4& b, float t) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = lerp(a.m[i][j], b.m[i][j], t);
    return r;
}

Matrix4 lerpMatrixRows(const Matrix4& a, const Matrix4& b, float t) {
    Matrix4 r = b;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = lerp(a.m[i][j], b.m[i][j], t);
    return r;
}

// The first assignment replaces all of out, and a is read again after it, so out must not be the
// same object as a.
void lerpMatrixParts(Matrix4& out, const Matrix4& a, const Matrix4& b, bool position, bool rotation,
                     bool perspective, float t) {
    out = rotation ? lerpMatrixRows(a, b, t) : b;
    if (position)
        for (int j = 0; j < 3; ++j) out.m[3][j] = lerp(a.m[3][j], b.m[3][j], t);
    if (perspective)
        for (int i = 0; i < 4; ++i) out.m[i][3] = lerp(a.m[i][3], b.m[i][3], t);
}

// Solves clip z = -w for the distance along -z. With [2][2] = -2, [2][3] = -1, [3][2] = -3 and
// [3][3] = 0 this gives -3 / -3 = 1, and projectionFarPlane gives -3 / -1 = 3. A NaN quotient
// yields the floor, because std::max keeps its first argument when the comparison is false.
float projectionNearPlane(const Matrix4& m) {
    return std::max(1e-5f, (m.m[3][2] + m.m[3][3]) / (m.m[2][2] + m.m[2][3]));
}

float projectionFarPlane(const Matrix4& m) {
    return std::max(1e-4f, (m.m[3][2] - m.m[3][3]) / (m.m[2][2] - m.m[2][3]));
}

// With [2][3] = -1 and [1][1] = 1 this is 2 atan(1), a right angle. An orthographic matrix has
// [2][3] = 0 and ends at the 0.01 floor.
float projectionFovY(const Matrix4& m) { return std::max(0.01f, 2.0f * std::atan(-m.m[2][3] / m.m[1][1])); }

// The multiplication wraps modulo 2^32. Twenty-four bits fit a float exactly, so the result cannot
// round up to 1. Seed 0 becomes 1013904223, whose low bits 7271263 give about 0.4334.
float randomFloat(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

// d is twice the signed area; reversing the winding flips it and both numerators, leaving the
// weights unchanged. The weight of a is 1 - u - v. A triangle without area divides by zero.
void barycentric(const float p[2], const float a[2], const float b[2], const float c[2], float& u, float& v) {
    const float d = a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]);
    u = (c[0] * a[1] - c[1] * a[0] + (c[1] - a[1]) * p[0] + (a[0] - c[0]) * p[1]) / d;
    v = (b[1] * a[0] - b[0] * a[1] + (a[1] - b[1]) * p[0] + (b[0] - a[0]) * p[1]) / d;
}

bool nearlyEqual(float x, float y) { return std::fabs(x - y) < 1.1920929e-7f; }

// Each term multiplies two components, so q and -q give the same matrix; rotationArc relies on
// this when it flips signs.
Matrix4 quaternionMatrix(const float q[4]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    Matrix4 r;
    r.m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    r.m[0][1] = 2.0f * (x * y + w * z);
    r.m[0][2] = 2.0f * (x * z - w * y);
    r.m[1][0] = 2.0f * (x * y - w * z);
    r.m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    r.m[1][2] = 2.0f * (y * z + w * x);
    r.m[2][0] = 2.0f * (x * z + w * y);
    r.m[2][1] = 2.0f * (y * z - w * x);
    r.m[2][2] = 1.0f - 2.0f * (x * x + y * y);
    r.m[3][3] = 1.0f;
    return r;
}

bool decomposeMatrix(const Matrix4& m, DecomposedTransform& out) {
    if (nearlyEqual(m.m[3][3], 0.0f)) return false;
    Matrix4 L;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) L.m[i][j] = m.m[i][j] / m.m[3][3];
    Matrix4 P = L;
    P.m[0][3] = P.m[1][3] = P.m[2][3] = 0.0f;
    P.m[3][3] = 1.0f;
    // The threshold is absolute: a uniform scale of 0.004 has determinant 6.4e-8 and is refused.
    if (nearlyEqual(determinant(P), 0.0f)) return false;

    if (!nearlyEqual(L.m[0][3], 0.0f) || !nearlyEqual(L.m[1][3], 0.0f) || !nearlyEqual(L.m[2][3], 0.0f)) {
        const float v[4] = {L.m[0][3], L.m[1][3], L.m[2][3], L.m[3][3]};
        const Matrix4 inverse = P.inverse();
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += v[k] * inverse.m[k][c];
            out.perspective[c] = sum;
        }
        L.m[0][3] = L.m[1][3] = L.m[2][3] = 0.0f;
        L.m[3][3] = 1.0f;
    } else {
        out.perspective[0] = out.perspective[1] = out.perspective[2] = 0.0f;
        out.perspective[3] = 1.0f;
    }

    for (int j = 0; j < 3; ++j) {
        out.translation[j] = L.m[3][j];
        L.m[3][j] = 0.0f;
    }
    out.translation[3] = 1.0f;

    float r[3][4] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = L.m[i][j];
    float* scale = out.scale;
    float* skew = out.skew;
    // Gram-Schmidt over the rows: each row loses its share along the earlier ones, and what
    // remains gives its scale. Rows (2, 0, 0) and (3, 4, 0) give scales 2 and 4 and skew[2] = 3 /
    // 4, since skews are stored relative to their own row's scale.
    scale[0] = length3(r[0]);
    scaleToLength(r[0], 1.0f);
    skew[2] = dot3(r[0], r[1]);
    combine(r[1], r[1], r[0], 1.0f, -skew[2]);
    scale[1] = length3(r[1]);
    scaleToLength(r[1], 1.0f);
    skew[2] = skew[2] / scale[1];
    skew[1] = dot3(r[0], r[2]);
    combine(r[2], r[2], r[0], 1.0f, -skew[1]);
    skew[0] = dot3(r[1], r[2]);
    combine(r[2], r[2], r[1], 1.0f, -skew[0]);
    scale[2] = length3(r[2]);
    scaleToLength(r[2], 1.0f);
    skew[1] = skew[1] / scale[2];
    skew[0] = skew[0] / scale[2];

    const float cross[3] = {r[1][1] * r[2][2] - r[1][2] * r[2][1], r[1][2] * r[2][0] - r[1][0] * r[2][2],
                            r[1][0] * r[2][1] - r[1][1] * r[2][0]};
    out.mirrored = r[0][0] * cross[0] + r[0][1] * cross[1] + r[0][2] * cross[2] < 0.0f;
    // Negating three rows turns a reflection into a proper rotation, which a quaternion can hold.
    // The scales change sign with them, so their products, and the skews, stay valid.
    if (out.mirrored) {
        for (int i = 0; i < 3; ++i) {
            scale[i] = -scale[i];
            for (int j = 0; j < 3; ++j) r[i][j] = -r[i][j];
        }
    }

    float* q = out.rotation;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f);
        q[3] = s / 2.0f;
        s = 0.5f / s;
        q[0] = s * (r[1][2] - r[2][1]);
        q[1] = s * (r[2][0] - r[0][2]);
        q[2] = s * (r[0][1] - r[1][0]);
    } else {
        // With w small, dividing by it would lose precision, so the largest diagonal element picks
        // the component to take the root for. The indices i, j, k stay in cyclic order to keep the
        // sign of w right.
        int i = 0;
        if (r[1][1] > r[0][0]) i = 1;
        if (r[2][2] > r[i][i]) i = 2;
        static constexpr int kNext[3] = {1, 2, 0};
        const int j = kNext[i], k = kNext[j];
        float s = std::sqrt(r[i][i] - r[j][j] - r[k][k] + 1.0f);
        q[i] = s / 2.0f;
        s = 0.5f / s;
        q[j] = s * (r[i][j] + r[j][i]);
        q[k] = s * (r[i][k] + r[k][i]);
        q[3] = s * (r[j][k] - r[k][j]);
    }
    return true;
}

// The left multiplications written out for the matrices' known shapes: each
// element gets the products of the general product that are not by zero, in its
// order.
Matrix4 composeMatrix(const float rotation[4], const float scale[4], const float skew[4], const float translation[4],
                      const float perspective[4]) {
    Matrix4 M;
    // translationMatrix (translation) times the identity with the perspective column
    const Matrix4 T = translationMatrix(translation);
    const float w = T.m[3][0] * perspective[0] + T.m[3][1] * perspective[1] + T.m[3][2] * perspective[2] +
                    T.m[3][3] * perspective[3];
    // the rotation: rows 0-2 become the rotation's rows, their last lane R . perspective
    const Matrix4 R = quaternionMatrix(rotation);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) M.m[i][j] = R.m[i][j];
        M.m[i][3] = R.m[i][0] * perspective[0] + R.m[i][1] * perspective[1] + R.m[i][2] * perspective[2];
    }
    for (int j = 0; j < 3; ++j) M.m[3][j] = T.m[3][j];
    M.m[3][3] = w;
    const auto addRow = [&](int target, int source, float factor) {
        for (int j = 0; j < 4; ++j) M.m[target][j] = factor * M.m[source][j] + M.m[target][j];
    };
    // Row 1 must change last: row 2 needs the unskewed row 1, or it would pick up an extra share
    // of row 0.
    if (skew[0] != 0.0f) addRow(2, 1, skew[0]);
    if (skew[1] != 0.0f) addRow(2, 0, skew[1]);
    if (skew[2] != 0.0f) addRow(1, 0, skew[2]);
    // Scaling follows the skews because decomposeMatrix divided them by the row scales.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) M.m[i][j] *= scale[i];
    return M;
}

Matrix4 composeMatrix(const DecomposedTransform& d) {
    return composeMatrix(d.rotation, d.scale, d.skew, d.translation, d.perspective);
}

// The square root carries the steep end near |d| = 1, so 1 gives exactly 0. Beyond 1 it would be
// NaN, hence the clamp in rotationArc.
float polynomialAcos(float d) {
    const float x = std::fabs(d);
    const float poly =
        1.5707964f +
        x * (-0.21453293f + x * (0.08797309f + x * (-0.045130268f + x * (0.019467467f - 0.0043601324f * x))));
    const float theta = std::sqrt(1.0f - x) * poly;
    return d < 0.0f ? kPi - theta : theta;
}

float polynomialSin(float x) {
    // x - 2 pi round(x / 2 pi), the rounding as trunc plus trunc of (nearly) twice the fraction.
    const float q = x / kTwoPi;
    const float whole = std::trunc(q);
    const float n = whole + std::trunc((q - whole) * 1.9999999f);
    x = x - kTwoPi * n;
    // sin(pi - x) = sin(x), so folding keeps the polynomial within a quarter turn of 0. An input
    // of 5 is first reduced to about -1.283 and needs no fold.
    if (x > kHalfPi) {
        x = kPi - x;
    } else if (x < -kHalfPi) {
        x = -kPi - x;
    }
    const float x2 = x * x;
    return x * (1.0f + x2 * (-0.16665578f + x2 * (0.008310938f - 0.00018447748f * x2)));
}

RotationArc rotationArc(const float from[4], const float to[4]) {
    RotationArc r;
    std::copy(to, to + 4, r.to);
    float d = from[0] * to[0] + from[1] * to[1] + from[2] * to[2] + from[3] * to[3];
    // The sign flip keeps the same rotation but takes the shorter way round, so theta is at most
    // about pi / 2.
    if (d <= 0.0f) {
        for (float& c : r.to) c = -c;
        d = -d;
    }
    r.theta = polynomialAcos(std::clamp(d, -1.0f, 1.0f));
    r.sine = polynomialSin(r.theta);
    return r;
}

DecomposedTransform interpolateDecomposed(const DecomposedTransform& a, const DecomposedTransform& b, float t,
                                          bool position, bool rotation, bool scale, bool skew, bool perspective,
                                          bool slerp, const RotationArc* arc) {
    // The validity of a and b is not examined here, and the result is marked valid regardless.
    // mirrored can be cleared because the scales already carry the sign.
    DecomposedTransform r = b;
    r.mirrored = false;
    if (position) {
        for (int i = 0; i < 3; ++i) r.translation[i] = lerp(a.translation[i], b.translation[i], t);
        r.translation[3] = a.translation[3];
    }
    if (scale)
        for (int i = 0; i < 3; ++i) r.scale[i] = lerp(a.scale[i], b.scale[i], t);
    if (skew)
        for (int i = 0; i < 3; ++i) r.skew[i] = lerp(a.skew[i], b.skew[i], t);
    if (perspective)
        for (int i = 0; i < 4; ++i) r.perspective[i] = lerp(a.perspective[i], b.perspective[i], t);
    if (rotation) {
        // A given arc supplies b's rotation through its `to`, so it must come from this same pair.
        const RotationArc made = arc == nullptr ? rotationArc(a.rotation, b.rotation) : RotationArc{};
        const RotationArc& c = arc == nullptr ? made : *arc;
        float k = t;
        // The weight runs from 0 to 1 along the sine; equal rotations have a zero sine and use t
        // itself.
        if (slerp) k = c.sine == 0.0f ? t : polynomialSin(t * c.theta) / c.sine;
        float q[4];
        for (int i = 0; i < 4; ++i) q[i] = a.rotation[i] + (c.to[i] - a.rotation[i]) * k;
        // A blend of two unit quaternions is shorter than unit length, and quaternionMatrix
        // expects a unit one.
        const float l = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        for (int i = 0; i < 4; ++i) r.rotation[i] = q[i] / l;
    }
    r.valid = true;
    return r;
}

}  // namespace VE64
