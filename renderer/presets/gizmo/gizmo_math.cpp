/*
 * Builds, combines and takes apart the gizmos' matrices and answers their ray queries. Matrices
 * are stored by column and act on column vectors, so in a product the right-hand factor applies
 * first. The transform editors rest on getScale, which measures column lengths, and the capsule
 * tests rest on the segment query through the squared distance. Directions, rotation axes and
 * plane normals are expected at unit length, because the formulas leave out the division by their
 * length.
 */
#include "renderer/presets/gizmo/gizmo_math.h"

#include <algorithm>

#include "renderer/base/matrix.h"

namespace VE64 {

namespace {

// The gap between 1 and the next larger float; below it a length or a denominator counts as zero.
constexpr float kEpsilon = 1.1920929e-07f;

}  // namespace

GizmoMat3 GizmoMat3::rows(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    GizmoMat3 r;
    // Arguments come row by row as a matrix is written on paper, and setRow spreads them over the
    // column storage.
    r.setRow(0, {a, b, c});
    r.setRow(1, {d, e, f});
    r.setRow(2, {g, h, i});
    return r;
}

GizmoMat3 GizmoMat3::fromRowArray(const float* v) {
    return rows(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

GizmoMat3 GizmoMat3::columns(GizmoVec3 x, GizmoVec3 y, GizmoVec3 z) {
    GizmoMat3 r;
    r.setColumn(0, x);
    r.setColumn(1, y);
    r.setColumn(2, z);
    return r;
}

GizmoMat3 GizmoMat3::diagonal(float v) { return rows(v, 0, 0, 0, v, 0, 0, 0, v); }

GizmoMat4 GizmoMat4::rows(const float (&values)[16]) { return fromRowArray(values); }

GizmoMat4 GizmoMat4::fromRowArray(const float* v) {
    GizmoMat4 r;
    for (int i = 0; i < 4; ++i) r.setRow(i, {v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3]});
    return r;
}

GizmoMat4 GizmoMat4::columns(GizmoVec4 x, GizmoVec4 y, GizmoVec4 z, GizmoVec4 w) {
    GizmoMat4 r;
    r.setColumn(0, x);
    r.setColumn(1, y);
    r.setColumn(2, z);
    r.setColumn(3, w);
    return r;
}

GizmoMat4 GizmoMat4::diagonal(float v) {
    GizmoMat4 r;
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 array, in row or column order alike.
    for (int i = 0; i < 16; ++i) r.m[i] = (i % 5 == 0) ? v : 0.0f;
    return r;
}

GizmoMat3 operator*(const GizmoMat3& a, const GizmoMat3& b) {
    GizmoMat3 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 3; ++k) s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    }
    return r;
}

// Fills a fresh result rather than either operand, so a = a * b reads no element already
// overwritten.
GizmoMat4 operator*(const GizmoMat4& a, const GizmoMat4& b) {
    GizmoMat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    }
    return r;
}

GizmoVec3 operator*(const GizmoMat3& a, GizmoVec3 v) {
    return {a.at(0, 0) * v.x + a.at(0, 1) * v.y + a.at(0, 2) * v.z,
            a.at(1, 0) * v.x + a.at(1, 1) * v.y + a.at(1, 2) * v.z,
            a.at(2, 0) * v.x + a.at(2, 1) * v.y + a.at(2, 2) * v.z};
}

// The bottom row is ignored and nothing is divided by w, so this suits affine matrices and not
// projections.
GizmoVec3 transformPoint(const GizmoMat4& a, GizmoVec3 v) {
    return {a.at(0, 0) * v.x + a.at(0, 1) * v.y + a.at(0, 2) * v.z + a.at(0, 3),
            a.at(1, 0) * v.x + a.at(1, 1) * v.y + a.at(1, 2) * v.z + a.at(1, 3),
            a.at(2, 0) * v.x + a.at(2, 1) * v.y + a.at(2, 2) * v.z + a.at(2, 3)};
}

GizmoVec3 transformDirection(const GizmoMat4& a, GizmoVec3 v) { return mat3FromMat4(a) * v; }

