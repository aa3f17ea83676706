#pragma once
// The drop-down select of the menus, over the document engine's own select
// control: the engine opens and closes the list, moves through it and reports
// the chosen entry's value; the widget styles the control, marks the chosen
// option, turns its caret while the list is open and reports each change.

#include <functional>
#include <string>
#include <vector>

#include "frontend/element.h"
#include "frontend/widgets/label.h"

namespace vuderuui {

struct SelectOption {
    std::string text;
    std::string value;
    int data = 0;  // carried along for the owner, never read here
};

class Option : public Element {
public:
    Option(ResourceId id, Element* parent, const SelectOption& option);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Option"; }
    void set_active(bool active);
    bool is_active() const { return active_; }
    const SelectOption& get_option() const { return option_; }

private:
    SelectOption option_;
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    Style active_style_{ResourceId()};
    bool active_ = false;
};

class Select : public Element {
public:
    using ChangeCallback = std::function<void(const SelectOption&, int)>;

    // The entry whose value equals `value` starts chosen (none for "").
    Select(ResourceId id, Element* parent, std::vector<SelectOption> options, std::string value);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Select"; }

    void add_change_callback(ChangeCallback callback);
    int get_selected_index() const { return selected_index_; }
    bool is_open() const { return open_; }
    Element* get_wrapper() const { return wrapper_; }
    Svg* get_caret() const { return caret_; }
    const std::vector<Option*>& get_option_elements() const { return option_elements_; }

private:
    void build_options();
    void mark_active(int index);
    void fit_list_to_window();
    bool show_chosen_option();  // false when the open list is not laid out yet

    int selected_index_ = -1;
    std::string value_;
    Element* wrapper_ = nullptr;
    std::vector<SelectOption> options_;
    std::vector<Option*> option_elements_;
    bool open_ = false;
    float list_room_ = -1.0f;  // the open list's most height, in pixels
    bool list_above_ = false;  // the list opens above the select
    bool reveal_chosen_ = false;  // the list just opened: its chosen entry is to be shown
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style wrapper_focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    Style hover_disabled_style_{ResourceId()};
    std::vector<ChangeCallback> change_callbacks_;
    Svg* caret_ = nullptr;
};

}  // namespace vuderuui
