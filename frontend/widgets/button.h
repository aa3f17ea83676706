#pragma once
// Buttons: a rounded, coloured button with a text label, and a round button
// showing one icon. Each calls its pressed callbacks, in the order added, when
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

// What every button shares: the click, focus, hover and enable events, the
// four state styles, the style colour and the pressed callbacks.
class ButtonBase : public Element {
public:
    void process_event(const Event& event) override;

    void add_pressed_callback(std::function<void()> callback);
    void set_style(ButtonStyle style);
    ButtonStyle get_style() const { return style_; }

protected:
    // A focusable flex box centring its content.
    ButtonBase(ResourceId id, Element* parent, ButtonStyle style, int size);

    // Colours the looks in a style's theme colour and attaches the state styles.
    virtual void apply_theme_style(ThemeColor color, bool plain);
    // Lights the content up while hovered or focused; nothing by default.
    virtual void set_lit(bool /*lit*/) {}

    // Colours the resting look and the hover and focus looks in `color` at the given alphas.
    void paint_looks(ThemeColor color, const ButtonAlphas& a);
    // Attaches the four state styles ("hover", "focus", "disabled", and "hover"
    // with "disabled") the first time, and re-applies them.
    void attach_state_styles();
    // The look the round buttons (icon and pill) share, h high inside a border w
    // wide: rounded ends, a pointer, dim text that lights up on hover and focus,
    // and a half-transparent disabled state.
    void set_round_look(float w, float h);

    ButtonStyle style_;
    int size_;
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    Style hover_disabled_style_{ResourceId()};

private:
    std::vector<std::function<void()>> pressed_callbacks_;
    bool attached_ = false;
};

class Button : public ButtonBase {
public:
    Button(ResourceId id, Element* parent, std::string_view text, ButtonStyle style, int size = 72);
    std::string get_type_name() const override { return "Button"; }
    void set_text(std::string_view text) override;

    Label* get_label() const { return label_; }

protected:
    void apply_theme_style(ThemeColor color, bool plain) override;

private:
    Label* label_ = nullptr;
};

class IconButton : public ButtonBase {
public:
    IconButton(ResourceId id, Element* parent, const std::string& svg_src, ButtonStyle style, int size);
    std::string get_type_name() const override { return "IconButton"; }

    Svg* get_icon() const { return icon_; }

protected:
    void set_lit(bool lit) override;

private:
    Svg* icon_ = nullptr;
};

// The theme colour of a button style and whether it is plain; false for a
// value outside the table.
bool button_style_color(ButtonStyle style, ThemeColor& color, bool& plain);

// The enabled look's cursor and focusability: pointer and focus auto, or none.
void set_enabled_cursor_and_focus(Element& element, bool enabled);
// A control's answer to a Hover or Enable event: the "hover" look only while
// enabled; the "disabled" look, cursor and focusability by the enabled state.
void apply_hover_or_enable(Element& element, const Event& event);
// A control's answer to a Focus event: the "focus" look while focused and an
// update queued on gaining focus (the focus pulse runs on updates). Returns
// whether the control is focused.
bool apply_focus(Element& element, const Event& event);
// Registers a control's three state looks under "hover", "focus" and "disabled".
void add_state_styles(Element& element, Style& hover, Style& focus, Style& disabled);

}  // namespace vuderuui
