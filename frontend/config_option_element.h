#pragma once
// The option widgets' view of a configuration store: each element shows one
// option of a store by index. It shows the pending value when the store is in
// pending mode and the applied value otherwise, hands the user's changes to the
// option page (which stores them with set_option_value), and follows the store's
// hidden, disabled, unavailable-choice and status-text states.
//
// Only this model exists so far; drawing it belongs to the widget library.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "runtime/config.h"

namespace vuderuui {

// Receives a user's change: the option id and the new value.
using ConfigOptionChangeHandler =
    std::function<void(const std::string& option_id, const vuderu::config::ConfigValue& value)>;

class ConfigOptionElement {
public:
    ConfigOptionElement(vuderu::config::Config& config, size_t option_index, ConfigOptionChangeHandler on_change);
    virtual ~ConfigOptionElement() = default;

    const vuderu::config::ConfigOption& option() const { return config_.get_option(index_); }
    size_t option_index() const { return index_; }

    vuderu::config::ConfigValue shown_value() const;
    bool is_hidden() const { return config_.is_option_hidden(index_); }
    bool is_disabled() const { return config_.is_option_disabled(index_); }

protected:
    // Hands a change on to the option page; ignored while the option is disabled or hidden.
    void change(const vuderu::config::ConfigValue& value);
    vuderu::config::Config& config() const { return config_; }

private:
    vuderu::config::Config& config_;
    size_t index_;
    ConfigOptionChangeHandler on_change_;
};

class ConfigOptionEnum : public ConfigOptionElement {
public:
    using ConfigOptionElement::ConfigOptionElement;
    const std::vector<vuderu::config::EnumOptionChoice>& choices() const;
    // Position of the shown value in the choice list, or -1 when it has no choice.
    int selected_position() const;
    // Choice number = position in the choice list.
    bool is_choice_disabled(size_t position) const;
    std::string status_text() const;
    // Picks the choice at `position`; unavailable choices and positions past the list are ignored.
    void select(size_t position);
};

class ConfigOptionNumber : public ConfigOptionElement {
public:
    using ConfigOptionElement::ConfigOptionElement;
    double value() const;
    void set(double value) { change(value); }
};

class ConfigOptionString : public ConfigOptionElement {
public:
    using ConfigOptionElement::ConfigOptionElement;
    std::string value() const;
    void set(const std::string& value) { change(value); }
};

class ConfigOptionBool : public ConfigOptionElement {
public:
    using ConfigOptionElement::ConfigOptionElement;
    bool value() const;
    void set(bool value) { change(value); }
};

}  // namespace vuderuui
