#pragma once
// Colours of the RDP's fill words as the GPU clears take them: a 32-bit fill
// colour, a 16-bit 5551 one, and a depth fill value in the RDP's 3.11
// floating-point depth format.
#include <cstdint>

#include "renderer/rhi/render_types.h"

namespace VE64 {

// Red in bits 24-31, green 16-23, blue 8-15, alpha 0-7, each / 255.
rhi::RenderColor colorFromRGBA8888(uint32_t rgba);
// The low 16 bits: red 11-15, green 6-10, blue 1-5 widened to 8 bits by
// repeating their top bits; alpha bit 0 (0 or 1).
rhi::RenderColor colorFromRGBA5551(uint32_t rgba);
// The depth a fill of this 16-bit word writes, from 0 to 1: exponent in bits
// 13-15, mantissa in bits 2-12, expanded to the RDP's 18-bit depth.
float depthFromFillColor(uint16_t fill);

}  // namespace VE64
