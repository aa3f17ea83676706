#pragma once
// A configuration store: one tab's (or one mod's) typed options, their applied
// values and, in pending mode, a second set of values that wait until the user
// applies or discards them; change callbacks, rules that disable or hide options
// while another option holds certain values, and the notices that tell the option
// page which widgets to refresh. Its JSON file is read and written in
// config_file.cpp.
//
// Several threads use a store (the menus change it, the input thread and the
// renderer read it, code elsewhere queues notices): its value and notice
// accessors take the store's own recursive lock, which change callbacks, run
// under it, may take again.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Only the JSON type's declaration: the files that read or write documents include
// <nlohmann/json.hpp> themselves, so that the many files that include this header
// do not parse it.
#include <nlohmann/json_fwd.hpp>

#include "runtime/config_types.h"

namespace vuderu::config {

// Documents keep their members in insertion order; the store inserts option
// members sorted by key.
using Json = nlohmann::ordered_json;

using OptionChangeCallback =
    std::function<void(const ConfigValue& new_value, const ConfigValue& old_value, OptionChangeContext context)>;
using OptionDeserializer = std::function<ConfigValue(const Json& value)>;
using OptionSerializer = std::function<Json(const ConfigValue& value)>;
using DocumentValidator = std::function<bool(const Json& document)>;

struct OptionUpdate {
    size_t index;
    std::vector<OptionUpdateKind> kinds;  // in the order queued; a kind may repeat
};

// A store's lock; a moved or copied store gets a fresh one.
struct ConfigLock {
    mutable std::recursive_mutex mutex;
    ConfigLock() = default;
    ConfigLock(const ConfigLock&) {}
    ConfigLock& operator=(const ConfigLock&) { return *this; }
};

class Config {
public:
    Config(std::string name, std::string id, bool pending_mode);
    // A mod's store: "Mod Config", no id yet; the mod loader calls set_id and set_mod_version.
    Config();

    // Identity.
    const std::string& get_name() const { return name_; }
    const std::string& get_id() const { return id_; }
    const std::string& get_file_name() const { return file_name_; }
    const std::string& get_mod_version() const { return mod_version_; }
    bool is_pending_mode() const { return pending_mode_; }
    bool is_mod_config() const { return is_mod_config_; }
    bool is_loaded() const { return loaded_; }
    void set_id(const std::string& id);
    void set_mod_version(const std::string& version) { mod_version_ = version; }

    // Schema. Add every option, callback, rule and conversion before loading.
    void add_option(ConfigOption option);
    void add_enum_option(const std::string& id, const std::string& name, const std::string& description,
                         std::vector<EnumOptionChoice> choices, uint32_t default_value, bool hidden = false);
    void add_number_option(const std::string& id, const std::string& name, const std::string& description,
                           double min, double max, double step, int32_t precision, bool percent,
                           double default_value, bool hidden = false);
    void add_string_option(const std::string& id, const std::string& name, const std::string& description,
                           const std::string& default_value, bool hidden = false);
    void add_bool_option(const std::string& id, const std::string& name, const std::string& description,
                         bool default_value, bool hidden = false);
    // Number option of 0 to 100 in steps of 1, stored as an integer, shown as a percentage.
    void add_percent_option(const std::string& id, const std::string& name, const std::string& description,
                            double default_value, bool hidden = false);

    void add_option_change_callback(const std::string& id, OptionChangeCallback callback);
    void add_option_disabled_dependency(const std::string& dependent_id, const std::string& source_id,
                                        std::vector<ConfigValue> values);
    void add_option_disabled_dependency(const std::string& dependent_id, const std::string& source_id,
                                        uint32_t value);
    void add_option_disabled_dependency(size_t dependent_index, size_t source_index,
                                        std::vector<ConfigValue> values);
    void add_option_hidden_dependency(const std::string& dependent_id, const std::string& source_id,
                                      std::vector<ConfigValue> values);
    void add_option_hidden_dependency(const std::string& dependent_id, const std::string& source_id,
                                      uint32_t value1, uint32_t value2);
    void add_option_hidden_dependency(size_t dependent_index, size_t source_index,
                                      std::vector<ConfigValue> values);
    void set_option_deserializer(const std::string& id, OptionDeserializer deserializer);
    void set_option_serializer(const std::string& id, OptionSerializer serializer);

