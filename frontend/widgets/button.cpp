/*
 * Turns a button style into a theme colour and a set of alphas, paints these onto the resting look
 * and the state styles, and lets events merely switch named states on and off. set_style drives
 * that path and ends in the virtual apply_theme_style, so the Button and IconButton constructors
 * call it last, once their own colours and children are in place. The free functions also serve
 * controls not derived from ButtonBase, such as the binding cell, which hold their own style
 * objects.
 */
#include "frontend/widgets/button.h"

#include "frontend/ui_context.h"
#include "frontend/widgets/container.h"

namespace vuderuui {
namespace {

float border_w() { return theme_metrics.border_width; }

}  // namespace

// On false `color` is left unwritten while `plain` is already cleared, so a caller must test the
// result before using the colour.
bool button_style_color(ButtonStyle style, ThemeColor& color, bool& plain) {
    plain = false;
    switch (style) {
        case ButtonStyle::Primary: color = ThemeColor::Primary; return true;
        case ButtonStyle::Secondary: color = ThemeColor::Secondary; return true;
        case ButtonStyle::Tertiary: color = ThemeColor::Elevated; return true;
        case ButtonStyle::Success: color = ThemeColor::Success; return true;
        case ButtonStyle::Warning: color = ThemeColor::Warning; return true;
        case ButtonStyle::Danger: color = ThemeColor::Danger; return true;
        case ButtonStyle::Basic:
            color = ThemeColor::Elevated;
            plain = true;
            return true;
    }
    return false;
}

ButtonAlphas button_alphas(ThemeColor color, bool plain) {
    // The focus is the one thing outlined in the pulse's orange: a button of
    // that colour rests with a faint outline, so that only the focused one
    // wears a bright one.
    if (color == ThemeColor::Secondary && !plain) return ButtonAlphas{77, 13, 255, 77};
    // Primary, for example, rests at border 204 and background 13 and goes to 255 and 77 when
    // active; its plain form is invisible at rest and uses 77 for both when active.
    if (color != ThemeColor::Elevated) return plain ? ButtonAlphas{0, 0, 77, 77} : ButtonAlphas{204, 13, 255, 77};
    // Elevated takes its alphas from theme colours instead of fixed numbers. They are read at the
    // time of the call, so a button painted earlier keeps the old values until its style is set
    // again.
    int elevated = get_theme_color(ThemeColor::Elevated).a;
    if (plain) return {0, 0, elevated, elevated};
    return {get_theme_color(ThemeColor::ElevatedBorder).a, get_theme_color(ThemeColor::ElevatedSoft).a,
            get_theme_color(ThemeColor::ElevatedBorderHard).a, elevated};
}

// An Enable event leaves the "hover" state as it was, so a control disabled under the pointer can
// hold "hover" and "disabled" together. Other event types are ignored.
void apply_hover_or_enable(Element& element, const Event& event) {
    if (event.type == EventType::Hover) {
        element.set_style_enabled("hover", std::get<EventHover>(event.variant).active && element.is_enabled());
    } else if (event.type == EventType::Enable) {
        const bool active = std::get<EventEnable>(event.variant).active;
        element.set_style_enabled("disabled", !active);
        set_enabled_cursor_and_focus(element, active);
    }
}

// Queues only the first update, on gaining focus; the control's own Update handling has to queue
// the following ones for as long as it wants to animate.
bool apply_focus(Element& element, const Event& event) {
    const bool active = std::get<EventFocus>(event.variant).active;
    element.set_style_enabled("focus", active);
    if (active) element.queue_update();
    return active;
}

void add_state_styles(Element& element, Style& hover, Style& focus, Style& disabled) {
    element.add_style(&hover, "hover");
    element.add_style(&focus, "focus");
    element.add_style(&disabled, "disabled");
}

void set_enabled_cursor_and_focus(Element& element, bool enabled) {
    element.set_cursor(enabled ? Cursor::Pointer : Cursor::None);
    element.set_focusable(enabled);
}

// --- ButtonBase ------------------------------------------------------------------------------------

ButtonBase::ButtonBase(ResourceId id, Element* parent, ButtonStyle style, int size)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "button",
              false),
      style_(style),
      size_(size) {
    enable_focus();
    set_display(Display::Flex);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
}

