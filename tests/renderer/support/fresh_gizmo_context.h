#pragma once
// A new gizmo context made current for a test's length; the process's default
// context is current again afterwards.
#include "renderer/presets/gizmo/gizmo_context.h"

namespace cvtest {

class FreshGizmoContext {
public:
    FreshGizmoContext() : previous_(VE64::currentGizmoContext) { VE64::currentGizmoContext = &context; }
    ~FreshGizmoContext() { VE64::currentGizmoContext = previous_; }
    FreshGizmoContext(const FreshGizmoContext&) = delete;
    FreshGizmoContext& operator=(const FreshGizmoContext&) = delete;

    VE64::GizmoContext context;

private:
    VE64::GizmoContext* previous_;
};

}  // namespace cvtest
