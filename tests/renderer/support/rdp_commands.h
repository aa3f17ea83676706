#pragma once
// RDP command words the renderer tests build their display lists from.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace cvtest {

// Other-mode H: the fill cycle type.
inline constexpr uint32_t kFillMode = 0x00300000u;

// Fill rectangle in 10.2: lrx, lry in w0, ulx, uly in w1.
constexpr uint32_t fillW0(uint32_t lrx, uint32_t lry) { return 0xF6000000u | (lrx << 12) | lry; }
constexpr uint32_t fillW1(uint32_t ulx, uint32_t uly) { return (ulx << 12) | uly; }

// A combiner whose colour and alpha are one input in both cycles: w0 (the same
// for every such input), then w1 with the input (1 texel 0, 3 primitive).
inline constexpr uint32_t kSingleInputCombineW0 =
    0xFC000000u | 15u << 20 | 31u << 15 | 7u << 12 | 7u << 9 | 15u << 5 | 31u;
constexpr uint32_t singleInputCombineW1(uint32_t input) {
    return 15u << 28 | 15u << 24 | 7u << 21 | 7u << 18 | input << 15 | 7u << 12 | input << 9 | input << 6 | 7u << 3 |
           input;
}
inline constexpr uint32_t kTexel0CombineW1 = singleInputCombineW1(1);
inline constexpr uint32_t kPrimitiveCombineW1 = singleInputCombineW1(3);

// Four attribute values (shade r g b a, or texture s t w) as a raw triangle's
// 16-word block: integer halves, then fraction halves, of the start, d/dx, d/de
// and d/dy (d/dy = d/de on a vertical major edge).
inline void appendAttributeBlock(std::vector<uint32_t>& list, const float start[4], const float dx[4],
                                 const float de[4]) {
    uint32_t block[16] = {};
    const float* values[4] = {start, dx, de, de};
    const uint32_t integerWord[4] = {0, 2, 8, 10};
    for (uint32_t v = 0; v < 4; ++v) {
        for (uint32_t k = 0; k < 4; ++k) {
            const int32_t fixed = int32_t(std::lround(values[v][k] * 65536.0f));
            const uint32_t shift = (k & 1) ? 0 : 16, word = integerWord[v] + k / 2;
            block[word] |= (uint32_t(fixed) >> 16 & 0xFFFFu) << shift;
            block[word + 4] |= (uint32_t(fixed) & 0xFFFFu) << shift;
        }
    }
    list.insert(list.end(), std::begin(block), std::end(block));
}

// The raw triangle list of the render-to-RAM benchmark and tests: colour image
// (320 x 240, 16-bit), scissor, a black fill, a 16 x 16 RGBA16 texture by LoadTile,
// texel 0 times shade with bilinear filtering, then `triangles` triangles in a
// 10-wide grid (shade and texture blocks, no depth), then a full sync.
inline std::vector<uint32_t> rawTriangleList(uint32_t triangles, uint32_t colorImage, uint32_t texture) {
    std::vector<uint32_t> list = {0xFF10013Fu, colorImage, 0xED000000u, (320u * 4 << 12) | 240u * 4,
                                  0xEF3000C0u, 0, 0xF7000000u, 0x00010001u, 0xF64FC3BCu, 0,
                                  0xEF002000u, 0,  // one cycle, bilinear, magic-square dither
                                  0xFC121824u, 0xFF33FFFFu,  // texel 0 x shade
                                  0xFD10000Fu, texture, 0xF5100800u, 7u << 24, 0xF4000000u, 0x0703C03Cu,
                                  0xF5100800u, 0, 0xF2000000u, 0x0003C03Cu};
    for (uint32_t i = 0; i < triangles; ++i) {
        const uint32_t left = 8 + 30 * (i % 10), top = 8 + 22 * (i / 10);
        const uint32_t bottom = top + 20, right = left + 28;
        // Major edge x = left from top to bottom; the middle vertex at (right, bottom).
        const uint32_t slope = (28u << 16) / 20u;
        const uint32_t edges[8] = {0xCE800000u | bottom * 4, (bottom * 4) << 16 | top * 4, right << 16, 0,
                                   left << 16, 0, left << 16, slope};
        list.insert(list.end(), std::begin(edges), std::end(edges));
        const float k = 255.0f / 20.0f;
        const float shade[4] = {255, 64, float(i * 2), 255}, shadeDx[4] = {0, 255.0f / 28, 0, 0},
                    shadeDe[4] = {-k, 0, k / 2, 0};
        appendAttributeBlock(list, shade, shadeDx, shadeDe);
        const float coords[4] = {0, 0, 0, 0}, coordsDx[4] = {16.0f, 0, 0, 0}, coordsDe[4] = {0, 16.0f, 0, 0};
        appendAttributeBlock(list, coords, coordsDx, coordsDe);
    }
    list.insert(list.end(), {0xE9000000u, 0});
    return list;
}

// The 16 x 16 RGBA16 texture of rawTriangleList in RDRAM (host-order words).
inline void writeRawListTexture(uint8_t* rdram, uint32_t texture) {
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            const uint16_t v = uint16_t((x * 2) << 11 | (y * 2) << 6 | ((x + y) & 31) << 1 | 1);
            std::memcpy(rdram + ((texture + 2 * (y * 16 + x)) ^ 2), &v, 2);
        }
    }
}

}  // namespace cvtest