void ButtonBase::add_pressed_callback(std::function<void()> callback) {
    pressed_callbacks_.push_back(std::move(callback));
}

// Stores the style even when it is outside the table, but then paints nothing, as there is no
// colour to paint with.
void ButtonBase::set_style(ButtonStyle style) {
    style_ = style;
    ThemeColor color;
    bool plain;
    if (button_style_color(style, color, plain)) apply_theme_style(color, plain);
}

// The order matters: attach_state_styles ends by applying the styles, so the colours have to be in
// them before.
void ButtonBase::apply_theme_style(ThemeColor color, bool plain) {
    paint_looks(color, button_alphas(color, plain));
    attach_state_styles();
}

// Hover and focus receive the same colours, so a button looks alike in both apart from what its
// children add, such as the focus border.
void ButtonBase::paint_looks(ThemeColor color, const ButtonAlphas& a) {
    set_border_color(color, a.base_border);
    set_background_color(color, a.base_background);
    for (Style* s : {&hover_style_, &focus_style_}) {
        s->set_border_color(color, a.active_border);
        s->set_background_color(color, a.active_background);
    }
}

// Runs on every style change, but the styles may be registered only the first time; after that the
// flag skips to re-applying them with their new colours. The extra style listed under both names
// covers a button that is hovered and disabled at once.
void ButtonBase::attach_state_styles() {
    if (!attached_) {
        add_state_styles(*this, hover_style_, focus_style_, disabled_style_);
        add_style(&hover_disabled_style_, std::vector<std::string>{"hover", "disabled"});
        attached_ = true;
    }
    apply_styles();
}

// `h` excludes the border: a size of 72 with a border of 2 gives h = 68 and a radius of 34. The
// transparent border colour set here is replaced by a later set_style, so call this first.
void ButtonBase::set_round_look(float w, float h) {
    set_height(h);
    set_min_height(h);
    set_max_height(h);
    set_border_width(w);
    set_border_radius(h / 2);
    set_border_color(ThemeColor::Transparent);
    set_cursor(Cursor::Pointer);
    set_color(ThemeColor::TextDim);
    set_tab_index_auto();
    set_opacity(1.0f);

    hover_style_.set_color(ThemeColor::Text);
    focus_style_.set_color(ThemeColor::Text);
    disabled_style_.set_color(ThemeColor::TextDim);
    disabled_style_.set_cursor(Cursor::None);
    disabled_style_.set_opacity(0.5f);
    hover_disabled_style_.set_color(ThemeColor::TextDim);
}

void ButtonBase::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            if (is_enabled()) {
                for (const auto& callback : pressed_callbacks_)
                    if (callback) callback();
            }
            break;
        // Unlike apply_focus this queues no update: in Button and IconButton the pulse belongs to
        // the FocusBorder child, which renews its own updates.
        case EventType::Focus: {
            const bool active = std::get<EventFocus>(event.variant).active;
            set_style_enabled("focus", active);
            set_lit(active);
            break;
        }
        case EventType::Hover: {
            const bool hovered = std::get<EventHover>(event.variant).active && is_enabled();
            set_style_enabled("hover", hovered);
            set_lit(hovered);
            break;
        }
        // The content is dimmed whether the button was enabled or disabled; a later hover or focus
        // event lights it again.
        case EventType::Enable:
            apply_hover_or_enable(*this, event);
            set_lit(false);
            break;
        default: break;
    }
}

// --- Button ----------------------------------------------------------------------------------------

