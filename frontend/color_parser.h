#pragma once
// Colour values in style sheets: the document engine's parser (hex forms,
// rgb()/rgba() with the alpha of rgba as a fraction of 1 or a percentage, the
// CSS colour names) with the theme's 93 colour names before the CSS ones,
// case-insensitive, and rgb() parts read by their leading digits (text that is
// no number is 0). Installed in place of the engine's parser.

#include <string>
#include <string_view>

#include "frontend/engine/property.h"
#include "frontend/engine/types.h"

namespace vuderuui {

class PropertyParserColorHack {
public:
    PropertyParserColorHack();  // fills the named-colour table from the theme as it is now
    bool ParseValue(std::string_view value, docengine::Colourb& out) const;

private:
    docengine::ColourNames theme_names_;  // keyed in lower case
};

// Replaces the engine's colour parsing with the one above (kept for the rest of
// the process).
void install_color_parser();
}  // namespace vuderuui
