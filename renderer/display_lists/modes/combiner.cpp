#include "renderer/display_lists/modes/combiner.h"

#include "renderer/display_lists/modes/combiner_text.h"

namespace VE64 {
namespace {

// The colour inputs of one cycle. Codes: 1 TEXEL0, 2 TEXEL1 for every input; C
// also 8 TEXEL0 alpha, 9 TEXEL1 alpha.
struct Cycle {
    uint32_t a, b, c, d;
};

Cycle cycleOf(uint64_t combine, int cycle) {
    const uint32_t w0 = static_cast<uint32_t>(combine), w1 = static_cast<uint32_t>(combine >> 32);
    if (cycle == 0)
        return {(w0 >> 20) & 0xF, (w1 >> 28) & 0xF, (w0 >> 15) & 0x1F, (w1 >> 15) & 7};
    return {(w0 >> 5) & 0xF, (w1 >> 24) & 0xF, w0 & 0x1F, (w1 >> 6) & 7};
}

// Whether the cycle reads texel `n` (0 or 1); the alpha inputs through their
// unified codes.
bool reads(uint64_t combine, int cycle, uint32_t n) {
    const Cycle c = cycleOf(combine, cycle);
    const uint32_t code = n + 1;
    const uint32_t l = static_cast<uint32_t>(combine), h = static_cast<uint32_t>(combine >> 32);
    const AlphaInput texel = n == 0 ? AlphaInput::Texel0 : AlphaInput::Texel1;
    bool alpha = false;
    for (uint32_t slot = 0; slot < 4; ++slot) alpha = alpha || alphaInputCode(l, h, slot, uint32_t(cycle)) == texel;
    return c.a == code || c.b == code || c.d == code || c.c == code || c.c == n + 8 || alpha;
}

}  // namespace

bool combinerUsesTexel(uint64_t combine, uint64_t otherMode, uint32_t texel, bool separateTexels) {
    const uint32_t cycleType = static_cast<uint32_t>(otherMode >> 52) & 3;
    if (cycleType == 2) return texel == 0;
    if (cycleType == 3) return false;
    if (cycleType == 0) {
        if (!separateTexels) return texel == 0 && (reads(combine, 1, 0) || reads(combine, 1, 1));
        return reads(combine, 1, texel);
    }
    // Two cycles: in the second, the texels come in swapped.
    return reads(combine, 0, texel) || reads(combine, 1, texel ^ 1);
}

}  // namespace VE64
