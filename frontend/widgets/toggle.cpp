/*
 * Builds a switch from a track, an inner border and a knob, and moves the knob when the state
 * changes. A click goes through set_checked_internal, which records the new state and queues an
 * update; each Update event then runs animate_step, which queues the next one until the knob
 * arrives. Colours sit in a grid of styles attached under state names, so hover, focus, disabled
 * and checked only switch names on the three parts. IconToggle follows the same path and adds the
 * dimming of its two icons.
 */
#include "frontend/widgets/toggle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "os/clock.h"

namespace vuderuui {
namespace {

constexpr ToggleGeometry kRegular{64, 36, 24, 24, 6};
constexpr ToggleGeometry kLarge{144, 72, 56, 56, 8};

// The index pack only supplies a count: each index is discarded and yields one explicitly
// constructed Style.
template <size_t... I>
auto make_styles(std::index_sequence<I...>) {
    return std::array<Style, sizeof...(I)>{((void)I, Style(ResourceId()))...};
}

std::array<std::array<std::array<Style, 4>, 3>, 2> make_style_grid() {
    auto slots = [] { return make_styles(std::make_index_sequence<4>()); };
    auto parts = [&] { return std::array<std::array<Style, 4>, 3>{slots(), slots(), slots()}; };
    return {parts(), parts()};
}

}  // namespace

const ToggleGeometry& toggle_geometry(int size) { return size == 0 ? kRegular : kLarge; }

Toggle::Toggle(ResourceId id, Element* parent, int size)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "button",
              false),
      size_(size),
      styles_(make_style_grid()) {
    const ToggleGeometry& g = toggle_geometry(size);
    const float w = theme_metrics.border_width;
    enable_focus();
    set_position(Position::Relative);
    set_width(g.track_width);
    set_height(g.track_height);
    set_border_radius(g.track_height / 2);
    set_opacity(0.9f);
    set_cursor(Cursor::Pointer);
    set_background_color(ThemeColor::Transparent);
    attach_state_styles(*this, Track);

    ContextId context = get_current_context();
    focus_border_ = context.create_element<FocusBorder>(this, false);
    // Half the height after adding eight border widths: with w = 1 the regular track gives (36 +
    // 8) / 2 = 22, against 18 for the track itself.
    focus_border_->set_border_radius((g.track_height + 8 * w) / 2);

    inner_border_ = context.create_element<PseudoBorder>(this, true, w, 0.0f);
    inner_border_->set_border_radius((g.track_height - 2 * w) / 2);
    attach_state_styles(*inner_border_, Inner);

    knob_ = context.create_element<Element>(this, 0u, "div", false);
    knob_->set_position(Position::Absolute);
    knob_->set_top(50.0f, Unit::Percent);
    // The top edge sits at half the track's height, and the shift by half the knob's own height
    // then centres it.
    knob_->set_translate_2d(0.0f, -50.0f, Unit::Percent);
    knob_->set_width(g.knob_width);
    knob_->set_height(g.knob_height);
    knob_->set_border_radius(g.knob_height / 2);
    attach_state_styles(*knob_, Knob);

    // Must follow the creation of the knob and inner border, which apply_colors dereferences.
    // Virtual calls made in this constructor resolve to Toggle, so the colours are Toggle's own
    // even when an IconToggle is being built.
    apply_colors(false);
    apply_colors(true);
    // Forced because checked_ is already false: without it the early return would leave the knob
    // unplaced.
    Toggle::set_checked_internal(false, false, true, false);
}

Element& Toggle::part(Part p) {
    switch (p) {
        case Track: return *this;
        case Knob: return *knob_;
        case Inner: return *inner_border_;
    }
    return *this;
}

