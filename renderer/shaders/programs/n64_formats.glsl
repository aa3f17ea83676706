// N64 pixel words: byte order, the RGBA16 and RGBA32 colour words, the 16-bit depth
// word, and the RDP's colour dither. n/255 is the integer n times 1/255.
const float kInv255 = 1.0 / 255.0;

float unorm8(uint n) {
    return float(n) * kInv255;
}

uint EndianSwapUINT16(uint v) {
    return ((v << 8) & 0xFF00u) | ((v >> 8) & 0xFFu);
}

uint EndianSwapUINT32(uint v) {
    return (v << 24) | ((v << 8) & 0xFF0000u) | ((v >> 8) & 0xFF00u) | (v >> 24);
}

uint EndianSwapUINT(uint v, uint siz) {
    if (siz == 0u || siz == 1u) return v;
    if (siz == 2u) return EndianSwapUINT16(v);
    if (siz == 3u) return EndianSwapUINT32(v);
    return 0u;
}

uint widen5(uint c) {
    return (c << 3) | (c >> 2);
}

vec4 RGBA16ToFloat4(uint v) {
    return vec4(unorm8(widen5((v >> 11) & 31u)), unorm8(widen5((v >> 6) & 31u)), unorm8(widen5((v >> 1) & 31u)),
                (v & 1u) != 0u ? 1.0 : 0.0);
}

vec4 RGBA32ToFloat4(uint v) {
    return vec4(unorm8((v >> 24) & 255u), unorm8((v >> 16) & 255u), unorm8((v >> 8) & 255u), unorm8(v & 255u));
}

vec4 UINTToFloat4(uint v, uint siz, uint fmt) {
    if (siz == 1u) return vec4(unorm8(v));
    if (siz == 2u && fmt == 0u) return RGBA16ToFloat4(v);
    if (siz == 3u && fmt == 0u) return RGBA32ToFloat4(v);
    return vec4(0.0);
}

float Depth16ToFloat(uint w) {
    uint e = (w & 0xE000u) >> 13;
    uint mantissa = (w & 0x1FFCu) >> 2;
    uint z = (mantissa << (6u - min(6u, e))) + (262144u - (262144u >> e));
    return float(z) / 262143.0;
}

// The 16-bit depth word of a depth in [0, 1]: an 18-bit depth as exponent (its
// leading ones, at most 7) and 11-bit mantissa, slope bits 0.
uint FloatToDepth16(float d) {
    uint z = uint(roundEven(clamp(d, 0.0, 1.0) * 262143.0));
    uint e = 0u;
    while (e < 7u && (z & (0x20000u >> e)) != 0u) e++;
    uint mantissa = z >> (6u - min(e, 6u));
    return (e << 13) | ((mantissa << 2) & 0x1FFCu);
}

uint FloatToUINT8(float f) {
    return uint(roundEven(clamp(f, 0.0, 1.0) * 255.0));
}

// Float remainder as the GPU's frem: x - y * trunc(x / y).
float fremf(float x, float y) {
    return x - y * trunc(x / y);
}

uint Float4ToRGBA16(vec4 c, uint dither, bool usesHDR) {
    uvec3 c8 = uvec3(roundEven(clamp(c.rgb * 255.0, 0.0, 255.0)));
    float cvgRange = usesHDR ? 65535.0 : 255.0;
    int cvgModulo = int(fremf(roundEven(c.a * cvgRange), 8.0));
    uint a = (cvgModulo & 4) != 0 ? 1u : 0u;
    uvec3 c5 = min(c8 + uvec3(dither), uvec3(255u)) >> 3;
    return (c5.r << 11) | (c5.g << 6) | (c5.b << 1) | a;
}

uint Float4ToRGBA32(vec4 c) {
    return (FloatToUINT8(c.r) << 24) | (FloatToUINT8(c.g) << 16) | (FloatToUINT8(c.b) << 8) | FloatToUINT8(c.a);
}

uint Float4ToUINT(vec4 color, uint siz, uint fmt, bool oddColumn, uint dither, bool usesHDR) {
    if (siz == 1u) return (fmt == 4u || fmt == 2u) ? FloatToUINT8(oddColumn ? color.g : color.r) : 0u;
    if (siz == 2u) return fmt == 0u ? Float4ToRGBA16(color, dither, usesHDR) : 0u;
    if (siz == 3u) return fmt == 0u ? Float4ToRGBA32(color) : 0u;
    return 0u;
}

const uint DitherPatternMagicSquare[16] = uint[16](0u, 6u, 1u, 7u, 4u, 2u, 5u, 3u, 3u, 5u, 2u, 4u, 7u, 1u, 6u, 0u);
const uint DitherPatternBayer[16] = uint[16](0u, 4u, 1u, 5u, 4u, 0u, 5u, 1u, 3u, 7u, 2u, 6u, 7u, 3u, 6u, 2u);

uint DitherPatternIndex(uvec2 p) {
    return (p.y & 3u) * 4u + (p.x & 3u);
}

uint DitherPatternValue(uint pattern, uvec2 p, uint randomSeed) {
    if (pattern == 0u) return DitherPatternMagicSquare[DitherPatternIndex(p)];
    if (pattern == 1u) return DitherPatternBayer[DitherPatternIndex(p)];
    if (pattern == 2u) return randomSeed & 7u;
    return 0u;
}
