// Turns N64 framebuffer words into change images: every word (read all) or only
// the words that differ from the previous upload (read compare).
#include "fb_common.glsl"
#include "n64_formats.glsl"

layout(local_size_x = 8, local_size_y = 8) in;
layout(set = 0, binding = 1) uniform utextureBuffer gNewInput;
#ifdef COMPARE
layout(set = 0, binding = 2) uniform utextureBuffer gCurInput;
layout(set = 0, binding = 3) buffer OutputCount {
    uint gOutputCount[];
};
#endif
layout(set = 1, binding = 0) writeonly uniform image2D gOutputChangeColor;
layout(set = 1, binding = 1) writeonly uniform image2D gOutputChangeDepth;
layout(set = 1, binding = 2) writeonly uniform uimage2D gOutputChangeBoolean;

void main() {
    uvec2 xy = gl_GlobalInvocationID.xy;
    if (xy.x >= cb.resolution.x || xy.y >= cb.resolution.y) return;
    int bufferIndex = int(xy.y * cb.resolution.x + xy.x);
    ivec2 pixelCoord = ivec2(cb.offset + xy);
    uint raw = texelFetch(gNewInput, bufferIndex).r;
#ifdef COMPARE
    if (raw == texelFetch(gCurInput, bufferIndex).r) {
        imageStore(gOutputChangeBoolean, pixelCoord, uvec4(0u));
        return;
    }
#endif
    uint v = EndianSwapUINT(raw, cb.siz);
    if (cb.fmt == 5u) {
        imageStore(gOutputChangeDepth, pixelCoord, vec4(Depth16ToFloat(v)));
    } else {
        imageStore(gOutputChangeColor, pixelCoord, UINTToFloat4(v, cb.siz, cb.fmt));
    }
    imageStore(gOutputChangeBoolean, pixelCoord, uvec4(1u));
#ifdef COMPARE
    atomicOr(gOutputCount[0], 1u);
#endif
}