// The unchecked Base slot is not attached, as apply_colors writes those colours on the element
// itself. The styles are passed by address, so apply_colors can fill the same objects afterwards.
// The two-name entries are for a checked toggle that is also hovered, focused or disabled.
void Toggle::attach_state_styles(Element& element, Part p) {
    element.add_style(&style(false, p, Hover), "hover");
    element.add_style(&style(false, p, Focus), "focus");
    element.add_style(&style(false, p, Disabled), "disabled");
    element.add_style(&style(true, p, Base), "checked");
    element.add_style(&style(true, p, Hover), std::vector<std::string>{"hover", "checked"});
    element.add_style(&style(true, p, Focus), std::vector<std::string>{"focus", "checked"});
    element.add_style(&style(true, p, Disabled), std::vector<std::string>{"disabled", "checked"});
}

ToggleColors Toggle::get_unchecked_colors() const {
    return {ThemeColor::BW50, ThemeColor::WhiteA5, ThemeColor::TextDim, ThemeColor::TextDim};
}

ToggleColors Toggle::get_checked_colors() const {
    return {ThemeColor::Primary, ThemeColor::PrimaryA30, ThemeColor::Primary, ThemeColor::PrimaryD};
}

void Toggle::apply_colors(bool checked_group) {
    const ToggleColors c = checked_group ? get_checked_colors() : get_unchecked_colors();
    if (checked_group) {
        style(true, Track, Base).set_border_color(c.border);
        style(true, Knob, Base).set_background_color(c.knob);
        style(true, Inner, Base).set_border_color(c.border);
    } else {
        set_border_color(c.border);
        knob_->set_background_color(c.knob);
        inner_border_->set_border_color(c.border);
    }
    // Hover and focus look alike. The knob gets no colour of its own for either.
    for (Slot slot : {Hover, Focus}) {
        style(checked_group, Track, slot).set_border_color(c.border);
        style(checked_group, Track, slot).set_background_color(c.highlight);
        style(checked_group, Inner, slot).set_border_color(c.border);
    }
    style(checked_group, Track, Disabled).set_border_color(c.border, 128);
    style(checked_group, Inner, Disabled).set_border_color(c.border, 128);
    style(checked_group, Knob, Disabled).set_background_color(c.knob_disabled, 128);
    for (Part p : {Track, Knob, Inner}) part(p).apply_styles();
}

// The knob's left offset at rest. The regular size gives 6 when off and 64 - 24 - 6 = 34 when on;
// the large size gives 8 and 144 - 56 - 8 = 80.
float Toggle::get_knob_target() const {
    const ToggleGeometry& g = toggle_geometry(size_);
    return checked_ ? g.track_width - g.knob_width - g.knob_inset : g.knob_inset;
}

void Toggle::set_checked_internal(bool checked, bool animate, bool force, bool notify) {
    if (!force && checked == checked_) return;
    // Must be set before the knob is placed, because get_knob_target reads it.
    checked_ = checked;
    if (animate) {
        // Restarts the clock so that idle time before the change does not count as movement.
        // knob_position_ is kept, so a change in mid-slide turns the knob round from where it is.
        last_step_ns_ = n64os::clock_ns();
        queue_update();
        knob_->set_left(knob_position_);
    } else {
        knob_position_ = get_knob_target();
        knob_->set_left(knob_position_);
    }
    if (notify) {
        for (const auto& callback : checked_callbacks_)
            if (callback) callback(checked_);
    }
    // Reads checked_ again rather than the argument: if a callback has changed the state, the
    // parts take the final one.
    set_part_states("checked", checked_);
}

void Toggle::set_part_states(std::string_view name, bool enabled) {
    for (Part p : {Track, Inner, Knob}) part(p).set_style_enabled(name, enabled);
}

void Toggle::add_checked_callback(std::function<void(bool)> callback) {
    checked_callbacks_.push_back(std::move(callback));
}

