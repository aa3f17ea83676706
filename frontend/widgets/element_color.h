#pragma once
// Mark-up text in a theme accent colour: "<vuderu-color primary>word</vuderu-color>".
// The name of an attribute picks the colour ("primary", "secondary", "warning",
// "danger", "success"), its value is not read. The element stays inline in its
// line of text.

#include <string>
#include <vector>

#include "frontend/engine/element.h"

namespace vuderuui {

class ElementColor : public docengine::Element {
public:
    explicit ElementColor(const std::string& tag);
    void OnAttributeChange(const std::vector<std::string>& changed_attributes) override;
};

// Registers the element for the tag "vuderu-color" with the document engine.
void register_color_element();

}  // namespace vuderuui
