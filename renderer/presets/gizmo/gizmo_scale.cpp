// The scale gizmo (a handle per axis of the current matrix and a uniform handle
// at the centre) and the transform gizmos that run the gizmo of the context's
// mode.
#include <algorithm>
#include <cmath>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "renderer/presets/gizmo/gizmos.h"

namespace VE64 {

// Draws the handle as a line from 0.2 h to h along the axis with a point at its end, which leaves
// room at the centre for the uniform handle. dragScaleHandle() tests a capsule over the same
// stretch, so the two must change together.
void GizmoContext::drawScaleHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float h, uint32_t color) {
    const float f = axisHandleLook(*this, id, origin, axis, color);
    const uint32_t faded = scaleColorAlpha(color, f);
    beginPrimitive(GizmoPrimitiveMode::LineLoop);
    addVertex(origin + axis * (0.2f * h), handleWidthPixels, faded);
    addVertex(origin + axis * h, handleWidthPixels, faded);
    endPrimitive();
    drawPoint(origin + axis * h, 2.0f * handleWidthPixels, faded);
}

// Handles one axis, one step per call, and returns true only while the active handle is held. The
// grab stores the point on the axis in dragVector and the component in dragValue; later calls work
// from these, so the factor does not compound from call to call.
bool GizmoContext::dragScaleHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float step, float h, float radius,
                                   float& component) {
    const GizmoRay ray = pointerRay();
    const GizmoLine line(origin, axis);
    const GizmoCapsule capsule(origin + axis * (0.2f * h), origin + axis * h, radius);
    float tRay = 0.0f, t = 0.0f;
    if (id == activeHandle) {
        if (selectHeld()) {
            closestRayLine(ray, line, tRay, t);
            // Both terms are offsets from the origin, so `d` is the movement along the axis since
            // the grab.
            const GizmoVec3 d = axis * t - dragVector;
            // Moving by one handle length changes the factor by 1. With h = 2 and a start
            // component of 4, dragging 1 outwards gives a factor of 1.5 and 6; dragging 1 inwards
            // gives 0.5 and 2.
            float r = length(d) / h;
            // The magnitude is snapped before the sign returns, so both directions round towards
            // no change: with a step of 0.25, 0.6 becomes 0.5 and a drag inwards -0.5.
            if (step > 0.0f) r = std::floor(r / step) * step;
            // The lower bound keeps a drag past the centre from collapsing or mirroring the
            // component. A component that starts at 0 stays 0, as the factor multiplies it.
            const float factor = std::max(std::copysign(r, dot(axis, d)) + 1.0f, 0.001f);
            component = factor * dragValue;
            return true;
        }
        setActiveHandle(0);
    } else if (id == hoverHandle) {
        if (!rayHitsCapsule(ray, capsule)) {
            clearHandles();
        } else if (selectHeld()) {
            setActiveHandle(id);
            closestRayLine(ray, line, tRay, t);
            dragVector = axis * t;
            dragValue = component;
        }
    } else {
        float tNear = 0.0f, tFar = 0.0f;
        const bool hit = rayCastCapsule(ray, capsule, tNear, tFar);
        tryHover(id, 0.0f, hit);
    }
    return false;
}

