#pragma once
// The row of tab headers at the top of a tabbed dialog: one selected tab (or
// none), tabs that can be disabled (and then hidden), and one callback that
// hears of each change of selection. The pages belong to the owner.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/widgets/label.h"

namespace vuderuui {

class Tab : public Element {
public:
    Tab(ResourceId id, Element* parent, int index, std::string_view name, std::function<void(int)> on_select);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Tab"; }

    void set_selected(bool selected);
    void set_tab_enabled(bool enabled);
    bool is_tab_enabled() const { return enabled_; }
    int get_index() const { return index_; }
    Element* get_indicator() const { return indicator_; }
    Label* get_label() const { return label_; }

private:
    int index_;
    bool selected_ = false;
    bool enabled_ = true;
    std::function<void(int)> on_select_;
    Label* label_ = nullptr;
    Element* indicator_ = nullptr;
    Style hover_style_{ResourceId()};
    Style checked_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
};

class TabSet : public Element {
public:
    TabSet(ResourceId id, Element* parent);
    std::string get_type_name() const override { return "TabSet"; }

    // The new tab's index; the first tab added becomes the selected one
    // (without a callback).
    int add_tab(std::string_view name);
    void select_tab(int index, bool notify = true);
    void set_select_callback(std::function<void(int)> callback) { select_callback_ = std::move(callback); }
    void focus_selected_tab();
    // The first enabled tab stepping from `index` by `step` (wrapping), `index`
    // itself when it is the only enabled one, or -1.
    int find_enabled_tab(int index, int step) const;
    void set_tab_enabled(int index, bool enabled);
    int get_selected_index() const { return selected_index_; }
    const std::vector<Tab*>& get_tabs() const { return tabs_; }

private:
    std::vector<Tab*> tabs_;
    std::function<void(int)> select_callback_;
    int selected_index_ = -1;
};

}  // namespace vuderuui
