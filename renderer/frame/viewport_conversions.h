#pragma once
// N64 screen rectangles (10.2 fixed point, edges rounded up to whole pixels) to
// render-target pixels at a resolution scale, with the widescreen adjustment:
// `factor` narrows a picture about its anchor (a 4:3 element kept 4:3 in a wider
// target), and an element tied to a screen edge (origin below 2048, in 1024ths of
// the width) is anchored there, `alignment` blending between that edge (1) and
// the centre (0). Edges of edge-anchored elements are snapped to multiples of the
// vertical scale, so aligned elements stay aligned.
#include <cstdint>

#include "renderer/base/draw_data.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/rhi/render_types.h"

namespace VE64 {

// The origin that means "not tied to an edge".
inline constexpr uint32_t kCenterOrigin = 2048;

// Integer pixel rectangle (scissors, fills). `scale`: x (the aspect extension
// included), y. An empty rectangle gives (0, 0, 0, 0).
rhi::RenderRect convertFixedRect(const FixedRect& rect, const float scale[2], uint32_t width, float factor,
                                 float alignment, int32_t offset, uint32_t originLeft, uint32_t originRight);
// The same in floats, as a viewport (depth 0 to 1). An empty rectangle gives a
// viewport of size 0.
rhi::RenderViewport convertViewportRect(const FixedRect& rect, const float scale[2], uint32_t width, float factor,
                                        float alignment, float offset, uint32_t originLeft, uint32_t originRight);
// The viewport of projection transform t in quarter pixels, from its RSP
// viewport and four clip ratios (minimum corner upper-left).
FixedRect projectionViewportRect(const DrawData& data, uint32_t t);
// Whether a projection's picture fills the width: its scissor limited to its
// viewport has an area, spans the pair's scissor union from left to right, is
// wider than tall, and the viewport has no origin.
bool viewportFillsWidth(const FixedRect& viewport, const FixedRect& projectionScissor, const FixedRect& pairScissor,
                        uint32_t origin);

// The rectangle limited to the pixels the viewport covers.
rhi::RenderRect clampViewportScissor(const rhi::RenderRect& rect, const rhi::RenderViewport& viewport);

}  // namespace VE64
