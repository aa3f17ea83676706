#pragma once
// The colour combiner's (A - B) * C + D equations as text for the debugger, and
// the alpha inputs as one enumeration. `combineL` holds the fields of the
// SetCombine command's first word, `combineH` those of its second; cycle 0
// selects the first cycle, any other value the second.
#include <cstdint>
#include <string>

namespace VE64 {

enum ColorInput : uint32_t {
    C_COMBINED, C_TEXEL0, C_TEXEL1, C_PRIMITIVE, C_SHADE, C_ENVIRONMENT, C_KEY_CENTER, C_KEY_SCALE,
    C_COMBINED_ALPHA, C_TEXEL0_ALPHA, C_TEXEL1_ALPHA, C_PRIMITIVE_ALPHA, C_SHADE_ALPHA, C_ENV_ALPHA,
    C_LOD_FRACTION, C_PRIM_LOD_FRAC, C_NOISE, C_K4, C_K5, C_ONE, C_ZERO,
};

enum class AlphaInput : uint32_t {
    Combined = 0, Texel0, Texel1, Primitive, Shade, Environment, LODFraction, PrimLODFraction, One, Zero,
};

// "C_COMBINED" ... "C_ZERO"; "C_UNKNOWN" for any other code.
std::string colorInputName(uint32_t code);
// "(A(a) - B(b)) * C(c) + D(d)" with the inputs' names and raw selector values.
std::string colorCombinerEquation(uint32_t combineL, uint32_t combineH, uint32_t cycle);
std::string alphaCombinerEquation(uint32_t combineL, uint32_t combineH, uint32_t cycle);
// The alpha input of slot 0 A, 1 B, 2 C or 3 D; Zero for any other slot.
AlphaInput alphaInputCode(uint32_t combineL, uint32_t combineH, uint32_t slot, uint32_t cycle);

}  // namespace VE64
