/*
 * Shows the options of one config as a column of rows beside a description, with an Apply button
 * when the config holds changes back as pending. Rows report focus and new values through two
 * callbacks made here, and new values go straight into the config. Changes made elsewhere come
 * back as a list of updates, taken at each Update event and passed to the rows concerned. Each
 * pass queues the next one, so this polling goes on as long as the page gets its events.
 */
#include "frontend/config_page_options_menu.h"

#include <cstdio>
#include <string>
#include <variant>

#include "common/log.h"
#include "frontend/modal.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "common/printable.h"

namespace vuderuui {

using vuderu::config::ConfigOptionType;
using vuderu::config::ConfigValue;
using vuderu::config::OptionUpdateKind;

namespace {

// A value as the file would hold it: an Enum's choice by its key.
std::string value_text(const vuderu::config::ConfigOption& option, const ConfigValue& value) {
    // A number that matches none of the option's choices is written as digits: 7 without a choice
    // of that value gives "7".
    if (const uint32_t* choice = std::get_if<uint32_t>(&value)) {
        if (const auto* details = std::get_if<vuderu::config::EnumOptionDetails>(&option.details))
            for (const vuderu::config::EnumOptionChoice& c : details->choices)
                if (c.value == *choice) return c.key;
        return std::to_string(*choice);
    }
    if (const double* number = std::get_if<double>(&value)) {
        char text[32];
        // %g keeps six significant digits, so 0.5 gives "0.5" and 1234567 gives "1.23457e+06"; the
        // buffer has ample room for that.
        std::snprintf(text, sizeof text, "%g", *number);
        return text;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    if (const bool* on = std::get_if<bool>(&value)) return *on ? "true" : "false";
    // Reached when the variant holds none of the four types above.
    return "nothing";
}

}  // namespace

ConfigPageOptionsMenu::ConfigPageOptionsMenu(ResourceId id, Element* parent, vuderu::config::Config& config,
                                             bool description_markup)
    : ConfigPage(id, parent, events(EventType::Hover, EventType::Update, EventType::MenuAction)),
      config_(config),
      description_markup_(description_markup) {
    set_as_navigation_container(NavigationType::Vertical);
    // The rows are built before the description element exists, hence the null tests in the two
    // description methods.
    render_config_options();

    description_ = get_current_context().create_element<Element>(body->right, 0u, "p", true);
    description_->set_typography(Typography::Body);
    description_->set_line_height(28.0f);
    description_->set_padding(8.0f);
    // A mod's description may hold a word longer than the pane: it breaks inside.
    description_->set_overflow_wrap(OverflowWrap::Anywhere);
    set_description("");

    // Only pending mode gets a footer and an Apply button, so other methods test apply_button_
    // before using it.
    if (config_.is_pending_mode()) {
        show_footer();
        render_confirmation_footer();
    }
}

ConfigPageOptionsMenu::~ConfigPageOptionsMenu() = default;

void ConfigPageOptionsMenu::render_config_options() {
    Element* left = body->left;
    left->clear_children();
    left->set_padding(0.0f);
    left->set_display(Display::Block);
    left->set_position(Position::Relative);
    left->set_height(100.0f, Unit::Percent);

    ContextId context = get_current_context();
    Element* list = context.create_element<Element>(left, 0u, "div", false);
    list->set_display(Display::Block);
    list->set_width(100.0f, Unit::Percent);
    list->set_min_height(100.0f, Unit::Percent);
    list->set_max_height(100.0f, Unit::Percent);
    list->set_padding(16.0f);
    list->set_overflow_y(Overflow::Auto);
    list->set_as_navigation_container(NavigationType::Vertical);

    // These pointers lead to the rows just cleared. The two callbacks below must be set before the
    // loop, because each row is handed them when it is created.
    option_elements_.clear();
    on_option_focus_ = [this](const std::string& option_id) { show_option_description(option_id); };
    on_option_change_ = [this](const std::string& option_id, ConfigValue value) {
        store_option_value(option_id, std::move(value));
    };

    // A copy, so the references taken in the loop do not depend on the config's own list.
    const std::vector<vuderu::config::ConfigOption> options = config_.get_config_schema().options;
    // The position i is handed to the row; process_option_updates likewise finds an option by its
    // position in the schema.
    for (uint64_t i = 0; i < options.size(); ++i) {
        const vuderu::config::ConfigOption& option = options[i];
        ConfigOptionElement* row = nullptr;
        switch (option.type) {
            case ConfigOptionType::Number:
                row = context.create_element<ConfigOptionNumber>(list, option.id, i, config_, on_option_change_,
                                                                 on_option_focus_);
                break;
            case ConfigOptionType::String:
                row = context.create_element<ConfigOptionString>(list, option.id, i, config_, on_option_change_,
                                                                 on_option_focus_);
                break;
            case ConfigOptionType::Bool:
                row = context.create_element<ConfigOptionBool>(list, option.id, i, config_, on_option_change_,
                                                               on_option_focus_);
                break;
            case ConfigOptionType::Enum:
                row = context.create_element<ConfigOptionEnum>(list, option.id, i, config_, on_option_change_,
                                                               on_option_focus_);
                break;
        }
        // An option whose type matches no case gets no row, and get_option_element returns null
        // for it.
        if (row == nullptr) continue;
        row->update_disabled();
        row->update_hidden();
        option_elements_.push_back(row);
    }
}

void ConfigPageOptionsMenu::render_confirmation_footer() {
    footer->set_as_navigation_container(NavigationType::Horizontal);
    apply_button_ = get_current_context().create_element<Button>(footer->right, "Apply", ButtonStyle::Secondary);
    // If changes are already pending when the page opens, the first Update event enables the
    // button.
    apply_button_->set_enabled(false);
    apply_button_->set_as_primary_focus(true);
    apply_button_->add_pressed_callback([this] {
        if (!config_.apply_and_save())
            cvlog::log(cvlog::Frontend, "Could not write %s.", cvlog::printable(config_.get_file_path().string()).c_str());
        // Asks the config instead of assuming success, so the button stays enabled if changes are
        // still pending after a failed write.
        apply_button_->set_enabled(config_.has_pending_changes());
    });
}

// The flag given to the constructor decides, for every text shown here, whether the element takes
// it unescaped.
void ConfigPageOptionsMenu::set_description(const std::string& text) {
    if (description_ == nullptr) return;
    if (description_markup_) {
        description_->set_text_unescaped(text);
    } else {
        description_->set_text(text);
    }
}

void ConfigPageOptionsMenu::show_option_description(const std::string& option_id) {
    if (description_ == nullptr) return;
    // Remembered so that a later change to this option's description can be matched with the pane.
    description_option_id_ = option_id;
    set_description(config_.get_option_by_id(option_id).description);
}

void ConfigPageOptionsMenu::store_option_value(const std::string& option_id, ConfigValue value) {
    config_.set_option_value(option_id, value);
    // Said as the page holds it: in force at once, or waiting for Apply.
    if (config_.has_option(option_id)) {
        const bool waits = config_.is_pending_mode();
        const ConfigValue held =
            waits ? config_.get_temp_option_value(option_id) : config_.get_option_value(option_id);
        cvlog::log(cvlog::Frontend, "%s %s: %s set to %s%s", config_.is_mod_config() ? "mod" : "settings",
                   cvlog::printable(config_.get_id()).c_str(), cvlog::printable(option_id).c_str(),
                   cvlog::printable(value_text(config_.get_option_by_id(option_id), held)).c_str(),
                   waits ? ", waiting for Apply" : "");
    }
    // Asks the config, because a change can also leave nothing pending, for instance when a value
    // is set back.
    if (config_.is_pending_mode() && apply_button_ != nullptr) apply_button_->set_enabled(config_.has_pending_changes());
}

// Null for an option without a row. The pointer is good until the rows are next rebuilt.
ConfigOptionElement* ConfigPageOptionsMenu::get_option_element(const std::string& option_id) const {
    for (ConfigOptionElement* row : option_elements_)
        if (row->get_option_id() == option_id) return row;
    return nullptr;
}

void ConfigPageOptionsMenu::process_option_updates() {
    // Queued before the early return below; otherwise the first pass without updates would end the
    // polling.
    queue_update();
    // Other threads append to the list under the store's lock: take it whole.
    const std::vector<vuderu::config::OptionUpdate> updates = config_.take_option_updates();
    if (updates.empty()) return;
    // Copied only when there is something to apply, which spares the many passes that find
    // nothing.
    const std::vector<vuderu::config::ConfigOption> options = config_.get_config_schema().options;
    for (const vuderu::config::OptionUpdate& update : updates) {
        // An index past the end of the schema has no option to name, so the update is dropped.
        if (update.index >= options.size()) continue;
        const std::string& option_id = options[update.index].id;
        ConfigOptionElement* row = get_option_element(option_id);
        if (row == nullptr) {
            cvlog::verbatim(cvlog::Stream::Out, "Failed to update conf option: '%s'\n", cvlog::printable(option_id).c_str());
            continue;
        }
        // Null for the other row types, for which status texts and disabled choices are skipped.
        auto* enum_row = dynamic_cast<ConfigOptionEnum*>(row);
        // One update can carry several kinds for the same option, applied in the order listed.
        for (OptionUpdateKind kind : update.kinds) {
            switch (kind) {
                case OptionUpdateKind::disabled: row->update_disabled(); break;
                case OptionUpdateKind::hidden: row->update_hidden(); break;
                case OptionUpdateKind::status_text:
                    if (enum_row) enum_row->update_details();
                    break;
                case OptionUpdateKind::disabled_choices:
                    if (enum_row) enum_row->update_entries_disabled();
                    break;
                case OptionUpdateKind::value: row->update_value(); break;
                case OptionUpdateKind::description:
                    // Other options need nothing now: their description is read from the config
                    // when they gain focus.
                    if (description_ != nullptr && description_option_id_ == option_id)
                        set_description(config_.get_option(update.index).description);
                    break;
            }
        }
    }
}

void ConfigPageOptionsMenu::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Update:
            // Catches pending changes that did not come from this page's rows. The comparison
            // avoids setting the button again at each update.
            if (apply_button_ != nullptr && apply_button_->is_enabled() != config_.has_pending_changes())
                apply_button_->set_enabled(config_.has_pending_changes());
            process_option_updates();
            break;
        case EventType::Hover:
            // Only the end of a hover matters here; the rows' focus callback fills the pane.
            if (!std::get<EventHover>(event.variant).active) set_description("");
            break;
        case EventType::MenuAction:
            // Does what the Apply button does, but leaves the button as it is; the next Update
            // event brings it into line.
            if (std::get<EventMenuAction>(event.variant).action == static_cast<int>(MenuAction::Apply) &&
                config_.is_pending_mode()) {
                if (!config_.apply_and_save())
                    cvlog::log(cvlog::Frontend, "Could not write %s.", cvlog::printable(config_.get_file_path().string()).c_str());
            }
            break;
        default: break;
    }
}

}  // namespace vuderuui
