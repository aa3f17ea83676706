/*
 * Merges, intersects and scales rectangles held in quarter pixels.
 */
#include "renderer/frame/fixed_rect.h"

#include <algorithm>
#include <cmath>

namespace VE64 {

void FixedRect::merge(const FixedRect& other) {
    ulx = std::min(ulx, other.ulx);
    uly = std::min(uly, other.uly);
    lrx = std::max(lrx, other.lrx);
    lry = std::max(lry, other.lry);
}

FixedRect FixedRect::intersection(const FixedRect& other) const {
    // An empty input gives the default empty rectangle, which later merges leave without effect.
    if (isEmpty() || other.isEmpty()) return FixedRect();
    return FixedRect(std::max(ulx, other.ulx), std::max(uly, other.uly), std::min(lrx, other.lrx),
                     std::min(lry, other.lry));
}

FixedRect FixedRect::scaled(float scaleX, float scaleY) const {
    // Whole pixels back to quarter pixels. At scale 1.5, a left edge of 5 is pixel 1, scales to
    // 1.5 and gives 4; a right edge of 9 is pixel 3, scales to 4.5 and gives 20.
    auto out = [](float v) { return static_cast<int32_t>(v) * 4; };
    return FixedRect(out(std::floor(left(false) * scaleX)), out(std::floor(top(false) * scaleY)),
                     out(std::ceil(right(true) * scaleX)), out(std::ceil(bottom(true) * scaleY)));
}

}  // namespace VE64
