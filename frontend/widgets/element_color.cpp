/*
 * Gives an engine element its theme colour from the names of its attributes: the constructor makes
 * it inline, and each attribute change is looked up in a fixed table of accents.
 */
#include "frontend/widgets/element_color.h"

#include <memory>
#include <utility>

#include "frontend/element.h"

namespace vuderuui {

ElementColor::ElementColor(const std::string& tag) : docengine::Element(tag) {
    // The wrapper is a temporary around this element, used only to reach the vuderuui style
    // setters.
    vuderuui::Element wrapper(ResourceId(), this);
    wrapper.set_display(Display::Inline);
}

void ElementColor::OnAttributeChange(const std::vector<std::string>& changed) {
    docengine::Element::OnAttributeChange(changed);
    static constexpr std::pair<const char*, ThemeColor> kAccents[] = {
        {"primary", ThemeColor::Primary}, {"secondary", ThemeColor::Secondary}, {"warning", ThemeColor::Warning},
        {"danger", ThemeColor::Danger},   {"success", ThemeColor::Success},
    };
    // Every match sets the colour again, so of two accents in one change the later in `changed`
    // wins.
    for (const std::string& name : changed) {
        for (const auto& [attribute, theme] : kAccents) {
            if (name != attribute) continue;
            vuderuui::Element wrapper(ResourceId(), this);
            wrapper.set_color(theme);
        }
    }
}

void register_color_element() {
    docengine::RegisterElementInstancer("vuderu-color",
                                        [](const std::string& tag) { return std::make_unique<ElementColor>(tag); });
}

}  // namespace vuderuui
