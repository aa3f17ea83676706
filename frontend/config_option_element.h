#pragma once
// One row of a configuration page: an option's name above a control chosen by
// the option's type. A row never writes its store: it reads the option's value
// and states, shows them, and hands each user edit to its owner as
// (option id, value). The owner tells the row to refresh after the store changes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "frontend/element.h"
#include "runtime/config.h"

namespace vuderuui {

class Label;
class Radio;
class Slider;
class TextInput;
class Toggle;

using ConfigOptionChangeHandler =
    std::function<void(const std::string& option_id, vuderu::config::ConfigValue value)>;
using ConfigOptionFocusHandler = std::function<void(const std::string& option_id)>;

class ConfigOptionElement : public Element {
public:
    ConfigOptionElement(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                        const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                        ConfigOptionFocusHandler on_focus);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ConfigOptionElement"; }

    virtual void update_value() = 0;
    virtual void update_disabled() = 0;
    void update_hidden();

    // The pending value while the store keeps pending values, else the applied one.
    vuderu::config::ConfigValue get_value() const;
    bool is_disabled() const { return config_.is_option_disabled(option_index_); }
    bool is_hidden() const { return config_.is_option_hidden(option_index_); }

    const std::string& get_option_id() const { return option_id_; }
    Label* get_name_label() const { return name_label_; }

protected:
    const vuderu::config::ConfigOption& option() const { return config_.get_option(option_index_); }
    void report_change(vuderu::config::ConfigValue value) {
        if (on_change_) on_change_(option_id_, std::move(value));
    }
    void report_focus() {
        if (on_focus_) on_focus_(option_id_);
    }
    // A control of the option took the focus: the option is shown in the list
    // that scrolls it, then `control` within it (an option taller than what
    // the list shows).
    void show_focused(Element* control);

    std::string option_id_;
    uint64_t option_index_;
    const vuderu::config::Config& config_;
    ConfigOptionChangeHandler on_change_;
    ConfigOptionFocusHandler on_focus_;
    Label* name_label_ = nullptr;
};

class ConfigOptionEnum : public ConfigOptionElement {
public:
    ConfigOptionEnum(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                     const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                     ConfigOptionFocusHandler on_focus);
    std::string get_type_name() const override { return "ConfigOptionEnum"; }
    void update_value() override;
    void update_disabled() override;
    void update_details();
    // Enables each entry by the store's per-entry state.
    void update_entries_disabled();

    Radio* get_radio() const { return radio_; }
    Label* get_details_label() const { return details_label_; }

private:
    const std::vector<vuderu::config::EnumOptionChoice>& choices() const;
    Radio* radio_ = nullptr;
    Label* details_label_ = nullptr;
};

class ConfigOptionNumber : public ConfigOptionElement {
public:
    ConfigOptionNumber(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                       const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                       ConfigOptionFocusHandler on_focus);
    std::string get_type_name() const override { return "ConfigOptionNumber"; }
    void update_value() override;
    void update_disabled() override;
    Slider* get_slider() const { return slider_; }

private:
    Slider* slider_ = nullptr;
};

class ConfigOptionString : public ConfigOptionElement {
public:
    ConfigOptionString(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                       const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                       ConfigOptionFocusHandler on_focus);
    std::string get_type_name() const override { return "ConfigOptionString"; }
    void update_value() override;
    void update_disabled() override;
    TextInput* get_text_input() const { return input_; }

private:
    TextInput* input_ = nullptr;
};

class ConfigOptionBool : public ConfigOptionElement {
public:
    ConfigOptionBool(ResourceId id, Element* parent, std::string option_id, uint64_t option_index,
                     const vuderu::config::Config& config, ConfigOptionChangeHandler on_change,
                     ConfigOptionFocusHandler on_focus);
    std::string get_type_name() const override { return "ConfigOptionBool"; }
    void update_value() override;
    void update_disabled() override;
    Toggle* get_toggle() const { return toggle_; }

private:
    Toggle* toggle_ = nullptr;
};

}  // namespace vuderuui
