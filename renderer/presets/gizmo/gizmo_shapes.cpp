// Colours, the matrix operations and the shapes, all on the current context.
#include "renderer/presets/gizmo/gizmo_shapes.h"

#include <algorithm>
#include <cmath>

namespace VE64 {

namespace {

// The functions below reach the context through this pointer, so it must be set before any of them
// is called.
GizmoContext& ctx() { return *currentGizmoContext; }

void vertex(GizmoVec3 p) {
    GizmoContext& c = ctx();
    c.addVertex(p, c.getSize(), c.getColor());
}

// i = n gives the full turn, the same point as i = 0, which the loops that run to `<= n` use to
// close a ring. n must not be 0; callers get it from segments() or a minimum of their own.
float angleOf(int32_t i, int32_t n) { return float(i) / float(n) * kGizmoTwoPi; }

// A negative detail from the size on screen, then at least the minimum.
int32_t segments(int32_t detail, GizmoVec3 at, float size, int32_t lo, int32_t hi, int32_t minimum) {
    // Only a negative detail asks for the size on screen. Zero and small positive values are
    // raised to the minimum, so a circle with detail 0 has 3 segments.
    if (detail < 0) detail = ctx().segmentsForSize(at, size, lo, hi);
    return std::max(detail, minimum);
}

// Shapes emitted in a local frame: the matrix top x frame for the body's length.
class LocalFrame {
public:
    // The destructor pops the matrix when the shape's function ends, after its endPrimitive(), so
    // pushes and pops balance without an explicit call.
    explicit LocalFrame(const GizmoMat4& frame) { ctx().pushMatrix(ctx().getMatrix() * frame); }
    ~LocalFrame() { ctx().popMatrix(); }
    // A copy would pop a second time for a single push.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
};

// Puts the local z axis along the normal, so flat shapes can be laid out in x and y with z = 0.
GizmoMat4 frameFacing(GizmoVec3 origin, GizmoVec3 normal) {
    return lookAtMatrix(origin, origin + normal, ctx().appData.upVector);
}

// Cuts the fraction off: 0.5 gives 127. A value above 1 needs more than eight bits, and
// packColor() would then OR the excess into the neighbouring channel, so inputs belong in 0 to 1.
uint32_t channel(float v) { return uint32_t(gizmoInt(v * 255.0f)); }

}  // namespace

uint32_t packColor(float r, float g, float b, float a) {
    return (channel(r) << 24) | (channel(g) << 16) | (channel(b) << 8) | channel(a);
}

uint32_t packColorVec4(GizmoVec4 c) { return packColor(c.x, c.y, c.z, c.w); }

uint32_t packColorRgbAlpha(GizmoVec3 c, float a) { return packColor(c.x, c.y, c.z, a); }

// Reverses the byte order of packColor(), but not its loss of precision: 0.5 is packed as 127 and
// comes back as about 0.498.
GizmoVec4 unpackColor(uint32_t c) {
    return {float(c >> 24) / 255.0f, float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
            float(c & 0xFF) / 255.0f};
}

uint32_t scaleColorAlpha(uint32_t color, float k) {
    const int32_t a = gizmoInt(float(color & 0xFFu) * k);
    // The limits keep the alpha within its byte so that it cannot spill into blue: 200 times 1.5
    // is 300 and becomes 255, and a negative product becomes 0.
    return (color & 0xFFFFFF00u) | uint32_t(a < 0 ? 0 : (a > 255 ? 255 : a));
}

// Multiplying on the right means the newest matrix acts on a point first, in the frame the earlier
// ones set up. The top is overwritten, not pushed, so a caller who needs the old matrix has to
// push and pop around the call.
void applyMatrix(const GizmoMat4& m) { ctx().setMatrix(ctx().getMatrix() * m); }

void applyTranslation(float x, float y, float z) {
    GizmoMat4 m;
    setTranslation(m, {x, y, z});
    applyMatrix(m);
}

void applyTranslation(GizmoVec3 t) { applyTranslation(t.x, t.y, t.z); }

void applyRotation(GizmoVec3 axis, float angle) { applyMatrix(mat4FromMat3(axisAngleMatrix(axis, angle))); }

void applyRotation(const GizmoMat3& rotation) { applyMatrix(mat4FromMat3(rotation)); }

void applyScale(float x, float y, float z) {
    GizmoMat4 m;
    // Sets only the first three diagonal entries; the rest rely on a default GizmoMat4 being the
    // identity.
    m.m[0] = x, m.m[5] = y, m.m[10] = z;
    applyMatrix(m);
}

// Draws the unit axes of the current matrix in fixed opaque colours, red for x, green for y and
// blue for z. Only the line size follows the context.
void drawAxisTriad() {
    GizmoContext& c = ctx();
    c.pushColor(c.getColor());
    c.beginPrimitive(GizmoPrimitiveMode::Lines);
    const float s = c.getSize();
    const GizmoVec3 o{};
    c.addVertex(o, s, 0xFF0000FFu);
    c.addVertex({1, 0, 0}, s, 0xFF0000FFu);
    c.addVertex(o, s, 0x00FF00FFu);
    c.addVertex({0, 1, 0}, s, 0x00FF00FFu);
    c.addVertex(o, s, 0x0000FFFFu);
    c.addVertex({0, 0, 1}, s, 0x0000FFFFu);
    c.endPrimitive();
    c.popColor();
}

void drawPoint(GizmoVec3 position, float size, uint32_t color) {
    GizmoContext& c = ctx();
    c.beginPrimitive(GizmoPrimitiveMode::Points);
    c.addVertex(position, size, color);
    c.endPrimitive();
}

void drawLine(GizmoVec3 start, GizmoVec3 end, float size, uint32_t color) {
    GizmoContext& c = ctx();
    c.beginPrimitive(GizmoPrimitiveMode::Lines);
    c.addVertex(start, size, color);
    c.addVertex(end, size, color);
    c.endPrimitive();
}

// The corners must go round the outline, since the loop joins each to the next and the last to the
// first.
void drawQuad(GizmoVec3 a, GizmoVec3 b, GizmoVec3 cc, GizmoVec3 d) {
    ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
    for (GizmoVec3 p : {a, b, cc, d}) vertex(p);
    ctx().endPrimitive();
}

// sx and sy are half extents: sx = 2 gives a quad 4 wide, centred on the origin.
void drawQuad(GizmoVec3 origin, GizmoVec3 normal, float sx, float sy) {
    LocalFrame frame(frameFacing(origin, normal));
    drawQuad({-sx, sy, 0}, {sx, sy, 0}, {sx, -sy, 0}, {-sx, -sy, 0});
}

void drawQuadFilled(GizmoVec3 a, GizmoVec3 b, GizmoVec3 cc, GizmoVec3 d) {
    ctx().beginPrimitive(GizmoPrimitiveMode::Triangles);
    // Two triangles that share the diagonal from `a` to `cc`, so the corners must be given in
    // order round the edge here too.
    for (GizmoVec3 p : {a, b, cc, a, cc, d}) vertex(p);
    ctx().endPrimitive();
}

void drawQuadFilled(GizmoVec3 origin, GizmoVec3 normal, float sx, float sy) {
    LocalFrame frame(frameFacing(origin, normal));
    drawQuadFilled({-sx, -sy, 0}, {sx, -sy, 0}, {sx, sy, 0}, {-sx, sy, 0});
}

void drawCircle(GizmoVec3 origin, GizmoVec3 normal, float radius, int32_t detail) {
    const int32_t n = segments(detail, origin, radius, 8, 48, 3);
    LocalFrame frame(frameFacing(origin, normal));
    ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
    // Stops before n because the line loop itself joins the last point to the first.
    for (int32_t i = 0; i < n; ++i) vertex({radius * std::cos(angleOf(i, n)), radius * std::sin(angleOf(i, n)), 0});
    ctx().endPrimitive();
}

void drawCircleFilled(GizmoVec3 origin, GizmoVec3 normal, float radius, int32_t detail) {
    const int32_t n = segments(detail, origin, radius, 8, 64, 3);
    LocalFrame frame(frameFacing(origin, normal));
    const auto rim = [&](int32_t i) {
        return GizmoVec3{radius * std::cos(angleOf(i, n)), radius * std::sin(angleOf(i, n)), 0};
    };
    ctx().beginPrimitive(GizmoPrimitiveMode::Triangles);
    // A fan written as separate triangles, centre first: 8 segments give 24 vertices. The last one
    // ends at rim(n), which meets rim(0) and closes the disc.
    for (int32_t i = 1; i <= n; ++i) {
        vertex({});
        vertex(rim(i - 1));
        vertex(rim(i));
    }
    ctx().endPrimitive();
}

void drawSphere(GizmoVec3 origin, float r, int32_t detail) {
    const int32_t n = segments(detail, origin, r, 8, 48, 3);
    // Three great circles, in the x-y, x-z and y-z planes.
    for (int plane = 0; plane < 3; ++plane) {
        ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
        for (int32_t i = 0; i < n; ++i) {
            const float a = r * std::cos(angleOf(i, n)), b = r * std::sin(angleOf(i, n));
            const GizmoVec3 p = plane == 0 ? GizmoVec3{a, b, 0} : (plane == 1 ? GizmoVec3{a, 0, b} : GizmoVec3{0, a, b});
            vertex(origin + p);
        }
        ctx().endPrimitive();
    }
}

// Builds the sphere from m bands of latitude, with the poles on the y axis, and n steps round it.
// The minimum of 6 segments leaves at least 3 bands; n = 12 gives 6 bands and 432 vertices.
void drawSphereFilled(GizmoVec3 origin, float r, int32_t detail) {
    const int32_t n = segments(detail, origin, r, 12, 32, 6);
    const int32_t m = n / 2;
    const auto point = [&](int32_t band, int32_t step) {
        // Maps band 0 to -pi/2 and band m to pi/2, so the first and last rows shrink to the poles
        // and one triangle of each quad there has no area.
        const float phi = (float(band) / float(m) * 2.0f - 1.0f) * (kGizmoPi / 2.0f);
        const float lambda = angleOf(step, n);
        return origin + GizmoVec3{std::cos(lambda) * r * std::cos(phi), r * std::sin(phi),
                                  std::sin(lambda) * r * std::cos(phi)};
    };
    ctx().beginPrimitive(GizmoPrimitiveMode::Triangles);
    for (int32_t i = 1; i <= m; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            vertex(point(i - 1, j - 1));
            vertex(point(i, j - 1));
            vertex(point(i, j));
            vertex(point(i - 1, j - 1));
            vertex(point(i, j));
            vertex(point(i - 1, j));
        }
    }
    ctx().endPrimitive();
}

