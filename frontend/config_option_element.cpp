/*
 * Builds the rows of a settings page. The base class lays out the row and its name, and a derived
 * class adds one control for its type of value. Values come from the store through `get_value` and
 * reach the control in `update_value`; edits go the other way, from the control's callback through
 * `report_change` to the owner, without touching the store. The derived constructors call
 * `update_value` themselves, as the base constructor cannot reach an override whose object is not
 * yet built.
 */
#include "frontend/config_option_element.h"

#include <variant>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/radio.h"
#include "frontend/widgets/slider.h"
#include "frontend/widgets/text_input.h"
#include "frontend/widgets/toggle.h"

namespace vuderuui {

using vuderu::config::ConfigValue;
using vuderu::config::EnumOptionDetails;
using vuderu::config::NumberOptionDetails;

// `config` is kept by reference, so the store must outlive the row. `option_id` and `option_index`
// have to name the same option: values are read by id, while the name, details and states are read
// by index.
ConfigOptionElement::ConfigOptionElement(ResourceId id, Element* parent, std::string option_id,
                                         uint64_t option_index, const vuderu::config::Config& config,
                                         ConfigOptionChangeHandler on_change, ConfigOptionFocusHandler on_focus)
    : Element(id, parent, events(EventType::Focus, EventType::Hover), "div", false),
      option_id_(std::move(option_id)),
      option_index_(option_index),
      config_(config),
      on_change_(std::move(on_change)),
      on_focus_(std::move(on_focus)) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Column);
    set_align_items(AlignItems::FlexStart);
    set_justify_content(JustifyContent::FlexStart);
    set_padding(12.0f);
    set_height_auto();
    set_width(100.0f, Unit::Percent);
    set_as_navigation_container(NavigationType::Nearest);
    // A name or a choice that is one long word breaks inside the dialog, and
    // holds no box wider than the dialog.
    set_overflow_wrap(OverflowWrap::Anywhere);

    ContextId context = get_current_context();
    const std::string& name = option().name;
    name_label_ = context.create_element<Label>(this, name, Typography::Header4);
    if (name.empty()) {
        set_padding_top(0.0f);
    } else {
        name_label_->set_margin_bottom(8.0f);
    }
    // Not virtual, so it can run here, before the derived part exists.
    update_hidden();
}

void ConfigOptionElement::show_focused(Element* control) {
    cvlog::log(cvlog::Frontend, "%s %s: %s focused", config_.is_mod_config() ? "mod" : "settings",
               cvlog::printable(config_.get_id()).c_str(), cvlog::printable(option_id_).c_str());
    scroll_into_view(false);
    if (control != nullptr && control != this) control->scroll_into_view(false);
}

void ConfigOptionElement::update_hidden() {
    if (is_hidden()) {
        set_display(Display::None);
        set_enabled(false);
    } else {
        set_display(Display::Flex);
        set_enabled(true);
    }
}

ConfigValue ConfigOptionElement::get_value() const {
    // In pending mode the row shows what waits for Apply, so a refresh after an edit does not put
    // the applied value back on screen.
    return config_.is_pending_mode() ? config_.get_temp_option_value(option_id_) : config_.get_option_value(option_id_);
}

void ConfigOptionElement::process_event(const Event& event) {
    // Only gaining focus or hover counts; losing either reports nothing. Hover reports without
    // scrolling, so the list does not move under the pointer.
    switch (event.type) {
        case EventType::Focus:
            if (std::get<EventFocus>(event.variant).active) {
                report_focus();
                scroll_into_view(false);
            }
            break;
        case EventType::Hover:
            if (std::get<EventHover>(event.variant).active) report_focus();
            break;
        default: break;
    }
}

// Enumerations: a radio row with a details text beside it.

ConfigOptionEnum::ConfigOptionEnum(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                                   const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                                   ConfigOptionFocusHandler on_focus)
    : ConfigOptionElement(id, parent, std::move(option_id), option_index, config, std::move(on_change),
                          std::move(on_focus)) {
    ContextId context = get_current_context();
    Element* line = context.create_element<Element>(this, 0, "div", false);
    line->set_display(Display::Flex);
    line->set_flex_direction(FlexDirection::Row);
    line->set_align_items(AlignItems::Center);
    line->set_justify_content(JustifyContent::FlexStart);
    line->set_width(100.0f, Unit::Percent);
    line->set_gap(12.0f);
    // The details go under the choices where both do not fit side by side.
    line->set_flex_wrap(FlexWrap::Wrap);
    name_label_->set_margin_bottom(4.0f);

    radio_ = context.create_element<Radio>(line);
    // The choices wrap onto more lines inside the dialog.
    radio_->set_flex_wrap(FlexWrap::Wrap);
    radio_->set_row_gap(4.0f);
    radio_->set_focus_callback([this](bool active) {
        if (!active) return;
        // The callback tells only that the radio has the focus, not which choice. The choice
        // carrying the `focus` pseudo-class is looked for, so that choices wrapped over several
        // lines scroll to the right one; if none has it, the radio itself is shown.
        Element* focused = radio_;
        for (RadioOption* choice : radio_->get_options())
            if (choice->is_pseudo_class_set("focus")) focused = choice;
        report_focus();
        show_focused(focused);
    });
    radio_->add_index_changed_callback([this](uint32_t position) {
        // The radio speaks in positions, the store in values. With choices of values 0, 2 and 5,
        // position 1 reports 2; a position past the list, such as the one `update_value` uses for
        // no match, reports nothing.
        const auto& list = choices();
        if (position < list.size()) report_change(list[position].value);
    });
    // The details say what the player must know of the choice (not available
    // here, what it renders at): in the options' own size, and in the light
    // blue that reads on the modal's dark background at every window size.
    details_label_ = context.create_element<Label>(line, "", LabelStyle::Normal);
    details_label_->set_color(ThemeColor::PrimaryL);
    // Added in the order of `choices()`, so that a radio position is also an index into that list;
    // the change callback, `update_value` and `update_entries_disabled` rely on this. The entries
    // must exist before the updates below select, enable or disable them.
    for (const auto& choice : choices()) radio_->add_option(choice.name);

    update_value();
    update_details();
    update_disabled();
}

