/*
 * Converts packed pixels and depth values with plain arithmetic and no shared state; both colour
 * packers go through packComponent, so they round alike.
 */
#include "renderer/textures/pixel_conversions.h"

#include <algorithm>
#include <bit>

namespace VE64 {

float4 unpackRGBA16(uint16_t p) {
    // Repeating the top bits in the low ones makes the ends exact: 31 becomes 248 | 7 = 255, and
    // 16 becomes 128 | 4 = 132.
    const auto widen = [](uint32_t v) { return float((v << 3) | (v >> 2)) / 255.0f; };
    return {widen((p >> 11) & 0x1F), widen((p >> 6) & 0x1F), widen((p >> 1) & 0x1F), (p & 1) ? 1.0f : 0.0f};
}

float4 unpackRGBA32(uint32_t p) {
    return {float((p >> 24) & 0xFF) / 255.0f, float((p >> 16) & 0xFF) / 255.0f, float((p >> 8) & 0xFF) / 255.0f,
            float(p & 0xFF) / 255.0f};
}

uint8_t packComponent(float x) {
    // Clamped before the conversion: a NaN or an out-of-range float converted to
    // an integer is undefined.
    if (!(x > 0.0f)) return 0;
    const float v = std::min(x * 255.0f, 255.0f);
    const uint32_t t = uint32_t(v);
    const float nearlyTwo = std::bit_cast<float>(0x3FFFFFFFu);
    return uint8_t(std::min<uint32_t>(t + ((v - float(t)) * nearlyTwo >= 1.0f ? 1 : 0), 255));
}

uint16_t packRGBA16(const float4& c) {
    const uint32_t r = packComponent(c.x), g = packComponent(c.y), b = packComponent(c.z), a = packComponent(c.w);
    // Colour bytes drop their low three bits, while any alpha byte other than 0 sets the single
    // alpha bit.
    return uint16_t((r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a != 0 ? 1 : 0));
}

uint32_t packRGBA32(const float4& c) {
    return uint32_t(packComponent(c.x)) << 24 | uint32_t(packComponent(c.y)) << 16 |
           uint32_t(packComponent(c.z)) << 8 | uint32_t(packComponent(c.w));
}

float decodeDepth16(uint16_t d) {
    const uint32_t e = (d >> 13) & 0x7;
    const uint32_t m = (d >> 2) & 0x7FF;
    // Each exponent step halves the range left and the mantissa's step, down to a shift of 0 at 6
    // and 7. Exponent 0 ends at 0x1FFC0 and 1 starts at 0x20000; exponent 7 with a full mantissa
    // gives 0x3FFFF, exactly 1.0.
    const uint32_t s = e <= 6 ? 6 - e : 0;
    const uint32_t z = (m << s) + 0x40000u - (0x40000u >> e);
    return float(z) / 262143.0f;
}

}  // namespace VE64
