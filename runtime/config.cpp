/*
 * Holds a schema of options with their applied values and, in pending mode, a second set of edited
 * values that wait to be applied. Options have to be added first, because callbacks, dependencies
 * and states attach to an option's index and are dropped for an unknown id. Setting a value stores
 * it, runs the change callback, then works out again which dependent options are disabled or
 * hidden. What changed gathers in a queue of updates for a reader to take. Several methods hold
 * the mutex while calling others that lock it again, so the same thread must be able to re-enter
 * it.
 */
#include "runtime/config.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vuderu::config {

// The file name is built from id_ because the parameter has been moved from by then; this needs
// id_ declared ahead of file_name_ in the class.
Config::Config(std::string name, std::string id, bool pending_mode)
    : name_(std::move(name)), id_(std::move(id)), pending_mode_(pending_mode), file_name_(id_ + ".json") {}

// Starts without an id or a file name; set_id supplies both.
Config::Config() : name_("Mod Config"), is_mod_config_(true) {}

// Changes the id and the file name together, so that the two stay in step.
void Config::set_id(const std::string& id) {
    id_ = id;
    file_name_ = id + ".json";
}

// ---- Schema ----

void Config::add_option(ConfigOption option) {
    // The index is the slot the option will take in push_back below. The push comes last because
    // it moves the option away, and its id and default are still needed as map key and first
    // value.
    size_t index = schema_.options.size();
    ConfigValue initial = default_value_of(option);
    schema_.option_index[option.id] = index;
    applied_values_[option.id] = initial;
    // Both maps start from the same default, so a new option does not count as changed.
    if (pending_mode_) pending_values_[option.id] = initial;
    schema_.options.push_back(std::move(option));
}

void Config::add_enum_option(const std::string& id, const std::string& name, const std::string& description,
                             std::vector<EnumOptionChoice> choices, uint32_t default_value, bool hidden) {
    add_option(ConfigOption{id, name, description, hidden, ConfigOptionType::Enum,
                            EnumOptionDetails{std::move(choices), default_value}});
}

void Config::add_number_option(const std::string& id, const std::string& name, const std::string& description,
                               double min, double max, double step, int32_t precision, bool percent,
                               double default_value, bool hidden) {
    add_option(ConfigOption{id, name, description, hidden, ConfigOptionType::Number,
                            NumberOptionDetails{min, max, step, precision, percent, default_value}});
}

void Config::add_string_option(const std::string& id, const std::string& name, const std::string& description,
                               const std::string& default_value, bool hidden) {
    add_option(ConfigOption{id, name, description, hidden, ConfigOptionType::String,
                            StringOptionDetails{default_value}});
}

void Config::add_bool_option(const std::string& id, const std::string& name, const std::string& description,
                             bool default_value, bool hidden) {
    add_option(ConfigOption{id, name, description, hidden, ConfigOptionType::Bool, BoolOptionDetails{default_value}});
}

// A number option from 0 to 100 in steps of 1, without decimals and with the percent flag set; a
// value of 50 means 50, not 0.5.
void Config::add_percent_option(const std::string& id, const std::string& name, const std::string& description,
                                double default_value, bool hidden) {
    add_number_option(id, name, description, 0, 100, 1, 0, true, default_value, hidden);
}

// An option has one callback at most: a second call replaces the first. It is stored by index, so
// the option must already exist; an unknown id is ignored.
void Config::add_option_change_callback(const std::string& id, OptionChangeCallback callback) {
    if (auto index = index_of(id)) change_callbacks_[*index] = std::move(callback);
}

// Both options must have been added before; if either id is unknown, no dependency is recorded.
// Recording does not evaluate the rule: that happens when the source is next set or all
// dependencies are updated.
void Config::add_option_disabled_dependency(const std::string& dependent_id, const std::string& source_id,
                                            std::vector<ConfigValue> values) {
    auto dependent = index_of(dependent_id);
    auto source = index_of(source_id);
    if (dependent && source) schema_.disabled_dependencies.record(*dependent, *source, std::move(values));
}

void Config::add_option_disabled_dependency(const std::string& dependent_id, const std::string& source_id,
                                            uint32_t value) {
    add_option_disabled_dependency(dependent_id, source_id, std::vector<ConfigValue>{value});
}

void Config::add_option_disabled_dependency(size_t dependent_index, size_t source_index,
                                            std::vector<ConfigValue> values) {
    if (dependent_index >= option_count() || source_index >= option_count()) return;
    schema_.disabled_dependencies.record(dependent_index, source_index, std::move(values));
}

