// The rotation gizmo: a ring per axis and an outer ring facing the camera. A drag
// measures the signed angle between the grab direction and the pointer's, both
// on the plane through the centre facing the camera, and applies it after the
// rotation the drag started from.
#include <algorithm>
#include <cmath>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "renderer/presets/gizmo/gizmos.h"

namespace VE64 {

// Draws one ring. The ring being dragged first gets its axis line, an arrow towards the pointer
// and a centre point, and is then gold with no fade. `minimumAlpha` bounds both fades from below;
// rotationGizmo() passes 1 for the camera ring, which switches them off.
void GizmoContext::drawRing(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float radius, uint32_t color,
                            float minimumAlpha) {
    const float c = std::fabs(dot(viewVector(origin), axis));
    float floorAlpha = 0.0f;
    if (id == activeHandle) {
        const GizmoRay ray = pointerRay();
        float t = 0.0f;
        if (rayCastPlane(ray, GizmoPlane(axis, origin), t)) {
            const GizmoVec3 hitPoint = pointOnRay(ray, t);
            // The axis line fades as the axis turns towards the viewer: c up to 0.99 gives 1,
            // 0.995 about 0.5, and 1 gives 0.
            pushAlpha(std::max(clamp01(-100.0001f * c + 100.0001f), minimumAlpha));
            drawDraggedAxisLine(*this, origin, axis, color);
            popAlpha();
            pushColor(kGizmoGold);
            pushSize(handleWidthPixels);
            drawArrow(origin, origin + normalise(hitPoint - origin) * radius, -1.0f, -1.0f);
            popSize();
            popColor();
            drawPoint(origin, 2.0f * handleWidthPixels, kGizmoGold);
        }
        color = kGizmoGold;
        floorAlpha = 1.0f;
    } else {
        if (id == hoverHandle) color = kGizmoGold;
        // The far half keeps at least 0.1. The floor climbs when c nears 1 (0.95 gives about 0.5),
        // since a ring seen face-on has no far half to hide.
        floorAlpha = std::max(0.1f, clamp01(9.999998f * c - 8.999998f));
    }

    pushColor(color);
    pushSize(handleWidthPixels);
    pushMatrix(getMatrix() * lookAtMatrix(origin, origin + axis, appData.upVector));
    const int32_t n = segmentsForSize(origin, radius, 32, 128);
    beginPrimitive(GizmoPrimitiveMode::LineLoop);
    for (int32_t i = 0; i < n; ++i) {
        const float theta = float(i) / float(n) * kGizmoTwoPi;
        addVertex({radius * std::cos(theta), radius * std::sin(theta), 0.0f}, getSize(), getColor());
        // The half of the ring behind the centre, seen along the camera's
        // direction, fades to the floor.
        GizmoVertex& stored = currentVertexList().back();
        const GizmoVec3 q{float(gizmoInt(stored.position.x)), float(gizmoInt(stored.position.y)),
                          float(gizmoInt(stored.position.z))};
        // The dot product is positive for points nearer the camera than the centre: 0.1 or less
        // gives 0, 0.15 gives 0.5, 0.2 or more gives 1.
        const float k = std::max({clamp01(dot(normalise(origin - q), appData.cameraForward) * 10.0f - 1.0f),
                                  floorAlpha, minimumAlpha});
        stored.color = scaleColorAlpha(stored.color, k);
    }
    endPrimitive();
    popMatrix();
    popSize();
    popColor();
}

// Takes one ring through hover, grab, drag and release, one step per call. It returns true, and
// writes `angle`, only while the active ring is held; the call that grabs returns false and
// records the start in dragVector and dragValue.
bool GizmoContext::dragRing(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float step, float radius, float width,
                            float& angle) {
    const GizmoVec3 v = viewVector(origin);
    const float c = std::fabs(dot(v, axis));
    const GizmoRay ray = pointerRay();
    bool hit = false;
    if (c >= 0.05f) {
        float t = 0.0f;
        // The band around the radius widens as the ring tilts away: `width` on each side when c is
        // 1, twice that at 0.5.
        hit = rayCastPlane(ray, GizmoPlane(axis, origin), t) &&
              std::fabs(length(pointOnRay(ray, t) - origin) - radius) < 2.0f * (1.0f - c) * width + width;
    } else {
        // Seen edge-on: a thin capsule across the visible diameter.
        const GizmoVec3 u = cross(v, axis) * radius;
        float tNear = 0.0f, tFar = 0.0f;
        hit = rayCastCapsule(ray, GizmoCapsule(origin + u, origin - u, 0.5f * width), tNear, tFar);
    }
    float depth = 0.0f;
    // This plane, not the ring's, supplies both the drag point and the hover depth, so the rings
    // of one gizmo offer tryHover() the same depth for a given ray.
    rayCastPlane(ray, GizmoPlane(v, origin), depth);
    const GizmoVec3 j = pointOnRay(ray, depth);

    if (id == activeHandle) {
        if (selectHeld()) {
            const GizmoVec3 d = normalise(j - origin);
            // The clamp keeps rounding from pushing the dot product outside the domain of acos.
            // acos gives only 0 to pi, so the next line takes the sign from the side of `axis` on
            // which the cross product lies.
            float a = std::acos(std::clamp(dot(dragVector, d), -1.0f, 1.0f));
            a = std::copysign(a, dot(cross(dragVector, d), axis));
            a += dragValue;
            // Snapping comes after the start value is added, so the result lands on multiples of
            // the step. It rounds down: with a step of 0.5, 0.7 gives 0.5 and -0.2 gives -0.5.
            if (step > 0.0f) a = std::floor(a / step) * step;
            angle = a;
            return true;
        }
        setActiveHandle(0);
    } else if (id == hoverHandle) {
        if (!hit) {
            clearHandles();
        } else if (selectHeld()) {
            setActiveHandle(id);
            dragVector = normalise(j - origin);
            const float rs = appData.rotationStep;
            dragValue = rs > 0.0f ? std::floor(angle / rs) * rs : angle;
        }
    } else {
        tryHover(id, depth, hit);
    }
    return false;
}

bool rotationGizmo(uint32_t id, GizmoMat3& rotation, bool local) {
    GizmoContext& c = *currentGizmoContext;
    const GizmoAppData& app = c.appData;
    const GizmoVec3 p = getTranslation(c.getMatrix());
    const float r = c.worldSizeFromPixels(p, c.handleLengthPixels);
    const float w = c.worldSizeFromPixels(p, c.handleWidthPixels);
    const uint32_t activeBefore = c.activeHandle;
    c.pushId(id);
    c.currentGizmo = id;
    const uint32_t ids[3] = {makeGizmoId("axisX"), makeGizmoId("axisY"), makeGizmoId("axisZ")};
    const uint32_t cameraRingId = makeGizmoId("axisV");

    GizmoVec3 angles = eulerFromMatrix(rotation);
    const bool hit = c.hoverGizmo == c.currentGizmo || rayHitsSphere(c.pointerRay(), GizmoSphere(p, r));
    GizmoVec3 dirs[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (local) {
        // The dragged ring keeps the axis it had when the drag started.
        for (int i = 0; i < 3; ++i) {
            dirs[i] = normalise(ids[i] == c.activeHandle ? c.dragMatrix.column(i) : c.getMatrix().axis(i));
        }
    }

    bool result = false;
    // The centre and directions were already taken from the current matrix, so the rings are drawn
    // under an identity matrix; otherwise that matrix would apply twice.
    c.pushMatrix(GizmoMat4());
    for (int i = 0; i < 3; ++i) {
        // Read again on each pass because dragRing() can change it: a ring grabbed here hides the
        // later ones within the same call.
        const uint32_t active = c.activeHandle;
        const bool otherDragged =
            active == cameraRingId || (active != ids[i] && (active == ids[0] || active == ids[1] || active == ids[2]));
        if (otherDragged) continue;
        c.drawRing(ids[i], p, dirs[i], 0.9f * r, kGizmoAxisColors[i], 0.0f);
        if (hit && c.dragRing(ids[i], p, dirs[i], app.rotationStep, 0.9f * r, w, angles[i])) {
            // angles[i] includes the start value, so only the difference is applied. With a step
            // of 0.5 and a start of 1.2, dragValue is 1.0; a pointer turn of 0.6 gives 1.6,
            // snapped to 1.5, a rotation of 0.5.
            rotation = axisAngleMatrix(dirs[i], angles[i] - c.dragValue) * c.dragMatrix;
            result = true;
        }
    }
    const uint32_t active = c.activeHandle;
    if (active != ids[0] && active != ids[1] && active != ids[2]) {
        // Starting from 0 makes dragValue 0 at the grab, so `a` is the turn itself and nothing is
        // subtracted.
        float a = 0.0f;
        if (hit && c.dragRing(cameraRingId, p, app.cameraForward, app.rotationStep, r, w, a)) {
            rotation = axisAngleMatrix(app.cameraForward, a) * c.dragMatrix;
            result = true;
        }
        c.drawRing(cameraRingId, p, app.cameraForward, r, c.activeHandle == cameraRingId ? kGizmoGold : kGizmoWhite, 1.0f);
    }
    c.popMatrix();
    // A drag started or ended in this call: it starts from the rotation as it is now.
    if (c.activeHandle != activeBefore) c.dragMatrix = rotation;
    c.popId();
    return result;
}

}  // namespace VE64
