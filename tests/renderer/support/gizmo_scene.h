#pragma once
// A gizmo context driven as a host would drive it, frame by frame: a camera at
// `eye` looking at the origin over a 100-pixel viewport, the pointer ray from the
// camera towards a point, Select held or not, and frames around a gizmo's call.
#include <functional>

#include "renderer/presets/gizmo/gizmo_context.h"

namespace cvtest {

struct GizmoScene {
    VE64::GizmoContext& c;

    void camera(VE64::GizmoVec3 eye) {
        c.appData.cameraPosition = eye;
        c.appData.cameraForward = VE64::normalise(VE64::GizmoVec3{} - eye);
        c.appData.viewportHeightPixels = 100;
    }
    void aim(VE64::GizmoVec3 at) {
        c.appData.pointerRayOrigin = c.appData.cameraPosition;
        c.appData.pointerRayDirection = VE64::normalise(at - c.appData.cameraPosition);
    }
    void select(bool held) { c.appData.keyStates[VE64::GizmoKeySelect] = held; }
    bool frame(const std::function<bool()>& body) {
        c.beginFrame();
        const bool r = body();
        c.endFrame();
        return r;
    }
    // The id of a gizmo's handle, hashed as the gizmo hashes it.
    uint32_t handle(uint32_t gizmo, const char* name) {
        c.pushId(gizmo);
        const uint32_t id = VE64::makeGizmoId(name);
        c.popId();
        return id;
    }
};

}  // namespace cvtest