void Config::add_option_hidden_dependency(const std::string& dependent_id, const std::string& source_id,
                                          std::vector<ConfigValue> values) {
    auto dependent = index_of(dependent_id);
    auto source = index_of(source_id);
    if (dependent && source) schema_.hidden_dependencies.record(*dependent, *source, std::move(values));
}

// Either of the two values hides the dependent option, as both go into one list of triggers.
void Config::add_option_hidden_dependency(const std::string& dependent_id, const std::string& source_id,
                                          uint32_t value1, uint32_t value2) {
    add_option_hidden_dependency(dependent_id, source_id, std::vector<ConfigValue>{value1, value2});
}

void Config::add_option_hidden_dependency(size_t dependent_index, size_t source_index,
                                          std::vector<ConfigValue> values) {
    if (dependent_index >= option_count() || source_index >= option_count()) return;
    schema_.hidden_dependencies.record(dependent_index, source_index, std::move(values));
}

// Stored by id rather than by index; a later call for the same id replaces the earlier function.
void Config::set_option_deserializer(const std::string& id, OptionDeserializer deserializer) {
    if (has_option(id)) deserializers_[id] = std::move(deserializer);
}

void Config::set_option_serializer(const std::string& id, OptionSerializer serializer) {
    if (has_option(id)) serializers_[id] = std::move(serializer);
}

// Throws for a bad index, unlike the value getters, which answer an unknown id with an empty
// value.
const ConfigOption& Config::get_option(size_t index) const {
    if (index >= schema_.options.size()) {
        throw std::out_of_range("Option index out of range: " + std::to_string(index));
    }
    return schema_.options[index];
}

const ConfigOption& Config::get_option_by_id(const std::string& id) const {
    auto index = index_of(id);
    if (!index) throw std::out_of_range("Option ID not found: " + id);
    return schema_.options[*index];
}

bool Config::has_option(const std::string& id) const { return schema_.option_index.count(id) != 0; }

std::optional<size_t> Config::index_of(const std::string& id) const {
    auto it = schema_.option_index.find(id);
    if (it == schema_.option_index.end()) return std::nullopt;
    return it->second;
}

// ---- Values ----

ConfigValue Config::get_option_value(const std::string& id) const {
    std::lock_guard lock(lock_.mutex);
    auto index = index_of(id);
    if (!index) return {};
    auto it = applied_values_.find(id);
    return it != applied_values_.end() ? it->second : default_value_of(schema_.options[*index]);
}

// Without a pending entry this falls back to the default, not to the applied value, so it is
// meaningful for an option only in pending mode.
ConfigValue Config::get_temp_option_value(const std::string& id) const {
    std::lock_guard lock(lock_.mutex);
    auto index = index_of(id);
    if (!index) return {};
    auto it = pending_values_.find(id);
    return it != pending_values_.end() ? it->second : default_value_of(schema_.options[*index]);
}

ConfigValue Config::get_option_default_value(const std::string& id) const {
    auto index = index_of(id);
    if (!index) return {};
    return default_value_of(schema_.options[*index]);
}

// The value the user is editing: in pending mode dependencies follow the pending value at once,
// before it is applied.
ConfigValue Config::current_value(size_t index) const {
    const std::string& id = schema_.options[index].id;
    return pending_mode_ ? get_temp_option_value(id) : get_option_value(id);
}

void Config::fire_change(size_t index, const ConfigValue& new_value, const ConfigValue& old_value,
                         OptionChangeContext context) {
    // An unchanged value is not announced, except on loading, where the callback runs even if the
    // loaded value equals the old one.
    if (context != OptionChangeContext::loaded && new_value == old_value) return;
    auto it = change_callbacks_.find(index);
    if (it == change_callbacks_.end() || !it->second) return;
    // Copies: the callback may change this store (and so the maps the values live in).
    OptionChangeCallback callback = it->second;
    ConfigValue new_copy = new_value;
    ConfigValue old_copy = old_value;
    callback(new_copy, old_copy, context);
}

// Compares the two values instead of just marking the option: with 3 applied, setting 5 marks it
// as changed, and setting 3 again removes the mark.
void Config::refresh_changed(size_t index) {
    const std::string& id = schema_.options[index].id;
    if (get_temp_option_value(id) == get_option_value(id)) {
        changed_options_.erase(index);
    } else {
        changed_options_.insert(index);
    }
}

