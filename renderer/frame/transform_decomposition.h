#pragma once
// What the geometry state's projection stack needs of the transform
// interpolation: splitting a projection the display list built into a view part
// and a projection part, and the affine and identity tests that route a
// projection multiply to one of the two. The interpolation's own matrix
// analysis replaces this.
#include "renderer/matrix.h"

namespace VE64 {

// [0][3], [1][3], [2][3] are 0 and [3][3] is 1.
inline bool isAffineTransform(const Matrix4& m) { return m.isAffine(); }
// All sixteen elements equal the identity's.
inline bool isIdentityTransform(const Matrix4& m) { return m.isIdentity(); }

// view x projection = matrix. A camera (orthonormal axes, any translation)
// multiplied into a perspective projection (x and y scales, the depth pair, -1
// into w) is split back into the two; any other matrix is kept whole as the view
// part with an identity projection.
void decomposeViewProjection(const Matrix4& matrix, Matrix4& view, Matrix4& projection);

}  // namespace VE64
