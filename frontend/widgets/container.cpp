/*
 * Provides layout boxes and borders that are configured once in their constructors; only
 * FocusBorder goes on working afterwards. It polls its parent's "focus" state on each Update and
 * recolours itself, which spares the parent from having to notify it.
 */
#include "frontend/widgets/container.h"

#include "frontend/widgets/pulse.h"

namespace vuderuui {

Container::Container(ResourceId id, Element* parent, FlexDirection direction, JustifyContent justify,
                     uint32_t events_mask)
    : Element(id, parent, events_mask, "div", false) {
    set_display(Display::Flex);
    set_flex_direction(direction);
    set_justify_content(justify);
}

ScrollContainer::ScrollContainer(ResourceId id, Element* parent, ScrollDirection direction)
    : Element(id, parent, 0, "div", false) {
    set_flex(1.0f, 1.0f, 100.0f, Unit::Percent);
    set_width(100.0f, Unit::Percent);
    set_height(100.0f, Unit::Percent);
    // Only the scrolling axis is capped at the parent's size and given automatic overflow; without
    // the cap the box could grow with its content and have nothing to scroll.
    switch (direction) {
        case ScrollDirection::Vertical:
            set_max_height(100.0f, Unit::Percent);
            set_overflow_y(Overflow::Auto);
            break;
        case ScrollDirection::Horizontal:
            set_max_width(100.0f, Unit::Percent);
            set_overflow_x(Overflow::Auto);
            break;
    }
}

PseudoBorder::PseudoBorder(ResourceId id, Element* parent, bool inside, float width, float offset)
    : Element(id, parent, 0, "div", false) {
    if (width > 0.0f) {
        set_border_width(width);
    } else {
        // The parameter itself is replaced, not just the border set, because the inset below is
        // computed from it.
        width = theme_metrics.border_width;
        set_border_width(width);
    }
    set_position(Position::Absolute);
    set_pointer_events(PointerEvents::None);
    // A negative inset pushes the box outwards: width 4 and offset 8 give -12 on every side.
    set_inset(inside ? width : -(width + offset));
}

namespace {
float focus_border_width() { return 2.0f * theme_metrics.border_width; }
}  // namespace

// The border is twice the theme's width and the offset is one or two times that. With a theme
// width of 2 the inset is -8, or -12 when wide.
FocusBorder::FocusBorder(ResourceId id, Element* parent, bool wide)
    : PseudoBorder(id, parent, false, focus_border_width(), focus_border_width() * (wide ? 2.0f : 1.0f)) {
    set_border_color(ThemeColor::PrimaryL, 0);
}

void FocusBorder::process_event(const Event& event) {
    if (event.type != EventType::Update) return;
    Element* parent = get_parent();
    const Color colour = parent && parent->is_style_enabled("focus")
                             ? color_from_rgba(get_pulse_color(kFocusPulsePeriodMs))
                             : theme_color_with_alpha(ThemeColor::PrimaryL, 0);
    // Unchanged colours are not written again: most borders sit unfocused, and
    // a write makes the document restyle the element.
    const Property* current = get_recorded(PropertyId::BorderTopColor);
    if (!current || current->colour != docengine::Colourb{colour.r, colour.g, colour.b, colour.a})
        set_border_color(colour);
    // Queued while unfocused too, since the next Update is how this border finds out that its
    // parent has gained focus.
    queue_update();
}

}  // namespace vuderuui
