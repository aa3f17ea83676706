#pragma once
// Drawing into the current gizmo context: colours, the matrix operations on the
// top of its matrix stack, text, and the shapes built on the primitive protocol.
// Every shape uses the current colour and size unless it says otherwise; a
// negative detail picks a segment count from the shape's size on screen.
#include <cstdint>

#include "renderer/presets/gizmo/gizmo_context.h"

namespace VE64 {

// Each channel times 255, its integer part (NaN gives 0, out-of-range values
// saturate), packed as 0xRRGGBBAA. Inputs are not clamped.
uint32_t packColor(float r, float g, float b, float a);
uint32_t packColorVec4(GizmoVec4 rgba);
uint32_t packColorRgbAlpha(GizmoVec3 rgb, float a);
GizmoVec4 unpackColor(uint32_t color);
// The colour with its alpha byte multiplied by `k` (the integer part).
uint32_t scaleColorAlpha(uint32_t color, float k);

// Each replaces the top matrix by top x M.
void applyMatrix(const GizmoMat4& m);
void applyTranslation(float x, float y, float z);
void applyTranslation(GizmoVec3 t);
void applyRotation(GizmoVec3 axis, float angle);
void applyRotation(const GizmoMat3& rotation);
void applyScale(float x, float y, float z);

void drawText(GizmoVec3 position, uint32_t flags, const char* format, ...) __attribute__((format(printf, 3, 4)));
void drawTextStyled(GizmoVec3 position, float size, uint32_t color, uint32_t flags, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

void drawAxisTriad();
void drawPoint(GizmoVec3 position, float size, uint32_t color);
void drawLine(GizmoVec3 start, GizmoVec3 end, float size, uint32_t color);
void drawQuad(GizmoVec3 a, GizmoVec3 b, GizmoVec3 c, GizmoVec3 d);
void drawQuad(GizmoVec3 origin, GizmoVec3 normal, float halfX, float halfY);
void drawQuadFilled(GizmoVec3 a, GizmoVec3 b, GizmoVec3 c, GizmoVec3 d);
void drawQuadFilled(GizmoVec3 origin, GizmoVec3 normal, float halfX, float halfY);
void drawCircle(GizmoVec3 origin, GizmoVec3 normal, float radius, int32_t detail);
void drawCircleFilled(GizmoVec3 origin, GizmoVec3 normal, float radius, int32_t detail);
void drawSphere(GizmoVec3 origin, float radius, int32_t detail);
void drawSphereFilled(GizmoVec3 origin, float radius, int32_t detail);
void drawBox(GizmoVec3 minimum, GizmoVec3 maximum);
void drawBoxFilled(GizmoVec3 minimum, GizmoVec3 maximum);
void drawCylinder(GizmoVec3 start, GizmoVec3 end, float radius, int32_t detail);
void drawCapsule(GizmoVec3 start, GizmoVec3 end, float radius, int32_t detail);
void drawPrism(GizmoVec3 start, GizmoVec3 end, float radius, int32_t sides);
// Negative head sizes: a width of twice the current size, a length of at most
// half the arrow.
void drawArrow(GizmoVec3 start, GizmoVec3 end, float headLength, float headWidth);
void drawCone(GizmoVec3 origin, GizmoVec3 direction, float height, float radius, int32_t detail);
void drawConeFilled(GizmoVec3 origin, GizmoVec3 direction, float height, float radius, int32_t detail);

}  // namespace VE64
