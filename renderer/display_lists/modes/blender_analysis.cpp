/*
 * Decodes the blender's selectors from the low other-mode word and the cycle type from the high
 * one, then judges how hard the blend is to emulate. analyzeBlender fills the selectors of both
 * cycles, flags only the computed ones, and derives simpleEmulation and approximation from those
 * flags. The name functions turn the same two-bit selectors into text and mask their argument, so
 * a larger value wraps round instead of leaving the table.
 */
#include "renderer/display_lists/modes/blender_analysis.h"

namespace VE64 {

namespace {

constexpr uint32_t kFramebufferColor = 1;  // P and M
constexpr uint32_t kCombinerAlpha = 0;     // A
constexpr uint32_t kZeroFactor = 3;        // A and B
constexpr uint32_t kOneMinusA = 0;         // B

}  // namespace

const char* blenderColorInputName(uint32_t selector) {
    static constexpr const char* kNames[] = {"CC_OR_BLENDER", "FRAMEBUFFER_COLOR", "BLEND_COLOR", "FOG_COLOR"};
    return kNames[selector & 3];
}

const char* blenderAlphaInputName(uint32_t selector) {
    static constexpr const char* kNames[] = {"CC_ALPHA", "FOG_ALPHA", "SHADE_ALPHA", "ZERO"};
    return kNames[selector & 3];
}

const char* blenderFactorInputName(uint32_t selector) {
    static constexpr const char* kNames[] = {"ONE_MINUS_A", "FRAMEBUFFER_ALPHA", "ONE", "ZERO"};
    return kNames[selector & 3];
}

BlenderAnalysis analyzeBlender(uint32_t l, uint32_t h) {
    BlenderAnalysis r;
    const uint32_t cycleType = (h >> 20) & 3;
    r.cyclesUsed = cycleType == 0 ? 1 : cycleType == 1 ? 2 : 0;
    const bool forceBlend = (l & 0x4000u) != 0;
    r.cyclesComputed = forceBlend ? r.cyclesUsed : (r.cyclesUsed > 0 ? r.cyclesUsed - 1 : 0);
    for (uint32_t c = 0; c < 2; ++c) {
        BlenderCycle& cycle = r.cycles[c];
        // The first cycle's fields sit two bits above the second's: P is at bit 30 for cycle 0 and
        // at bit 28 for cycle 1.
        const uint32_t shift = c == 0 ? 2 : 0;
        cycle.p = (l >> (28 + shift)) & 3;
        cycle.a = (l >> (24 + shift)) & 3;
        cycle.m = (l >> (20 + shift)) & 3;
        cycle.b = (l >> (16 + shift)) & 3;
        if (c >= r.cyclesComputed) continue;
        // P is weighted by A and M by B, so a zero factor leaves one colour in the sum, and equal
        // colours whose weights add up to one give that colour back.
        cycle.passthrough =
            cycle.a == kZeroFactor || cycle.b == kZeroFactor || (cycle.p == cycle.m && cycle.b == kOneMinusA);
        cycle.numeratorCanOverflow = !cycle.passthrough && cycle.b != kOneMinusA;
        cycle.usesFramebufferColor = cycle.p == kFramebufferColor || cycle.m == kFramebufferColor;
    }
    const BlenderCycle& c0 = r.cycles[0];
    const BlenderCycle& c1 = r.cycles[1];
    if (r.cyclesComputed == 1) {
        r.simpleEmulation = !(c0.usesFramebufferColor && c0.numeratorCanOverflow);
    } else if (r.cyclesComputed == 2) {
        // The first cycle fails as soon as it mixes in the framebuffer colour; the second fails
        // only if its numerator can overflow as well.
        r.simpleEmulation = !((c0.usesFramebufferColor && !c0.passthrough) ||
                              (c1.usesFramebufferColor && c1.numeratorCanOverflow));
        if (!r.simpleEmulation) {
            const auto standard = [](const BlenderCycle& c) {
                return c.p == 0 && c.a == kCombinerAlpha && c.m == kFramebufferColor && c.b == kOneMinusA;
            };
            // Tested first because a standard pair also meets the mix conditions below. With l =
            // 0x00504000 and h = 0x00100000 both cycles are computed with M = 1 and the other
            // selectors 0, which gives approximation 1.
            if (standard(c0) && standard(c1)) {
                r.approximation = 1;
            } else if (c0.m == kFramebufferColor && c1.m == kFramebufferColor && c0.b == kOneMinusA &&
                       c1.b == kOneMinusA && c1.p == 0 && c0.p != kFramebufferColor) {
                r.approximation = 2;
            }
        }
    }
    return r;
}

}  // namespace VE64
