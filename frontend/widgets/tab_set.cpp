/*
 * Keeps a row of tabs with at most one selected and reports changes of the selection. A click on a
 * Tab hands its index to the callback given by TabSet::add_tab, which calls select_tab; that
 * updates every tab's selected state and then the select callback. Disabling a tab hides it and,
 * if it was selected, moves the selection to the next enabled one. A focused tab pulses its colour
 * through Update events that requeue themselves.
 */
#include "frontend/widgets/tab_set.h"

#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/pulse.h"

namespace vuderuui {

// --- Tab -------------------------------------------------------------------------------------------

Tab::Tab(ResourceId id, Element* parent, int index, std::string_view name, std::function<void(int)> on_select)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "button",
              false),
      index_(index),
      on_select_(std::move(on_select)) {
    ContextId context = get_current_context();
    set_tab_enabled(true);
    set_position(Position::Relative);
    set_margin(0.0f);
    set_padding_top(20.0f);
    set_padding_bottom(20.0f);
    set_padding_left(24.0f);
    set_padding_right(24.0f);
    set_focusable(true);
    set_tab_index_auto();
    set_cursor(Cursor::Pointer);
    set_color(ThemeColor::TextInactive);
    set_background_color(ThemeColor::Transparent);
    set_opacity(1.0f);

    hover_style_.set_color(ThemeColor::WhiteA80);
    checked_style_.set_color(ThemeColor::White);
    focus_style_.set_color(ThemeColor::WhiteA80);
    disabled_style_.set_cursor(Cursor::None);
    disabled_style_.set_color(ThemeColor::TextDim);
    disabled_style_.set_opacity(0.5f);

    label_ = context.create_element<Label>(this, name, Typography::Header3);  // 36 dp, bold
    indicator_ = context.create_element<Element>(this, 0u, "div", false);
    indicator_->set_display(Display::Block);
    indicator_->set_position(Position::Absolute);
    indicator_->set_height(2.0f);
    indicator_->set_bottom(2.0f);
    indicator_->set_left(0.0f);
    indicator_->set_right(0.0f);
    indicator_->set_background_color(ThemeColor::Transparent);

    add_style(&hover_style_, "hover");
    add_style(&checked_style_, "checked");
    add_style(&focus_style_, "focus");
    add_style(&disabled_style_, "disabled");
}

// Changes only this tab's look and its claim to primary focus; it neither deselects the others nor
// notifies, which is select_tab's work.
void Tab::set_selected(bool selected) {
    selected_ = selected;
    set_as_primary_focus(selected);
    set_style_enabled("checked", selected);
    indicator_->set_background_color(selected ? ThemeColor::BorderSolid : ThemeColor::Transparent);
}

// A disabled tab is taken out of the layout, not just dimmed. selected_ is left as it is, so
// moving the selection elsewhere is up to TabSet::set_tab_enabled.
void Tab::set_tab_enabled(bool enabled) {
    enabled_ = enabled;
    set_enabled(enabled);
    set_focusable(enabled);
    if (enabled) {
        set_display(Display::Block);
    } else {
        set_display(Display::None);
        set_as_primary_focus(false);
    }
}

void Tab::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            if (on_select_) on_select_(index_);
            break;
        case EventType::Hover: set_style_enabled("hover", std::get<EventHover>(event.variant).active); break;
        case EventType::Focus: apply_focus(*this, event); break;
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            set_style_enabled("disabled", !active);
            // The constructor calls set_tab_enabled before it creates indicator_, hence the check.
            if (indicator_)
                indicator_->set_background_color(active && selected_ ? ThemeColor::BorderSolid
                                                                     : ThemeColor::Transparent);
            break;
        }
        case EventType::Update: {
            // Losing focus ends the pulse: the handler leaves here without queuing another Update.
            if (!is_style_enabled("focus")) break;
            Color pulse = color_from_rgba(get_pulse_color(kFocusPulsePeriodMs));
            focus_style_.set_color(pulse);
            if (selected_) {
                indicator_->set_background_color(pulse);
            } else {
                indicator_->set_background_color(ThemeColor::Transparent);
            }
            // focus_style_ was altered while already enabled, so the styles are applied again to
            // show the new colour.
            apply_styles();
            queue_update();
            break;
        }
        default: break;
    }
}

// --- TabSet ----------------------------------------------------------------------------------------

TabSet::TabSet(ResourceId id, Element* parent) : Element(id, parent, 0, "div", false) {
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_justify_content(JustifyContent::FlexStart);
    set_align_items(AlignItems::Stretch);
    set_gap(0.0f);
    set_as_navigation_container(NavigationType::Horizontal);
}

// The index is the tab's place in tabs_ and is what its click reports, so the order of tabs_ must
// stay as built. The first tab becomes selected without the select callback being called.
int TabSet::add_tab(std::string_view name) {
    const int index = static_cast<int>(tabs_.size());
    Tab* tab = get_current_context().create_element<Tab>(this, index, name,
                                                        [this](int clicked) { select_tab(clicked, true); });
    tabs_.push_back(tab);
    if (index == 0) {
        selected_index_ = 0;
        tab->set_selected(true);
    }
    return index;
}

// A negative index is let through on purpose: -1, as find_enabled_tab returns when nothing is
// enabled, deselects every tab and is passed to the callback. Selecting the current index again
// does nothing.
void TabSet::select_tab(int index, bool notify) {
    if (index >= static_cast<int>(tabs_.size()) || index == selected_index_) return;
    selected_index_ = index;
    for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->set_selected(static_cast<int>(i) == selected_index_);
    if (notify && select_callback_) select_callback_(selected_index_);
}

// Does nothing while no tab is selected.
void TabSet::focus_selected_tab() {
    if (selected_index_ >= 0 && selected_index_ < static_cast<int>(tabs_.size())) tabs_[selected_index_]->focus();
}

// Walks from index by step, wrapping at both ends, and returns the first enabled tab. The starting
// tab is considered last, so it is returned only if no other tab visited is enabled. A start of -1
// with step +1 looks at tab 0 first.
int TabSet::find_enabled_tab(int index, int step) const {
    const int count = static_cast<int>(tabs_.size());
    if (count == 0) return -1;
    if (step == 0) step = 1;
    int position = index;
    for (int i = 0; i <= count; ++i) {
        position += step;
        while (position < 0) position += count;
        // With four tabs, going right from 3 gives 4 and wraps to 0; going left from 0 gives -1,
        // which the loop above lifts to 3, as % would keep it negative.
        position %= count;
        if (position == index) return tabs_[index]->is_tab_enabled() ? index : -1;
        if (tabs_[position]->is_tab_enabled()) return position;
    }
    return -1;  // an index outside the row never comes round again
}

void TabSet::set_tab_enabled(int index, bool enabled) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    tabs_[index]->set_tab_enabled(enabled);
    // The tab must be disabled before the search: otherwise, as the last enabled one, it would be
    // found again and stay selected. With three enabled tabs, disabling the selected tab 1 selects
    // tab 2 and notifies.
    if (!enabled && index == selected_index_) select_tab(find_enabled_tab(index, +1), true);
}

}  // namespace vuderuui
