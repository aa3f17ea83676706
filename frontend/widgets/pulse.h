#pragma once
// The colour focused widgets breathe in, and the colour blend under it.
// Colours here are packed RGBA words: red in the low byte, then green, blue
// and alpha.

#include <cstdint>

#include "frontend/theme.h"

namespace vuderuui {

// Each channel blended from `from` to `to` by t (exact at t = 0 and t = 1),
// truncated and saturated to a byte.
uint32_t color_lerp(Color from, Color to, float t);
// Secondary and SecondaryL by a triangle wave of the runtime clock: SecondaryL
// at every whole period, Secondary half a period later, in kFocusPulseSteps
// steps each way. `period_ms` > 0.
uint32_t get_pulse_color(uint32_t period_ms);

inline Color color_from_rgba(uint32_t rgba) {
    return Color{static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba >> 16),
                 static_cast<uint8_t>(rgba >> 24)};
}
inline uint32_t rgba_from_color(Color c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

// The period every focus pulse of the menus uses.
inline constexpr uint32_t kFocusPulsePeriodMs = 750;
// The steps of its colour from one end to the other: each holds about 47 ms, three
// frames at 60 Hz.
inline constexpr int kFocusPulseSteps = 8;

class Element;
class Style;
// An Update event's work for an element whose text pulses while it has the
// focus: while `element`'s "focus" style is on, the focus style takes the next
// pulse colour, the styles are applied again and another update is queued.
void pulse_focus_text(Element& element, Style& focus_style);

}  // namespace vuderuui