GizmoMat4 mat4FromMat3(const GizmoMat3& a) {
    // Starts from zeros because the copy below covers only the 3x3 part, leaving the last row and
    // column to be set here.
    GizmoMat4 r = GizmoMat4::diagonal(0.0f);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) r.at(row, col) = a.at(row, col);
    }
    r.m[15] = 1.0f;
    return r;
}

GizmoMat3 mat3FromMat4(const GizmoMat4& a) {
    GizmoMat3 r;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) r.at(row, col) = a.at(row, col);
    }
    return r;
}

// Rodrigues' formula for a unit axis. A quarter turn about z has c = 0 and s = 1 and gives the
// rows (0, -1, 0), (1, 0, 0), (0, 0, 1), which take x to y: a positive angle turns
// counterclockwise seen from the axis tip.
GizmoMat3 axisAngleMatrix(GizmoVec3 axis, float angle) {
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    return GizmoMat3::rows(c + t * x * x, t * x * y - s * z, t * x * z + s * y,  //
                           t * x * y + s * z, c + t * y * y, t * y * z - s * x,  //
                           t * x * z - s * y, t * y * z + s * x, c + t * z * z);
}

GizmoMat4 alignZMatrix(GizmoVec3 d, GizmoVec3 up) {
    // Removes from up its part along d, leaving the perpendicular rest as y. This needs d at unit
    // length.
    GizmoVec3 y = up - d * dot(up, d);
    // Nothing remains if up is parallel to d or zero, so the x axis stands in for it. If d lies
    // along x too, the z axis is certain to work.
    if (length(y) < kEpsilon) {
        const GizmoVec3 x1{1, 0, 0};
        y = x1 - d * dot(x1, d);
        if (length(y) < kEpsilon) {
            const GizmoVec3 z1{0, 0, 1};
            y = z1 - d * dot(z1, d);
        }
    }
    y = normalise(y);
    // In this order y cross z gives x, so the basis is right-handed.
    const GizmoVec3 x = cross(y, d);
    return GizmoMat4::columns({x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {d.x, d.y, d.z, 0}, {0, 0, 0, 1});
}

// Places the origin at from with the z axis pointing to the target; the two points must differ for
// there to be a direction.
GizmoMat4 lookAtMatrix(GizmoVec3 from, GizmoVec3 to, GizmoVec3 up) {
    GizmoMat4 r = alignZMatrix(normalise(to - from), up);
    r.setColumn(3, {from.x, from.y, from.z, 1.0f});
    return r;
}

// Undoes matrixFromEuler, whose element (2, 0) is -sin(y). The matrix must be a pure rotation,
// since scale would distort that sine.
GizmoVec3 eulerFromMatrix(const GizmoMat3& m) {
    GizmoVec3 e;
    const float m20 = m.at(2, 0);
    if (std::fabs(m20) < 1.0f) {
        e.y = -std::asin(m20);
        // The cosine is positive for y strictly between -90 and 90 degrees, so the factor leaves
        // the quadrants atan2 finds unchanged.
        const float k = 1.0f / std::cos(e.y);
        e.x = std::atan2(m.at(2, 1) * k, m.at(2, 2) * k);
        e.z = std::atan2(m.at(1, 0) * k, m.at(0, 0) * k);
    } else {
        // With y at 90 degrees either way, x and z turn about the same axis and only their
        // combination can be recovered. All of it goes to x: for x = 50 and z = 20 degrees at y =
        // 90, the result is x = 30 and z = 0.
        e.z = 0.0f;
        if (m20 <= -1.0f) {
            e.x = std::atan2(m.at(0, 1), m.at(0, 2));
            e.y = 1.5707964f;
        } else {
            e.x = std::atan2(-m.at(0, 1), -m.at(0, 2));
            e.y = -1.5707964f;
        }
    }
    return e;
}

// The product of the z, y and x rotations in that order, so a vector turns about x first and z
// last. eulerFromMatrix relies on this exact layout.
GizmoMat3 matrixFromEuler(GizmoVec3 a) {
    const float cx = std::cos(a.x), sx = std::sin(a.x), cy = std::cos(a.y), sy = std::sin(a.y);
    const float cz = std::cos(a.z), sz = std::sin(a.z);
    return GizmoMat3::rows(cy * cz, sx * sy * cz - cx * sz, cx * sy * cz + sx * sz,  //
                           cy * sz, sx * sy * sz + cx * cz, cx * sy * sz - sx * cz,  //
                           -sy, sx * cy, cx * cy);
}

GizmoMat4 inverseMatrix(const GizmoMat4& m) {
    GizmoMat4 r;
    inverse4x4(m.m, r.m);
    return r;
}

GizmoVec3 getScale(const GizmoMat4& m) {
    GizmoVec3 s;
    for (int i = 0; i < 3; ++i) {
        const GizmoVec4 c = m.column(i);
        // A length has no sign, so a mirrored axis reports a positive scale.
        s[i] = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w);
    }
    return s;
}

