#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// Reads a colour render target as if its bytes held another N64 format and size.
#include "n64_formats.glsl"
#include "random.glsl"

layout(local_size_x = 8, local_size_y = 8) in;
layout(push_constant) uniform FbReinterpretCB {
    uvec2 resolution;
    float sampleScale;
    uint srcSiz;
    uint srcFmt;
    uint dstSiz;
    uint dstFmt;
    uint tlutFormat;
    uint ditherPattern;
    uint ditherRandomSeed;
    uvec2 ditherOffset;
    uint usesHDR;
} cb;
layout(set = 0, binding = 1) uniform texture2D gInputColor;
layout(set = 0, binding = 2) uniform utexture1D gInputTLUT;
layout(set = 0, binding = 3) writeonly uniform image2D gOutput;

uint tlutByte(uint a) {
    return texelFetch(gInputTLUT, int(a & 4095u), 0).r;
}

void main() {
    uvec2 xy = gl_GlobalInvocationID.xy;
    if (xy.x >= cb.resolution.x || xy.y >= cb.resolution.y) return;
    uint sx = uint(floor(float(xy.x) * cb.sampleScale));
    vec4 c = texelFetch(gInputColor, ivec2(sx, xy.y), 0);
    vec4 result;
    if (cb.srcFmt == 0u && cb.srcSiz == 2u && cb.dstSiz == 1u && cb.tlutFormat > 0u) {
        uvec2 q = uvec2(sx, xy.y) + cb.ditherOffset;
        uint index = q.y * cb.resolution.x + q.x;
        uint seed = initRand(cb.ditherRandomSeed, index, 16u);
        uint dither = DitherPatternValue(cb.ditherPattern, q, seed);
        uint word = Float4ToRGBA16(c, dither, cb.usesHDR != 0u);
        uint byteValue = (xy.x & 1u) == 0u ? ((word >> 8) & 255u) : (word & 255u);
        uint entry = (tlutByte(2048u + byteValue * 8u) << 8) | tlutByte(2049u + byteValue * 8u);
        uint tlutType = cb.tlutFormat - 1u;
        if (tlutType == 0x8000u) {
            result = RGBA16ToFloat4(entry);
        } else if (tlutType == 0xC000u) {
            result = vec4(vec3(unorm8((entry >> 8) & 255u)), unorm8(entry & 255u));
        } else {
            result = vec4(0.0, 0.0, 0.0, 1.0);
        }
    } else if (cb.srcSiz == 1u && cb.dstSiz == 1u && (cb.dstFmt == 2u || cb.dstFmt == 4u)) {
        uint v = FloatToUINT8((sx & 1u) != 0u ? c.g : c.r);
        result = vec4(unorm8(v));
    } else if (cb.srcSiz == 1u && cb.dstSiz == 1u && cb.dstFmt == 3u) {
        uint v = FloatToUINT8((sx & 1u) != 0u ? c.g : c.r);
        uint i = (v >> 4) & 15u;
        uint a = v & 15u;
        result = vec4(vec3(unorm8((i << 4) | i)), unorm8((a << 4) | a));
    } else if (cb.srcFmt == 0u && cb.srcSiz == 2u && cb.dstFmt == 3u && cb.dstSiz == 2u) {
        uvec4 c10 = uvec4(roundEven(clamp(c * 1023.0, 0.0, 1023.0)));
        uint packed = (c10.r << 22) | (c10.g << 12) | (c10.b << 2) | (c10.a > 0u ? 3u : 0u);
        uint i = (packed >> 16) & 0xFFFFu;
        uint a = packed & 0xFFFFu;
        result = vec4(vec3(float(i) / 65535.0), float(a) / 65535.0);
    } else {
        result = c;
    }
    imageStore(gOutput, ivec2(xy), result);
}
