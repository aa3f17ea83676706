#pragma once
// The page of a configuration tab: one row per option of a store, a pane with
// the description of the row last focused or hovered, and, for a store that
// keeps pending values, an "Apply" button in the footer. The page routes the
// rows' edits into the store and, once per frame, carries the store's recorded
// option updates (states, texts and values changed by code) to the rows.

#include <string>
#include <vector>

#include "frontend/config_option_element.h"
#include "frontend/widgets/config_page.h"
#include "runtime/config.h"

namespace vuderuui {

class Button;

class ConfigPageOptionsMenu : public ConfigPage {
public:
    // With `description_markup` descriptions are shown as mark-up, else as escaped text.
    ConfigPageOptionsMenu(ResourceId id, Element* parent, vuderu::config::Config& config, bool description_markup);
    ~ConfigPageOptionsMenu() override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ConfigPageOptionsMenu"; }

    void render_config_options();
    void render_confirmation_footer();
    void set_description(const std::string& text);
    void show_option_description(const std::string& option_id);
    void store_option_value(const std::string& option_id, vuderu::config::ConfigValue value);
    ConfigOptionElement* get_option_element(const std::string& option_id) const;
    void process_option_updates();

    const std::vector<ConfigOptionElement*>& get_option_elements() const { return option_elements_; }
    Element* get_description() const { return description_; }
    Button* get_apply_button() const { return apply_button_; }
    const std::string& get_description_option_id() const { return description_option_id_; }

private:
    vuderu::config::Config& config_;
    bool description_markup_;
    std::vector<ConfigOptionElement*> option_elements_;
    Element* description_ = nullptr;
    std::string description_option_id_;
    Button* apply_button_ = nullptr;
    ConfigOptionFocusHandler on_option_focus_;
    ConfigOptionChangeHandler on_option_change_;
};

}  // namespace vuderuui
