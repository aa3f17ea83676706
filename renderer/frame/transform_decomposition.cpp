#include "renderer/frame/transform_decomposition.h"

#include <cmath>

namespace VE64 {
namespace {

float columnLength(const Matrix4& m, int c) {
    return std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
}

// Every element within a tolerance relative to the matrix's largest element.
bool nearlyEqual(const Matrix4& a, const Matrix4& b) {
    float largest = 0.0f;
    for (const auto& row : a.m)
        for (float v : row) largest = std::fmax(largest, std::fabs(v));
    const float tolerance = 1e-4f * std::fmax(largest, 1.0f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(a.m[r][c] - b.m[r][c]) <= tolerance)) return false;
    return true;
}

}  // namespace

void decomposeViewProjection(const Matrix4& matrix, Matrix4& view, Matrix4& projection) {
    // With the projection's fourth column (0, 0, -1, 0), the matrix's fourth
    // column is minus the camera's third axis; its first two columns are the
    // camera's first two axes scaled by the projection's x and y scales.
    const float sx = columnLength(matrix, 0), sy = columnLength(matrix, 1), sz = columnLength(matrix, 3);
    const bool perspective = sx > 1e-6f && sy > 1e-6f && std::fabs(sz - 1.0f) < 1e-3f;
    if (perspective) {
        Matrix4 v, p;
        for (int r = 0; r < 4; ++r) {
            v.m[r][0] = matrix.m[r][0] / sx;
            v.m[r][1] = matrix.m[r][1] / sy;
            v.m[r][2] = -matrix.m[r][3];
            v.m[r][3] = r == 3 ? 1.0f : 0.0f;
        }
        float c = 0.0f;
        for (int r = 0; r < 3; ++r) c += matrix.m[r][2] * v.m[r][2];
        const float d = matrix.m[3][2] - c * v.m[3][2];
        p.m[0][0] = sx;
        p.m[1][1] = sy;
        p.m[2][2] = c;
        p.m[2][3] = -1.0f;
        p.m[3][2] = d;
        if (nearlyEqual(v * p, matrix)) {
            view = v;
            projection = p;
            return;
        }
    }
    view = matrix;
    projection = Matrix4::identity();
}

}  // namespace VE64
