#pragma once
// Values, option records and schema of a configuration store.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vuderu::config {

// Nothing, Enum (u32), Number (double), String, Bool, in this order. Values of
// different alternatives are never equal; doubles compare with == (NaN never equal).
using ConfigValue = std::variant<std::monostate, uint32_t, double, std::string, bool>;

enum class ConfigOptionType : uint32_t { Enum = 1, Number = 2, String = 3, Bool = 4 };

enum class OptionChangeContext : uint32_t { loaded = 0, pending = 1, applied = 2 };

// What the option page has to refresh for an option.
enum class OptionUpdateKind : int32_t {
    disabled = 0,
    hidden = 1,
    status_text = 2,
    disabled_choices = 3,
    value = 4,
    description = 5,
};

struct EnumOptionChoice {
    uint32_t value = 0;
    std::string key;   // the text stored in the file
    std::string name;  // the text shown

    EnumOptionChoice() = default;
    EnumOptionChoice(uint32_t value, std::string text) : value(value), key(text), name(std::move(text)) {}
    EnumOptionChoice(uint32_t value, std::string key, std::string name)
        : value(value), key(std::move(key)), name(std::move(name)) {}
};

struct EnumOptionDetails {
    std::vector<EnumOptionChoice> choices;  // in display order
    uint32_t default_value = 0;             // a choice value
};

struct NumberOptionDetails {
    double min = 0;
    double max = 0;
    double step = 0;
    int32_t precision = 0;  // digits after the point; 0 stores the value as an integer
    bool percent = false;
    double default_value = 0;
};

struct StringOptionDetails {
    std::string default_value;
};

struct BoolOptionDetails {
    bool default_value = false;
};

using OptionDetails = std::variant<EnumOptionDetails, NumberOptionDetails, StringOptionDetails, BoolOptionDetails>;

struct ConfigOption {
    std::string id;  // the key in the file, unique within a store
    std::string name;
    std::string description;
    bool hidden = false;  // never shown; ignores dependency-driven hiding
    ConfigOptionType type = ConfigOptionType::Bool;
    OptionDetails details;
};

// Rules of one kind (disabled or hidden): a dependent option takes the state while
// its source's current value equals one of its trigger values.
struct OptionDependencies {
    std::map<size_t, std::set<size_t>> dependents;              // source index -> dependent indices
    std::map<size_t, std::vector<ConfigValue>> trigger_values;  // dependent index -> values

    // A dependent has one trigger list: recording it again replaces the list.
    void record(size_t dependent, size_t source, std::vector<ConfigValue> values);
};

struct ConfigSchema {
    std::vector<ConfigOption> options;  // an option's index is its position
    std::map<std::string, size_t> option_index;
    OptionDependencies disabled_dependencies;
    OptionDependencies hidden_dependencies;
};

// The default of an option as a value of its type.
ConfigValue default_value_of(const ConfigOption& option);

// Choice-list look-ups; null when none matches.
const EnumOptionChoice* find_choice_by_value(const std::vector<EnumOptionChoice>& choices, uint32_t value);
const EnumOptionChoice* find_choice_by_key(const std::vector<EnumOptionChoice>& choices, std::string_view key);
// True when the list is empty or neither the key (ignoring case) nor the value is taken.
bool choice_is_unused(const std::vector<EnumOptionChoice>& choices, std::string_view key, uint32_t value);

}  // namespace vuderu::config