GizmoVec3 getScale(const GizmoMat3& m) { return {length(m.column(0)), length(m.column(1)), length(m.column(2))}; }

void setScale(GizmoMat4& m, GizmoVec3 scale) {
    const GizmoVec3 current = getScale(m);
    for (int i = 0; i < 3; ++i) {
        // Rescales by the ratio, so a column of length 2 asked for 6 is multiplied by 3 and keeps
        // its direction. The current length must not be zero.
        const float k = scale[i] / current[i];
        for (int r = 0; r < 4; ++r) m.m[4 * i + r] *= k;
    }
}

void setScale(GizmoMat3& m, GizmoVec3 scale) {
    const GizmoVec3 current = getScale(m);
    for (int i = 0; i < 3; ++i) m.setColumn(i, m.column(i) * (scale[i] / current[i]));
}

GizmoMat3 getRotation(const GizmoMat4& m) {
    GizmoMat3 r;
    // A mirrored axis keeps its direction here, so the result may be a reflection; a zero column
    // stays zero.
    for (int i = 0; i < 3; ++i) r.setColumn(i, normalise(m.axis(i)));
    return r;
}

void setRotation(GizmoMat4& m, const GizmoMat3& rotation) {
    // The scale has to be read before the loop overwrites the columns it is measured from. The
    // translation column is not touched.
    const GizmoVec3 s = getScale(m);
    for (int i = 0; i < 3; ++i) {
        const GizmoVec3 c = rotation.column(i) * s[i];
        m.setColumn(i, {c.x, c.y, c.z, 0.0f});
    }
}

// Equals translation times rotation times scale: a point is scaled along the local axes, then
// rotated, then moved.
GizmoMat4 composeTransform(GizmoVec3 translation, const GizmoMat3& rotation, GizmoVec3 scale) {
    GizmoMat4 r;
    for (int i = 0; i < 3; ++i) {
        const GizmoVec3 c = rotation.column(i) * scale[i];
        r.setColumn(i, {c.x, c.y, c.z, 0.0f});
    }
    r.setColumn(3, {translation.x, translation.y, translation.z, 1.0f});
    return r;
}

bool rayHitsSphere(const GizmoRay& ray, const GizmoSphere& sphere) {
    const GizmoVec3 w = sphere.centre - ray.origin;
    const float b = dot(w, ray.direction), q = dot(w, w), r2 = sphere.radius * sphere.radius;
    // A centre behind the origin rules out a hit only while the origin is outside the sphere; from
    // inside, every direction hits.
    if (b < 0.0f && q > r2) return false;
    // q - b * b is the squared distance from the centre to the ray's line. With the direction
    // along x and the centre at (4, 3, 0), that is 25 - 16 = 9, so a radius of 3 just hits.
    return r2 >= q - b * b;
}

bool rayCastSphere(const GizmoRay& ray, const GizmoSphere& sphere, float& tNear, float& tFar) {
    const GizmoVec3 w = sphere.centre - ray.origin;
    const float b = dot(w, ray.direction);
    if (b < 0.0f) return false;
    const float q = dot(w, w) - b * b, r2 = sphere.radius * sphere.radius;
    if (q > r2) return false;
    const float s = std::sqrt(r2 - q);
    // From inside the sphere the entry lies behind the origin and becomes 0. With b = 4 and s = 5
    // the values are 0 and 9; with b = 10 they are 5 and 15.
    tNear = std::max(0.0f, b - s);
    tFar = b + s;
    return true;
}