// Moves the knob by elapsed time, not by a fixed amount per update. At 740 dp per second a 16 ms
// step covers 11.84, so a regular toggle switched on goes from 6 to 17.84, 29.68 and then 34.
void Toggle::animate_step() {
    const int64_t now = n64os::clock_ns();
    // A clock that steps backwards counts as no time passed, so the knob never moves away from its
    // target.
    const double dt = std::max<int64_t>(0, now - last_step_ns_) / 1e9;
    last_step_ns_ = now;
    const float target = get_knob_target();
    const float max_move = static_cast<float>(kToggleKnobSpeed * dt);
    const float remaining = target - knob_position_;
    // Landing exactly on the target when it is within reach prevents overshoot.
    if (std::fabs(remaining) <= max_move) {
        knob_position_ = target;
    } else {
        knob_position_ += remaining > 0 ? max_move : -max_move;
    }
    if (std::fabs(target - knob_position_) < 0.0001f) {
        knob_position_ = target;
        knob_->set_left(knob_position_);
        // Returning without queue_update is what ends the animation.
        return;
    }
    knob_->set_left(knob_position_);
    queue_update();
}

void Toggle::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            if (is_enabled()) set_checked_internal(!checked_, true, false, true);
            break;
        case EventType::Focus:
            set_part_states("focus", std::get<EventFocus>(event.variant).active);
            // With the knob at rest, the animate_step this leads to finds nothing left to move and
            // queues no further update.
            queue_update();
            if (focus_callback_) focus_callback_(std::get<EventFocus>(event.variant).active);
            break;
        case EventType::Hover:
            set_part_states("hover", std::get<EventHover>(event.variant).active && is_enabled());
            break;
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            // The event tells whether the toggle is enabled, the style name the opposite, hence
            // the negation.
            set_part_states("disabled", !active);
            set_enabled_cursor_and_focus(*this, active);
            break;
        }
        case EventType::Update: animate_step(); break;
        default: break;
    }
}

// --- IconToggle ------------------------------------------------------------------------------------

IconToggle::IconToggle(ResourceId id, Element* parent, const std::string& first_icon, const std::string& second_icon,
                       int size)
    : Toggle(id, parent, size) {
    // The base constructor used Toggle's off colours; only now does the call reach the override
    // below. The checked colours are not overridden and need no second pass.
    apply_colors(false);
    const ToggleGeometry& g = toggle_geometry(size);
    // Gives 24 - 12 = 12 for the regular size and 56 - 16 = 40 for the large one. With the offset
    // of two insets set below, each icon is centred on the knob's resting place at its end: 12 + 6
    // = 18 equals 6 + 12.
    const float icon = g.knob_height - 2 * g.knob_inset;
    ContextId context = get_current_context();
    first_icon_ = context.create_element<Svg>(this, first_icon);
    second_icon_ = context.create_element<Svg>(this, second_icon);
    for (Svg* svg : {first_icon_, second_icon_}) {
        svg->set_position(Position::Absolute);
        svg->set_width(icon);
        svg->set_height(icon);
        svg->set_top(50.0f, Unit::Percent);
        svg->set_translate_2d(0.0f, -50.0f, Unit::Percent);
        svg->set_image_color(ThemeColor::White);
        // Lets clicks and hovering pass through the icon to the toggle beneath.
        svg->set_pointer_events(PointerEvents::None);
    }
    first_icon_->set_left(2 * g.knob_inset);
    second_icon_->set_right(2 * g.knob_inset);
    set_icon_opacities(false);
}

ToggleColors IconToggle::get_unchecked_colors() const {
    return {ThemeColor::Secondary, ThemeColor::SecondaryA30, ThemeColor::Secondary, ThemeColor::SecondaryD};
}

void IconToggle::set_icon_opacities(bool checked) {
    if (!first_icon_ || !second_icon_) return;
    first_icon_->set_opacity(checked ? 0.5f : 1.0f);
    second_icon_->set_opacity(checked ? 1.0f : 0.5f);
}

void IconToggle::set_checked_internal(bool checked, bool animate, bool force, bool notify) {
    // Compared before the base call, which overwrites the state. The icons then follow
    // is_checked(), so they too show the final state if a callback changed it, and they switch at
    // once rather than with the slide.
    const bool changed = checked != is_checked();
    Toggle::set_checked_internal(checked, animate, force, notify);
    if (force || changed) set_icon_opacities(is_checked());
}

}  // namespace vuderuui