    const ConfigSchema& get_config_schema() const { return schema_; }
    size_t option_count() const { return schema_.options.size(); }
    // Throws std::out_of_range ("Option index out of range: N", "Option ID not found: id").
    const ConfigOption& get_option(size_t index) const;
    const ConfigOption& get_option_by_id(const std::string& id) const;
    bool has_option(const std::string& id) const;

    // Values. Unknown ids read as nothing (index 0) and are ignored by the setters.
    ConfigValue get_option_value(const std::string& id) const;
    ConfigValue get_temp_option_value(const std::string& id) const;
    ConfigValue get_option_default_value(const std::string& id) const;
    void set_option_value(const std::string& id, const ConfigValue& value);
    void set_option_value_and_notify(const std::string& id, const ConfigValue& value);
    void apply_option(const std::string& id);
    bool apply_and_save();
    void revert_pending_values();
    bool has_pending_changes() const;

    // Option states.
    void set_option_disabled(const std::string& id, bool disabled);
    bool is_option_disabled(size_t index) const;
    void set_option_hidden(const std::string& id, bool hidden);
    bool is_option_hidden(size_t index) const;
    void set_option_status_text(const std::string& id, const std::string& text);
    std::string get_option_status_text(size_t index) const;
    void set_option_description(const std::string& id, const std::string& text);
    void set_enum_choice_disabled(const std::string& id, uint32_t choice, bool disabled);
    bool is_enum_choice_disabled(size_t index, uint32_t choice) const;
    void update_option_dependencies(size_t index);
    void update_all_option_dependencies();

    // Notices for the option page: it reads the whole list, refreshes, then clears it.
    // Only for the thread that owns the store; others use take_option_updates.
    const std::vector<OptionUpdate>& get_option_updates() const { return option_updates_; }
    void clear_option_updates();
    // The queued notices, leaving none: swapped under the lock, so a notice queued
    // meanwhile by another thread is kept for the next call.
    std::vector<OptionUpdate> take_option_updates();
    std::recursive_mutex& mutex() const { return lock_.mutex; }

    // The file (config_file.cpp).
    std::filesystem::path get_file_path() const;
    Json to_json() const;
    ConfigValue value_from_json(const Json& json_value, const ConfigOption& option) const;
    bool load(const DocumentValidator& validator = {});
    bool save(const Json& document);

    // Owner hooks; empty unless the owner sets them.
    std::function<void()> on_loaded;
    std::function<void()> after_saved;

private:
    std::optional<size_t> index_of(const std::string& id) const;
    std::map<std::string, ConfigValue>& working_values() { return pending_mode_ ? pending_values_ : applied_values_; }
    ConfigValue current_value(size_t index) const;
    void fire_change(size_t index, const ConfigValue& new_value, const ConfigValue& old_value,
                     OptionChangeContext context);
    void queue_update(size_t index, OptionUpdateKind kind);
    void set_disabled_state(size_t index, bool disabled);
    void set_hidden_state(size_t index, bool hidden);
    void refresh_changed(size_t index);

    ConfigLock lock_;
    std::string name_;
    std::string id_;
    bool pending_mode_ = false;
    std::set<size_t> changed_options_;
    bool loaded_ = false;
    bool is_mod_config_ = false;
    std::string file_name_;
    std::string mod_version_;
    ConfigSchema schema_;
    std::map<std::string, ConfigValue> applied_values_;
    std::map<std::string, ConfigValue> pending_values_;
    std::map<size_t, OptionChangeCallback> change_callbacks_;
    std::vector<OptionUpdate> option_updates_;
    std::set<size_t> disabled_options_;
    std::set<size_t> hidden_options_;
    std::map<size_t, std::string> status_texts_;
    std::map<size_t, std::set<uint32_t>> disabled_choices_;
    std::map<std::string, OptionDeserializer> deserializers_;
    std::map<std::string, OptionSerializer> serializers_;
};

}  // namespace vuderu::config