bool rayCastPlane(const GizmoRay& ray, const GizmoPlane& plane, float& t) {
    // normal * offset is a point on the plane as long as the normal has unit length. t is written
    // even if the plane lies behind the origin and the result is false.
    t = dot(plane.normal * plane.offset - ray.origin, plane.normal) / dot(ray.direction, plane.normal);
    return t >= 0.0f;
}

void closestLineLine(const GizmoLine& a, const GizmoLine& b, float& ta, float& tb) {
    const float c = dot(a.direction, b.direction);
    const GizmoVec3 w = a.origin - b.origin;
    const float e = dot(b.direction, w), f = dot(a.direction, w), den = 1.0f - c * c;
    // den is the squared sine of the angle between the lines. Near parallel, any pair of facing
    // points is equally close, so a's origin is taken with its projection onto b.
    if (den < kEpsilon) {
        ta = 0.0f;
        tb = e;
        return;
    }
    // For a along x through the origin and b along y through (2, -3, 1), c = 0, e = 3 and f = -2,
    // giving ta = 2 and tb = 3.
    ta = (c * e - f) / den;
    tb = (e - c * f) / den;
}

void closestRayLine(const GizmoRay& ray, const GizmoLine& line, float& tRay, float& tLine) {
    closestLineLine(GizmoLine(ray.origin, ray.direction), line, tRay, tLine);
    tRay = std::max(0.0f, tRay);
}

GizmoVec3 closestSegmentPointToRay(const GizmoRay& ray, const GizmoSegment& segment, float& tRay) {
    const GizmoVec3 d = segment.end - segment.start, w = segment.start - ray.origin;
    const float a = dot(d, d), b = dot(d, ray.direction), c = dot(d, w), e = dot(w, ray.direction);
    const float den = a - b * b;
    float s = 0.0f, t = e;
    // A smaller den means the segment is parallel to the ray or has almost no length; the start
    // point then serves, with t as its projection on the ray.
    if (den >= kEpsilon) {
        // Comparing sn with 0 and den tells whether s falls outside 0 to 1 before any division.
        // For a ray along x from the origin and a segment from (4, -1, 0) to (4, 3, 0), sn = 4 and
        // den = 16, so s = 0.25, t = 4 and the point is (4, 0, 0).
        const float sn = b * e - c;
        if (sn < 0.0f) {
            s = 0.0f, t = e;
        } else if (sn > den) {
            s = 1.0f, t = e + b;
        } else {
            s = sn / den, t = (e * a - c * b) / den;
        }
    }
    if (t >= 0.0f) {
        tRay = t;
        return segment.start + d * s;
    }
    tRay = 0.0f;
    s = b >= 0.0f ? 0.0f : (c <= a ? 1.0f : -c / a);
    // Kept on the segment, as every caller expects.
    s = std::clamp(s, 0.0f, 1.0f);
    return segment.start + d * s;
}

float raySegmentDistanceSquared(const GizmoRay& ray, const GizmoSegment& segment) {
    float t = 0.0f;
    const GizmoVec3 p = closestSegmentPointToRay(ray, segment, t);
    return lengthSquared(pointOnRay(ray, t) - p);
}

bool rayHitsCapsule(const GizmoRay& ray, const GizmoCapsule& capsule) {
    // Strictly less, so a ray that only touches the surface misses and a capsule of zero radius is
    // never hit.
    return raySegmentDistanceSquared(ray, GizmoSegment(capsule.start, capsule.end)) < capsule.radius * capsule.radius;
}

bool rayCastCapsule(const GizmoRay& ray, const GizmoCapsule& capsule, float& tNear, float& tFar) {
    tNear = tFar = 0.0f;
    return rayHitsCapsule(ray, capsule);
}

}  // namespace VE64
