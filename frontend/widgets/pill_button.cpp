/*
 * Builds a pill from a ButtonBase: rounded look, focus border, then the icon and label if given.
 * Paddings and icon sizes come from tables keyed by the button's height, and two overrides adapt
 * the base class's colouring.
 */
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
    : ButtonBase(id, parent, style, size) {
    const float w = theme_metrics.border_width;
    // The height inside both borders: a size of 32 with a border of 2 gives 28. As the minimum
    // width, it keeps an icon-only pill from being narrower than it is high.
    const float h = size - 2 * w;
    set_min_width(h);
    set_width_auto();
    set_padding_left(pill_padding(size));
    set_padding_right(pill_padding(size));
    set_round_look(w, h);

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
        // The gap is needed only beside an icon, so the icon is created first.
        if (icon_) label_->set_margin_left(8.0f);
    }
    // Virtual calls reach this class's overrides here, unlike during the ButtonBase constructor.
    set_style(style);
}

void PillButton::apply_theme_style(ThemeColor color, bool plain) {
    // Pills use Text where buttons use Elevated.
    ButtonBase::apply_theme_style(color == ThemeColor::Elevated ? ThemeColor::Text : color, plain);
}

void PillButton::set_lit(bool lit) {
    if (icon_) icon_->set_image_color(lit ? ThemeColor::Text : ThemeColor::TextDim);
}

}  // namespace vuderuui
