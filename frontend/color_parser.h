#pragma once
// Colour values in style sheets: hex forms, rgb()/rgba() with the alpha of rgba
// as a fraction of 1 (or a percentage), the usual colour names and the theme's
// 93 colour names, case-insensitive. Installed in place of the engine's parser.
// The element "vuderu-color" colours its text with a theme accent colour.

#include <string>
#include <string_view>

#include "frontend/engine/element.h"
#include "frontend/engine/types.h"

namespace vuderuui {

class PropertyParserColorHack {
public:
    PropertyParserColorHack();  // fills the named-colour table from the theme as it is now
    bool ParseValue(std::string_view value, docengine::Colourb& out) const;
};

// Replaces the engine's colour parsing with the one above (kept for the rest of
// the process).
void install_color_parser();
// Registers the "vuderu-color" element.
void register_color_element();

// Text coloured by the theme: the attribute "primary", "secondary", "warning",
// "danger" or "success" picks the colour (with the theme's alpha).
class ElementColor : public docengine::Element {
public:
    explicit ElementColor(const std::string& tag) : docengine::Element(tag) {}
    void OnAttributeChange(const std::vector<std::string>& changed_attributes) override;
};

}  // namespace vuderuui
