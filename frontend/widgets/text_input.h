#pragma once
// The single-line text field, over the document engine's own input control
// (caret, typing, clipboard); a password field masks its characters.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/element.h"

namespace vuderuui {

class TextInput : public Element {
public:
    TextInput(ResourceId id, Element* parent, bool text_visible = true);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "TextInput"; }
    // Stores the text and shows it in the field; calls no callback.
    void set_text(std::string_view text) override;

    const std::string& get_text() const { return text_; }
    void add_text_changed_callback(std::function<void(const std::string&)> callback);
    void set_focus_callback(std::function<void(bool)> callback) { focus_callback_ = std::move(callback); }

private:
    std::string text_;
    std::vector<std::function<void(const std::string&)>> text_callbacks_;
    std::function<void(bool)> focus_callback_;
    Style focus_style_{ResourceId()};
};

}  // namespace vuderuui
