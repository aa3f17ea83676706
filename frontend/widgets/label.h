#pragma once
// The plainest widgets: a block of text in one of the theme's typographies, an
// SVG icon and a bitmap image.

#include <string>
#include <string_view>

#include "frontend/element.h"

namespace vuderuui {

enum class LabelStyle : uint32_t { Small = 0, Normal = 1, Large = 2, Title = 3 };

// The typography of a label style; false for a value outside the table.
bool label_style_typography(LabelStyle style, Typography& out);

class Label : public Element {
public:
    Label(ResourceId id, Element* parent, LabelStyle style);
    Label(ResourceId id, Element* parent, std::string_view text, LabelStyle style);
    Label(ResourceId id, Element* parent, Typography typography);
    Label(ResourceId id, Element* parent, std::string_view text, Typography typography);
    std::string get_type_name() const override { return "Label"; }
};

class Svg : public Element {
public:
    // `src` is a path under the assets folder, such as "icons/Caret.svg".
    Svg(ResourceId id, Element* parent, const std::string& src);
    std::string get_type_name() const override { return "Svg"; }
};

class Image : public Element {
public:
    // `src` is a file path or the name of an image queued from bytes.
    Image(ResourceId id, Element* parent, const std::string& src);
    std::string get_type_name() const override { return "ImageView"; }
};

}  // namespace vuderuui
