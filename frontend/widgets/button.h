#pragma once
// Buttons: a rounded, coloured button with a text label, and a round button
// showing one icon. Both call their pressed callbacks, in the order added, when
// clicked while enabled.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/element.h"
#include "frontend/widgets/label.h"

namespace vuderuui {

enum class ButtonStyle : uint32_t { Primary = 0, Secondary, Tertiary, Success, Warning, Danger, Basic };

// The alphas of a button look for a colour: base, then hover or focus.
struct ButtonAlphas {
    int base_border;
    int base_background;
    int active_border;
    int active_background;
};
// The alphas for colour `color`, plain (no own border or background) or not.
// Elevated reads its alphas from the theme's table as it is now.
ButtonAlphas button_alphas(ThemeColor color, bool plain);

class Button : public Element {
public:
    Button(ResourceId id, Element* parent, std::string_view text, ButtonStyle style, int size = 72);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Button"; }
    void set_text(std::string_view text) override;

    void add_pressed_callback(std::function<void()> callback);
    void set_style(ButtonStyle style);
    void apply_theme_style(ThemeColor color, bool plain);
    ButtonStyle get_style() const { return style_; }
    Label* get_label() const { return label_; }

private:
    ButtonStyle style_;
    int size_;
    Style hover_style_;
    Style focus_style_;
    Style disabled_style_;
    Style hover_disabled_style_;
    std::vector<std::function<void()>> pressed_callbacks_;
    Label* label_ = nullptr;
    bool attached_ = false;
};

class IconButton : public Element {
public:
    IconButton(ResourceId id, Element* parent, const std::string& svg_src, ButtonStyle style, int size);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "IconButton"; }

    void add_pressed_callback(std::function<void()> callback);
    void set_style(ButtonStyle style);
    void apply_theme_style(ThemeColor color, bool plain);
    Svg* get_icon() const { return icon_; }

private:
    ButtonStyle style_;
    int size_;
    Style hover_style_;
    Style focus_style_;
    Style disabled_style_;
    Style hover_disabled_style_;
    std::vector<std::function<void()>> pressed_callbacks_;
    Svg* icon_ = nullptr;
    bool attached_ = false;
};

// The theme colour of a button style and whether it is plain; false for a
// value outside the table.
bool button_style_color(ButtonStyle style, ThemeColor& color, bool& plain);

// The enabled look's cursor and focusability: pointer and focus auto, or none.
void set_enabled_cursor_and_focus(Element& element, bool enabled);
// A control's answer to a Hover or Enable event: the "hover" look only while
// enabled; the "disabled" look, cursor and focusability by the enabled state.
void apply_hover_or_enable(Element& element, const Event& event);
// Attaches a button's four state styles ("hover", "focus", "disabled", and
// "hover" with "disabled") the first time, and re-applies them.
void attach_button_styles(Element& element, bool& attached, Style& hover, Style& focus, Style& disabled,
                          Style& hover_disabled);
// Colours a button's resting look and its hover and focus looks in a theme colour
// at the given alphas.
void paint_button_looks(Element& element, Style& hover, Style& focus, ThemeColor color, const ButtonAlphas& a);
// The look the round buttons (icon and pill) share, h high inside a border w
// wide: rounded ends, a pointer, dim text that lights up on hover and focus,
// and a half-transparent disabled state.
void set_round_button_look(Element& element, Style& hover, Style& focus, Style& disabled, Style& hover_disabled,
                           float w, float h);

}  // namespace vuderuui
