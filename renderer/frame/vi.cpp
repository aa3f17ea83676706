/*
 * Turns raw register snapshots into a framebuffer address and a picture size, and keeps the latest
 * snapshots and frame intervals in two rings of three. Both rings advance before they write, so
 * the index names the newest entry.
 */
#include "renderer/frame/vi.h"

#include <cmath>

namespace VE64 {

// Blank types return early because siz - 1 would be a negative shift. A 320-wide 16-bit picture
// has rows of 320 << 1 = 640 bytes. An origin smaller than the step is kept, as subtracting would
// wrap around.
uint32_t VI::fbAddress() const {
    const uint32_t siz = fbSiz();
    if (siz <= 1) return origin();
    const uint32_t row = width() << (siz - 1);
    const uint32_t rows = ((status() & 0x40) && (vCurrent() & 1)) ? 2 : 1;
    const uint32_t step = row * rows;
    return origin() < step ? origin() : origin() - step;
}

VI::Rectangle VI::viewRectangle() const {
    uint32_t w = width();
    const float fw = static_cast<float>(width());
    if (status() & 0x40) {
        const int32_t hSpan = static_cast<int32_t>(hStart() & 0x3FF) - static_cast<int32_t>((hStart() >> 16) & 0x3FF);
        // With width 640, a span of 640 and an x scale of 0x200 (factor 2), 341.3 > 320 halves the
        // width to 320.
        if (fw / 1.875f > static_cast<float>(hSpan) / xScaleFactor()) w = width() >> 1;
    }
    const int32_t vSpan = static_cast<int32_t>(vStart() & 0x3FF) - static_cast<int32_t>((vStart() >> 16) & 0x3FF);
    const float h = static_cast<float>(vSpan) / ((static_cast<float>(w) / fw) * 2.0f * yScaleFactor());
    // A width of 0 makes h NaN, which lroundf cannot convert meaningfully.
    const long height = std::isfinite(h) ? std::lroundf(h) : 0;
    if (w == 0 || height == 0) return {0, 0, 0, 0};
    // The next multiple of 4 at or above the height: a height that already is one
    // stays (240 stays 240; 237 becomes 240).
    const long snapped = 4 * static_cast<long>(std::ceil(static_cast<double>(height) / 4.0));
    return {static_cast<int32_t>(w), static_cast<int32_t>(snapped), 0, 0};
}

bool VI::sameLayout(const VI& other) const {
    return width() == other.width() && (hStart() & 0x03FF03FFu) == (other.hStart() & 0x03FF03FFu) &&
           (vStart() & 0x03FF03FFu) == (other.vStart() & 0x03FF03FFu) &&
           (xScale() & 0x0FFF0FFFu) == (other.xScale() & 0x0FFF0FFFu) &&
           (yScale() & 0x0FFF0FFFu) == (other.yScale() & 0x0FFF0FFFu);
}

void VIHistory::push(const VI& vi, uint32_t value) {
    index = (index + 1) % 3;
    entries[index] = Entry{vi, value};
}

void VIHistory::pushInterval(uint32_t n) {
    intervalIndex = (intervalIndex + 1) % 3;
    intervals[intervalIndex] = n;
}

uint32_t VIHistory::rate() const {
    // Slots not yet filled hold 0, so this also guards the division. Intervals 2, 2, 2 give 30.
    if (intervals[0] == 0 || intervals[0] != intervals[1] || intervals[1] != intervals[2]) return 0;
    return 60u / intervals[0];
}

}  // namespace VE64
