// The translation gizmo: axis arrows, axis-plane squares and the plane facing the
// camera, each grabbed at a point that then follows the pointer.
#include <cmath>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "renderer/presets/gizmo/gizmos.h"

namespace VE64 {

namespace {


// Each in-plane coordinate truncated to a multiple of the step. The coordinate
// along the normal is kept, so the position stays on the dragged plane.
GizmoVec3 snapInPlane(GizmoVec3 p, GizmoVec3 normal, float step) {
    // The frame's third axis is the normal and the other two span the plane, so a and b are the
    // coordinates that may change, and dot(p, z) puts p back at its own height over the plane.
    const GizmoMat4 frame = alignZMatrix(normal, {0, 1, 0});
    const GizmoVec3 x = frame.axis(0), y = frame.axis(1), z = frame.axis(2);
    float a = dot(p, x), b = dot(p, y);
    if (std::fabs(a) < 1e-7f || std::fabs(b) < 1e-7f) return p;
    // Works on the size and puts the sign back, so both sides of zero round towards it: with step
    // 0.5, 1.3 gives 1.0 and -1.3 gives -1.0, where a plain floor would give -1.5.
    const auto snap = [step](float v) { return std::copysign(std::floor(std::fabs(v) / step) * step, v); };
    a = snap(a);
    b = snap(b);
    return x * a + y * b + z * dot(p, z);
}

}  // namespace

void drawDraggedAxisLine(GizmoContext& c, GizmoVec3 origin, GizmoVec3 axis, uint32_t color) {
    c.pushSorting(false);
    drawLine(origin - axis * 999.0f, origin + axis * 999.0f, 0.5f * c.handleWidthPixels, color);
    c.popSorting();
}

void GizmoContext::drawPlaneHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 normal, float s, uint32_t color) {
    const GizmoVec3 v = viewVector(origin);
    const GizmoVec3 n = transformDirection(getMatrix(), normal);
    // Fades the square out as the plane turns edge-on to the view: a |dot| of 0.1 or less gives 0,
    // 0.15 gives 0.5, and 0.2 or more gives 1.
    const float f = clamp01(std::fabs(dot(v, n)) * 10.0f - 1.0f);
    pushColor(scaleColorAlpha(color, f));
    pushAlpha(id == hoverHandle ? 0.7f : 0.1f * getAlpha());
    drawQuadFilled(origin, normal, s, s);
    popAlpha();
    drawQuad(origin, normal, s, s);
    popColor();
}

// One step of the hover, grab, drag and release cycle, with origin and normal in world space. Only
// the branch for the active handle writes position and returns true; the frame of the grab merely
// records where the plane was caught.
bool GizmoContext::dragPlaneHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 normal, float step, float s,
                                   GizmoVec3& position) {
    const GizmoRay ray = pointerRay();
    float t = 0.0f;
    if (!rayCastPlane(ray, GizmoPlane(normal, origin), t)) return false;
    const GizmoVec3 hitPoint = pointOnRay(ray, t);
    const GizmoVec3 off = hitPoint - origin;
    // A cube along the world axes with half edge s, not the square itself. It matters for hovering
    // and grabbing only: a drag under way ignores it, so the pointer may leave the square.
    const bool inside = std::fabs(off.x) <= s && std::fabs(off.y) <= s && std::fabs(off.z) <= s;
    if (id == activeHandle) {
        if (selectHeld()) {
            GizmoVec3 p = hitPoint + dragVector;
            if (step > 0.0f) p = snapInPlane(p, normal, step);
            position = p;
            return true;
        }
        setActiveHandle(0);
    } else if (id == hoverHandle) {
        if (!inside) {
            clearHandles();
        } else if (selectHeld()) {
            setActiveHandle(id);
            // Keeps the distance from the grabbed point to the position, so adding it to later hit
            // points moves the value without a jump to the pointer.
            dragVector = position - hitPoint;
        }
    } else {
        tryHover(id, t, inside);
    }
    return false;
}

