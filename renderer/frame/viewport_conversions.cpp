/*
 * Maps N64 rectangles to target pixels in an integer form for scissors and a float form for
 * viewports. Both move each horizontal edge about an anchor by the widescreen factor, scale it,
 * then shift and snap it if it is tied to a screen edge; vertical edges are only scaled and
 * rounded. The remaining functions derive a projection's viewport, test whether it fills the
 * width, and limit a scissor to a viewport.
 */
#include "renderer/frame/viewport_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VE64 {

namespace {

// The snapping step: the vertical scale in whole pixels, at least 1 (a scale
// below one half would otherwise make it 0).
int32_t snapStep(float scaleY) { return std::max<int32_t>(1, static_cast<int32_t>(std::lroundf(scaleY))); }

// For width 320 and origin 1024 the edge is 320: alignment 1 anchors at 320, 0.5 at 240 and 0 at
// the centre, 160. The product is taken in 64 bits so that a large origin cannot overflow it.
int32_t integerAnchor(uint32_t width, uint32_t origin, float alignment) {
    const int32_t half = static_cast<int32_t>(width / 2);
    if (origin >= kCenterOrigin) return half;
    const int32_t edge = static_cast<int32_t>(uint64_t{width} * origin / 1024);
    return static_cast<int32_t>(std::lroundf(static_cast<float>(edge) * alignment + (1.0f - alignment) * half));
}

// Unlike the integer form this keeps fractions: a width of 321 is centred on 160.5, not 160.
float floatAnchor(uint32_t width, uint32_t origin, float alignment) {
    const float w = static_cast<float>(width);
    if (origin >= kCenterOrigin) return 0.5f * w;
    return (w * static_cast<float>(origin) / 1024.0f) * alignment + (1.0f - alignment) * (w / 2.0f);
}

// Edge 0 of a 320-wide picture, factor 0.75 and scale 4: about the centre it moves to (0 - 160) *
// 0.75 + 160 = 40, giving pixel 160; anchored at 0 it stays at 0.
int32_t convertEdge(int32_t edge, bool roundUp, const float scale[2], uint32_t width, float factor, float alignment,
                    int32_t offset, uint32_t origin) {
    const int32_t anchor = integerAnchor(width, origin, alignment);
    const float moved = (static_cast<float>(edge - anchor) * factor + static_cast<float>(anchor)) * scale[0];
    int32_t x = static_cast<int32_t>(roundUp ? std::ceil(moved) : std::floor(moved));
    // The remainder is taken from x before the offset comes off, so the result is a multiple of
    // the step less the offset. With step 4 and offset 0, 163 becomes 160; a negative x moves
    // towards zero, -3 becoming 0.
    if (origin < kCenterOrigin) x -= offset + x % snapStep(scale[1]);
    return x;
}

float convertViewportEdge(int32_t edge, const float scale[2], uint32_t width, float factor, float alignment,
                          float offset, uint32_t origin) {
    const float anchor = floatAnchor(width, origin, alignment);
    float x = std::round(((static_cast<float>(edge) - anchor) * factor + anchor) * scale[0]);
    // The step here is the unrounded scale: at 2.5 an edge at 163 snaps to 162.5, where the
    // integer form uses step 3 and gives 162.
    if (origin < kCenterOrigin) x -= offset + std::fmod(x, scale[1]);
    return x;
}

}  // namespace

rhi::RenderRect convertFixedRect(const FixedRect& rect, const float scale[2], uint32_t width, float factor,
                                 float alignment, int32_t offset, uint32_t originLeft, uint32_t originRight) {
    if (rect.isEmpty()) return {0, 0, 0, 0};
    rhi::RenderRect out;
    // Left rounds down and right rounds up, so partly covered columns stay inside the rectangle.
    out.left = convertEdge(rect.left(true), false, scale, width, factor, alignment, offset, originLeft);
    out.right = convertEdge(rect.right(true), true, scale, width, factor, alignment, offset, originRight);
    out.top = static_cast<int32_t>(std::lroundf(static_cast<float>(rect.top(true)) * scale[1]));
    out.bottom = static_cast<int32_t>(std::lroundf(static_cast<float>(rect.bottom(true)) * scale[1]));
    return out;
}

rhi::RenderViewport convertViewportRect(const FixedRect& rect, const float scale[2], uint32_t width, float factor,
                                        float alignment, float offset, uint32_t originLeft, uint32_t originRight) {
    if (rect.isEmpty()) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    const float x0 = convertViewportEdge(rect.left(true), scale, width, factor, alignment, offset, originLeft);
    const float x1 = convertViewportEdge(rect.right(true), scale, width, factor, alignment, offset, originRight);
    const float y0 = std::round(static_cast<float>(rect.top(true)) * scale[1]);
    const float y1 = std::round(static_cast<float>(rect.bottom(true)) * scale[1]);
    // The size is the difference of the converted edges, so rectangles that share an edge and its
    // origin still meet after rounding.
    return {x0, y0, x1 - x0, y1 - y0, 0.0f, 1.0f};
}

// The viewport's bounds are widened to whole pixels. Without overlap a far edge can end up before
// its near edge, as the result is not reset to zero.
rhi::RenderRect clampViewportScissor(const rhi::RenderRect& rect, const rhi::RenderViewport& viewport) {
    return {std::max(rect.left, static_cast<int32_t>(std::floor(viewport.x))),
            std::max(rect.top, static_cast<int32_t>(std::floor(viewport.y))),
            std::min(rect.right, static_cast<int32_t>(std::ceil(viewport.x + viewport.width))),
            std::min(rect.bottom, static_cast<int32_t>(std::ceil(viewport.y + viewport.height)))};
}

FixedRect projectionViewportRect(const DrawData& data, uint32_t t) {
    RSPViewport vp;
    if (t < data.rspViewports.size()) vp = data.rspViewports[t];
    int16_t ratios[4] = {1, 1, -1, -1};
    // The defaults stand unless all four ratios of this transform are present.
    if (4 * size_t{t} + 3 < data.clipRatios.size()) std::memcpy(ratios, &data.clipRatios[4 * size_t{t}], 8);
    const auto edge = [](float translate, int16_t ratio, float s) {
        return int32_t(std::lroundf((translate - float(ratio) * s) * 4.0f));
    };
    // With default ratios, translate 160 and scale 160 give edges 0 and (160 + 160) * 4 = 1280,
    // which is 320 pixels.
    const int32_t x0 = edge(vp.translate[0], ratios[0], vp.scale[0]);
    const int32_t x1 = edge(vp.translate[0], ratios[2], vp.scale[0]);
    const int32_t y0 = edge(vp.translate[1], ratios[1], vp.scale[1]);
    const int32_t y1 = edge(vp.translate[1], ratios[3], vp.scale[1]);
    // A negative scale swaps the two edges, so they are sorted here.
    return FixedRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

bool viewportFillsWidth(const FixedRect& viewport, const FixedRect& projectionScissor, const FixedRect& pairScissor,
                        uint32_t origin) {
    const FixedRect r = viewport.intersection(projectionScissor);
    return !r.isNull() && r.ulx <= pairScissor.ulx && r.lrx >= pairScissor.lrx && origin == kCenterOrigin &&
           r.width(true, true) > r.height(true, true);
}

}  // namespace VE64
