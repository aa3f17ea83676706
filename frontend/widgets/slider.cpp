/*
 * Turns pointer presses, drags and the left and right keys into a number within a range, and shows
 * it as text beside a rail with a handle. Clickable filters raw pointer events and passes
 * coordinates to callbacks; Slider nests three of them (track, rail, handle) whose callbacks lead
 * to set_value_from_pointer. Pointer, key and programmatic changes meet in set_value_internal,
 * which snaps and clamps the value, moves the handle, rewrites the text and, for user input, calls
 * the value callbacks. While the slider has focus, Update events requeue themselves to pulse the
 * handle's colour.
 */
#include "frontend/widgets/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/pulse.h"

namespace vuderuui {

// --- Clickable -------------------------------------------------------------------------------------

Clickable::Clickable(ResourceId id, Element* parent, bool draggable)
    : Element(id, parent,
              events(EventType::Click, EventType::Hover, EventType::Enable, EventType::MouseButton) |
                  (draggable ? event_bit(EventType::Drag) : 0u),
              "div", false) {
    set_cursor(Cursor::Pointer);
    if (draggable) set_drag(Drag::Drag);
}

// Click, press and drag are dropped while the element is disabled. Callbacks run in the order they
// were added, and empty ones are skipped.
void Clickable::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click: {
            if (!is_enabled()) break;
            const auto& click = std::get<EventClick>(event.variant);
            for (const auto& callback : click_callbacks_)
                if (callback) callback(click.x, click.y);
            break;
        }
        case EventType::MouseButton: {
            const auto& mouse = std::get<EventMouseButton>(event.variant);
            // Only the left button going down counts as a press; its release and the other buttons
            // are ignored.
            if (!is_enabled() || mouse.button != MouseButton::Left || !mouse.pressed) break;
            for (const auto& callback : pressed_callbacks_)
                if (callback) callback(mouse.x, mouse.y);
            break;
        }
        case EventType::Drag: {
            if (!is_enabled()) break;
            const auto& drag = std::get<EventDrag>(event.variant);
            for (const auto& callback : dragged_callbacks_)
                if (callback) callback(drag.x, drag.y, drag.phase);
            break;
        }
        case EventType::Hover:
        case EventType::Enable: apply_hover_or_enable(*this, event); break;
        default: break;
    }
}

// --- Slider ----------------------------------------------------------------------------------------

std::string format_slider_value(SliderType type, double value, int precision) {
    // snprintf cuts a longer text to 31 characters plus the terminator instead of overrunning the
    // buffer.
    char buffer[32];
    switch (type) {
        case SliderType::Double: std::snprintf(buffer, sizeof buffer, "%.*f", precision, value); break;
        // The cast drops the fraction rather than rounding, so 49.9 shows as "49%"; precision
        // matters only for Double.
        case SliderType::Percent: std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(value)); break;
        default: std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value)); break;
    }
    return buffer;
}

Slider::Slider(ResourceId id, Element* parent, SliderType type)
    : Element(id, parent, events(EventType::Focus, EventType::Enable, EventType::Update, EventType::Navigate), "div",
              false),
      type_(type) {
    set_cursor(Cursor::Pointer);
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_text_align(TextAlign::Left);
    set_min_width(120.0f);
    enable_focus();
    // Left and right change the value through the Navigate event, so they are given no focus
    // target.
    set_nav_none(NavDirection::Left);
    set_nav_none(NavDirection::Right);

    ContextId context = get_current_context();
    value_label_ = context.create_element<Label>(this, "0", LabelStyle::Normal);
    value_label_->set_margin_right(20.0f);
    value_label_->set_min_width(60.0f);
    value_label_->set_max_width(60.0f);

    auto from_pointer = [this](float x, float) {
        set_value_from_pointer(x);
        focus();
    };
    auto drag_from_pointer = [this](float x, float, DragPhase) {
        set_value_from_pointer(x);
        focus();
    };
    track_ = context.create_element<Clickable>(this, true);
    track_->set_flex_grow(1.0f);
    track_->set_flex_shrink(0.0f);
    track_->set_flex_basis_auto();
    track_->add_pressed_callback(from_pointer);
    track_->add_dragged_callback(drag_from_pointer);

    rail_ = context.create_element<Clickable>(track_, true);
    rail_->set_width(100.0f, Unit::Percent);
    rail_->set_height(2.0f);
    rail_->set_margin_top(8.0f);
    rail_->set_background_color(ThemeColor::WhiteA20);
    rail_->add_pressed_callback(from_pointer);
    rail_->add_dragged_callback(drag_from_pointer);

    handle_ = context.create_element<Clickable>(rail_, true);
    handle_->set_position(Position::Relative);
    handle_->set_width(16.0f);
    handle_->set_height(16.0f);
    // Centres the 16 dp handle on the 2 dp rail: (2 - 16) / 2 = -7.
    handle_->set_margin_top(-7.0f);
    // The two side margins of -8 cancel the handle's 16 dp width, so its left percentage places
    // its centre: 0% on the rail's start, 100% on its end.
    handle_->set_margin_right(-8.0f);
    handle_->set_margin_left(-8.0f);
    handle_->set_background_color(ThemeColor::TextDim);
    handle_->set_border_radius(theme_metrics.border_radius_small);
    // This callback takes focus without touching the value; the drag callback does the moving.
    handle_->add_pressed_callback([this](float, float) { focus(); });
    handle_->add_dragged_callback(drag_from_pointer);
    handle_->set_cursor(Cursor::Pointer);

    // value_ already starts at 50, so without force the call would return early and leave the
    // handle unplaced and the label at "0".
    set_value_internal(50.0, true, false);
}

