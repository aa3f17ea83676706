/*
 * Builds the label, SVG and image widgets as thin constructors over Element, with a table that
 * maps label styles to typographies.
 */
#include "frontend/widgets/label.h"

namespace vuderuui {

bool label_style_typography(LabelStyle style, Typography& out) {
    switch (style) {
        case LabelStyle::Small: out = Typography::Body; return true;      // 18 dp, regular
        case LabelStyle::Normal: out = Typography::LabelMD; return true;  // 20 dp, regular
        case LabelStyle::Large: out = Typography::Header5; return true;   // 28 dp, bold
        case LabelStyle::Title: out = Typography::Header3; return true;   // 36 dp, bold
    }
    // Reached by a value cast from a number outside the enum, such as 7; `out` is then left
    // unwritten.
    return false;
}

Label::Label(ResourceId id, Element* parent, LabelStyle style) : Element(id, parent, 0, "div", true) {
    Typography typography;
    // `typography` has no initial value, so it is read only after the table reports a match.
    if (label_style_typography(style, typography)) set_typography(typography);
}

// Delegation applies the style first; the text is set on a finished label.
Label::Label(ResourceId id, Element* parent, std::string_view text, LabelStyle style) : Label(id, parent, style) {
    set_text(text);
}

Label::Label(ResourceId id, Element* parent, Typography typography) : Element(id, parent, 0, "div", true) {
    set_typography(typography);
}

Label::Label(ResourceId id, Element* parent, std::string_view text, Typography typography)
    : Label(id, parent, typography) {
    set_text(text);
}

Svg::Svg(ResourceId id, Element* parent, const std::string& src) : Element(id, parent, 0, "svg", false) {
    set_src(src);
}

Image::Image(ResourceId id, Element* parent, const std::string& src) : Element(id, parent, 0, "img", false) {
    set_src(src);
}

}  // namespace vuderuui
