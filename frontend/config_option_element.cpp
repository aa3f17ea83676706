#include "frontend/config_option_element.h"

#include <variant>

namespace vuderuui {

using vuderu::config::ConfigValue;
using vuderu::config::EnumOptionDetails;

ConfigOptionElement::ConfigOptionElement(vuderu::config::Config& config, size_t option_index,
                                         ConfigOptionChangeHandler on_change)
    : config_(config), index_(option_index), on_change_(std::move(on_change)) {
    (void)config_.get_option(index_);  // an index past the schema throws here, not later
}

ConfigValue ConfigOptionElement::shown_value() const {
    const std::string& id = option().id;
    return config_.is_pending_mode() ? config_.get_temp_option_value(id) : config_.get_option_value(id);
}

void ConfigOptionElement::change(const ConfigValue& value) {
    if (is_disabled() || is_hidden() || !on_change_) return;
    on_change_(option().id, value);
}

const std::vector<vuderu::config::EnumOptionChoice>& ConfigOptionEnum::choices() const {
    return std::get<EnumOptionDetails>(option().details).choices;
}

int ConfigOptionEnum::selected_position() const {
    ConfigValue shown = shown_value();
    const auto* held = std::get_if<uint32_t>(&shown);
    if (held == nullptr) return -1;
    const auto& list = choices();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == *held) return static_cast<int>(i);
    }
    return -1;
}

bool ConfigOptionEnum::is_choice_disabled(size_t position) const {
    return config().is_enum_choice_disabled(option_index(), static_cast<uint32_t>(position));
}

std::string ConfigOptionEnum::status_text() const { return config().get_option_status_text(option_index()); }

void ConfigOptionEnum::select(size_t position) {
    const auto& list = choices();
    if (position >= list.size() || is_choice_disabled(position)) return;
    change(list[position].value);
}

double ConfigOptionNumber::value() const {
    ConfigValue shown = shown_value();
    const auto* held = std::get_if<double>(&shown);
    return held ? *held : 0.0;
}

std::string ConfigOptionString::value() const {
    ConfigValue shown = shown_value();
    const auto* held = std::get_if<std::string>(&shown);
    return held ? *held : std::string();
}

bool ConfigOptionBool::value() const {
    ConfigValue shown = shown_value();
    const auto* held = std::get_if<bool>(&shown);
    return held ? *held : false;
}

}  // namespace vuderuui
