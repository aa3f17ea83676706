#include "renderer/combiner.h"

namespace VE64 {
namespace {

// The inputs of one cycle. Codes: 1 TEXEL0, 2 TEXEL1 for every input; RGB C also
// 8 TEXEL0 alpha, 9 TEXEL1 alpha.
struct Cycle {
    uint32_t a, b, c, d, aa, ab, ac, ad;
};

Cycle cycleOf(uint64_t combine, int cycle) {
    const uint32_t w0 = static_cast<uint32_t>(combine), w1 = static_cast<uint32_t>(combine >> 32);
    if (cycle == 0)
        return {(w0 >> 20) & 0xF, (w1 >> 28) & 0xF, (w0 >> 15) & 0x1F, (w1 >> 15) & 7,
                (w0 >> 12) & 7,   (w1 >> 12) & 7,   (w0 >> 9) & 7,     (w1 >> 9) & 7};
    return {(w0 >> 5) & 0xF, (w1 >> 24) & 0xF, w0 & 0x1F,     (w1 >> 6) & 7,
            (w1 >> 21) & 7,  (w1 >> 3) & 7,    (w1 >> 18) & 7, w1 & 7};
}

// Whether the cycle reads texel `n` (0 or 1).
bool reads(const Cycle& c, uint32_t n) {
    const uint32_t code = n + 1;
    return c.a == code || c.b == code || c.d == code || c.c == code || c.c == n + 8 || c.aa == code ||
           c.ab == code || c.ac == code || c.ad == code;
}

}  // namespace

bool combinerUsesTexel(uint64_t combine, uint64_t otherMode, uint32_t texel, bool separateTexels) {
    const uint32_t cycleType = static_cast<uint32_t>(otherMode >> 52) & 3;
    if (cycleType == 2) return texel == 0;
    if (cycleType == 3) return false;
    if (cycleType == 0) {
        const Cycle c = cycleOf(combine, 1);
        if (!separateTexels) return texel == 0 && (reads(c, 0) || reads(c, 1));
        return reads(c, texel);
    }
    // Two cycles: in the second, the texels come in swapped.
    return reads(cycleOf(combine, 0), texel) || reads(cycleOf(combine, 1), texel ^ 1);
}

}  // namespace VE64