// Edits `scale` in place and returns true in the calls that changed it. Position and axes come
// from the top of the matrix stack, so the caller pushes the object's matrix first, as
// transformGizmo() does.
bool scaleGizmo(uint32_t id, GizmoVec3& scale) {
    GizmoContext& c = *currentGizmoContext;
    const GizmoAppData& app = c.appData;
    const GizmoVec3 p = getTranslation(c.getMatrix());
    const float h = c.worldSizeFromPixels(p, c.handleLengthPixels);
    const float w = c.worldSizeFromPixels(p, c.handleWidthPixels);
    c.pushId(id);
    c.currentGizmo = id;
    const uint32_t ids[3] = {makeGizmoId("axisX"), makeGizmoId("axisY"), makeGizmoId("axisZ")};
    const uint32_t uniformId = makeGizmoId("uniform");
    GizmoVec3 dirs[3];
    for (int i = 0; i < 3; ++i) dirs[i] = normalise(c.getMatrix().axis(i));
    if (app.faceAxesToCamera) {
        const GizmoVec3 v = app.orthographic ? -app.cameraForward : normalise(app.cameraPosition - p);
        // Flips the axes that point away from the viewer. Drawing and dragging share the flipped
        // direction, so pulling a handle outwards still enlarges.
        for (GizmoVec3& d : dirs) {
            if (dot(d, v) < 0.0f) d = -d;
        }
    }
    const GizmoRay ray = c.pointerRay();
    // The sphere test is skipped while hoverGizmo names this gizmo, which lets a drag go on with
    // the pointer outside the sphere.
    const bool hit = c.hoverGizmo == c.currentGizmo || rayHitsSphere(ray, GizmoSphere(p, h));

    c.pushSorting(true);
    c.pushMatrix(GizmoMat4());
    bool result = false;
    if (hit) {
        float tNear = 0.0f, tFar = 0.0f;
        const bool hitCentre =
            rayCastSphere(ray, GizmoSphere(p, c.worldSizeFromPixels(p, 4.0f * c.handleWidthPixels)), tNear, tFar);
        if (uniformId == c.activeHandle) {
            if (c.selectHeld()) {
                const GizmoVec3 n = normalise(p - app.cameraPosition);
                float t = 0.0f;
                rayCastPlane(ray, GizmoPlane(n, p), t);
                const GizmoVec3 d = pointOnRay(ray, t) - p;
                const GizmoVec3 firstHit = c.dragMatrix.column(0);
                // Distance is measured from the centre, and the sign tells whether the pointer is
                // on the side where the grab hit. With h = 2, a pointer 1 away on that side scales
                // by 1.5, on the opposite side by 0.5.
                float r = std::copysign(length(d) / h, dot(firstHit - p, d));
                // Here the signed value is snapped, so it rounds down: with a step of 0.25, -0.3
                // becomes -0.5. The axis handles round the magnitude instead.
                if (app.scaleStep > 0.0f) r = std::floor(r / app.scaleStep) * app.scaleStep;
                scale = c.dragVector * std::max(r + 1.0f, 0.0001f);
                result = true;
            } else {
                c.setActiveHandle(0);
            }
        } else if (uniformId == c.hoverHandle) {
            if (!hitCentre) {
                c.clearHandles();
            } else if (c.selectHeld()) {
                c.setActiveHandle(uniformId);
                // For this handle the shared drag fields hold other things than for an axis:
                // dragVector the whole starting scale, and column 0 of dragMatrix the point where
                // the ray met the centre sphere.
                c.dragVector = scale;
                c.dragMatrix.setColumn(0, pointOnRay(ray, tNear));
            }
        } else {
            c.tryHover(uniformId, lengthSquared(app.cameraPosition - p), hitCentre);
        }
    }

    // Evaluated after the handling above, so a hover or grab made in this call already shows.
    const bool uniformLit = c.activeHandle == uniformId || c.hoverHandle == uniformId;
    uint32_t colors[3] = {kGizmoAxisColors[0], kGizmoAxisColors[1], kGizmoAxisColors[2]};
    float centreAlpha = c.getAlpha();
    if (uniformLit) {
        c.pushColor(kGizmoGold);
        c.pushAlpha(1.0f);
        c.pushSize(2.0f);
        drawCircle(p, normalise(p - app.cameraPosition), 2.0f * w, -1);
        c.popSize();
        c.popAlpha();
        c.popColor();
        for (uint32_t& col : colors) col = kGizmoGold;
        if (c.hoverHandle == uniformId) centreAlpha = 1.0f;
    }
    c.pushAlpha(centreAlpha);
    drawPoint(p, 2.0f * c.handleWidthPixels, uniformLit ? kGizmoGold : kGizmoWhite);
    c.popAlpha();

    for (int i = 0; i < 3; ++i) {
        c.drawScaleHandle(ids[i], p, dirs[i], h, colors[i]);
        // `|=` does not short-circuit, so the remaining handles are still processed after one has
        // reported a change.
        if (hit) result |= c.dragScaleHandle(ids[i], p, dirs[i], app.scaleStep, h, w, scale[i]);
    }
    c.popMatrix();
    c.popSorting();
    c.popId();
    return result;
}

// Runs the gizmo for the context's mode with `transform` on the matrix stack, where the gizmo
// finds its position and axes. The gizmo edits a copy of one part, and that part is written back
// only if it changed.
bool transformGizmo(uint32_t id, GizmoMat4& transform) {
    GizmoContext& c = *currentGizmoContext;
    c.pushMatrix(transform);
    bool result = false;
    switch (c.mode) {
        case GizmoMode::Scale: {
            GizmoVec3 s = getScale(transform);
            result = scaleGizmo(id, s);
            if (result) setScale(transform, s);
            break;
        }
        case GizmoMode::Rotation: {
            GizmoMat3 r = getRotation(transform);
            result = rotationGizmo(id, r, c.localSpace);
            if (result) setRotation(transform, r);
            break;
        }
        case GizmoMode::Translation: {
            GizmoVec3 t = getTranslation(transform);
            result = translationGizmo(id, t, c.localSpace);
            if (result) setTranslation(transform, t);
            break;
        }
    }
    c.popMatrix();
    return result;
}

// The same for a transform kept in parts. A null part counts as zero translation, identity
// rotation or unit scale in the matrix; if the mode needs a null part, no gizmo is run and the
// result is false.
bool transformPartsGizmo(uint32_t id, GizmoVec3* translation, GizmoMat3* rotation, GizmoVec3* scale) {
    GizmoContext& c = *currentGizmoContext;
    c.pushMatrix(composeTransform(translation != nullptr ? *translation : GizmoVec3{},
                                  rotation != nullptr ? *rotation : GizmoMat3(),
                                  scale != nullptr ? *scale : GizmoVec3{1, 1, 1}));
    bool result = false;
    switch (c.mode) {
        case GizmoMode::Scale:
            // The null test must come first, as `&&` then skips the dereference.
            result = scale != nullptr && scaleGizmo(id, *scale);
            break;
        case GizmoMode::Rotation:
            result = rotation != nullptr && rotationGizmo(id, *rotation, c.localSpace);
            break;
        case GizmoMode::Translation:
            result = translation != nullptr && translationGizmo(id, *translation, c.localSpace);
            break;
    }
    c.popMatrix();
    return result;
}

}  // namespace VE64
