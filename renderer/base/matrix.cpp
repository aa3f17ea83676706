/*
 * Provides 4x4 float matrix arithmetic and the conversion between floats and 16.16 fixed point.
 * decodeFixedMatrix builds a whole matrix through fixedToFloat, while the two half setters change
 * part of one element: splitHalves takes it apart, one half is replaced, and fixedToFloat joins it
 * again. The functions keep no state.
 */
#include "renderer/base/matrix.h"

#include <cstring>

namespace VE64 {

// Writes only the diagonal, so the other elements rely on Matrix4 starting out as zeros.
Matrix4 Matrix4::identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

bool Matrix4::isIdentity() const { return *this == identity(); }

// Rows of a times columns of b, so a row vector multiplied by the product goes through a first,
// then b. The result is a separate object, which allows a = a * b.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Divides the transposed cofactors by the determinant. All results are held in inv until a has
// been read for the last time, so out may be the same array as a. A singular matrix has
// determinant 0 and gives infinities or NaNs.
void inverse4x4(const float* a, float* out) {
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row; the cofactor of a[1] sits in inv[4] because inv is already
    // transposed. For a diagonal of 2, 2, 2, 1, inv[0] is 4 and det is 8, so out[0] is 0.5.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
}

Matrix4 Matrix4::inverse() const {
    Matrix4 r;
    inverse4x4(&m[0][0], &r.m[0][0]);
    return r;
}

// The sign lives in the integer half and the fraction always adds upward: -1 with 0x8000 joins to
// 0xFFFF8000, which is -32768, or -0.5. The unsigned casts keep sign bits from spilling over the
// shift. Values needing more than 24 significant bits are rounded.
float fixedToFloat(int16_t integer, uint16_t fraction) {
    const int32_t value = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(integer)) << 16) | fraction);
    return static_cast<float>(value) * (1.0f / 65536.0f);
}

// Reads 64 bytes, sixteen integer halves followed by sixteen fractions; the copy means host needs
// no alignment.
Matrix4 decodeFixedMatrix(const uint8_t* host) {
    uint16_t halves[32];
    std::memcpy(halves, host, sizeof(halves));
    Matrix4 r;
    // The ^ 1 swaps the two halves within each 32-bit word: element 0 uses halves 1 and 17,
    // element 1 uses halves 0 and 16.
    for (int k = 0; k < 16; ++k)
        r.m[k / 4][k % 4] = fixedToFloat(static_cast<int16_t>(halves[k ^ 1]), halves[(16 + k) ^ 1]);
    return r;
}

namespace {
void splitHalves(float element, int16_t& integer, uint16_t& fraction) {
    // Toward zero; a value outside 16.16 (a float matrix) saturates.
    const double scaled = static_cast<double>(element) * 65536.0;
    // The range tests come before the cast, which is undefined for values an int32_t cannot hold.
    // NaN fails both and is caught by comparing unequal to itself.
    const int32_t v = scaled >= 2147483647.0 ? INT32_MAX
                      : scaled <= -2147483648.0 ? INT32_MIN
                      : scaled != scaled ? 0
                                         : static_cast<int32_t>(scaled);
    // The shift rounds down, matching fixedToFloat: -0.5 is -32768 and splits into -1 and 0x8000.
    integer = static_cast<int16_t>(v >> 16);
    fraction = static_cast<uint16_t>(v & 0xFFFF);
}
}  // namespace

// Keeps the fraction bits: 1.5 with integer 3 becomes 3.5, and -0.5 with integer 0 becomes 0.5.
void setMatrixIntegerHalf(float& element, uint16_t integer) {
    int16_t oldInteger;
    uint16_t fraction;
    splitHalves(element, oldInteger, fraction);
    element = fixedToFloat(static_cast<int16_t>(integer), fraction);
}

// Keeps the integer bits: 2.25 with 0x8000 becomes 2.5, and -0.5 with 0x4000 becomes -0.75, since
// its integer half is -1.
void setMatrixFractionHalf(float& element, uint16_t fraction) {
    int16_t integer;
    uint16_t oldFraction;
    splitHalves(element, integer, oldFraction);
    element = fixedToFloat(integer, fraction);
}

}  // namespace VE64
