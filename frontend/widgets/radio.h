#pragma once
// The one-of-many chooser: a row of upper-case entries, one chosen and
// underlined, reached with the left and right keys.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/widgets/container.h"

namespace vuderuui {

class RadioOption : public Element {
public:
    RadioOption(ResourceId id, Element* parent, std::string_view text, int index);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "RadioOption"; }

    void set_click_callback(std::function<void(uint32_t)> callback) { click_callback_ = std::move(callback); }
    void set_focus_callback(std::function<void(bool)> callback) { focus_callback_ = std::move(callback); }
    void set_checked(bool checked);
    int get_index() const { return index_; }

private:
    Style hover_style_{ResourceId()};
    Style checked_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    std::function<void(uint32_t)> click_callback_;
    std::function<void(bool)> focus_callback_;
    int index_;
};

class Radio : public Container {
public:
    Radio(ResourceId id, Element* parent);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Radio"; }
    ElementValue get_input_value() override { return index_; }
    void set_input_value(const ElementValue& value) override;
    void set_nav_auto(NavDirection direction) override;
    void set_nav_none(NavDirection direction) override;
    void set_nav(NavDirection direction, Element* target) override;
    void set_nav_manual(NavDirection direction, const std::string& target) override;

    void add_option(std::string_view text);
    void add_index_changed_callback(std::function<void(uint32_t)> callback);
    void set_focus_callback(std::function<void(bool)> callback) { focus_callback_ = std::move(callback); }
    // Chooses an entry without calling the index callbacks; an index past the
    // entries leaves none checked.
    void set_index(uint32_t index) { set_selected(index, false, false); }
    uint32_t get_index() const { return index_; }
    const std::vector<RadioOption*>& get_options() const { return options_; }
    // Greys an entry out, or back in: a greyed entry is taken neither by click
    // nor by key, and the arrow keys pass over it to the next entry that is not.
    void set_option_enabled(uint32_t index, bool enabled);

private:
    // Links each entry's left and right to the nearest entries that are enabled
    // (the plain neighbours where there is none); the row's ends keep the outer links.
    void link_enabled_neighbours();
    void set_selected(uint32_t index, bool force, bool notify);
    // Applies a navigation setter to the radio and to the entries that face
    // that way: all for up and down, the last for right, the first for left.
    template <typename Apply>
    void apply_nav(NavDirection direction, Apply apply);

    std::vector<RadioOption*> options_;
    uint32_t index_ = 0;
    std::vector<std::function<void(uint32_t)>> index_callbacks_;
    std::function<void(bool)> focus_callback_;
};

}  // namespace vuderuui
