#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// Encodes a colour render target into N64 framebuffer words with the RDP's dither.
#include "fb_common.glsl"
#include "n64_formats.glsl"
#include "random.glsl"

layout(local_size_x = 8, local_size_y = 8) in;
layout(set = 0, binding = 1) writeonly uniform uimageBuffer gOutput;
layout(set = 1, binding = 0) uniform texture2D gInput;

void main() {
    uvec2 xy = gl_GlobalInvocationID.xy;
    if (xy.x >= cb.resolution.x || xy.y >= cb.resolution.y) return;
    uvec2 offsetCoord = cb.offset + xy;
    uint dstIndex = offsetCoord.y * cb.resolution.x + offsetCoord.x;
    vec4 color = texelFetch(gInput, ivec2(offsetCoord), 0);
    bool oddColumn = (offsetCoord.x & 1u) != 0u;
    uint randomSeed = initRand(cb.ditherRandomSeed, dstIndex, 16u);
    uint ditherValue = DitherPatternValue(cb.ditherPattern, offsetCoord, randomSeed);
    uint nativeUint = Float4ToUINT(color, cb.siz, cb.fmt, oddColumn, ditherValue, cb.usesHDR != 0u);
    imageStore(gOutput, int(dstIndex), uvec4(EndianSwapUINT(nativeUint, cb.siz)));
}
