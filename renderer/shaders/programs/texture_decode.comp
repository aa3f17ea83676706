#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// Decodes the texels of one tile in TMEM into an RGBA image: the 64-bit word swap
// on odd lines, 32-bit RGBA texels split over the two TMEM halves, palettes in the
// upper half, and every N64 texel format widened to 8 bits a channel.
#include "n64_formats.glsl"

layout(local_size_x = 8, local_size_y = 8) in;
layout(push_constant) uniform TextureDecodeCB {
    uvec2 Resolution;
    uint fmt;
    uint siz;
    uint address;
    uint stride;
    uint tlut;
    uint palette;
} cb;
layout(set = 0, binding = 1) uniform utexture1D TMEM;
layout(set = 0, binding = 2) writeonly uniform image2D RGBA32;

uint tmemAt(uint a) {
    return texelFetch(TMEM, int(a & 0xFFFu), 0).r;
}

// The byte at offset o of the tile, from the TMEM half h.
uint tileByte(uint o, bool oddLine, uint addressMask, uint h) {
    uint a;
    if (oddLine) {
        // A stride of 0 would divide by zero: every offset is then in line 0.
        uint lineStart = cb.stride == 0u ? 0u : (o / cb.stride) * cb.stride;
        uint word = (o - lineStart) / 4u;
        a = cb.address + lineStart + (word ^ 1u) * 4u + (o & 3u);
    } else {
        a = cb.address + o;
    }
    return tmemAt(((a & addressMask) | h) & 0xFFFu);
}

vec4 bytes4(uint a, uint b, uint c, uint d) {
    return vec4(unorm8(a), unorm8(b), unorm8(c), unorm8(d));
}

void main() {
    uvec2 xy = gl_GlobalInvocationID.xy;
    if (xy.x >= cb.Resolution.x || xy.y >= cb.Resolution.y) return;
    bool oddLine = (xy.y & 1u) != 0u;
    bool oddColumn = (xy.x & 1u) != 0u;
    bool rgba32 = cb.fmt == 0u && cb.siz == 3u;
    bool paletted = cb.tlut > 0u;
    uint addressSize = rgba32 ? 2u : cb.siz;
    uint addressMask = (rgba32 || paletted) ? 0x7FFu : 0xFFFu;
    uint o = xy.y * cb.stride + ((xy.x << addressSize) >> 1);
    uint b0 = tileByte(o, oddLine, addressMask, 0u);
    uint b1 = tileByte(o + 1u, oddLine, addressMask, 0u);
    uint nibble = (b0 >> (oddColumn ? 0u : 4u)) & 15u;
    vec4 result;
    if (paletted) {
        uint e = cb.siz == 0u ? 2048u + cb.palette * 128u + nibble * 8u : 2048u + b0 * 8u;
        uint c = (tmemAt(e) << 8) | tmemAt(e + 1u);
        if (cb.tlut == 0x8000u) {
            result = RGBA16ToFloat4(c);
        } else if (cb.tlut == 0xC000u) {
            result = vec4(vec3(unorm8(c >> 8)), unorm8(c & 255u));
        } else {
            result = vec4(0.0, 0.0, 0.0, 1.0);
        }
    } else {
        uint o2 = rgba32 ? o : o + 2u;
        uint h2 = rgba32 ? 2048u : 0u;
        uint b2 = tileByte(o2, oddLine, addressMask, h2);
        uint b3 = tileByte(o2 + 1u, oddLine, addressMask, h2);
        result = vec4(0.0, 0.0, 0.0, 1.0);
        if (cb.siz == 3u) {
            if (cb.fmt == 0u) {
                result = bytes4(b0, b1, b2, b3);
            } else if (cb.fmt >= 2u && cb.fmt <= 4u) {
                result = oddColumn ? bytes4(b0, b1, b0, b1) : bytes4(b2, b3, b2, b3);
            }
        } else if (cb.siz == 2u) {
            uint c = (b0 << 8) | b1;
            if (cb.fmt == 0u) {
                result = RGBA16ToFloat4(c);
            } else if (cb.fmt == 3u) {
                result = vec4(vec3(unorm8(c >> 8)), unorm8(c & 255u));
            } else if (cb.fmt == 2u || cb.fmt == 4u) {
                result = bytes4(b0, b1, b0, b1);
            }
        } else if (cb.siz == 1u) {
            if (cb.fmt == 3u) {
                uint i4 = b0 >> 4;
                uint a4 = b0 & 15u;
                result = vec4(vec3(unorm8(i4 * 16u + i4)), unorm8(a4 * 16u + a4));
            } else if (cb.fmt == 0u || cb.fmt == 2u || cb.fmt == 4u) {
                result = vec4(unorm8(b0));
            }
        } else if (cb.siz == 0u) {
            if (cb.fmt == 4u || cb.fmt == 0u) {
                result = vec4(unorm8(nibble * 16u + nibble));
            } else if (cb.fmt == 3u) {
                uint i = nibble & 14u;
                result = vec4(vec3(unorm8((i << 4) | (i << 1) | (i >> 2))), (nibble & 1u) != 0u ? 1.0 : 0.0);
            } else if (cb.fmt == 2u) {
                result = vec4(unorm8(cb.palette * 16u + nibble));
            }
        }
    }
    imageStore(RGBA32, ivec2(xy), result);
}
