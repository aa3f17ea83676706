#pragma once
// 4x4 single-precision matrices, row by row, used with row vectors: a point p is
// transformed as p x M, and A x B applies A first. The N64's fixed-point matrix
// form and the helpers the geometry state needs.
#include <cstdint>

namespace VE64 {

struct Matrix4 {
    float m[4][4] = {};

    static Matrix4 identity();
    bool isIdentity() const;
    // [0][3], [1][3], [2][3] are 0 and [3][3] is 1.
    bool isAffine() const { return m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f; }
    // The general inverse (cofactors over the determinant; no singularity test).
    Matrix4 inverse() const;
    bool operator==(const Matrix4&) const = default;
};

// a x b.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

// The general inverse of sixteen floats (cofactors over the determinant; no
// singularity test). The same in either element order, since the inverse of
// the transpose is the transpose of the inverse.
void inverse4x4(const float* in, float* out);

// (integer << 16 | fraction) as a float, times 2^-16.
float fixedToFloat(int16_t integer, uint16_t fraction);
// The N64's 64-byte matrix at `host` (RDRAM words in host order): sixteen integer
// halves row by row, then sixteen fraction halves; half k lies at index k ^ 1.
Matrix4 decodeFixedMatrix(const uint8_t* host);
// Replaces one half of an element, keeping the other half of its current value.
void setMatrixIntegerHalf(float& element, uint16_t integer);
void setMatrixFractionHalf(float& element, uint16_t fraction);

}  // namespace VE64
