/*
 * Lets style sheets name the theme's colours: a table filled from the theme is handed to the
 * engine's default parser through an installed function.
 */
#include "frontend/color_parser.h"

#include <cctype>
#include <string>

#include "frontend/theme.h"

namespace vuderuui {

PropertyParserColorHack::PropertyParserColorHack() {
    for (int i = 0; i < kThemeColorCount; ++i) {
        std::string name = get_theme_color_name(static_cast<ThemeColor>(i));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const Color& c = get_theme_color(static_cast<ThemeColor>(i));
        theme_names_[name] = {c.r, c.g, c.b, c.a};
    }
}

bool PropertyParserColorHack::ParseValue(std::string_view v, docengine::Colourb& out) const {
    return docengine::DefaultParseColour(v, out, &theme_names_, docengine::ColourNumbers::Leading);
}

void install_color_parser() {
    // Built on the first call and never deleted. The table keeps the colours of that moment, so a
    // later theme change does not reach it.
    static const PropertyParserColorHack* parser = new PropertyParserColorHack();
    docengine::SetColourParser(
        [](std::string_view text, docengine::Colourb& out) { return parser->ParseValue(text, out); });
}

}  // namespace vuderuui
