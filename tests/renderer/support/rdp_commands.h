#pragma once
// RDP command words the renderer tests build their display lists from.
#include <cstdint>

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

}  // namespace cvtest