float axisHandleLook(GizmoContext& c, uint32_t id, GizmoVec3 origin, GizmoVec3 axis, uint32_t& color) {
    // An arrow pointing at the camera is hard to see and to drag: a |dot| of 0.95 or more gives 0,
    // 0.925 gives 0.5, and 0.9 or less gives 1.
    float f = clamp01((1.0f - std::fabs(dot(c.viewVector(origin), axis))) * 20.0f - 1.0f);
    if (id == c.activeHandle) {
        drawDraggedAxisLine(c, origin, axis, color);
        color = kGizmoGold;
    }
    if (id == c.hoverHandle) {
        color = kGizmoGold;
        f = 1.0f;
    }
    return f;
}

void GizmoContext::drawAxisHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float h, uint32_t color) {
    const float f = axisHandleLook(*this, id, origin, axis, color);
    pushColor(scaleColorAlpha(color, f));
    pushSize(handleWidthPixels);
    drawArrow(origin + axis * (0.2f * h), origin + axis * h, -1.0f, -1.0f);
    popSize();
    popColor();
}

bool GizmoContext::dragAxisHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float step, float h, float r,
                                  GizmoVec3& position) {
    // When the view runs almost along the axis, the closest point on it swings wildly for small
    // pointer moves, so such a handle can't be newly hovered. One already hovered passes on and
    // can still be dragged or released.
    if (id != hoverHandle && 1.0f - std::fabs(dot(viewVector(origin), axis)) < 0.01f) return false;
    const GizmoRay ray = pointerRay();
    const GizmoLine line(origin, axis);
    // Covers the same stretch as the arrow of drawAxisHandle, from 0.2 h to h; the two have to
    // change together.
    const GizmoCapsule capsule(origin + axis * (0.2f * h), origin + axis * h, r);
    float tRay = 0.0f, t = 0.0f;
    if (id == activeHandle) {
        if (selectHeld()) {
            closestRayLine(ray, line, tRay, t);
            // The line starts at the current position, so t is measured afresh each frame and
            // dragVector holds the t of the grab. Grabbed at 0.8 with the pointer now at 1.1, the
            // position moves 0.3 along the axis, and next frame the same pointer reads 0.8 again.
            GizmoVec3 p = position + axis * t - dragVector;
            if (step > 0.0f) {
                for (int i = 0; i < 3; ++i) p[i] = std::floor(p[i] / step) * step;
            }
            position = p;
            return true;
        }
        setActiveHandle(0);
    } else if (id != hoverHandle) {
        float tNear = 0.0f, tFar = 0.0f;
        const bool hit = rayCastCapsule(ray, capsule, tNear, tFar);
        tryHover(id, tNear, hit);
    } else if (!rayHitsCapsule(ray, capsule)) {
        clearHandles();
    } else if (selectHeld()) {
        setActiveHandle(id);
        closestRayLine(ray, line, tRay, t);
        dragVector = axis * t;
    }
    return false;
}