void drawBox(GizmoVec3 lo, GizmoVec3 hi) {
    for (float y : {lo.y, hi.y}) {
        ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
        vertex({lo.x, y, lo.z});
        vertex({hi.x, y, lo.z});
        vertex({hi.x, y, hi.z});
        vertex({lo.x, y, hi.z});
        ctx().endPrimitive();
    }
    ctx().beginPrimitive(GizmoPrimitiveMode::Lines);
    // The four uprights that join the two loops. Only x and z of `corner` are used, so its y of 0
    // is a filler.
    for (GizmoVec3 corner : {GizmoVec3{lo.x, 0, lo.z}, GizmoVec3{hi.x, 0, lo.z}, GizmoVec3{lo.x, 0, hi.z},
                             GizmoVec3{hi.x, 0, hi.z}}) {
        vertex({corner.x, lo.y, corner.z});
        vertex({corner.x, hi.y, corner.z});
    }
    ctx().endPrimitive();
}

void drawBoxFilled(GizmoVec3 lo, GizmoVec3 hi) {
    GizmoContext& c = ctx();
    c.pushSorting(true);
    // Corners 0 to 3 lie at the minimum z, and 4 to 7 repeat them at the maximum. The calls below
    // list each face in the same winding, counter-clockwise seen from inside in a right-handed
    // frame; this holds while lo is below hi on all three axes.
    const GizmoVec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                            {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    drawQuadFilled(p[0], p[1], p[2], p[3]);  // z = min
    drawQuadFilled(p[5], p[4], p[7], p[6]);  // z = max
    drawQuadFilled(p[4], p[0], p[3], p[7]);  // x = min
    drawQuadFilled(p[1], p[5], p[6], p[2]);  // x = max
    drawQuadFilled(p[4], p[5], p[1], p[0]);  // y = min
    drawQuadFilled(p[3], p[2], p[6], p[7]);  // y = max
    c.popSorting();
}

void drawCylinder(GizmoVec3 start, GizmoVec3 end, float radius, int32_t detail) {
    const GizmoVec3 mid = (start + end) * 0.5f;
    const int32_t n = segments(detail, mid, radius, 16, 24, 3);
    const float h = length(end - start) * 0.5f;
    // Puts the midpoint at the local origin and the body along z, so the two ends lie at -h and h.
    LocalFrame frame(lookAtMatrix(mid, end, ctx().appData.upVector));
    for (float z : {-h, h}) {
        ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
        for (int32_t i = 0; i <= n; ++i) {
            const float a = angleOf(i, n) - kGizmoPi / 2.0f;
            vertex({radius * std::cos(a), radius * std::sin(a), z});
        }
        ctx().endPrimitive();
    }
    ctx().beginPrimitive(GizmoPrimitiveMode::Lines);
    // Six side lines, 60 degrees apart, whatever the detail; j = 6 draws the first one again.
    for (int32_t j = 0; j <= 6; ++j) {
        const float b = angleOf(j, 6) - kGizmoPi / 2.0f;
        vertex({radius * std::cos(b), radius * std::sin(b), -h});
        vertex({radius * std::cos(b), radius * std::sin(b), h});
    }
    ctx().endPrimitive();
}

// Draws the capsule as two line loops: one runs through both end rings and the outline in the y-z
// plane, the other is the outline in the x-z plane. `n` counts the segments of a half circle, so a
// full ring has 2n.
void drawCapsule(GizmoVec3 start, GizmoVec3 end, float r, int32_t detail) {
    const GizmoVec3 mid = (start + end) * 0.5f;
    const int32_t n = segments(detail, mid, r, 6, 24, 3);
    const float h = length(end - start) * 0.5f;
    LocalFrame frame(lookAtMatrix(mid, end, ctx().appData.upVector));
    const auto ring = [&](float z) {
        for (int32_t i = 0; i <= 2 * n; ++i) {
            const float a = angleOf(i, 2 * n) - kGizmoPi / 2.0f;
            vertex({r * std::cos(a), r * std::sin(a), z});
        }
    };
    // The two half circles in the y-z plane (yz true) or the x-z plane.
    const auto halves = [&](bool yz) {
        for (int32_t k = 0; k < n; ++k) {
            // From pi to two pi the sine is negative, so this cap bulges below -h; the second loop
            // uses 0 to pi and bulges above h.
            const float g = kGizmoPi + float(k) / float(n) * kGizmoPi;
            const float a = r * std::cos(g), b = r * std::sin(g) - h;
            vertex(yz ? GizmoVec3{0, a, b} : GizmoVec3{a, 0, b});
        }
        for (int32_t k = 0; k < n; ++k) {
            const float g = float(k) / float(n) * kGizmoPi;
            const float a = r * std::cos(g), b = r * std::sin(g) + h;
            vertex(yz ? GizmoVec3{0, a, b} : GizmoVec3{a, 0, b});
        }
    };
    ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
    // The order makes one unbroken line. The ring starts and ends at (0, -r, -h), where the
    // outline begins; the outline ends next to (0, -r, h), where the second ring starts, and
    // closing the loop draws the remaining side.
    ring(-h);
    halves(true);
    ring(h);
    ctx().endPrimitive();
    ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
    halves(false);
    ctx().endPrimitive();
}

void drawPrism(GizmoVec3 start, GizmoVec3 end, float radius, int32_t sides) {
    // Two sides are the least accepted and give a flat strip; the limit also keeps angleOf() from
    // dividing by zero.
    sides = std::max(sides, 2);
    const GizmoVec3 mid = (start + end) * 0.5f;
    const float h = length(end - start) * 0.5f;
    LocalFrame frame(lookAtMatrix(mid, end, ctx().appData.upVector));
    const auto point = [&](int32_t i, float z) {
        const float a = angleOf(i, sides) - kGizmoPi / 2.0f;
        return GizmoVec3{radius * std::cos(a), radius * std::sin(a), z};
    };
    ctx().beginPrimitive(GizmoPrimitiveMode::LineLoop);
    for (float z : {-h, h}) {
        // Running to `<= sides` closes the lower ring before the line moves up to the upper one.
        // Without the repeated point, the step between the rings would slant across a side.
        for (int32_t i = 0; i <= sides; ++i) vertex(point(i, z));
    }
    ctx().endPrimitive();
    ctx().beginPrimitive(GizmoPrimitiveMode::Lines);
    for (int32_t i = 0; i <= sides; ++i) {
        vertex(point(i, -h));
        vertex(point(i, h));
    }
    ctx().endPrimitive();
}

// Draws a shaft from `start` to the base of the head and then the head, as two lines. The width is
// settled first because the default length depends on it: a size of 5 gives a width of 10 and a
// head 20 pixels long, or half the arrow if that is shorter.
void drawArrow(GizmoVec3 start, GizmoVec3 end, float headLength, float headWidth) {
    GizmoContext& c = ctx();
    if (headWidth < 0.0f) headWidth = 2.0f * c.getSize();
    if (headLength < 0.0f) {
        headLength = std::min(length(end - start) * 0.5f, c.worldSizeFromPixels(end, 2.0f * headWidth));
    }
    const GizmoVec3 b = end - normalise(end - start) * headLength;
    const uint32_t color = c.getColor();
    c.beginPrimitive(GizmoPrimitiveMode::Lines);
    c.addVertex(start, c.getSize(), color);
    c.addVertex(b, c.getSize(), color);
    // The head is a single line whose size falls from headWidth at its base to 2 at the tip.
    c.addVertex(b, headWidth, color);
    c.addVertex(end, 2.0f, color);
    c.endPrimitive();
}

namespace {

void drawConeWith(GizmoVec3 origin, GizmoVec3 direction, float height, float radius, int32_t detail, bool filled) {
    // The count is settled once and handed to the base circle, so that base and sides use the same
    // rim points.
    const int32_t n = segments(detail, origin + direction * (height / 2.0f), height / 2.0f, 8, 48, 3);
    // The base is drawn before the local frame below is pushed, because the circle functions push
    // the same frame themselves and it would otherwise apply twice.
    if (filled) {
        drawCircleFilled(origin, direction, radius, n);
    } else {
        drawCircle(origin, direction, radius, n);
    }
    LocalFrame frame(frameFacing(origin, direction));
    const auto rim = [&](int32_t i) {
        return GizmoVec3{radius * std::cos(angleOf(i, n)), radius * std::sin(angleOf(i, n)), 0};
    };
    ctx().beginPrimitive(filled ? GizmoPrimitiveMode::Triangles : GizmoPrimitiveMode::LineLoop);
    // Each step lists apex and two rim points. Filled, that is one side triangle; as a line loop,
    // it runs down to the rim, along one edge and back up to the apex.
    for (int32_t i = 1; i <= n; ++i) {
        vertex({0, 0, height});
        vertex(rim(i - 1));
        vertex(rim(i));
    }
    ctx().endPrimitive();
}

}  // namespace

void drawCone(GizmoVec3 origin, GizmoVec3 direction, float height, float radius, int32_t detail) {
    drawConeWith(origin, direction, height, radius, detail, false);
}

void drawConeFilled(GizmoVec3 origin, GizmoVec3 direction, float height, float radius, int32_t detail) {
    drawConeWith(origin, direction, height, radius, detail, true);
}

}  // namespace VE64
