// The JSON file of a configuration store: where it lives, how it is read (with
// the ".bak" fallback) and how it is written (through ".temp" and a rename).

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/config.h"
#include "runtime/config_path.h"
#include "runtime/version_number.h"
#include "runtime/safe_file.h"

namespace vuderu::config {
namespace {

// Number options of precision 0 are stored as signed 32-bit integers, truncated
// toward zero; values outside that range are held at its ends (NaN as 0).
int32_t to_stored_integer(double value) {
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it,
    // so it is caught first.
    if (std::isnan(value)) return 0;
    // The ends are tested before the cast because converting a double outside the int32_t range is
    // undefined. So 3e9 becomes 2147483647, while 2.9 becomes 2 and -2.9 becomes -2.
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

const char* expected_json_kind(ConfigOptionType type) {
    switch (type) {
        case ConfigOptionType::Enum: return "a choice name";
        case ConfigOptionType::Number: return "a number";
        case ConfigOptionType::String: return "a string";
        case ConfigOptionType::Bool: return "true or false";
    }
    // Reached only when the type holds a value outside the four enumerators.
    return "a value";
}

// Why a present member cannot give its option a value, or nothing when it can.
std::optional<std::string> member_problem(const Json& member, const ConfigOption& option) {
    switch (option.type) {
        case ConfigOptionType::Enum:
            // A break leads to the shared wrong-type message at the end; only an enum string that
            // matches no choice gets a message of its own.
            if (!member.is_string()) break;
            if (find_choice_by_key(std::get<EnumOptionDetails>(option.details).choices,
                                   member.get_ref<const std::string&>()) == nullptr) {
                return "has no choice \"" + member.get<std::string>() + "\"";
            }
            return std::nullopt;
        case ConfigOptionType::Number:
            if (member.is_number()) return std::nullopt;
            break;
        case ConfigOptionType::String:
            if (member.is_string()) return std::nullopt;
            break;
        case ConfigOptionType::Bool:
            if (member.is_boolean()) return std::nullopt;
            break;
    }
    return std::string("holds ") + member.type_name() + ", not " + expected_json_kind(option.type);
}

// A document the store can use: an object, and for a mod's store one whose
// "storage" member, when present, is an object too.
std::optional<std::string> shape_problem(const Json& document, bool mod_store) {
    // The object test comes first because the member look-ups below need an object. A mod document
    // without "storage" passes, and load() then gives its options their defaults.
    if (!document.is_object()) return std::string("holds ") + document.type_name() + " instead of an object";
    if (mod_store && document.contains("storage") && !document["storage"].is_object()) {
        return std::string("has a \"storage\" member that is ") + document["storage"].type_name() +
               " instead of an object";
    }
    return std::nullopt;
}

// The parser quotes what it last read, which may be any bytes: keep the message
// to printable ASCII.
std::string printable(std::string_view text) {
    std::string out;
    // Bytes from 0x80 up become '?' whether char is signed or not: as negative values they fail
    // the first test, as large ones the second.
    for (char c : text) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

// Missing is kept apart from unusable because read_document() stays silent when neither file
// exists, and only an unusable file is a candidate for being moved aside.
enum class ReadResult { document, missing, unusable };

// Far above any store's document.
constexpr uint64_t kMaxSettingsFileSize = 16u << 20;

// Fills `out` with a usable document only when the result is document; after a shape failure it
// holds the rejected one. `problem` is written only for unusable and is phrased to follow a file
// name in a log line.
ReadResult parse_file(const std::filesystem::path& path, bool mod_store, Json& out, std::string& problem,
                      bool& regular_file) {
    FileContents contents = read_file_contents(path, kMaxSettingsFileSize);
    // Set before the first return, so the caller can rely on it for an unusable file too.
    regular_file = contents.regular_file;
    if (contents.status == FileContents::Status::missing) return ReadResult::missing;
    if (contents.status == FileContents::Status::unusable) {
        problem = contents.problem;
        return ReadResult::unusable;
    }
    // Caught before parsing, so that the log says "is empty" instead of quoting a parser error.
    if (contents.bytes.empty()) {
        problem = "is empty";
        return ReadResult::unusable;
    }
    try {
        out = Json::parse(contents.bytes);
    } catch (const nlohmann::json::exception& e) {
        problem = std::string("is not valid JSON (") + printable(e.what()) + ")";
        return ReadResult::unusable;
    }
    if (auto shape = shape_problem(out, mod_store)) {
        problem = *shape;
        return ReadResult::unusable;
    }
    return ReadResult::document;
}

// Reads a store's document from `path`, or from its ".bak" copy when the file
// is missing or unusable. An unusable file is moved aside first (it would
// otherwise become the ".bak" copy at the next save and push a good one out).
// Reports on standard error what it could not use.
std::optional<Json> read_document(const std::filesystem::path& path, bool mod_store,
                                  std::filesystem::path& source) {
    Json document;
    std::string problem;
    bool regular_file = false;
    ReadResult main = parse_file(path, mod_store, document, problem, regular_file);
    if (main == ReadResult::document) {
        source = path;
        return document;
    }
    const std::filesystem::path backup = path_with_suffix(path, ".bak");
    if (main == ReadResult::unusable) {
        std::string kept;
        // Only a regular file is moved aside; for anything else `kept` stays empty and the log
        // line goes straight on to the backup.
        if (regular_file) {
            std::string error;
            const std::filesystem::path aside = keep_damaged_file(path, error);
            kept = aside.empty() ? "; it " + error : "; it was kept as \"" + aside.string() + "\"";
        }
        cvlog::log(cvlog::Runtime, "Settings file \"%s\" %s%s; trying its backup.",
                   cvlog::printable(path.string()).c_str(), problem.c_str(), kept.c_str());
    }
    bool backup_regular = false;
    // Reuses `problem`, which is possible because the main file's reason has already been logged.
    ReadResult bak = parse_file(backup, mod_store, document, problem, backup_regular);
    if (bak == ReadResult::document) {
        if (main == ReadResult::missing) {
            cvlog::log(cvlog::Runtime, "Settings file \"%s\" is missing; reading its backup.",
                       cvlog::printable(path.string()).c_str());
        }
        cvlog::log(cvlog::Runtime, "Using the settings of \"%s\".", cvlog::printable(backup.string()).c_str());
        // Tells load() which file the values came from, so that its messages about single settings
        // name the backup and not the main file.
        source = backup;
        return document;
    }
    if (bak == ReadResult::unusable) {
        cvlog::log(cvlog::Runtime, "Backup file \"%s\" %s.", cvlog::printable(backup.string()).c_str(),
                   problem.c_str());
    }
    // When both files are missing, as on a first start, nothing is logged and the defaults are
    // used quietly.
    if (main == ReadResult::unusable || bak == ReadResult::unusable) {
        cvlog::log(cvlog::Runtime, "No readable settings for \"%s\"; using the defaults.",
                   cvlog::printable(path.string()).c_str());
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path Config::get_file_path() const {
    // Mod stores sit in a "mod_config" subfolder, so their files are apart from those of the other
    // stores.
    std::filesystem::path path = get_config_path();
    if (is_mod_config_) path /= "mod_config";
    return path / file_name_;
}

Json Config::to_json() const {
    // Json keeps insertion order, so members are gathered in a sorted map first. The order in the
    // file then depends on the ids and not on the order in which options were added.
    std::map<std::string, Json> members;  // ascending byte order of the keys
    for (const ConfigOption& option : schema_.options) {
        ConfigValue value = get_option_value(option.id);
        // A custom serializer replaces the conversion by type, so it receives the value whatever
        // alternative it holds. An empty function counts as none.
        if (auto it = serializers_.find(option.id); it != serializers_.end() && it->second) {
            members[option.id] = it->second(value);
            continue;
        }
        switch (option.type) {
            case ConfigOptionType::Enum: {
                const auto* held = std::get_if<uint32_t>(&value);
                const auto& choices = std::get<EnumOptionDetails>(option.details).choices;
                const EnumOptionChoice* choice = held ? find_choice_by_value(choices, *held) : nullptr;
                // A value that matches no choice is left out of the document, and the next load
                // gives the option its default. The other types are likewise left out when the
                // value holds another alternative.
                if (choice != nullptr) members[option.id] = choice->key;
                break;
            }
            case ConfigOptionType::Number:
                if (const auto* held = std::get_if<double>(&value)) {
                    if (std::get<NumberOptionDetails>(option.details).precision == 0) {
                        // With precision 0, a held 50.7 is written as 50; with precision 1 it is
                        // written as 50.7.
                        members[option.id] = to_stored_integer(*held);
                    } else {
                        members[option.id] = *held;
                    }
                }
                break;
            case ConfigOptionType::String:
                if (const auto* held = std::get_if<std::string>(&value)) members[option.id] = *held;
                break;
            case ConfigOptionType::Bool:
                if (const auto* held = std::get_if<bool>(&value)) members[option.id] = *held;
                break;
        }
    }
    Json options = Json::object();
    for (auto& [key, member] : members) options[key] = std::move(member);
    // Other stores have their options at the top level; a mod's options are nested under "storage"
    // beside the identifying members. load() unwraps the same two layouts.
    if (!is_mod_config_) return options;

    Json document = Json::object();
    document["mod_id"] = id_;
    document["mod_version"] = mod_version_;
    document["vuderu_version"] = get_project_version().to_string();
    document["storage"] = std::move(options);
    return document;
}

ConfigValue Config::value_from_json(const Json& json_value, const ConfigOption& option) const {
    // The deserializer gets the raw member, which is JSON null when load() found none, so it has
    // to cope with null and with any JSON type.
    if (auto it = deserializers_.find(option.id); it != deserializers_.end() && it->second) {
        return it->second(json_value);
    }
    switch (option.type) {
        case ConfigOptionType::Enum: {
            const auto& details = std::get<EnumOptionDetails>(option.details);
            if (json_value.is_string()) {
                // Keys match without regard to case: "high" in the file selects a choice whose key
                // is "High", and to_json() writes it back as "High".
                if (const auto* choice = find_choice_by_key(details.choices, json_value.get_ref<const std::string&>())) {
                    return choice->value;
                }
            }
            return details.default_value;
        }
        case ConfigOptionType::Number:
            if (json_value.is_number()) return json_value.get<double>();
            return std::get<NumberOptionDetails>(option.details).default_value;
        case ConfigOptionType::String:
            if (json_value.is_string()) return json_value.get<std::string>();
            return std::get<StringOptionDetails>(option.details).default_value;
        case ConfigOptionType::Bool:
            if (json_value.is_boolean()) return json_value.get<bool>();
            return std::get<BoolOptionDetails>(option.details).default_value;
    }
    return {};
}

bool Config::load(const DocumentValidator& validator) {
    std::lock_guard lock(lock_.mutex);
    const std::filesystem::path path = get_file_path();
    std::filesystem::path source;
    std::optional<Json> document = read_document(path, is_mod_config_, source);

    if (document) {
        // A rejected document ends the load before any value, callback or flag is touched. This is
        // the only way load() returns false.
        if (validator && !validator(*document)) return false;
        // A shared null that stands for every member not found. It is static so that the
        // references bound to it below stay valid.
        static const Json absent;
        const Json& options = is_mod_config_ ? (document->contains("storage") ? (*document)["storage"] : absent)
                                             : *document;
        if (options.is_object()) {
            for (const auto& [key, member] : options.items()) {
                // Unknown members are only reported. to_json() builds its document from the schema
                // alone, so they are not carried into what it produces.
                if (!has_option(key)) {
                    cvlog::log(cvlog::Runtime, "\"%s\": ignoring unknown setting \"%s\".",
                               cvlog::printable(source.string()).c_str(), cvlog::printable(key).c_str());
                }
            }
        }
        for (size_t i = 0; i < schema_.options.size(); ++i) {
            const ConfigOption& option = schema_.options[i];
            // The contains() test must come first, because operator[] on a const object requires
            // the key to exist.
            const Json& member = options.is_object() && options.contains(option.id) ? options[option.id] : absent;
            // An absent member and an explicit null both take the default without a message.
            // Options with a deserializer are not checked, since their stored form need not match
            // their type.
            if (!member.is_null() && deserializers_.count(option.id) == 0) {
                if (auto problem = member_problem(member, option)) {
                    cvlog::log(cvlog::Runtime, "\"%s\": setting \"%s\" %s; using its default.",
                               cvlog::printable(source.string()).c_str(),
                               option.id.c_str(), problem->c_str());
                }
            }
            ConfigValue value = value_from_json(member, option);
            applied_values_[option.id] = value;
            if (pending_mode_) pending_values_[option.id] = value;
            // Old and new value are the same here; the context is what marks a load. Options are
            // handled in index order, so a callback that reads a later option still finds its
            // value from before this load.
            fire_change(i, value, value, OptionChangeContext::loaded);
        }
        changed_options_.clear();  // pending and applied values are the same now
        // Runs after the loop because a rule may depend on an option at any index, so all values
        // must be in place first.
        update_all_option_dependencies();
        // Cleared after the callbacks and the dependency update, so that notices queued by either
        // are dropped too.
        option_updates_.clear();
        loaded_ = true;
        // Called with the values and loaded_ already set, and still under the store's lock, which
        // this thread may take again.
        if (on_loaded) on_loaded();
        return true;
    }

    // No document could be read. The result is still true, so a caller cannot take true to mean
    // that a file was found.
    revert_pending_values();
    if (!is_mod_config_) apply_and_save();
    update_all_option_dependencies();
    option_updates_.clear();
    loaded_ = true;
    return true;
}

bool Config::save(const Json& document) {
    const std::filesystem::path path = get_file_path();
    std::string error;
    // Writes with an indent of 4 and leaves non-ASCII text unescaped. The replace handler
    // substitutes invalid UTF-8, where the default handler would throw and the save would be lost.
    const bool result = replace_file(path, document.dump(4, ' ', false, Json::error_handler_t::replace), {}, error);
    if (!result) cvlog::log(cvlog::Runtime, "Could not save settings: %s.", error.c_str());
    if (after_saved) after_saved();
    return result;
}

}  // namespace vuderu::config
