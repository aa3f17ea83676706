#pragma once
// The on/off switch: a rounded track whose knob slides from the left end (off)
// to the right end (on), animated from the runtime clock on its context's
// update passes. IconToggle shows an icon at each end and its own off colours.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frontend/widgets/container.h"
#include "frontend/widgets/label.h"

namespace vuderuui {

struct ToggleColors {
    ThemeColor border;
    ThemeColor highlight;
    ThemeColor knob;
    ThemeColor knob_disabled;
};

struct ToggleGeometry {
    float track_width;
    float track_height;
    float knob_width;
    float knob_height;
    float knob_inset;
};
// Size 0 is the regular toggle, any other value the large one.
const ToggleGeometry& toggle_geometry(int size);

// The knob's speed, in dp per second.
inline constexpr float kToggleKnobSpeed = 740.0f;

class Toggle : public Element {
public:
    Toggle(ResourceId id, Element* parent, int size = 0);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Toggle"; }

    virtual ToggleColors get_unchecked_colors() const;
    virtual ToggleColors get_checked_colors() const;
    virtual void set_checked_internal(bool checked, bool animate, bool force, bool notify);

    // No animation and no callbacks; nothing for the current state.
    void set_checked(bool checked) { set_checked_internal(checked, false, false, false); }
    bool is_checked() const { return checked_; }
    void add_checked_callback(std::function<void(bool)> callback);
    // Called when the toggle gains (true) or loses (false) the focus.
    void set_focus_callback(std::function<void(bool)> callback) { focus_callback_ = std::move(callback); }

    float get_knob_target() const;
    Element* get_knob() const { return knob_; }
    Element* get_inner_border() const { return inner_border_; }

protected:
    // Writes colour set `checked_group` (false: the unchecked set) into the
    // element's own colours or into its "checked" styles.
    void apply_colors(bool checked_group);

private:
    enum Part { Track = 0, Knob = 1, Inner = 2 };
    enum Slot { Base = 0, Hover = 1, Focus = 2, Disabled = 3 };
    Style& style(bool checked_group, Part part, Slot slot) { return styles_[checked_group][part][slot]; }
    Element& part(Part p);
    void attach_state_styles(Element& element, Part part);
    void set_part_states(std::string_view name, bool enabled);
    void animate_step();

    bool checked_ = false;
    int size_;
    float knob_position_ = 0.0f;
    int64_t last_step_ns_ = 0;
    std::vector<std::function<void(bool)>> checked_callbacks_;
    std::function<void(bool)> focus_callback_;
    FocusBorder* focus_border_ = nullptr;
    PseudoBorder* inner_border_ = nullptr;
    Element* knob_ = nullptr;
    // [unchecked, checked][track, knob, inner border][base, hover, focus, disabled]
    std::array<std::array<std::array<Style, 4>, 3>, 2> styles_;
};

class IconToggle : public Toggle {
public:
    IconToggle(ResourceId id, Element* parent, const std::string& first_icon, const std::string& second_icon,
               int size = 0);
    std::string get_type_name() const override { return "IconToggle"; }
    ToggleColors get_unchecked_colors() const override;
    void set_checked_internal(bool checked, bool animate, bool force, bool notify) override;
    Svg* get_first_icon() const { return first_icon_; }
    Svg* get_second_icon() const { return second_icon_; }

private:
    void set_icon_opacities(bool checked);
    Svg* first_icon_ = nullptr;
    Svg* second_icon_ = nullptr;
};

}  // namespace vuderuui
