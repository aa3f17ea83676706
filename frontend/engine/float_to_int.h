#pragma once
// Layout and paint values are floats that a style sheet can make as large as it
// likes ("width: 1e30%", "margin: -2e9px") or not a number at all. Every one that
// becomes an integer goes through these, so the conversion is always defined:
// NaN gives 0, and a value past the limits gives the nearer limit.

#include <climits>
#include <cmath>
#include <cstdint>

namespace docengine {

// Pixel positions and sizes: far beyond any screen, yet small enough that the sum
// or the difference of two stays inside an int.
inline constexpr double kPixelLimit = 16777216.0;  // 2^24

// `value` (already rounded as the caller wants) as an int inside [lowest, highest].
inline int clamped_int(double value, double lowest, double highest) {
    if (std::isnan(value)) return 0;
    if (value < lowest) return static_cast<int>(lowest);
    if (value > highest) return static_cast<int>(highest);
    return static_cast<int>(value);
}

inline int pixel_floor(double value) { return clamped_int(std::floor(value), -kPixelLimit, kPixelLimit); }
inline int pixel_ceil(double value) { return clamped_int(std::ceil(value), -kPixelLimit, kPixelLimit); }
inline int pixel_round(double value) { return clamped_int(std::round(value), -kPixelLimit, kPixelLimit); }

// A number truncated toward zero into the whole int range (z-index, event parameters).
inline int whole_int(double value) { return clamped_int(std::trunc(value), INT_MIN, INT_MAX); }

// A colour channel: rounded to the nearest of 0-255.
inline uint8_t channel_round(double value) { return static_cast<uint8_t>(clamped_int(std::round(value), 0, 255)); }
// A colour channel as a style sheet writes it: truncated toward zero into 0-255.
inline uint8_t channel_trunc(double value) { return static_cast<uint8_t>(clamped_int(std::trunc(value), 0, 255)); }

}  // namespace docengine
