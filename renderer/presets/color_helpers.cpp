/*
 * Unpacks fill words by masking out their fields and scaling them to floats from 0 to 1, with no
 * shared state.
 */
#include "renderer/presets/color_helpers.h"

#include <algorithm>

namespace VE64 {

rhi::RenderColor colorFromRGBA8888(uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

rhi::RenderColor colorFromRGBA5551(uint32_t rgba) {
    const auto widen = [](uint32_t c5) { return static_cast<float>((c5 << 3) | (c5 >> 2)) / 255.0f; };
    return {widen((rgba >> 11) & 0x1F), widen((rgba >> 6) & 0x1F), widen((rgba >> 1) & 0x1F),
            (rgba & 1) ? 1.0f : 0.0f};
}

float depthFromFillColor(uint16_t fill) {
    const int32_t e = (fill >> 13) & 0x7;
    const uint32_t m = (fill >> 2) & 0x7FF;
    // Segments join up: e = 0 ends at 0x1FFC0, e = 1 starts at 0x20000, and e = 7 with m = 0x7FF
    // gives 0x3FFFF, which is 1.0.
    const uint32_t expanded = (m << std::max(6 - e, 0)) + 0x40000u - (0x40000u >> e);
    return static_cast<float>(expanded) / 262143.0f;
}

}  // namespace VE64
