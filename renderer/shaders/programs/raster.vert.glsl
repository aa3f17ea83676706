// The vertex stage of every raster pipeline: positions in native framebuffer pixels
// (triangles) or in clip space (rectangles) become clip-space positions with the
// draw's screen scale and offset, the primitive depth replaces the vertex depth when
// the Z source says so, and texture coordinate and colour pass through.
#include "raster_common.glsl"

layout(location = 0) in vec4 iPosition;
layout(location = 1) in vec2 iUV;
layout(location = 2) in vec4 iColor;

layout(location = 0) out vec2 oUV;
layout(location = 1) out vec4 oSmoothColor;
#ifndef RASTER_NO_FLAT_COLOR
layout(location = 2) flat out vec4 oFlatColor;
#endif

void main() {
    uint instanceIndex = readRenderIndices(gConstants.renderIndex).instanceIndex;
    RenderParams rp = readRenderParams(instanceIndex);
    vec4 p = iPosition;
    if (!bitOf(rp.flags, 0u)) {
        vec2 half_ = FbParams.resolution * 0.5;
        float x = (p.x - half_.x) / half_.x;
        float y = (p.y - half_.y) / -half_.y;
        p = vec4(x * p.w, y * p.w, p.z * p.w, p.w);
    }
    p.xy = p.xy * gConstants.screenScale + gConstants.screenOffset * p.w;
    if (cycleTypeOf(rp) != kCycleCopy && bitOf(rp.omL, 2u)) {
        p.z = rdpParamsFloat(instanceIndex, kPrimDepth) * p.w;
    }
    p.y = -p.y;
    gl_Position = p;
    oUV = iUV;
    oSmoothColor = iColor;
#ifndef RASTER_NO_FLAT_COLOR
    oFlatColor = iColor;
#endif
}
