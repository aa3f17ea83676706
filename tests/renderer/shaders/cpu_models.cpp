/*
 * Converts between float colours and packed texels of 4 to 32 bits, and builds three per-pixel
 * models on those conversions: decoding a texel from texture memory, reinterpreting a colour under
 * another format, and packing a colour for storage. `siz` sets the element width, 4 bits for 0 and
 * doubling up to 32 for 3, and `fmt` the channel layout. No state is kept between calls. A
 * combination that no branch handles yields zero or black, or in `reinterpretPixel` the unchanged
 * input.
 */
#include "tests/renderer/shaders/cpu_models.h"

#include <algorithm>
#include <cmath>

#include "renderer/shaders/noise.h"

namespace shadertest {

float unorm8(uint32_t n) { return float(n) * (1.0f / 255.0f); }

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 where `std::round` would
// give 3.
static float roundEven(float v) { return std::nearbyint(v); }

uint32_t endianSwap(uint32_t v, uint32_t siz) {
    if (siz <= 1) return v;
    if (siz == 2) return ((v << 8) & 0xFF00) | ((v >> 8) & 0xFF);
    if (siz == 3) return __builtin_bswap32(v);
    return 0;
}

// Repeats the top bits below the five, which keeps the ends of the range exact: 31 gives 248 | 7 =
// 255 and 16 gives 128 | 4 = 132.
static uint32_t widen5(uint32_t c) { return (c << 3) | (c >> 2); }

Float4 rgba16ToFloat4(uint32_t v) {
    return {unorm8(widen5((v >> 11) & 31)), unorm8(widen5((v >> 6) & 31)), unorm8(widen5((v >> 1) & 31)),
            (v & 1) ? 1.0f : 0.0f};
}

Float4 uintToFloat4(uint32_t v, uint32_t siz, uint32_t fmt) {
    if (siz == 1) return {unorm8(v), unorm8(v), unorm8(v), unorm8(v)};
    if (siz == 2 && fmt == 0) return rgba16ToFloat4(v);
    if (siz == 3 && fmt == 0) return {unorm8(v >> 24), unorm8((v >> 16) & 255), unorm8((v >> 8) & 255), unorm8(v & 255)};
    return {0, 0, 0, 0};
}

// The exponent counts the leading ones of an 18-bit depth: each one raises the base by half of
// what is left and, up to 6, makes the mantissa step finer. For 0x2000 the exponent is 1 and the
// mantissa 0, so z = 262144 - 131072 = 131072. For 0xFFFC the base 260096 plus 2047 gives 262143,
// exactly 1.0.
float depth16ToFloat(uint32_t w) {
    const uint32_t e = (w & 0xE000) >> 13;
    const uint32_t mantissa = (w & 0x1FFC) >> 2;
    const uint32_t z = (mantissa << (6 - std::min(6u, e))) + (262144 - (262144 >> e));
    return float(z) / 262143.0f;
}

uint32_t floatToDepth16(float d) {
    const uint32_t z = uint32_t(roundEven(std::clamp(d, 0.0f, 1.0f) * 262143.0f));
    uint32_t e = 0;
    while (e < 7 && (z & (0x20000u >> e)) != 0) e++;
    // The leading ones are implied by the exponent; the shift moves them above the 11 mantissa
    // bits, where the mask below removes them. 0.5 rounds to z = 131072, so e = 1, the shifted
    // value 4096 masks to 0 and the result is 0x2000.
    const uint32_t mantissa = z >> (6 - std::min(e, 6u));
    return (e << 13) | ((mantissa << 2) & 0x1FFC);
}

uint32_t floatToUint8(float f) { return uint32_t(roundEven(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

uint32_t float4ToRGBA16(const Float4& c, uint32_t dither, bool usesHDR) {
    uint32_t c5[3];
    for (int i = 0; i < 3; i++) {
        const uint32_t c8 = uint32_t(roundEven(std::clamp(c[i] * 255.0f, 0.0f, 255.0f)));
        // Dither goes in before the low three bits are cut, so up to 7 can lift a channel by one
        // 5-bit step at most; the cap stops 250 + 7 from running past 255.
        c5[i] = std::min(c8 + dither, 255u) >> 3;
    }
    const float a = roundEven(c[3] * (usesHDR ? 65535.0f : 255.0f));
    // Alpha is the bit of value 4 in the rounded number, not a threshold at one half: 255 leaves 7
    // and sets it, while 128 leaves 0 and does not.
    const int32_t modulo = int32_t(a - 8.0f * std::trunc(a / 8.0f));
    return (c5[0] << 11) | (c5[1] << 6) | (c5[2] << 1) | ((modulo & 4) ? 1u : 0u);
}

uint32_t float4ToUint(const Float4& c, uint32_t siz, uint32_t fmt, bool oddColumn, uint32_t dither, bool usesHDR) {
    if (siz == 1) return (fmt == 4 || fmt == 2) ? floatToUint8(oddColumn ? c[1] : c[0]) : 0;
    if (siz == 2) return fmt == 0 ? float4ToRGBA16(c, dither, usesHDR) : 0;
    if (siz == 3) {
        if (fmt != 0) return 0;
        return (floatToUint8(c[0]) << 24) | (floatToUint8(c[1]) << 16) | (floatToUint8(c[2]) << 8) | floatToUint8(c[3]);
    }
    return 0;
}

uint32_t ditherValue(uint32_t pattern, uint32_t x, uint32_t y, uint32_t randomSeed) {
    static constexpr uint8_t kMagicSquare[16] = {0, 6, 1, 7, 4, 2, 5, 3, 3, 5, 2, 4, 7, 1, 6, 0};
    static constexpr uint8_t kBayer[16] = {0, 4, 1, 5, 4, 0, 5, 1, 3, 7, 2, 6, 7, 3, 6, 2};
    const uint32_t index = (y & 3) * 4 + (x & 3);
    if (pattern == 0) return kMagicSquare[index];
    if (pattern == 1) return kBayer[index];
    if (pattern == 2) return randomSeed & 7;
    return 0;
}

Float4 decodeTexel(const uint8_t* tmem, const VE64::TextureDecodeCB& cb, uint32_t x, uint32_t y) {
    const bool oddLine = y & 1, oddColumn = x & 1;
    const bool rgba32 = cb.fmt == 0 && cb.siz == 3;
    const bool paletted = cb.tlut > 0;
    // 32-bit RGBA texels advance 2 bytes per column, since their other two bytes lie 2048 higher
    // at the same offset.
    const uint32_t addressSize = rgba32 ? 2 : cb.siz;
    // These kinds keep texel addresses in the lower 2048 bytes, as the upper half holds the second
    // byte pair or the palette.
    const uint32_t mask = (rgba32 || paletted) ? 0x7FF : 0xFFF;
    auto at = [&](uint32_t a) -> uint32_t { return tmem[a & 0xFFF]; };
    auto byteAt = [&](uint32_t o, uint32_t h) {
        uint32_t a = cb.address + o;
        if (oddLine) {
            const uint32_t lineStart = cb.stride == 0 ? 0 : (o / cb.stride) * cb.stride;
            const uint32_t word = (o - lineStart) / 4;
            // Odd lines have the two 4-byte words of each 8 swapped. With a stride of 8, offset 10
            // is in word 0 of the line starting at 8 and is read from 8 + 4 + 2 = 14, relative to
            // the address.
            a = cb.address + lineStart + (word ^ 1) * 4 + (o & 3);
        }
        return at(((a & mask) | h) & 0xFFF);
    };
    const uint32_t o = y * cb.stride + ((x << addressSize) >> 1);
    const uint32_t b0 = byteAt(o, 0), b1 = byteAt(o + 1, 0);
    const uint32_t nibble = (b0 >> (oddColumn ? 0 : 4)) & 15;
    auto gray = [](uint32_t v) { return Float4{unorm8(v), unorm8(v), unorm8(v), unorm8(v)}; };
    if (paletted) {
        // An entry spans 8 bytes, of which the first two are read, so 16 entries take 128: palette
        // 2, index 5 is at 2048 + 256 + 40 = 2344.
        const uint32_t e = cb.siz == 0 ? 2048 + cb.palette * 128 + nibble * 8 : 2048 + b0 * 8;
        const uint32_t c = (at(e) << 8) | at(e + 1);
        if (cb.tlut == 0x8000) return rgba16ToFloat4(c);
        if (cb.tlut == 0xC000) return {unorm8(c >> 8), unorm8(c >> 8), unorm8(c >> 8), unorm8(c & 255)};
        return {0, 0, 0, 1};
    }
    const uint32_t o2 = rgba32 ? o : o + 2, h2 = rgba32 ? 2048 : 0;
    const uint32_t b2 = byteAt(o2, h2), b3 = byteAt(o2 + 1, h2);
    const Float4 black{0, 0, 0, 1};
    switch (cb.siz) {
    case 3:
        if (cb.fmt == 0) return {unorm8(b0), unorm8(b1), unorm8(b2), unorm8(b3)};
        if (cb.fmt >= 2 && cb.fmt <= 4) {
            return oddColumn ? Float4{unorm8(b0), unorm8(b1), unorm8(b0), unorm8(b1)}
                             : Float4{unorm8(b2), unorm8(b3), unorm8(b2), unorm8(b3)};
        }
        return black;
    case 2: {
        const uint32_t c = (b0 << 8) | b1;
        if (cb.fmt == 0) return rgba16ToFloat4(c);
        if (cb.fmt == 3) return {unorm8(c >> 8), unorm8(c >> 8), unorm8(c >> 8), unorm8(c & 255)};
        if (cb.fmt == 2 || cb.fmt == 4) return {unorm8(b0), unorm8(b1), unorm8(b0), unorm8(b1)};
        return black;
    }
    case 1:
        if (cb.fmt == 3) {
            const uint32_t i = (b0 >> 4) * 17, a = (b0 & 15) * 17;
            return {unorm8(i), unorm8(i), unorm8(i), unorm8(a)};
        }
        if (cb.fmt == 0 || cb.fmt == 2 || cb.fmt == 4) return gray(b0);
        return black;
    case 0:
        if (cb.fmt == 4 || cb.fmt == 0) return gray(nibble * 17);
        if (cb.fmt == 3) {
            const uint32_t i = nibble & 14;
            // Three bits are repeated to fill eight: 14 gives 224 | 28 | 3 = 255, and 10 gives 160
            // | 20 | 2 = 182.
            const uint32_t v = (i << 4) | (i << 1) | (i >> 2);
            return {unorm8(v), unorm8(v), unorm8(v), (nibble & 1) ? 1.0f : 0.0f};
        }
        if (cb.fmt == 2) return gray(cb.palette * 16 + nibble);
        return black;
    default:
        return black;
    }
}

Float4 reinterpretPixel(const VE64::FbReinterpretCB& cb, const uint8_t* tlut, const Float4& c, uint32_t x,
                        uint32_t y, uint32_t sx) {
    // `tlutFormat` holds the palette format plus one, which leaves 0 for no palette.
    if (cb.srcFmt == 0 && cb.srcSiz == 2 && cb.dstSiz == 1 && cb.tlutFormat > 0) {
        const uint32_t qx = sx + cb.ditherOffset[0], qy = y + cb.ditherOffset[1];
        const uint32_t seed = VE64::initRand(cb.ditherRandomSeed, qy * cb.resolution[0] + qx, 16);
        const uint32_t word = float4ToRGBA16(c, ditherValue(cb.ditherPattern, qx, qy, seed), cb.usesHDR != 0);
        const uint32_t byte = (x & 1) == 0 ? (word >> 8) & 255 : word & 255;
        const uint32_t entry = (uint32_t(tlut[(2048 + byte * 8) & 4095]) << 8) | tlut[(2049 + byte * 8) & 4095];
        if (cb.tlutFormat - 1 == 0x8000) return rgba16ToFloat4(entry);
        if (cb.tlutFormat - 1 == 0xC000) {
            return {unorm8((entry >> 8) & 255), unorm8((entry >> 8) & 255), unorm8((entry >> 8) & 255),
                    unorm8(entry & 255)};
        }
        return {0, 0, 0, 1};
    }
    if (cb.srcSiz == 1 && cb.dstSiz == 1 && (cb.dstFmt == 2 || cb.dstFmt == 4)) {
        const uint32_t v = floatToUint8((sx & 1) ? c[1] : c[0]);
        return {unorm8(v), unorm8(v), unorm8(v), unorm8(v)};
    }
    if (cb.srcSiz == 1 && cb.dstSiz == 1 && cb.dstFmt == 3) {
        const uint32_t v = floatToUint8((sx & 1) ? c[1] : c[0]);
        const uint32_t i = ((v >> 4) & 15) * 17, a = (v & 15) * 17;
        return {unorm8(i), unorm8(i), unorm8(i), unorm8(a)};
    }
    if (cb.srcFmt == 0 && cb.srcSiz == 2 && cb.dstFmt == 3 && cb.dstSiz == 2) {
        uint32_t c10[4];
        for (int i = 0; i < 4; i++) c10[i] = uint32_t(roundEven(std::clamp(c[i] * 1023.0f, 0.0f, 1023.0f)));
        // The 10:10:10:2 word is then cut at bit 16, not between channels: intensity gets red and
        // the top 6 bits of green, alpha the low 4 of green, all of blue and the 2-bit alpha.
        const uint32_t packed = (c10[0] << 22) | (c10[1] << 12) | (c10[2] << 2) | (c10[3] > 0 ? 3u : 0u);
        const float i = float((packed >> 16) & 0xFFFF) / 65535.0f, a = float(packed & 0xFFFF) / 65535.0f;
        return {i, i, i, a};
    }
    return c;
}

uint32_t writeColorElement(const VE64::FbCommonCB& cb, const Float4& color, uint32_t x, uint32_t y) {
    const uint32_t ox = cb.offset[0] + x, oy = cb.offset[1] + y;
    const uint32_t dstIndex = oy * cb.resolution[0] + ox;
    // The seed, the dither cell and the column parity all use the offset position, so a pixel
    // packs the same whichever offset and x or y lead to it.
    const uint32_t seed = VE64::initRand(cb.ditherRandomSeed, dstIndex, 16);
    const uint32_t dither = ditherValue(cb.ditherPattern, ox, oy, seed);
    return endianSwap(float4ToUint(color, cb.siz, cb.fmt, ox & 1, dither, cb.usesHDR != 0), cb.siz);
}

}  // namespace shadertest
