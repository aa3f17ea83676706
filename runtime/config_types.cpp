/*
 * Records dependency rules and looks up defaults and enum choices. The look-ups scan in list
 * order, so the first of several matches wins, and they return pointers into the caller's vector
 * that are valid only until it changes.
 */
#include "runtime/config_types.h"

#include "runtime/safe_file.h"

namespace vuderu::config {

void OptionDependencies::record(size_t dependent, size_t source, std::vector<ConfigValue> values) {
    dependents[source].insert(dependent);
    trigger_values[dependent] = std::move(values);
}

ConfigValue default_value_of(const ConfigOption& option) {
    // The alternative held in `details` decides the result, not the option's `type` field, so the
    // two must agree.
    return std::visit(
        [](const auto& details) -> ConfigValue { return ConfigValue{details.default_value}; }, option.details);
}

const EnumOptionChoice* find_choice_by_value(const std::vector<EnumOptionChoice>& choices, uint32_t value) {
    for (const EnumOptionChoice& c : choices) {
        if (c.value == value) return &c;
    }
    return nullptr;
}

const EnumOptionChoice* find_choice_by_key(const std::vector<EnumOptionChoice>& choices, std::string_view key) {
    for (const EnumOptionChoice& c : choices) {
        if (ascii_equals_ignore_case(c.key, key)) return &c;
    }
    return nullptr;
}

bool choice_is_unused(const std::vector<EnumOptionChoice>& choices, std::string_view key, uint32_t value) {
    if (choices.empty()) return true;
    return find_choice_by_key(choices, key) == nullptr && find_choice_by_value(choices, value) == nullptr;
}

}  // namespace vuderu::config
