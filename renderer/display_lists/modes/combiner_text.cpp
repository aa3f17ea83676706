/*
 * Splits the two combine words into eight raw selectors per cycle and translates each through a
 * mapping for its slot, because the same number means different inputs in A, B, C and D. The
 * equation functions print the translated name next to the raw selector, while alphaInputCode
 * returns the alpha input as a code that is comparable across slots. All three go through
 * selectors(), so the bit layout is kept in one place.
 */
#include "renderer/display_lists/modes/combiner_text.h"

#include <array>

namespace VE64 {

namespace {

// The selector fields of one cycle: colour A, B, C, D, then alpha A, B, C, D.
std::array<uint32_t, 8> selectors(uint32_t l, uint32_t h, uint32_t cycle) {
    if (cycle == 0) {
        return {(l >> 20) & 0xF, (h >> 28) & 0xF, (l >> 15) & 0x1F, (h >> 15) & 7,
                (l >> 12) & 7,   (h >> 12) & 7,   (l >> 9) & 7,     (h >> 9) & 7};
    }
    // Alpha A and C of the second cycle come from the high word, whereas the first cycle keeps
    // them in the low one.
    return {(l >> 5) & 0xF, (h >> 24) & 0xF, l & 0x1F, (h >> 6) & 7, (h >> 21) & 7, (h >> 3) & 7, (h >> 18) & 7, h & 7};
}

// The four colour mappings return ColorInput codes; selectors 0 to 5 mean the same in every slot,
// and the unassigned high ones read as zero.
uint32_t colorA(uint32_t v) { return v <= 5 ? v : v == 6 ? C_ONE : v == 7 ? C_NOISE : C_ZERO; }
uint32_t colorB(uint32_t v) { return v <= 5 ? v : v == 6 ? C_KEY_CENTER : v == 7 ? C_K4 : C_ZERO; }
uint32_t colorC(uint32_t v) {
    if (v <= 5) return v;
    // The enumeration has C_KEY_CENTER at 6, which C cannot select, so the codes from there on are
    // shifted by one.
    if (v <= 14) return v + 1;  // 6 -> C_KEY_SCALE ... 14 -> C_PRIM_LOD_FRAC
    return v == 15 ? C_K5 : C_ZERO;
}
uint32_t colorD(uint32_t v) { return v <= 5 ? v : v == 6 ? C_ONE : C_ZERO; }

constexpr const char* kAlphaNames[8] = {"A_COMBINED", "A_TEXEL0",      "A_TEXEL1", "A_PRIMITIVE",
                                        "A_SHADE",    "A_ENVIRONMENT", "A_ONE",    "A_ZERO"};
constexpr const char* kAlphaCNames[8] = {"A_LOD_FRACTION", "A_TEXEL0",      "A_TEXEL1",        "A_PRIMITIVE",
                                         "A_SHADE",        "A_ENVIRONMENT", "A_PRIM_LOD_FRAC", "A_ZERO"};
constexpr uint32_t kAlphaCodes[8] = {0, 1, 2, 3, 4, 5, 8, 9};
// C has the LOD fraction at selector 0, where the other slots have the combined alpha, and the
// primitive LOD fraction at 6, where they have one.
constexpr uint32_t kAlphaCCodes[8] = {6, 1, 2, 3, 4, 5, 7, 9};

std::string term(const std::string& name, uint32_t value) { return name + "(" + std::to_string(value) + ")"; }

std::string equation(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return "(" + a + " - " + b + ") * " + c + " + " + d;
}

}  // namespace

std::string colorInputName(uint32_t code) {
    // Indexed by ColorInput, so the order here must match that enumeration.
    static constexpr const char* kNames[] = {
        "C_COMBINED",       "C_TEXEL0",          "C_TEXEL1",       "C_PRIMITIVE",     "C_SHADE",
        "C_ENVIRONMENT",    "C_KEY_CENTER",      "C_KEY_SCALE",    "C_COMBINED_ALPHA", "C_TEXEL0_ALPHA",
        "C_TEXEL1_ALPHA",   "C_PRIMITIVE_ALPHA", "C_SHADE_ALPHA",  "C_ENV_ALPHA",     "C_LOD_FRACTION",
        "C_PRIM_LOD_FRAC",  "C_NOISE",           "C_K4",           "C_K5",            "C_ONE",
        "C_ZERO",
    };
    return code < std::size(kNames) ? kNames[code] : "C_UNKNOWN";
}

std::string colorCombinerEquation(uint32_t combineL, uint32_t combineH, uint32_t cycle) {
    const std::array<uint32_t, 8> s = selectors(combineL, combineH, cycle);
    return equation(term(colorInputName(colorA(s[0])), s[0]), term(colorInputName(colorB(s[1])), s[1]),
                    term(colorInputName(colorC(s[2])), s[2]), term(colorInputName(colorD(s[3])), s[3]));
}

std::string alphaCombinerEquation(uint32_t combineL, uint32_t combineH, uint32_t cycle) {
    const std::array<uint32_t, 8> s = selectors(combineL, combineH, cycle);
    return equation(term(kAlphaNames[s[4]], s[4]), term(kAlphaNames[s[5]], s[5]), term(kAlphaCNames[s[6]], s[6]),
                    term(kAlphaNames[s[7]], s[7]));
}

AlphaInput alphaInputCode(uint32_t combineL, uint32_t combineH, uint32_t slot, uint32_t cycle) {
    if (slot > 3) return AlphaInput::Zero;
    // Alpha selectors are masked to three bits, which keeps them inside the eight-entry tables.
    // Selector 6 becomes PrimLODFraction (7) in slot 2 but One (8) in the others.
    const uint32_t value = selectors(combineL, combineH, cycle)[4 + slot];
    return AlphaInput(slot == 2 ? kAlphaCCodes[value] : kAlphaCodes[value]);
}

}  // namespace VE64
