// One texel of a tile decoded straight from TMEM bytes: the 64-bit word swap on odd
// lines, 32-bit RGBA texels split over the two TMEM halves, palettes in the upper
// half, every N64 texel format widened to 8 bits a channel. The includer defines
// `uint tmemByte(uint source, uint address)` (address already inside 0..4095)
// before including this file; `source` is handed through untouched.
#include "n64_formats.glsl"

// The TMEM address of byte o of the tile in the TMEM half h.
uint tmemTileAddress(uint o, bool oddLine, uint addressMask, uint h, uint address, uint stride) {
    uint a;
    if (oddLine) {
        // A stride of 0 would divide by zero: every offset is then in line 0.
        uint lineStart = stride == 0u ? 0u : (o / stride) * stride;
        uint word = (o - lineStart) / 4u;
        a = address + lineStart + (word ^ 1u) * 4u + (o & 3u);
    } else {
        a = address + o;
    }
    return ((a & addressMask) | h) & 0xFFFu;
}

// Fetches the first `count` (2 or 4) bytes at the given addresses through one call site (the
// fetch is large where textures are selected by constant index). Specialised raster
// modules fetch without a loop: this runs inside branches that a draw state decides,
// and a loop there would outlive its branch when the specialiser removes it.
uvec4 tmemFetch4(uint source, uvec4 addresses, uint count) {
    uvec4 bytes = uvec4(0u);
#ifdef RASTER_SPECIALISED
    bytes.x = tmemByte(source, addresses.x);
    bytes.y = tmemByte(source, addresses.y);
    if (count > 2u) {
        bytes.z = tmemByte(source, addresses.z);
        bytes.w = tmemByte(source, addresses.w);
    }
#else
    [[dont_unroll]] for (uint i = 0u; i < count; i++) bytes[i] = tmemByte(source, addresses[i]);
#endif
    return bytes;
}

vec4 tmemBytes4(uint a, uint b, uint c, uint d) {
    return vec4(unorm8(a), unorm8(b), unorm8(c), unorm8(d));
}

vec4 decodeTMEMTexel(uint source, uvec2 xy, uint fmt, uint siz, uint address, uint stride, uint tlut,
                     uint palette) {
    bool oddLine = (xy.y & 1u) != 0u;
    bool oddColumn = (xy.x & 1u) != 0u;
    bool rgba32 = fmt == 0u && siz == 3u;
    bool paletted = tlut > 0u;
    uint addressSize = rgba32 ? 2u : siz;
    uint addressMask = (rgba32 || paletted) ? 0x7FFu : 0xFFFu;
    uint o = xy.y * stride + ((xy.x << addressSize) >> 1);
    uint o2 = rgba32 ? o : o + 2u;
    uint h2 = rgba32 ? 2048u : 0u;
    uvec4 addresses = uvec4(tmemTileAddress(o, oddLine, addressMask, 0u, address, stride),
                            tmemTileAddress(o + 1u, oddLine, addressMask, 0u, address, stride),
                            tmemTileAddress(o2, oddLine, addressMask, h2, address, stride),
                            tmemTileAddress(o2 + 1u, oddLine, addressMask, h2, address, stride));
    uvec4 bytes = tmemFetch4(source, addresses, paletted ? 2u : 4u);
    uint b0 = bytes.x;
    uint b1 = bytes.y;
    uint nibble = (b0 >> (oddColumn ? 0u : 4u)) & 15u;
    vec4 result;
    if (paletted) {
        uint e = siz == 0u ? 2048u + palette * 128u + nibble * 8u : 2048u + b0 * 8u;
        uvec4 entry = tmemFetch4(source, uvec4(e & 0xFFFu, (e + 1u) & 0xFFFu, 0u, 0u), 2u);
        uint c = (entry.x << 8) | entry.y;
        if (tlut == 0x8000u) {
            result = RGBA16ToFloat4(c);
        } else if (tlut == 0xC000u) {
            result = vec4(vec3(unorm8(c >> 8)), unorm8(c & 255u));
        } else {
            result = vec4(0.0, 0.0, 0.0, 1.0);
        }
    } else {
        uint b2 = bytes.z;
        uint b3 = bytes.w;
        result = vec4(0.0, 0.0, 0.0, 1.0);
        if (siz == 3u) {
            if (fmt == 0u) {
                result = tmemBytes4(b0, b1, b2, b3);
            } else if (fmt >= 2u && fmt <= 4u) {
                result = oddColumn ? tmemBytes4(b0, b1, b0, b1) : tmemBytes4(b2, b3, b2, b3);
            }
        } else if (siz == 2u) {
            uint c = (b0 << 8) | b1;
            if (fmt == 0u) {
                result = RGBA16ToFloat4(c);
            } else if (fmt == 3u) {
                result = vec4(vec3(unorm8(c >> 8)), unorm8(c & 255u));
            } else if (fmt == 2u || fmt == 4u) {
                result = tmemBytes4(b0, b1, b0, b1);
            }
        } else if (siz == 1u) {
            if (fmt == 3u) {
                uint i4 = b0 >> 4;
                uint a4 = b0 & 15u;
                result = vec4(vec3(unorm8(i4 * 16u + i4)), unorm8(a4 * 16u + a4));
            } else if (fmt == 0u || fmt == 2u || fmt == 4u) {
                result = vec4(unorm8(b0));
            }
        } else if (siz == 0u) {
            if (fmt == 4u || fmt == 0u) {
                result = vec4(unorm8(nibble * 16u + nibble));
            } else if (fmt == 3u) {
                uint i = nibble & 14u;
                result = vec4(vec3(unorm8((i << 4) | (i << 1) | (i >> 2))), (nibble & 1u) != 0u ? 1.0 : 0.0);
            } else if (fmt == 2u) {
                result = vec4(unorm8(palette * 16u + nibble));
            }
        }
    }
    return result;
}
