#pragma once
// The one theme of the menus: 93 named colours, eight typography entries and the
// measures widgets use for borders, and the base style sheet generated from them.

#include <cstdint>
#include <string>

namespace vuderuui {

// Four 8-bit channels in the byte order r, g, b, a.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    bool operator==(const Color&) const = default;
};

enum class ThemeColor : uint32_t {
#define THEME_COLOR(name, r, g, b, a) name,
#include "frontend/theme_colors.def"
#undef THEME_COLOR
    Count
};
inline constexpr int kThemeColorCount = static_cast<int>(ThemeColor::Count);

enum class FontStyle : uint32_t { Normal = 0, Italic = 1 };

enum class Typography : uint32_t { Header1, Header2, Header3, Header4, Header5, Header6, Body, LabelMD, Count };

struct TypographyEntry {
    float size;
    float line_height;
    float letter_spacing;
    uint32_t weight;
    uint32_t style;  // FontStyle
};

struct ThemeMetrics {
    float border_radius_small = 8.0f;
    float border_radius_medium = 12.0f;
    float border_radius_large = 16.0f;
    float border_width = 1.1f;
};
// Read directly by widgets.
extern ThemeMetrics theme_metrics;

const Color& get_theme_color(ThemeColor color);
void set_theme_color(ThemeColor color, Color value);
const char* get_theme_color_name(ThemeColor color);

const TypographyEntry& get_typography(Typography typography);
// line_height = size, letter_spacing = size x ratio.
void set_typography(Typography typography, float size, float letter_spacing_ratio, uint32_t weight, uint32_t style);

void set_border_width(float value);

// The base style sheet: a body rule from typography entry 7 and the primary font
// family, then the fixed rules for boxes, form controls and scroll bars. Built on
// the first call; later calls return the same text.
const std::string& get_base_style_sheet();

}  // namespace vuderuui
