#include "frontend/widgets/pill_button.h"

#include "frontend/ui_context.h"
#include "frontend/widgets/container.h"

namespace vuderuui {
namespace {

float pill_padding(int size) {
    switch (size) {
        case 32: return 6.0f;
        case 20: return 2.0f;
        default: return 16.0f;
    }
}

float pill_icon_size(int size) {
    switch (size) {
        case 20: return 16.0f;
        case 72: return 40.0f;
        case 32: return 12.0f;
        default: return 32.0f;
    }
}

}  // namespace

PillButton::PillButton(ResourceId id, Element* parent, std::string_view text, const std::string& icon_src,
                       ButtonStyle style, int size)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "button",
              false),
      style_(style),
      size_(size) {
    const float w = theme_metrics.border_width;
    enable_focus();
    set_display(Display::Flex);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    const float h = size - 2 * w;
    set_min_width(h);
    set_width_auto();
    set_padding_left(pill_padding(size));
    set_padding_right(pill_padding(size));
    set_round_button_look(*this, hover_style_, focus_style_, disabled_style_, hover_disabled_style_, w, h);

    ContextId context = get_current_context();
    FocusBorder* focus_border = context.create_element<FocusBorder>(this, true);
    focus_border->set_border_radius(h / 2 + 4 * w);
    if (!icon_src.empty()) {
        icon_ = context.create_element<Svg>(this, icon_src);
        icon_->set_height(pill_icon_size(size));
        icon_->set_image_color(ThemeColor::TextDim);
    }
    if (!text.empty()) {
        label_ = context.create_element<Label>(this, text, LabelStyle::Large);
        if (icon_) label_->set_margin_left(8.0f);
    }
    set_style(style);
}

void PillButton::set_style(ButtonStyle style) {
    style_ = style;
    ThemeColor color;
    bool plain;
    if (!button_style_color(style, color, plain)) return;
    if (color == ThemeColor::Elevated) color = ThemeColor::Text;  // pills use Text where buttons use Elevated
    paint_button_looks(*this, hover_style_, focus_style_, color, button_alphas(color, plain));
    attach_button_styles(*this, attached_, hover_style_, focus_style_, disabled_style_, hover_disabled_style_);
}

void PillButton::add_pressed_callback(std::function<void()> callback) {
    pressed_callbacks_.push_back(std::move(callback));
}

void PillButton::set_icon_color(ThemeColor color) {
    if (icon_) icon_->set_image_color(color);
}

void PillButton::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            if (!is_enabled()) break;
            for (const auto& callback : pressed_callbacks_)
                if (callback) callback();
            break;
        case EventType::Focus: {
            bool active = std::get<EventFocus>(event.variant).active;
            set_style_enabled("focus", active);
            set_icon_color(active ? ThemeColor::Text : ThemeColor::TextDim);
            break;
        }
        case EventType::Hover: {
            bool hovered = std::get<EventHover>(event.variant).active && is_enabled();
            set_style_enabled("hover", hovered);
            set_icon_color(hovered ? ThemeColor::Text : ThemeColor::TextDim);
            break;
        }
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            set_style_enabled("disabled", !active);
            set_enabled_cursor_and_focus(*this, active);
            set_icon_color(ThemeColor::TextDim);
            break;
        }
        default: break;
    }
}

}  // namespace vuderuui
