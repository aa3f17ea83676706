/*
 * Turns the JSON that describes a mod's options into entries of a config::Config, and checks that
 * a stored config document belongs to the mod. Options and their dependencies are parsed by
 * separate calls: a dependency looks its source option up in the config, so the source must have
 * been added before. Parsing an option stops at the first error, returning its code and passing
 * the key concerned to the error helper. An option reaches the config only once all its fields
 * have been accepted.
 */
#include "runtime/mods/mod_config_schema.h"

#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "runtime/config.h"
#include "runtime/mods/json_fields.h"

namespace vuderu::mods {
namespace {

using nlohmann::json;
using config::ConfigOption;
using config::ConfigOptionType;
using config::ConfigValue;

// The lookup is exact, case included: "Enum" is accepted, "enum" is not.
const std::map<std::string, ConfigOptionType> config_option_types = {
    {"Enum", ConfigOptionType::Enum},
    {"Number", ConfigOptionType::Number},
    {"String", ConfigOptionType::String},
    {"Bool", ConfigOptionType::Bool},
};

using json_fields::fail;
using json_fields::is_string_array;

// Handed to each json_fields::get call below, so that field errors come back as schema errors.
constexpr json_fields::Codes kSchemaCodes{ModOpenError::MissingConfigSchemaField,
                                          ModOpenError::IncorrectConfigSchemaFieldType};

ModOpenError get_string(const json& option, const char* key, bool required, std::string& out,
                        std::string& error_param) {
    return json_fields::get(option, key, required, out, error_param, kSchemaCodes);
}

ModOpenError get_number(const json& option, const char* key, double& out, std::string& error_param) {
    return json_fields::get(option, key, false, out, error_param, kSchemaCodes);
}

ModOpenError get_bool(const json& option, const char* key, bool& out, std::string& error_param) {
    return json_fields::get(option, key, false, out, error_param, kSchemaCodes);
}

// Truncated toward zero, held within the 32-bit range.
int32_t to_precision(double value) {
    // The limits are tested before the cast because converting a double outside the int32_t range
    // is undefined behaviour. So 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(value));
}

// A choice's value is its position in "options", counted from 0: with ["low", "mid", "high"] and
// the default "mid", default_value becomes 1. Reordering the texts in a schema therefore changes
// the numbers they stand for.
ModOpenError parse_enum(const json& option, ConfigOption& out, std::string& error_param) {
    config::EnumOptionDetails details;
    if (const auto it = option.find("options"); it != option.end()) {
        if (!is_string_array(*it)) return fail(error_param, "options", ModOpenError::IncorrectConfigSchemaFieldType);
        uint32_t position = 0;
        for (const json& entry : *it) {
            const std::string& text = entry.get_ref<const std::string&>();
            // Looked up before the append, or each text would find itself. Texts must be unique
            // because defaults and dependency matches are resolved to a choice by text.
            if (config::find_choice_by_key(details.choices, text) != nullptr) {
                return fail(error_param, "options", ModOpenError::DuplicateEnumStrings);
            }
            details.choices.emplace_back(position++, text);
        }
    }
    // Has to follow "options", since the default is searched among the choices gathered there.
    // Without "options" the list is empty and a default text is refused as invalid.
    if (const auto it = option.find("default"); it != option.end()) {
        if (!it->is_string()) return fail(error_param, "default", ModOpenError::IncorrectConfigSchemaFieldType);
        const config::EnumOptionChoice* choice =
            config::find_choice_by_key(details.choices, it->get_ref<const std::string&>());
        if (choice == nullptr) return fail(error_param, "default", ModOpenError::InvalidConfigSchemaDefault);
        details.default_value = choice->value;
    }
    out.details = std::move(details);
    return ModOpenError::Good;
}

// Every field here is optional. The chain runs a getter only while the previous ones succeeded, so
// the error returned is that of the first bad key in this order.
ModOpenError parse_number(const json& option, ConfigOption& out, std::string& error_param) {
    config::NumberOptionDetails details;
    // Read as a double like the other numbers, then narrowed once all the fields are accepted.
    double precision = 0;
    ModOpenError e = get_number(option, "min", details.min, error_param);
    if (e == ModOpenError::Good) e = get_number(option, "max", details.max, error_param);
    if (e == ModOpenError::Good) e = get_number(option, "step", details.step, error_param);
    if (e == ModOpenError::Good) e = get_number(option, "precision", precision, error_param);
    if (e == ModOpenError::Good) e = get_bool(option, "percent", details.percent, error_param);
    if (e == ModOpenError::Good) e = get_number(option, "default", details.default_value, error_param);
    if (e != ModOpenError::Good) return e;
    details.precision = to_precision(precision);
    out.details = details;
    return ModOpenError::Good;
}

// The values of "matches" for a source option, in the source's type; empty
// when the shape is wrong or the source's type takes no matches.
std::vector<ConfigValue> parse_dependency_matches(const json& matches, const ConfigOption& source) {
    std::vector<ConfigValue> values;
    switch (source.type) {
        case ConfigOptionType::Enum: {
            if (!is_string_array(matches)) break;
            const auto& choices = std::get<config::EnumOptionDetails>(source.details).choices;
            for (const json& entry : matches) {
                const auto* choice = config::find_choice_by_key(choices, entry.get_ref<const std::string&>());
                // Leaves only the loop, so the values found so far are kept. With the choices
                // "low" and "high", ["low", "x", "high"] yields just 0, while ["x", "low"] yields
                // nothing and makes the caller refuse the dependency.
                if (choice == nullptr) break;  // the first unknown text ends the list
                values.emplace_back(choice->value);
            }
            break;
        }
        case ConfigOptionType::Bool:
            // A single boolean, not an array of them.
            if (matches.is_boolean()) values.emplace_back(matches.get<bool>());
            break;
        // These two types yield no values, so an option cannot depend on a number or a string
        // option.
        case ConfigOptionType::Number:
        case ConfigOptionType::String: break;
    }
    return values;
}

// Handles both kinds of dependency, with `disable` choosing which one is added. False means the
// entry is present but malformed; the caller picks the error code. Nothing is added to the config
// unless every check passes.
bool parse_option_dependency(const json& option, const char* key, config::Config& config, bool disable) {
    const auto it = option.find(key);
    // A dependency is optional, so a missing key is a success.
    if (it == option.end()) return true;
    if (!it->is_object()) return false;
    const auto source_id = it->find("id");
    if (source_id == it->end() || !source_id->is_string()) return false;
    const std::string& source = source_id->get_ref<const std::string&>();
    // Also refuses a source that has not been added yet, and guards the lookup by id below.
    if (!config.has_option(source)) return false;
    const auto matches = it->find("matches");
    if (matches == it->end()) return false;
    std::vector<ConfigValue> values = parse_dependency_matches(*matches, config.get_option_by_id(source));
    if (values.empty()) return false;
    // Expects an option that parse_mod_config_option has accepted, where "id" is known to be a
    // string; json::value throws when the key holds another type.
    const std::string dependent = option.value("id", std::string());
    if (disable) {
        config.add_option_disabled_dependency(dependent, source, std::move(values));
    } else {
        config.add_option_hidden_dependency(dependent, source, std::move(values));
    }
    return true;
}

}  // namespace

// With a null `config` the option is only checked: the same errors are returned, and nothing is
// stored.
ModOpenError parse_mod_config_option(const json& option, config::Config* config, std::string& error_param) {
    if (!option.is_object()) {
        // Not an option at all: every key it must have is missing.
        return fail(error_param, "id", ModOpenError::MissingConfigSchemaField);
    }
    ConfigOption out;
    std::string type_name;
    ModOpenError e = get_string(option, "id", true, out.id, error_param);
    if (e == ModOpenError::Good) e = get_string(option, "name", true, out.name, error_param);
    if (e == ModOpenError::Good) e = get_string(option, "description", false, out.description, error_param);
    if (e == ModOpenError::Good) e = get_string(option, "type", true, type_name, error_param);
    if (e != ModOpenError::Good) return e;
    const auto type = config_option_types.find(type_name);
    // The key is present but its text names no known type, so this is reported as a wrong field
    // type, not as a missing field.
    if (type == config_option_types.end()) return fail(error_param, "type", ModOpenError::IncorrectConfigSchemaFieldType);
    out.type = type->second;
    switch (out.type) {
        case ConfigOptionType::Enum: e = parse_enum(option, out, error_param); break;
        case ConfigOptionType::Number: e = parse_number(option, out, error_param); break;
        case ConfigOptionType::String: {
            config::StringOptionDetails details;
            e = get_string(option, "default", false, details.default_value, error_param);
            out.details = std::move(details);
            break;
        }
        case ConfigOptionType::Bool: {
            config::BoolOptionDetails details;
            e = get_bool(option, "default", details.default_value, error_param);
            out.details = details;
            break;
        }
    }
    // Covers the type-specific parsers above; the details of a failed option are dropped together
    // with `out`.
    if (e != ModOpenError::Good) return e;
    if (config != nullptr) config->add_option(std::move(out));
    return ModOpenError::Good;
}

// Meant to run after the options it may refer to are in `config`. "disabled_from" is handled
// first, so when "hidden_from" then fails, a disabling dependency already added remains in the
// config.
ModOpenError parse_option_dependencies(const json& option, config::Config& config) {
    if (!parse_option_dependency(option, "disabled_from", config, true)) {
        return ModOpenError::InvalidDisableOptionDependency;
    }
    if (!parse_option_dependency(option, "hidden_from", config, false)) {
        return ModOpenError::InvalidHiddenOptionDependency;
    }
    return ModOpenError::Good;
}

// The result is that of config.load, which is given this check on the document. The check requires
// a "mod_id" equal to `mod_id`, so that one mod does not take over another's values, and a
// "storage" object.
bool parse_mod_config_storage(const std::string& mod_id, config::Config& config) {
    // The id is captured by copy, so the check does not depend on the lifetime of the caller's
    // string.
    return config.load([mod_id](const config::Json& document) {
        if (!document.is_object()) return false;
        const auto id = document.find("mod_id");
        if (id == document.end() || !id->is_string() || id->get_ref<const std::string&>() != mod_id) return false;
        const auto storage = document.find("storage");
        return storage != document.end() && storage->is_object();
    });
}

}  // namespace vuderu::mods