void Slider::add_value_changed_callback(std::function<void(double)> callback) {
    value_callbacks_.push_back(std::move(callback));
}

void Slider::set_value_internal(double x, bool force, bool notify) {
    // Multiples of the step counted from the minimum, within the range (a
    // rounding counted from 0, or a step past the maximum, could report a value
    // the range does not hold).
    if (step_ != 0.0) x = min_ + std::round((x - min_) / step_) * step_;
    // With range 0 to 10 and step 4, 10 rounds to 12 and is brought back to 10. An inverted range
    // skips the clamp, since std::clamp needs its low bound not above its high one.
    if (max_ >= min_) x = std::clamp(x, min_, max_);
    // Compared after snapping, so a drag that stays within one step causes no repeated
    // notifications.
    if (!force && x == value_) return;
    value_ = x;

    // The handle's share of the range: 30 in 20 to 60 gives 0.25, so 25%. An empty range gives 0
    // instead of dividing by zero.
    double ratio = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0;
    ratio = std::clamp(ratio, 0.0, 1.0);
    handle_->set_left(static_cast<float>(ratio * 100.0), Unit::Percent);
    value_label_->set_text(format_slider_value(type_, value_, precision_));

    if (!notify) return;
    // Runs last, so a callback that reads get_value() already sees the new value.
    for (const auto& callback : value_callbacks_)
        if (callback) callback(value_);
}

// Measured against the track whichever part was hit: with left 200 and width 400, x = 300 gives
// 0.25, or 25 in a range of 0 to 100. Positions beyond the ends clamp to them, and a track without
// width gives the minimum.
void Slider::set_value_from_pointer(float x) {
    float left = track_->get_absolute_left();
    float width = track_->get_client_width();
    float e = width > 0.0f ? (x - left) / width : 0.0f;
    e = std::clamp(e, 0.0f, 1.0f);
    set_value_internal((max_ - min_) * e + min_, false, true);
}

// Without a step the keys do nothing. The result is snapped again, so a value resting off the grid
// at the maximum returns to it: with range 0 to 10 and step 4, left from 10 gives 6, which rounds
// to 8.
void Slider::step(int direction) {
    if (step_ == 0.0) return;
    double t = value_ + direction * step_;
    t = t > max_ ? max_ : std::max(t, min_);
    if (t != value_) set_value_internal(t, false, true);
}

// Accepts the three numeric alternatives and ignores others; like set_value, it calls no value
// callback.
void Slider::set_input_value(const ElementValue& value) {
    if (const auto* u = std::get_if<uint32_t>(&value)) {
        set_value(static_cast<double>(*u));
    } else if (const auto* f = std::get_if<float>(&value)) {
        set_value(static_cast<double>(*f));
    } else if (const auto* d = std::get_if<double>(&value)) {
        set_value(*d);
    }
}

void Slider::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Focus: {
            bool active = std::get<EventFocus>(event.variant).active;
            handle_->set_style_enabled("focus", active);
            // Starts the pulse; each Update then queues the next one.
            if (active) queue_update();
            if (focus_callback_) focus_callback_(active);
            break;
        }
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            set_enabled_cursor_and_focus(*this, active);
            handle_->set_background_color(active ? ThemeColor::TextDim : ThemeColor::BW25);
            break;
        }
        case EventType::Update:
            // Disabled wins over focus. Only the focused branch queues another Update, so the
            // pulse ends by itself once focus or the enabled state is gone, leaving the resting
            // colour.
            if (!is_enabled()) {
                handle_->set_background_color(ThemeColor::BW25);
            } else if (handle_->is_style_enabled("focus")) {
                handle_->set_background_color(color_from_rgba(get_pulse_color(kFocusPulsePeriodMs)));
                queue_update();
            } else {
                handle_->set_background_color(ThemeColor::TextDim);
            }
            break;
        case EventType::Navigate:
            switch (std::get<EventNavigate>(event.variant).direction) {
                case NavDirection::Right: step(+1); break;
                case NavDirection::Left: step(-1); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace vuderuui
