#pragma once
// RDP command words the renderer tests build their display lists from.
#include <cmath>
#include <cstdint>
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

}  // namespace cvtest
