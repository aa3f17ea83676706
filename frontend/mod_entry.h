#pragma once
// The rows of the mod list: a view of one mod (thumbnail, name and short
// description) with its checked, hover and focus looks; the focusable,
// draggable row holding it, which reports focus and drag to the page; and the
// gap before each row, whose height eases toward a target on the runtime clock.

#include <cstdint>
#include <functional>
#include <string>

#include "frontend/element.h"
#include "frontend/widgets/label.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui {

class ModEntryView : public Element {
public:
    ModEntryView(ResourceId id, Element* parent);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ModEntryView"; }

    void set_mod_details(const vuderu::mods::ModDetails& details);
    void set_thumbnail(const std::string& src);
    void set_mod_enabled(bool enabled);
    void set_selected(bool on);
    void set_focused(bool on);

    Image* get_thumbnail() const { return thumbnail_; }
    Label* get_name_label() const { return name_label_; }
    Label* get_description_label() const { return description_label_; }

private:
    Image* thumbnail_ = nullptr;
    Element* body_ = nullptr;
    Label* name_label_ = nullptr;
    Label* description_label_ = nullptr;
    Style checked_style_{ResourceId()};
    Style hover_style_{ResourceId()};
    Style checked_hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
};

class ModEntryButton : public Element {
public:
    using SelectedCallback = std::function<void(uint32_t mod_index)>;
    using DragCallback = std::function<void(uint32_t mod_index, const EventDrag& drag)>;

    ModEntryButton(ResourceId id, Element* parent, uint32_t mod_index);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ModEntryButton"; }

    void set_selected_callback(SelectedCallback callback) { selected_callback_ = std::move(callback); }
    void set_drag_callback(DragCallback callback) { drag_callback_ = std::move(callback); }
    void set_mod_details(const vuderu::mods::ModDetails& details) { view_->set_mod_details(details); }
    void set_mod_thumbnail(const std::string& src) { view_->set_thumbnail(src); }
    void set_mod_enabled(bool enabled) { view_->set_mod_enabled(enabled); }
    void set_selected(bool on);
    void set_focused(bool on);

    ModEntryView* get_view() const { return view_; }

private:
    uint32_t mod_index_;
    SelectedCallback selected_callback_;
    DragCallback drag_callback_;
    ModEntryView* view_ = nullptr;
};

// The speed at which a spacer's height moves toward its target, dp per second.
inline constexpr float kModSpacerSpeed = 1000.0f;

class ModEntrySpacer : public Element {
public:
    ModEntrySpacer(ResourceId id, Element* parent);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ModEntrySpacer"; }

    void set_target_height(float height, bool animate);
    void set_highlighted(bool on);

    float get_current_height() const { return current_height_; }
    bool is_highlighted() const { return highlighted_; }

private:
    void settle();
    void step();

    float current_height_ = 0.0f;
    float target_height_ = 0.0f;
    bool highlighted_ = false;
    int64_t last_tick_ns_ = 0;
};

}  // namespace vuderuui