const std::vector<vuderu::config::EnumOptionChoice>& ConfigOptionEnum::choices() const {
    // Throws `std::bad_variant_access` if the option is no enumeration, so the row class must be
    // chosen by the option's type.
    return std::get<EnumOptionDetails>(option().details).choices;
}

void ConfigOptionEnum::update_value() {
    const uint32_t held = std::get<uint32_t>(get_value());
    const auto& list = choices();
    // Starts one past the last entry and stays there if no choice has the held value. With values
    // 0, 2 and 5, a held 5 gives position 2, and a held 3 gives position 3, which names no choice.
    // Of choices with equal values the first is taken.
    uint32_t position = static_cast<uint32_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == held) {
            position = static_cast<uint32_t>(i);
            break;
        }
    }
    radio_->set_index(position);
}

// The text is asked of the store at each call, and `update_value` does not do this, so a change
// that affects the text needs a call of its own.
void ConfigOptionEnum::update_details() { details_label_->set_text(config_.get_option_status_text(option_index_)); }

void ConfigOptionEnum::update_disabled() {
    if (choices().empty()) return;
    // A disabled option overrides the state of its choices. Once it is enabled again, the
    // per-choice states are read anew, so a choice the store disables does not come back with the
    // rest.
    if (is_disabled()) {
        for (RadioOption* entry : radio_->get_options()) entry->set_enabled(false);
        return;
    }
    update_entries_disabled();
}

void ConfigOptionEnum::update_entries_disabled() {
    const auto& entries = radio_->get_options();
    for (size_t i = 0; i < entries.size(); ++i) {
        radio_->set_option_enabled(static_cast<uint32_t>(i),
                                   !config_.is_enum_choice_disabled(option_index_, static_cast<uint32_t>(i)));
    }
}

// Numbers: a slider.

ConfigOptionNumber::ConfigOptionNumber(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                                       const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                                       ConfigOptionFocusHandler on_focus)
    : ConfigOptionElement(id, parent, std::move(option_id), option_index, config, std::move(on_change),
                          std::move(on_focus)) {
    const auto& details = std::get<NumberOptionDetails>(option().details);
    slider_ = get_current_context().create_element<Slider>(this, details.percent ? SliderType::Percent
                                                                                  : SliderType::Double);
    slider_->set_width(100.0f, Unit::Percent);
    slider_->set_max_width(512.0f);
    // The limits, step and precision are given to the slider before `update_value` sets the value,
    // so the value meets the range it belongs to.
    slider_->set_min_value(details.min);
    slider_->set_max_value(details.max);
    slider_->set_step_value(details.step);
    slider_->set_precision(details.precision);
    slider_->add_value_changed_callback([this](double value) { report_change(value); });
    slider_->set_focus_callback([this](bool active) {
        if (!active) return;
        report_focus();
        show_focused(slider_);
    });
    update_value();
    update_disabled();
}

void ConfigOptionNumber::update_value() { slider_->set_value(std::get<double>(get_value())); }

// Switches the whole row, where the other kinds switch their control or its entries.
void ConfigOptionNumber::update_disabled() { set_enabled(!is_disabled()); }

// Strings: a text field.

ConfigOptionString::ConfigOptionString(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                                       const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                                       ConfigOptionFocusHandler on_focus)
    : ConfigOptionElement(id, parent, std::move(option_id), option_index, config, std::move(on_change),
                          std::move(on_focus)) {
    name_label_->set_margin_bottom(4.0f);
    input_ = get_current_context().create_element<TextInput>(this, true);
    input_->set_width(100.0f, Unit::Percent);
    input_->set_max_width(100.0f, Unit::Percent);
    // Filled before the change callback is attached, so that the text from the store is not
    // reported as an edit.
    update_value();
    input_->add_text_changed_callback([this](const std::string& text) { report_change(text); });
    input_->set_focus_callback([this](bool active) {
        if (!active) return;
        report_focus();
        show_focused(input_);
    });
}

void ConfigOptionString::update_value() { input_->set_text(std::get<std::string>(get_value())); }

// Only the field is switched: the row's own enabled flag stays with `update_hidden`.
void ConfigOptionString::update_disabled() { input_->set_enabled(!is_disabled()); }

// Booleans: a toggle.

ConfigOptionBool::ConfigOptionBool(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                                   const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                                   ConfigOptionFocusHandler on_focus)
    : ConfigOptionElement(id, parent, std::move(option_id), option_index, config, std::move(on_change),
                          std::move(on_focus)) {
    name_label_->set_margin_bottom(4.0f);
    toggle_ = get_current_context().create_element<Toggle>(this, 0);
    // As with the text field, the first value goes in before the callback is attached.
    update_value();
    toggle_->add_checked_callback([this](bool checked) { report_change(checked); });
    // The toggle reports no focus; it is only shown.
    toggle_->set_focus_callback([this](bool active) {
        if (active) show_focused(toggle_);
    });
}

void ConfigOptionBool::update_value() { toggle_->set_checked(std::get<bool>(get_value())); }

void ConfigOptionBool::update_disabled() { toggle_->set_enabled(!is_disabled()); }

}  // namespace vuderuui