// An id without a stored value is ignored. No value update is queued here, though dependent
// options may queue updates of their own state.
void Config::set_option_value(const std::string& id, const ConfigValue& value) {
    std::lock_guard lock(lock_.mutex);
    auto& values = working_values();
    auto it = values.find(id);
    if (it == values.end()) return;
    size_t index = *index_of(id);
    // Copied before the store, since the callback needs the old value and the iterator refers to
    // the entry being overwritten.
    ConfigValue old_value = it->second;
    it->second = value;
    if (pending_mode_) {
        refresh_changed(index);
        fire_change(index, value, old_value, OptionChangeContext::pending);
    } else {
        fire_change(index, value, old_value, OptionChangeContext::applied);
    }
    // Runs after the callback and reads the value afresh, so a value the callback set in turn is
    // the one that counts.
    update_option_dependencies(index);
}

// For changes made outside the user interface's own control: the queued update tells the reader of
// the queue to show the new value.
void Config::set_option_value_and_notify(const std::string& id, const ConfigValue& value) {
    std::lock_guard lock(lock_.mutex);
    set_option_value(id, value);
    if (auto index = index_of(id)) queue_update(*index, OptionUpdateKind::value);
}

void Config::apply_option(const std::string& id) {
    auto index = index_of(id);
    // Outside pending mode nothing waits to be applied (there are no pending values
    // to take, and the defaults must not replace the applied value).
    if (!index || !pending_mode_) return;
    ConfigValue new_value = get_temp_option_value(id);
    ConfigValue old_value = get_option_value(id);
    applied_values_[id] = new_value;
    fire_change(*index, new_value, old_value, OptionChangeContext::applied);
    changed_options_.erase(*index);
}

bool Config::apply_and_save() {
    std::lock_guard lock(lock_.mutex);
    // Kept because the loop's end clears the set, and a failed save has to put it back.
    std::set<size_t> changed = changed_options_;
    if (pending_mode_) {
        for (size_t i = 0; i < schema_.options.size(); ++i) {
            const std::string& id = schema_.options[i].id;
            ConfigValue new_value = get_temp_option_value(id);
            ConfigValue old_value = get_option_value(id);
            // Stored before the callback runs, so the callback reads the new value of this option.
            // Options later in the schema still have their old applied values at that moment.
            applied_values_[id] = new_value;
            fire_change(i, new_value, old_value, OptionChangeContext::applied);
        }
        changed_options_.clear();
    }
    if (save(to_json())) return true;
    // The values took effect but did not reach the file: they stay pending, so
    // the user can apply them again.
    changed_options_ = std::move(changed);
    return false;
}

bool Config::has_pending_changes() const {
    std::lock_guard lock(lock_.mutex);
    return !changed_options_.empty();
}

void Config::clear_option_updates() {
    std::lock_guard lock(lock_.mutex);
    option_updates_.clear();
}

// Swapping with an empty vector reads and clears the queue under one lock, so an update queued by
// another thread lands either in this batch or in the next.
std::vector<OptionUpdate> Config::take_option_updates() {
    std::vector<OptionUpdate> taken;
    std::lock_guard lock(lock_.mutex);
    taken.swap(option_updates_);
    return taken;
}

void Config::revert_pending_values() {
    std::lock_guard lock(lock_.mutex);
    if (!pending_mode_) return;
    changed_options_.clear();
    for (size_t i = 0; i < schema_.options.size(); ++i) {
        const std::string& id = schema_.options[i].id;
        ConfigValue applied = get_option_value(id);
        // Read before the overwrite, so that fire_change can tell whether the option really moves
        // and skips those that had no edit.
        ConfigValue previous = get_temp_option_value(id);
        pending_values_[id] = applied;
        fire_change(i, applied, previous, OptionChangeContext::pending);
    }
    // Every option gets a value update, edited or not. Dependencies come last, when all pending
    // values are back to the applied ones.
    for (size_t i = 0; i < schema_.options.size(); ++i) queue_update(i, OptionUpdateKind::value);
    update_all_option_dependencies();
}

// ---- Option states ----

void Config::queue_update(size_t index, OptionUpdateKind kind) {
    std::lock_guard lock(lock_.mutex);
    for (OptionUpdate& update : option_updates_) {
        if (update.index == index) {
            update.kinds.push_back(kind);
            return;
        }
    }
    option_updates_.push_back(OptionUpdate{index, {kind}});
}

