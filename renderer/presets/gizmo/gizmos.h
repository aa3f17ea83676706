#pragma once
// The gizmos: each draws its handles around a position on the current context
// and returns true on the frames in which a drag changed the value it edits.
// A handle is hovered on one frame and dragged from the next while Select is
// held; the caller passes the returned value back in the next frame.
#include <cstdint>

#include "renderer/presets/gizmo/gizmo_context.h"

namespace VE64 {

// Handle colours: the three axes, the hovered or dragged gold and white.
constexpr uint32_t kGizmoAxisColors[3] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
constexpr uint32_t kGizmoGold = 0xFFD700FFu;
constexpr uint32_t kGizmoWhite = 0xFFFFFFFFu;

// The dragged axis, drawn unsorted through the whole scene (999 units each way).
void drawDraggedAxisLine(GizmoContext& c, GizmoVec3 origin, GizmoVec3 axis, uint32_t color);
// How an axis handle is drawn: the alpha factor that fades it out as it turns
// towards the camera, and its colour, gold when dragged (the dragged axis's line
// drawn as well) or hovered (then never faded).
float axisHandleLook(GizmoContext& c, uint32_t id, GizmoVec3 origin, GizmoVec3 axis, uint32_t& color);

// Along three axes, in three axis planes or in the plane facing the camera.
bool translationGizmo(uint32_t id, GizmoVec3& position, bool local);
// Axis rings and a camera ring around the translation of the current matrix.
bool rotationGizmo(uint32_t id, GizmoMat3& rotation, bool local);
// Axis handles along the current matrix's axes and a uniform handle.
bool scaleGizmo(uint32_t id, GizmoVec3& scale);
// The gizmo of the context's mode over a whole transform.
bool transformGizmo(uint32_t id, GizmoMat4& transform);
// The same over its parts; a part not given is not edited (false).
bool transformPartsGizmo(uint32_t id, GizmoVec3* translation, GizmoMat3* rotation, GizmoVec3* scale);

}  // namespace VE64
