#include "frontend/widgets/pulse.h"

#include <cmath>

#include "frontend/element.h"
#include "os/clock.h"

namespace vuderuui {
namespace {

// One channel, with the end points exact and never overshooting `to`.
float lerp_channel(float from, float to, float t) {
    if (from == 0.0f || to == 0.0f) return t * to + (1.0f - t) * from;
    if (t == 1.0f) return to;
    float x = std::fma(t, to - from, from);
    if ((t > 1.0f) == (to > from)) return to > x ? to : x;
    return x > to ? to : x;
}

uint32_t to_byte(float value) {
    float truncated = std::trunc(value);
    if (!(truncated > 0.0f)) return 0;  // also NaN
    if (truncated > 255.0f) return 255;
    return static_cast<uint32_t>(truncated);
}

}  // namespace

uint32_t color_lerp(Color from, Color to, float t) {
    const uint8_t a[4] = {from.r, from.g, from.b, from.a};
    const uint8_t b[4] = {to.r, to.g, to.b, to.a};
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i) packed |= to_byte(lerp_channel(a[i], b[i], t)) << (8 * i);
    return packed;
}

uint32_t get_pulse_color(uint32_t period_ms) {
    if (period_ms == 0) period_ms = 1;
    uint64_t ms = static_cast<uint64_t>(n64os::clock_ns()) / 1'000'000u;
    uint32_t phase = static_cast<uint32_t>(ms % period_ms);
    float t = std::fabs(2.0f * static_cast<float>(phase) / static_cast<float>(period_ms) - 1.0f);
    // In steps: the colour holds for a step's time, so that a menu at rest is drawn anew
    // only when the pulse moves on a step, not each frame.
    t = std::round(t * static_cast<float>(kFocusPulseSteps)) / static_cast<float>(kFocusPulseSteps);
    return color_lerp(get_theme_color(ThemeColor::Secondary), get_theme_color(ThemeColor::SecondaryL), t);
}

void pulse_focus_text(Element& element, Style& focus_style) {
    if (!element.is_style_enabled("focus")) return;
    focus_style.set_color(color_from_rgba(get_pulse_color(kFocusPulsePeriodMs)));
    element.apply_styles();
    element.queue_update();
}

}  // namespace vuderuui