// Queues an update only when the state really changes, so evaluating dependencies again does not
// flood the queue.
void Config::set_disabled_state(size_t index, bool disabled) {
    bool present = disabled_options_.count(index) != 0;
    if (disabled == present) return;
    if (disabled) {
        disabled_options_.insert(index);
    } else {
        disabled_options_.erase(index);
    }
    queue_update(index, OptionUpdateKind::disabled);
}

void Config::set_hidden_state(size_t index, bool hidden) {
    // An option declared hidden in the schema stays hidden: a request to show it is dropped
    // without an update.
    if (schema_.options[index].hidden || hidden == is_option_hidden(index)) return;
    if (hidden) {
        hidden_options_.insert(index);
    } else {
        hidden_options_.erase(index);
    }
    queue_update(index, OptionUpdateKind::hidden);
}

void Config::set_option_disabled(const std::string& id, bool disabled) {
    std::lock_guard lock(lock_.mutex);
    if (auto index = index_of(id)) set_disabled_state(*index, disabled);
}

bool Config::is_option_disabled(size_t index) const { return disabled_options_.count(index) != 0; }

void Config::set_option_hidden(const std::string& id, bool hidden) {
    std::lock_guard lock(lock_.mutex);
    if (auto index = index_of(id)) set_hidden_state(*index, hidden);
}

// Hidden either by its schema entry or by a state set at run time; the first cannot be lifted
// through set_hidden_state.
bool Config::is_option_hidden(size_t index) const {
    if (index < schema_.options.size() && schema_.options[index].hidden) return true;
    return hidden_options_.count(index) != 0;
}

void Config::set_option_status_text(const std::string& id, const std::string& text) {
    auto index = index_of(id);
    if (!index) return;
    status_texts_[*index] = text;
    queue_update(*index, OptionUpdateKind::status_text);
}

// An option without a status text reads the same as one whose text is empty.
std::string Config::get_option_status_text(size_t index) const {
    auto it = status_texts_.find(index);
    return it != status_texts_.end() ? it->second : std::string();
}

void Config::set_option_description(const std::string& id, const std::string& text) {
    auto index = index_of(id);
    if (!index) return;
    schema_.options[*index].description = text;
    queue_update(*index, OptionUpdateKind::description);
}

void Config::set_enum_choice_disabled(const std::string& id, uint32_t choice, bool disabled) {
    auto index = index_of(id);
    if (!index) return;
    // Creates an empty set on first use, even when enabling a choice; is_enum_choice_disabled
    // treats an empty set like a missing one. The update is queued whether or not the set changed.
    std::set<uint32_t>& set = disabled_choices_[*index];
    if (disabled) {
        set.insert(choice);
    } else {
        set.erase(choice);
    }
    queue_update(*index, OptionUpdateKind::disabled_choices);
}

bool Config::is_enum_choice_disabled(size_t index, uint32_t choice) const {
    auto it = disabled_choices_.find(index);
    return it != disabled_choices_.end() && it->second.count(choice) != 0;
}

// The index is that of the source option. Its dependents are set both ways: with triggers 1 and 3,
// a source value of 3 disables the dependent and a value of 0 enables it again. A state set by
// hand on a dependent is therefore overwritten at the next evaluation.
void Config::update_option_dependencies(size_t index) {
    if (index >= schema_.options.size()) return;
    ConfigValue value = current_value(index);
    auto triggered = [&value](const OptionDependencies& deps, size_t dependent) {
        auto it = deps.trigger_values.find(dependent);
        if (it == deps.trigger_values.end()) return false;
        for (const ConfigValue& trigger : it->second) {
            if (trigger == value) return true;
        }
        return false;
    };
    const OptionDependencies& disabled = schema_.disabled_dependencies;
    if (auto it = disabled.dependents.find(index); it != disabled.dependents.end()) {
        for (size_t dependent : it->second) set_disabled_state(dependent, triggered(disabled, dependent));
    }
    const OptionDependencies& hidden = schema_.hidden_dependencies;
    if (auto it = hidden.dependents.find(index); it != hidden.dependents.end()) {
        for (size_t dependent : it->second) set_hidden_state(dependent, triggered(hidden, dependent));
    }
}

// Goes through the options in schema order, treating each as a source; those without dependents
// change nothing.
void Config::update_all_option_dependencies() {
    for (size_t i = 0; i < schema_.options.size(); ++i) update_option_dependencies(i);
}

}  // namespace vuderu::config
