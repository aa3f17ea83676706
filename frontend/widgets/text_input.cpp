/*
 * Keeps a copy of the field's text beside the engine's input control. Text events overwrite the
 * copy and then reach the listeners, while set_text writes both the copy and the control directly.
 */
#include "frontend/widgets/text_input.h"

namespace vuderuui {

TextInput::TextInput(ResourceId id, Element* parent, bool text_visible)
    : Element(id, parent, events(EventType::Focus, EventType::Text), "input", false) {
    const float w = theme_metrics.border_width;
    if (!text_visible) set_attribute("type", "password");
    set_min_width(60.0f);
    set_border_color(ThemeColor::TextA50);
    set_border_width(w);
    // The border's width comes out of the padding, so the two together stay 8: a border of 1
    // leaves 7.
    set_padding(8.0f - w);
    set_border_radius(theme_metrics.border_radius_small);
    set_focusable(true);
    set_nav_auto(NavDirection::Up);
    set_nav_auto(NavDirection::Down);
    set_tab_index_auto();
    focus_style_.set_border_color(ThemeColor::Primary);
    add_style(&focus_style_, "focus");
}

void TextInput::set_text(std::string_view text) {
    text_ = std::string(text);
    set_input_text(text_);
}

void TextInput::add_text_changed_callback(std::function<void(const std::string&)> callback) {
    text_callbacks_.push_back(std::move(callback));
}

void TextInput::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Focus: {
            bool active = std::get<EventFocus>(event.variant).active;
            if (focus_callback_) focus_callback_(active);
            set_style_enabled("focus", active);
            break;
        }
        case EventType::Text:
            // Stored before the loop, so a listener that calls get_text already sees the new text.
            // Empty callbacks are skipped, since calling an empty std::function throws.
            text_ = std::get<EventText>(event.variant).text;
            for (const auto& callback : text_callbacks_)
                if (callback) callback(text_);
            break;
        default: break;
    }
}

}  // namespace vuderuui