Button::Button(ResourceId id, Element* parent, std::string_view text, ButtonStyle style, int size)
    : ButtonBase(id, parent, style, size) {
    const float w = border_w();
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    // Sizes 32 and 48 get the narrow padding, all others the wide one. Two border widths come off
    // each side, so 24 with a border of 2 becomes 20.
    const float padding = (size == 32 || size == 48) ? 12.0f : 24.0f;
    set_padding_left(padding - 2 * w);
    set_padding_right(padding - 2 * w);
    set_width_auto();
    set_height(size - 2 * w);
    set_min_height(size - 2 * w);
    set_max_height(size - 2 * w);
    set_border_width(w);
    set_border_radius(theme_metrics.border_radius_medium);

    ContextId context = get_current_context();
    FocusBorder* focus_border = context.create_element<FocusBorder>(this, true);
    focus_border->set_border_radius(theme_metrics.border_radius_medium + 4 * w);
    // Size 48 takes the normal label and 32 the small one; every other size, the default 72
    // included, takes the large one.
    LabelStyle label_style = size == 48 ? LabelStyle::Normal : size == 32 ? LabelStyle::Small : LabelStyle::Large;
    label_ = context.create_element<Label>(this, text, label_style);

    set_cursor(Cursor::Pointer);
    set_color(ThemeColor::Text);
    set_tab_index_auto();

    hover_style_.set_color(ThemeColor::Text);
    focus_style_.set_color(ThemeColor::Text);
    disabled_style_.set_color(ThemeColor::TextDim, 128);
    hover_disabled_style_.set_color(ThemeColor::Text, 128);
    set_style(style);
}

// Extends the base version with disabled looks at a quarter of the alphas, the shift by 2 dropping
// fractions: 204 becomes 51, 13 becomes 3, 255 becomes 63 and 77 becomes 19. They must be written
// before attach_state_styles applies them.
void Button::apply_theme_style(ThemeColor color, bool plain) {
    const ButtonAlphas a = button_alphas(color, plain);
    paint_looks(color, a);
    disabled_style_.set_border_color(color, a.base_border >> 2);
    disabled_style_.set_background_color(color, a.base_background >> 2);
    hover_disabled_style_.set_border_color(color, a.active_border >> 2);
    hover_disabled_style_.set_background_color(color, a.active_background >> 2);
    attach_state_styles();
}

void Button::set_text(std::string_view text) {
    if (label_) label_->set_text(text);
}

// --- IconButton ------------------------------------------------------------------------------------

namespace {
// A size without a case of its own, 48 for instance, gets a 32 wide icon.
float icon_size_for(int size) {
    switch (size) {
        case 20: return 16.0f;
        case 72: return 40.0f;
        case 32: return 24.0f;
        default: return 32.0f;
    }
}
}  // namespace

IconButton::IconButton(ResourceId id, Element* parent, const std::string& svg_src, ButtonStyle style, int size)
    : ButtonBase(id, parent, style, size) {
    const float w = border_w();
    set_position(Position::Relative);
    const float h = size - 2 * w;
    // Width, minimum and maximum are all pinned to the height passed to set_round_look, which
    // keeps the button a circle even when a flex parent would stretch or squeeze it.
    set_width(h);
    set_min_width(h);
    set_max_width(h);
    set_round_look(w, h);

    ContextId context = get_current_context();
    FocusBorder* focus_border = context.create_element<FocusBorder>(this, true);
    focus_border->set_border_radius(size + 4 * w);
    icon_ = context.create_element<Svg>(this, svg_src);
    icon_->set_width(icon_size_for(size));
    icon_->set_color(ThemeColor::TextDim);
    set_style(style);
}

// The icon carries a colour of its own from the constructor, so it is recoloured directly instead
// of through the button's state styles.
void IconButton::set_lit(bool lit) { icon_->set_color(lit ? ThemeColor::Text : ThemeColor::TextDim); }

}  // namespace vuderuui
