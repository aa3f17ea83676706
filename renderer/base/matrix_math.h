#pragma once
// Matrix, quaternion and plane helpers the renderer shares: the projection
// split of the geometry state, and the comparison, decomposition, blending and
// re-composition of transforms that frame interpolation runs. All arithmetic is
// float32 and every result is defined per element (the row-vector convention of
// matrix.h: the translation sits in row 3).
#include <cstdint>

#include "renderer/base/matrix.h"

namespace VE64 {

// Three rows of four floats; the fourth lane is ignored when read and zero when written.
struct Matrix3x4 {
    float m[3][4] = {};
};

// A matrix taken apart: rotation quaternion (x, y, z, w), scale and skew (x, y,
// z used), translation, perspective, and whether the axes were mirrored.
struct DecomposedTransform {
    float rotation[4] = {};
    float scale[4] = {};
    float skew[4] = {};
    float translation[4] = {};
    float perspective[4] = {};
    bool mirrored = false;
    bool valid = false;

    DecomposedTransform() = default;
    // Zero-filled, then decomposeMatrix; `valid` is its success.
    explicit DecomposedTransform(const Matrix4& m);
};

float squareFloat(float x);
bool hasNaN(const Matrix4& m);
// diag(x, y, z, 1).
Matrix4 scaleMatrix(const float v[3]);
// The identity with row 3 = (x, y, z, 1).
Matrix4 translationMatrix(const float v[3]);
Matrix3x4 rotationY(float angle);
Matrix3x4 rotationX(float angle);
Matrix3x4 upperMat3(const Matrix4& m);
Matrix3x4 normalizeRows(const Matrix3x4& m);
float trace3(const Matrix3x4& m);
// The sum over all sixteen elements of |a - b|.
float matrixL1Distance(const Matrix4& a, const Matrix4& b);
bool isAffine(const Matrix4& m);
bool isIdentity(const Matrix4& m);
// |m[3][3]| >= 1e-6 and |1 - m[3][3]| >= 1e-6: neither a pure perspective nor affine.
bool needsProjectionSplit(const Matrix4& m);
// view x projection = m for a camera multiplied into a perspective projection;
// a split that produces a NaN is abandoned: view = identity, projection = m.
void splitViewProjection(const Matrix4& m, Matrix4& view, Matrix4& projection);
// Every element a + (b - a) t.
Matrix4 lerpMatrix(const Matrix4& a, const Matrix4& b, float t);
// Rows 0-2: three lanes blended, the fourth b's; row 3 b's.
Matrix4 lerpMatrixRows(const Matrix4& a, const Matrix4& b, float t);
// b, with the upper rows (rotation), the translation (position) and the fourth
// column (perspective) blended where asked.
void lerpMatrixParts(Matrix4& out, const Matrix4& a, const Matrix4& b, bool position, bool rotation,
                     bool perspective, float t);
float projectionNearPlane(const Matrix4& m);
float projectionFarPlane(const Matrix4& m);
// Radians.
float projectionFovY(const Matrix4& m);
// The linear congruential step s x 1664525 + 1013904223, then its low 24 bits in [0, 1).
float randomFloat(uint32_t& seed);
// Weights of b (u) and c (v) for p in the triangle a, b, c (x and y only).
void barycentric(const float p[2], const float a[2], const float b[2], const float c[2], float& u, float& v);
// |x - y| below the float32 machine epsilon.
bool nearlyEqual(float x, float y);
// a x sa + b x sb, per lane (out may be a or b).
void combine(float out[4], const float a[4], const float b[4], float sa, float sb);
// v x len / |v.xyz|, all four lanes.
void scaleToLength(float v[4], float len);
// The rotation matrix of a unit quaternion (x, y, z, w), padded to 4x4.
Matrix4 quaternionMatrix(const float q[4]);
// Succeeds unless m[3][3] or the determinant of the perspective-free matrix is
// nearly 0. The result's `valid` is left to the caller.
bool decomposeMatrix(const Matrix4& m, DecomposedTransform& out);
// Scale, skew, rotation, translation, then the perspective column.
Matrix4 composeMatrix(const float rotation[4], const float scale[4], const float skew[4], const float translation[4],
                      const float perspective[4]);
Matrix4 composeMatrix(const DecomposedTransform& d);
// What a rotation blend from one quaternion to another needs whatever the
// weight: the second turned into the first's hemisphere, the arc between them
// (polynomial arc cosine of their clamped dot product) and its polynomial sine.
struct RotationArc {
    float to[4] = {};
    float theta = 0.0f;
    float sine = 0.0f;
};
RotationArc rotationArc(const float from[4], const float to[4]);
// Each component from b unless its flag asks for a + (b - a) t; the rotation
// through the polynomial arc cosine and sine (slerp) or a plain blend, normalised.
// `arc`, when given, is rotationArc(a.rotation, b.rotation), made once for
// every weight.
DecomposedTransform interpolateDecomposed(const DecomposedTransform& a, const DecomposedTransform& b, float t,
                                          bool position, bool rotation, bool scale, bool skew, bool perspective,
                                          bool slerp, const RotationArc* arc = nullptr);
// The polynomial arc cosine of |d| (for d in [-1, 1]), pi minus it for d < 0.
float polynomialAcos(float d);
// The range-reduced polynomial sine.
float polynomialSin(float x);

}  // namespace VE64
