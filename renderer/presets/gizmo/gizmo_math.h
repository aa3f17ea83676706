#pragma once
// The gizmo module's own value types: vectors, column-major matrices, the ray,
// line, segment, sphere, plane and capsule records with their tests, and the
// matrix operations the gizmos edit transforms with.
#include <cmath>
#include <cstdint>

namespace VE64 {

constexpr float kGizmoPi = 3.14159265f;
constexpr float kGizmoTwoPi = 6.28318531f;

struct GizmoVec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

struct GizmoVec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

inline GizmoVec3 operator+(GizmoVec3 a, GizmoVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline GizmoVec3 operator-(GizmoVec3 a, GizmoVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline GizmoVec3 operator-(GizmoVec3 a) { return {-a.x, -a.y, -a.z}; }
inline GizmoVec3 operator*(GizmoVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline GizmoVec3 operator*(GizmoVec3 a, GizmoVec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float dot(GizmoVec3 a, GizmoVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline GizmoVec3 cross(GizmoVec3 a, GizmoVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(GizmoVec3 a) { return std::sqrt(dot(a, a)); }
inline float lengthSquared(GizmoVec3 a) { return dot(a, a); }
// A zero-length vector stays zero (dividing by its length would give NaN, and
// the default application data's camera direction is zero).
inline GizmoVec3 normalise(GizmoVec3 a) {
    const float l = length(a);
    return l > 0.0f ? a * (1.0f / l) : GizmoVec3{};
}

// A float's integer part as the module stores it: NaN gives 0 and values past
// the 32-bit range saturate, so no conversion the language leaves undefined is
// ever made.
inline int32_t gizmoInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v < -2147483648.0f) return INT32_MIN;
    return int32_t(v);
}
inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Nine floats, column j holding elements 3j to 3j + 2.
struct GizmoMat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 3 + row]; }
    float at(int row, int col) const { return m[col * 3 + row]; }
    GizmoVec3 column(int j) const { return {m[3 * j], m[3 * j + 1], m[3 * j + 2]}; }
    void setColumn(int j, GizmoVec3 v) { m[3 * j] = v.x, m[3 * j + 1] = v.y, m[3 * j + 2] = v.z; }
    GizmoVec3 row(int i) const { return {m[i], m[3 + i], m[6 + i]}; }
    void setRow(int i, GizmoVec3 v) { m[i] = v.x, m[3 + i] = v.y, m[6 + i] = v.z; }
    // Elements given row by row.
    static GizmoMat3 rows(float a, float b, float c, float d, float e, float f, float g, float h, float i);
    static GizmoMat3 fromRowArray(const float* values);
    static GizmoMat3 columns(GizmoVec3 x, GizmoVec3 y, GizmoVec3 z);
    static GizmoMat3 diagonal(float v);
};

// Sixteen floats; columns 0 to 2 the basis, column 3 the translation.
struct GizmoMat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    GizmoVec4 column(int j) const { return {m[4 * j], m[4 * j + 1], m[4 * j + 2], m[4 * j + 3]}; }
    void setColumn(int j, GizmoVec4 v) { m[4 * j] = v.x, m[4 * j + 1] = v.y, m[4 * j + 2] = v.z, m[4 * j + 3] = v.w; }
    GizmoVec4 row(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void setRow(int i, GizmoVec4 v) { m[i] = v.x, m[4 + i] = v.y, m[8 + i] = v.z, m[12 + i] = v.w; }
    GizmoVec3 axis(int j) const { return {m[4 * j], m[4 * j + 1], m[4 * j + 2]}; }
    static GizmoMat4 rows(const float (&values)[16]);
    static GizmoMat4 fromRowArray(const float* values);
    static GizmoMat4 columns(GizmoVec4 x, GizmoVec4 y, GizmoVec4 z, GizmoVec4 w);
    static GizmoMat4 diagonal(float v);
};

GizmoMat3 operator*(const GizmoMat3& a, const GizmoMat3& b);
GizmoMat4 operator*(const GizmoMat4& a, const GizmoMat4& b);
GizmoVec3 operator*(const GizmoMat3& a, GizmoVec3 v);
// The point (v, 1) transformed; its x, y, z.
GizmoVec3 transformPoint(const GizmoMat4& a, GizmoVec3 v);
// The direction transformed by the upper-left 3x3.
GizmoVec3 transformDirection(const GizmoMat4& a, GizmoVec3 v);
GizmoMat4 mat4FromMat3(const GizmoMat3& a);  // element 15 is 1, the rest 0
GizmoMat3 mat3FromMat4(const GizmoMat4& a);

GizmoMat3 axisAngleMatrix(GizmoVec3 axis, float angle);
GizmoMat4 alignZMatrix(GizmoVec3 direction, GizmoVec3 up);
GizmoMat4 lookAtMatrix(GizmoVec3 from, GizmoVec3 to, GizmoVec3 up);
GizmoVec3 eulerFromMatrix(const GizmoMat3& m);
GizmoMat3 matrixFromEuler(GizmoVec3 angles);
// The adjugate over the determinant: a singular matrix gives IEEE infinities and NaNs.
GizmoMat4 inverseMatrix(const GizmoMat4& m);
GizmoVec3 getScale(const GizmoMat4& m);
GizmoVec3 getScale(const GizmoMat3& m);
void setScale(GizmoMat4& m, GizmoVec3 scale);
void setScale(GizmoMat3& m, GizmoVec3 scale);
GizmoMat3 getRotation(const GizmoMat4& m);
void setRotation(GizmoMat4& m, const GizmoMat3& rotation);
inline GizmoVec3 getTranslation(const GizmoMat4& m) { return {m.m[12], m.m[13], m.m[14]}; }
inline void setTranslation(GizmoMat4& m, GizmoVec3 t) { m.m[12] = t.x, m.m[13] = t.y, m.m[14] = t.z; }
GizmoMat4 composeTransform(GizmoVec3 translation, const GizmoMat3& rotation, GizmoVec3 scale);

// Geometric records.
struct GizmoRay {
    GizmoVec3 origin, direction;
    GizmoRay() = default;
    GizmoRay(GizmoVec3 o, GizmoVec3 d) : origin(o), direction(d) {}
};
struct GizmoLine {
    GizmoVec3 origin, direction;
    GizmoLine() = default;
    GizmoLine(GizmoVec3 o, GizmoVec3 d) : origin(o), direction(d) {}
};
struct GizmoSegment {
    GizmoVec3 start, end;
    GizmoSegment() = default;
    GizmoSegment(GizmoVec3 s, GizmoVec3 e) : start(s), end(e) {}
};
struct GizmoSphere {
    GizmoVec3 centre;
    float radius = 0.0f;
    GizmoSphere() = default;
    GizmoSphere(GizmoVec3 c, float r) : centre(c), radius(r) {}
};
struct GizmoPlane {
    GizmoVec3 normal;
    float offset = 0.0f;
    GizmoPlane() = default;
    GizmoPlane(GizmoVec3 n, GizmoVec3 point) : normal(n), offset(dot(n, point)) {}
    GizmoPlane(GizmoVec3 n, float o) : normal(n), offset(o) {}
};
struct GizmoCapsule {
    GizmoVec3 start, end;
    float radius = 0.0f;
    GizmoCapsule() = default;
    GizmoCapsule(GizmoVec3 s, GizmoVec3 e, float r) : start(s), end(e), radius(r) {}
};

// Whether v points against (or across) the ray's or line's direction.
inline bool pointsAway(GizmoVec3 v, const GizmoRay& r) { return dot(v, r.direction) <= 0.0f; }
inline bool pointsAway(GizmoVec3 v, const GizmoLine& l) { return dot(v, l.direction) <= 0.0f; }
inline GizmoVec3 pointOnRay(const GizmoRay& r, float t) { return r.origin + r.direction * t; }

bool rayHitsSphere(const GizmoRay& ray, const GizmoSphere& sphere);
bool rayCastSphere(const GizmoRay& ray, const GizmoSphere& sphere, float& tNear, float& tFar);
bool rayCastPlane(const GizmoRay& ray, const GizmoPlane& plane, float& t);
void closestLineLine(const GizmoLine& a, const GizmoLine& b, float& ta, float& tb);
void closestRayLine(const GizmoRay& ray, const GizmoLine& line, float& tRay, float& tLine);
// The segment's point closest to the ray; always on the segment.
GizmoVec3 closestSegmentPointToRay(const GizmoRay& ray, const GizmoSegment& segment, float& tRay);
float raySegmentDistanceSquared(const GizmoRay& ray, const GizmoSegment& segment);
bool rayHitsCapsule(const GizmoRay& ray, const GizmoCapsule& capsule);
bool rayCastCapsule(const GizmoRay& ray, const GizmoCapsule& capsule, float& tNear, float& tFar);

}  // namespace VE64
