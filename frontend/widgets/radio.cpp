/*
 * Implements a row of options of which one is checked. An option reports clicks and focus to its
 * Radio through callbacks; the Radio moves the check mark in set_selected and then tells its index
 * callbacks. Left and right links between entries are made as options are added and rebuilt when
 * one is enabled or disabled. Navigation set on the Radio is passed on to the entries at its
 * edges.
 */
#include "frontend/widgets/radio.h"

#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/pulse.h"

namespace vuderuui {

// --- RadioOption -----------------------------------------------------------------------------------

RadioOption::RadioOption(ResourceId id, Element* parent, std::string_view text, int index)
    : Element(id, parent,
              events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable, EventType::Update,
                     EventType::MouseButton),
              "label", true),
      index_(index) {
    const float w = theme_metrics.border_width;
    enable_focus();
    set_text(text);
    set_cursor(Cursor::Pointer);
    set_typography(Typography::Header6);  // 20 dp, bold
    // Invisible at rest but with its width reserved, so checking an entry changes a colour and
    // doesn't shift the layout.
    set_border_color(ThemeColor::Text, 0);
    set_border_bottom_width(w);
    set_color(ThemeColor::TextInactive);
    set_padding_top(8.0f);
    // The underline takes its width out of the padding: with a border of 2, 6 + 2 equals the 8
    // above the text.
    set_padding_bottom(8.0f - w);
    set_text_transform(TextTransform::Uppercase);
    set_height_auto();
    set_opacity(1.0f);

    hover_style_.set_color(ThemeColor::WhiteA80);
    checked_style_.set_color(ThemeColor::White);
    checked_style_.set_border_color(ThemeColor::Text);
    focus_style_.set_border_color(ThemeColor::SecondaryA80);
    disabled_style_.set_color(ThemeColor::TextInactive);
    disabled_style_.set_opacity(0.5f);
    disabled_style_.set_cursor(Cursor::None);
    // The styles are handed over by pointer and are members, so they last as long as the option;
    // pulse_focus_text recolours `focus_style_` later.
    add_style(&hover_style_, "hover");
    add_style(&checked_style_, "checked");
    add_style(&focus_style_, "focus");
    add_style(&disabled_style_, "disabled");
}

void RadioOption::set_checked(bool checked) {
    set_style_enabled("checked", checked);
    // The primary focus moves with the check mark.
    set_as_primary_focus(checked);
}

void RadioOption::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            // A disabled entry swallows the click here, before the Radio hears of it.
            if (is_enabled() && click_callback_) click_callback_(static_cast<uint32_t>(index_));
            break;
        case EventType::Focus: {
            const bool active = apply_focus(*this, event);
            if (focus_callback_) focus_callback_(active);
            break;
        }
        case EventType::Hover: set_style_enabled("hover", std::get<EventHover>(event.variant).active); break;
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            set_style_enabled("disabled", !active);
            set_enabled_cursor_and_focus(*this, active);
            break;
        }
        // Queues the next update itself while the "focus" style is on, so the pulse ends once that
        // style is off.
        case EventType::Update: pulse_focus_text(*this, focus_style_); break;
        default: break;
    }
}

// --- Radio -----------------------------------------------------------------------------------------

Radio::Radio(ResourceId id, Element* parent)
    : Container(id, parent, FlexDirection::Row, JustifyContent::FlexStart,
                events(EventType::Focus, EventType::Enable, EventType::Update)) {
    set_gap(24.0f);
    set_align_items(AlignItems::FlexStart);
    set_as_navigation_container(NavigationType::Horizontal);
}

void Radio::add_option(std::string_view text) {
    // The size before the push is the new entry's index, starting at 0.
    const uint32_t index = static_cast<uint32_t>(options_.size());
    RadioOption* option = get_current_context().create_element<RadioOption>(this, text, static_cast<int>(index));
    option->set_click_callback([this, option](uint32_t clicked) {
        // The focus moves before the selection, so index callbacks run with the clicked entry
        // already focused.
        option->focus();
        // Not forced, so a click on the entry already chosen notifies nobody.
        set_selected(clicked, false, true);
    });
    option->set_focus_callback([this](bool active) {
        if (focus_callback_) focus_callback_(active);
    });
    options_.push_back(option);
    if (index == 0) {
        // `index_` starts at 0, so without force this would return early and leave the first entry
        // unchecked. Nobody is notified, as no user made the choice.
        set_selected(0, true, false);
    } else {
        RadioOption* previous = options_[index - 1];
        previous->Style::set_nav(NavDirection::Right, option);
        option->Style::set_nav(NavDirection::Left, previous);
    }
}

