#pragma once
// One binding cell of the controls page: a button showing the bound key or
// controller button as a prompt-font glyph (a question mark when the binding
// has no glyph), and a pulsing record dot while the next press is being recorded.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/element.h"
#include "frontend/widgets/label.h"

namespace vuderuui {

// The family of the font whose glyphs show keys, buttons and stick directions.
inline constexpr const char* kPromptFontFamily = "promptfont";

class BindingButton : public Element {
public:
    BindingButton(ResourceId id, Element* parent, std::string_view binding);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "BindingButton"; }

    // "UNKNOWN" shows the question icon; any other text is shown as glyphs.
    void set_binding(std::string_view binding);
    void set_recording(bool recording);
    void add_pressed_callback(std::function<void()> callback);

    const std::string& get_binding() const { return binding_; }
    bool is_recording() const { return recording_; }
    Element* get_glyph() const { return glyph_; }
    Svg* get_question_icon() const { return question_; }
    Element* get_record_overlay() const { return overlay_; }

private:
    std::string binding_;
    bool recording_ = false;
    Element* glyph_ = nullptr;
    Svg* question_ = nullptr;
    Element* overlay_ = nullptr;
    Element* dot_ = nullptr;
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    std::vector<std::function<void()>> pressed_callbacks_;
};

}  // namespace vuderuui
