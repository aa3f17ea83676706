// Encodes a depth image into N64 16-bit depth words (byte-swapped for RDRAM).
#include "fb_common.glsl"
#include "n64_formats.glsl"

layout(local_size_x = 8, local_size_y = 8) in;
layout(set = 0, binding = 1) writeonly uniform uimageBuffer gOutput;
#ifdef MULTISAMPLED
layout(set = 1, binding = 0) uniform texture2DMS gInput;
#else
layout(set = 1, binding = 0) uniform texture2D gInput;
#endif

void main() {
    uvec2 xy = gl_GlobalInvocationID.xy;
    if (xy.x >= cb.resolution.x || xy.y >= cb.resolution.y) return;
    uvec2 offsetCoord = cb.offset + xy;
    uint dstIndex = offsetCoord.y * cb.resolution.x + offsetCoord.x;
    float d = texelFetch(gInput, ivec2(offsetCoord), 0).r;
    uint w = FloatToDepth16(d);
    imageStore(gOutput, int(dstIndex), uvec4(EndianSwapUINT16(w)));
}
