// The primitive protocol (strips and loops expanded into plain lists), the
// conversions between pixels and world sizes, and text records.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "renderer/presets/gizmo/gizmo_shapes.h"

namespace VE64 {

namespace {

// Only three kinds of list exist. Strips and loops share the list of their plain kind, because
// addVertex and endPrimitive repeat vertices as they go.
uint32_t storedTypeOf(GizmoPrimitiveMode mode) {
    switch (mode) {
        case GizmoPrimitiveMode::Points:
            return GizmoPoints;
        case GizmoPrimitiveMode::Lines:
        case GizmoPrimitiveMode::LineStrip:
        case GizmoPrimitiveMode::LineLoop:
            return GizmoLines;
        case GizmoPrimitiveMode::Triangles:
        case GizmoPrimitiveMode::TriangleStrip:
            return GizmoTriangles;
        default:
            return GizmoNoPrimitive;
    }
}

// The colour's alpha byte as a vertex stores it: byte / 255 x alpha x 255, its
// integer part kept to a byte.
uint32_t withAlpha(uint32_t color, float alpha) {
    const int32_t a = gizmoInt(float(color & 0xFFu) / 255.0f * alpha * 255.0f);
    // The clamp keeps an alpha factor above 1 or below 0 from spilling into the colour bits. A
    // full byte with factor 0.5 gives 127.5 and is stored as 127.
    return (color & 0xFFFFFF00u) | uint32_t(a < 0 ? 0 : (a > 255 ? 255 : a));
}

// A text record placed and coloured like a vertex, its text to start at the end
// of the text buffer.
GizmoTextRecord newTextRecord(GizmoContext& c, GizmoVec3 position, float size, uint32_t color, uint32_t flags) {
    GizmoTextRecord record;
    // A stack holding only its bottom entry counts as no transform, which saves the
    // multiplication.
    record.position = c.matrixStack.size > 1 ? transformPoint(c.getMatrix(), position) : position;
    record.size = size;
    record.color = withAlpha(color, c.getAlpha());
    record.flags = flags;
    // Has to be read before the caller grows the buffer. An offset stays right when the buffer
    // moves, where a pointer would not.
    record.offset = c.textBuffer.size;
    return record;
}

}  // namespace

void GizmoContext::beginPrimitive(GizmoPrimitiveMode mode) {
    primitiveMode = uint32_t(mode);
    vertexCount = 0;
    const uint32_t type = storedTypeOf(mode);
    // A mode without a stored type leaves the previous primitiveType in place.
    if (type != GizmoNoPrimitive) primitiveType = type;
    // Without an open type there is no list to point into.
    firstVertex = primitiveType < GizmoNoPrimitive ? currentVertexList().size : 0;
}

void GizmoContext::addVertex(GizmoVec3 position, float size, uint32_t color) {
    if (matrixStack.size > 1) position = transformPoint(getMatrix(), position);
    const uint32_t stored = withAlpha(color, getAlpha());
    switch (GizmoPrimitiveMode(primitiveMode)) {
        case GizmoPrimitiveMode::Points:
        case GizmoPrimitiveMode::Lines:
        case GizmoPrimitiveMode::Triangles:
            break;
        case GizmoPrimitiveMode::LineStrip:
        case GizmoPrimitiveMode::LineLoop:
            // vertexCount counts stored vertices, repeats included. From the third vertex on, the
            // last one is repeated to start the next segment: a, b, c is stored as a b, b c.
            if (vertexCount > 1) {
                GizmoArray<GizmoVertex>& list = currentVertexList();
                list.push(list.back());
                ++vertexCount;
            }
            break;
        case GizmoPrimitiveMode::TriangleStrip:
            if (vertexCount > 2) {
                GizmoArray<GizmoVertex>& list = currentVertexList();
                // Both pushes read index size - 2, but the first one makes the list longer, so
                // they copy the last two vertices in their order. After a, b, c, a fourth vertex d
                // adds b c d.
                list.push(list[list.size - 2]);
                list.push(list[list.size - 2]);
                vertexCount += 2;
            }
            break;
        default:
            // With no primitive open the vertex is counted but not stored.
            ++vertexCount;
            return;
    }
    currentVertexList().push({position, size, stored});
    ++vertexCount;
}

void GizmoContext::endPrimitive() {
    // Closes the loop with a segment from the last vertex back to the first: a b, b c gains c a.
    // The count test keeps back() off a list this loop added nothing to.
    if (vertexCount != 0 && GizmoPrimitiveMode(primitiveMode) == GizmoPrimitiveMode::LineLoop) {
        GizmoArray<GizmoVertex>& list = currentVertexList();
        list.push(list.back());
        list.push(list[firstVertex]);
    }
    primitiveMode = uint32_t(GizmoPrimitiveMode::None);
    primitiveType = GizmoNoPrimitive;
}

float GizmoContext::worldSizeFromPixels(GizmoVec3 position, float pixels) const {
    // Under perspective a pixel covers more of the world with distance; in an orthographic view it
    // covers the same everywhere, so the distance drops out. With a height of 1000, a scale of 1
    // and a distance of 20, 10 pixels span 0.2 units.
    const float d = appData.orthographic ? 1.0f : length(appData.cameraPosition - position);
    return pixels / appData.viewportHeightPixels * (appData.verticalProjectionScale * d);
}

float GizmoContext::pixelsFromWorldSize(GizmoVec3 position, float size) const {
    const float d = appData.orthographic ? 1.0f : length(appData.cameraPosition - position);
    // The inverse of worldSizeFromPixels at the same position.
    return size * appData.viewportHeightPixels / d / appData.verticalProjectionScale;
}

int32_t GizmoContext::segmentsForSize(GizmoVec3 position, float size, int32_t minimum, int32_t maximum) const {
    if (appData.orthographic) return maximum;
    const float d = length(appData.cameraPosition - position);
    const float a = std::atan(size / (2.0f * d));
    // Twice the half angle is the angle the size fills as seen from the camera, and one radian or
    // more gives the maximum. Size 2 at distance 2 gives about 0.927, so a range of 8 to 128
    // yields 119 segments.
    const float f = clamp01(2.0f * a);
    return gizmoInt(float(maximum - minimum) * f + float(minimum));
}

void GizmoContext::addText(GizmoVec3 position, float size, uint32_t color, uint32_t flags, const char* format,
                           va_list args) {
    GizmoTextRecord record = newTextRecord(*this, position, size, color, flags);
    va_list measure;
    // The measuring pass uses up its argument list, so it runs on a copy and the original remains
    // for the pass that writes.
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A formatting error stores an empty text rather than a length of -1.
    record.length = n > 0 ? uint32_t(n) : 0;
    // One extra character for the terminator, which length does not count; without it the next
    // record's text would follow directly.
    textBuffer.resize(record.offset + record.length + 1, '\0');
    if (record.length > 0) std::vsnprintf(textBuffer.data + record.offset, record.length + 1, format, args);
    textBuffer.back() = '\0';
    currentTextList().push(record);
}

void GizmoContext::addTextRange(GizmoVec3 position, float size, uint32_t color, uint32_t flags, const char* first,
                                const char* last) {
    GizmoTextRecord record = newTextRecord(*this, position, size, color, flags);
    // last is exclusive, and a range that is empty or reversed becomes an empty text. The source
    // needs no terminator, as one is added here.
    record.length = last > first ? uint32_t(last - first) : 0;
    textBuffer.resize(record.offset + record.length + 1, '\0');
    if (record.length > 0) std::memcpy(textBuffer.data + record.offset, first, record.length);
    textBuffer.back() = '\0';
    currentTextList().push(record);
}

void drawText(GizmoVec3 position, uint32_t flags, const char* format, ...) {
    // A current context must be set before the call. Size and colour come from its state.
    GizmoContext& c = *currentGizmoContext;
    va_list args;
    va_start(args, format);
    c.addText(position, c.getSize(), c.getColor(), flags, format, args);
    va_end(args);
}

void drawTextStyled(GizmoVec3 position, float size, uint32_t color, uint32_t flags, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Size and colour are given by the caller, but addText still applies the context's matrix and
    // alpha.
    currentGizmoContext->addText(position, size, color, flags, format, args);
    va_end(args);
}

}  // namespace VE64
