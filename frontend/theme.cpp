/*
 * Holds the theme's colour and typography tables and writes the base style sheet from them.
 * Getters and setters index the tables directly by enum value, with no range check and no lock.
 * The sheet is assembled on its first request from the LabelMD entry, the primary font family and
 * a block of fixed rules, then kept, so typography and font have to be settled before that
 * request.
 */
#include "frontend/theme.h"

#include <array>

#include "frontend/font_registry.h"

namespace vuderuui {
namespace {

// The list file is expanded here into values, below into names and in the header into enumerators.
// One list keeps all three in the same order, which the lookup by cast enum value relies on.
std::array<Color, kThemeColorCount> g_colors = {{
#define THEME_COLOR(name, r, g, b, a) Color{r, g, b, a},
#include "frontend/theme_colors.def"
#undef THEME_COLOR
}};

constexpr const char* kColorNames[kThemeColorCount] = {
#define THEME_COLOR(name, r, g, b, a) #name,
#include "frontend/theme_colors.def"
#undef THEME_COLOR
};

// Rows follow the order of the Typography enum: size, line height, letter spacing, weight, style.
// Spacing is stored as size times ratio, so the first row holds 68 x 0.07 = 4.76.
std::array<TypographyEntry, static_cast<size_t>(Typography::Count)> g_typography = {{
    {68, 68, 68 * 0.07f, 700, 0},
    {52, 52, 52 * 0.07f, 700, 0},
    {36, 36, 36 * 0.07f, 700, 0},
    {36, 36, 36 * 0.11f, 700, 0},
    {28, 28, 28 * 0.11f, 700, 0},
    {20, 20, 20 * 0.14f, 700, 0},
    {18, 18, 18 * 0.14f, 400, 0},
    {20, 20, 0, 400, 0},
}};

const char* const kFixedRules =
    "*, *:before, *:after {\n  box-sizing: border-box;\n}\n"
    "div, p, h1 { display: block; }\n"
    "em {\n  font-style: italic;\n}\n"
    "strong {\n  font-weight: bold;\n}\n"
    "select {\n  text-align: left;\n}\n"
    "p {\n  text-align: left;\n}\n"
    "input.text, input.password, select, textarea {\n  height: auto;\n}\n"
    "input.radio {\n  flex: 0;\n  width: 0dp;\n  nav-up: auto;\n  nav-right: auto;\n  nav-down: auto;\n"
    "  nav-left: auto;\n  tab-index: auto;\n  focus: auto;\n}\n"
    "input.checkbox {\n  width: 20dp;\n  height: 20dp;\n  nav-up: auto;\n  nav-right: auto;\n  nav-down: auto;\n"
    "  nav-left: auto;\n  tab-index: auto;\n  focus: auto;\n}\n"
    "scrollbarvertical, scrollbarhorizontal {\n  margin: 0;\n  border: 0;\n}\n"
    "scrollbarvertical slidertrack, scrollbarhorizontal slidertrack {\n  background: PrimaryL;\n  opacity: 0.05;\n}\n"
    "scrollbarvertical sliderbar, scrollbarhorizontal sliderbar {\n  border-radius: 5dp;\n  background: PrimaryL;\n"
    "  opacity: 0.1;\n}\n"
    "scrollbarvertical sliderbar:hover:not(:active), scrollbarhorizontal sliderbar:hover:not(:active) {\n"
    "  opacity: 0.2;\n}\n"
    "scrollbarvertical sliderbar:active, scrollbarhorizontal sliderbar:active {\n  opacity: 0.3;\n}\n"
    "scrollbarvertical sliderarrowdec, scrollbarvertical sliderarrowinc, scrollbarhorizontal sliderarrowdec, "
    "scrollbarhorizontal sliderarrowinc {\n  width: 0;\n  height: 0;\n}\n"
    "scrollbarvertical {\n  width: 12dp;\n}\n"
    "scrollbarvertical slidertrack {\n  width: 12dp;\n}\n"
    "scrollbarvertical sliderbar {\n  width: 12dp;\n}\n"
    "scrollbarhorizontal {\n  height: 12dp;\n}\n"
    "scrollbarhorizontal slidertrack {\n  height: 12dp;\n}\n"
    "scrollbarhorizontal sliderbar {\n  height: 12dp;\n}\n";

// The cast cuts the fraction off towards zero, so 4.76 is written as "4" and 0.9 as "0".
std::string truncated(float value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

ThemeMetrics theme_metrics;

// The reference points into the table, so a later set_theme_color shows through it. Count itself
// is not a valid argument.
const Color& get_theme_color(ThemeColor color) { return g_colors[static_cast<size_t>(color)]; }
void set_theme_color(ThemeColor color, Color value) { g_colors[static_cast<size_t>(color)] = value; }
const char* get_theme_color_name(ThemeColor color) { return kColorNames[static_cast<size_t>(color)]; }

const TypographyEntry& get_typography(Typography typography) {
    return g_typography[static_cast<size_t>(typography)];
}

void set_typography(Typography typography, float size, float letter_spacing_ratio, uint32_t weight, uint32_t style) {
    g_typography[static_cast<size_t>(typography)] = {size, size, size * letter_spacing_ratio, weight, style};
}

void set_border_width(float value) { theme_metrics.border_width = value; }

const std::string& get_base_style_sheet() {
    // The lambda runs once, when the static is initialised. A set_typography after that changes
    // the table but not this text; colours appear in the rules by name, so their values play no
    // part in it.
    static const std::string sheet = [] {
        const TypographyEntry& body = get_typography(Typography::LabelMD);
        std::string text = "body {\n  width: 100%;\n  height: 100%;\n  color: Text;\n  font-size: ";
        text += truncated(body.size) + "dp;\n  letter-spacing: ";
        text += truncated(body.letter_spacing) + "dp;\n  line-height: ";
        text += truncated(body.line_height) + "dp;\n  font-style: ";
        text += body.style != 0 ? "italic" : "normal";
        text += ";\n  font-weight: " + std::to_string(body.weight) + ";\n  font-family: \"";
        text += get_primary_font_family() + "\";\n}\n";
        text += "\n";
        text += kFixedRules;
        return text;
    }();
    return sheet;
}

}  // namespace vuderuui