void Radio::set_option_enabled(uint32_t index, bool enabled) {
    if (index >= options_.size()) return;
    options_[index]->set_enabled(enabled);
    // The whole row is linked again, since entries on both sides may point at or past this one.
    link_enabled_neighbours();
}

void Radio::link_enabled_neighbours() {
    const size_t n = options_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 < n) {
            // Skips disabled entries: with 0 to 3 and only 1 disabled, entry 0 links right to 2.
            // If all to the right are disabled, `right` reaches n and the plain neighbour is used.
            size_t right = i + 1;
            while (right < n && !options_[right]->own_enabled()) ++right;
            options_[i]->Style::set_nav(NavDirection::Right, options_[right < n ? right : i + 1]);
        }
        if (i > 0) {
            // `left` stays one above the candidate, so the unsigned index stops at 0 and doesn't
            // wrap. In the same example entry 2 tests 1, then links to 0.
            size_t left = i;
            while (left > 0 && !options_[left - 1]->own_enabled()) --left;
            options_[i]->Style::set_nav(NavDirection::Left, options_[left > 0 ? left - 1 : i - 1]);
        }
    }
}

void Radio::add_index_changed_callback(std::function<void(uint32_t)> callback) {
    index_callbacks_.push_back(std::move(callback));
}

void Radio::set_selected(uint32_t index, bool force, bool notify) {
    if (index == index_ && !force) return;
    // Both indices are checked because set_index accepts one past the entries; that leaves none
    // checked but is still stored.
    if (index_ < options_.size()) options_[index_]->set_checked(false);
    if (index < options_.size()) options_[index]->set_checked(true);
    // Stored before the callbacks run, so get_index gives them the new value.
    index_ = index;
    if (!notify) return;
    for (const auto& callback : index_callbacks_)
        if (callback) callback(index);
}

void Radio::set_input_value(const ElementValue& value) {
    // Goes through set_index, so no callback fires. Fractions are cut off (2.9 chooses 1 + 1 = 2),
    // and other value types are ignored.
    if (const auto* u = std::get_if<uint32_t>(&value)) {
        set_index(*u);
    } else if (const auto* f = std::get_if<float>(&value)) {
        set_index(static_cast<uint32_t>(*f));
    } else if (const auto* d = std::get_if<double>(&value)) {
        set_index(static_cast<uint32_t>(*d));
    }
}

void Radio::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Focus:
            // A radio without entries reports no focus changes.
            if (!options_.empty() && focus_callback_) focus_callback_(std::get<EventFocus>(event.variant).active);
            break;
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            for (RadioOption* option : options_) option->set_enabled(active);
            break;
        }
        default: break;
    }
}

template <typename Apply>
void Radio::apply_nav(NavDirection direction, Apply apply) {
    apply(static_cast<Style&>(*this));
    // front() and back() are undefined on an empty vector. Only entries present now receive the
    // setting, so options should be added first.
    if (options_.empty()) return;
    switch (direction) {
        case NavDirection::Up:
        case NavDirection::Down:
            for (RadioOption* option : options_) apply(static_cast<Style&>(*option));
            break;
        // Just the end entry is changed, which keeps the links between entries intact.
        case NavDirection::Right: apply(static_cast<Style&>(*options_.back())); break;
        case NavDirection::Left: apply(static_cast<Style&>(*options_.front())); break;
    }
}

void Radio::set_nav_auto(NavDirection d) {
    // The qualified call bypasses virtual dispatch; a plain one on the Radio itself would come
    // back to this override and recurse without end.
    apply_nav(d, [d](Style& s) { s.Style::set_nav_auto(d); });
}
void Radio::set_nav_none(NavDirection d) {
    apply_nav(d, [d](Style& s) { s.Style::set_nav_none(d); });
}
void Radio::set_nav(NavDirection d, Element* target) {
    apply_nav(d, [d, target](Style& s) { s.Style::set_nav(d, target); });
}
void Radio::set_nav_manual(NavDirection d, const std::string& target) {
    // Capturing `target` by reference is enough, as apply_nav runs the lambda before it returns.
    apply_nav(d, [d, &target](Style& s) { s.Style::set_nav_manual(d, target); });
}

}  // namespace vuderuui