// In local mode the current matrix must carry the position as its translation, because the squares
// are placed through the matrix while the arrows and the centre point start at p.
bool translationGizmo(uint32_t id, GizmoVec3& position, bool local) {
    GizmoContext& c = *currentGizmoContext;
    const GizmoAppData& app = c.appData;
    const GizmoVec3 p = position;
    const float h = c.worldSizeFromPixels(p, c.handleLengthPixels);
    const float w = c.worldSizeFromPixels(p, c.handleWidthPixels);
    c.pushId(id);
    c.currentGizmo = id;
    if (local) {
        GizmoMat4 m = c.getMatrix();
        // Handle sizes come from pixels, so a scale left in the matrix would stretch the squares.
        setScale(m, {1, 1, 1});
        c.pushMatrix(m);
    }

    const uint32_t axisIds[3] = {makeGizmoId("axisX"), makeGizmoId("axisY"), makeGizmoId("axisZ")};
    // Entry i is the plane whose normal is axis i, the same index as in dirs and offsets; its
    // offset lies between the other two arrows.
    const uint32_t planeIds[3] = {makeGizmoId("planeYZ"), makeGizmoId("planeXZ"), makeGizmoId("planeXY")};
    const uint32_t viewPlaneId = makeGizmoId("planeV");
    GizmoVec3 dirs[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float d = 0.5f * h;
    GizmoVec3 offsets[3] = {{0, d, d}, {d, 0, d}, {d, d, 0}};

    if (app.faceAxesToCamera) {
        const GizmoVec3 v = app.orthographic ? -app.cameraForward : normalise(app.cameraPosition - p);
        for (int i = 0; i < 3; ++i) {
            const GizmoVec3 a = local ? c.getMatrix().axis(i) : dirs[i];
            if (dot(a, v) < 0.0f) {
                dirs[i] = -dirs[i];
                // Flipping axis i mirrors that coordinate in all the offsets, so the squares stay
                // between the arrows. With x flipped, the XZ square moves from (d, 0, d) to (-d,
                // 0, d).
                for (GizmoVec3& off : offsets) off[i] = -off[i];
            }
        }
    }

    // A gizmo already hovered skips the sphere test, since a drag or the clearing of a hover must
    // go on when the pointer is far outside.
    const bool hit = c.hoverGizmo == c.currentGizmo || rayHitsSphere(c.pointerRay(), GizmoSphere(p, 1.5f * h));
    const float step = app.translationStep;
    bool result = false;
    c.pushSorting(true);

    if (local) {
        for (int i = 0; i < 3; ++i) {
            c.drawPlaneHandle(planeIds[i], offsets[i], dirs[i], 0.25f * h, kGizmoGold);
            // The square is drawn through the matrix and needs the local direction; the hit test
            // and the arrows below need it in world space. Converting before the draw would apply
            // the rotation twice.
            dirs[i] = transformDirection(c.getMatrix(), dirs[i]);
            if (hit) {
                result |= c.dragPlaneHandle(planeIds[i], transformPoint(c.getMatrix(), offsets[i]), dirs[i], step,
                                            0.25f * h, position);
            }
        }
    } else {
        c.pushMatrix(GizmoMat4());
        for (int i = 0; i < 3; ++i) {
            c.drawPlaneHandle(planeIds[i], p + offsets[i], dirs[i], 0.25f * h, kGizmoGold);
            if (hit) result |= c.dragPlaneHandle(planeIds[i], p + offsets[i], dirs[i], step, 0.25f * h, position);
        }
        c.popMatrix();
    }

    c.pushMatrix(GizmoMat4());
    if (hit) {
        const uint32_t before = c.activeHandle;
        // While the camera-facing plane is dragged its normal comes from dragMatrix, where the
        // grab stored it, so a camera that turns during the drag doesn't tilt the plane.
        const GizmoVec3 n = c.activeHandle == viewPlaneId ? c.dragMatrix.column(0) : app.cameraForward;
        result |= c.dragPlaneHandle(viewPlaneId, p, n, step, w, position);
        if (c.activeHandle != before) c.dragMatrix.setColumn(0, n);
    }

    uint32_t colors[3] = {kGizmoAxisColors[0], kGizmoAxisColors[1], kGizmoAxisColors[2]};
    if (hit) {
        const uint32_t hover = c.hoverHandle;
        // An axis lights up when a hovered plane contains it: the YZ plane lights y and z, the
        // camera plane all three.
        const bool lit[3] = {hover == planeIds[1] || hover == planeIds[2] || hover == viewPlaneId,
                             hover == planeIds[0] || hover == planeIds[2] || hover == viewPlaneId,
                             hover == planeIds[0] || hover == planeIds[1] || hover == viewPlaneId};
        for (int i = 0; i < 3; ++i) {
            if (lit[i]) colors[i] = kGizmoGold;
        }
    }
    drawPoint(p, 2.0f * c.handleWidthPixels, c.hoverHandle == viewPlaneId ? kGizmoGold : kGizmoWhite);

    for (int i = 0; i < 3; ++i) {
        c.drawAxisHandle(axisIds[i], p, dirs[i], h, colors[i]);
        if (hit) result |= c.dragAxisHandle(axisIds[i], p, dirs[i], step, h, w, position);
    }

    c.popMatrix();
    c.popSorting();
    if (local) c.popMatrix();
    c.popId();
    return result;
}

}  // namespace VE64
