#pragma once
// The numeric control: a value text followed by a rail with a round handle,
// moved by pointer (press or drag anywhere on the rail area) and stepped with
// the left and right keys. Clickable is the pointer-input box it is made of.

#include <functional>
#include <string>
#include <vector>

#include "frontend/element.h"
#include "frontend/widgets/label.h"

namespace vuderuui {

enum class SliderType : uint32_t { Double = 0, Percent = 1, Integer = 2 };

class Clickable : public Element {
public:
    using PointCallback = std::function<void(float, float)>;
    using DragCallback = std::function<void(float, float, DragPhase)>;

    Clickable(ResourceId id, Element* parent, bool draggable = false);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Clickable"; }

    void add_click_callback(PointCallback callback) { click_callbacks_.push_back(std::move(callback)); }
    void add_pressed_callback(PointCallback callback) { pressed_callbacks_.push_back(std::move(callback)); }
    void add_dragged_callback(DragCallback callback) { dragged_callbacks_.push_back(std::move(callback)); }

private:
    std::vector<PointCallback> click_callbacks_;
    std::vector<PointCallback> pressed_callbacks_;
    std::vector<DragCallback> dragged_callbacks_;
};

class Slider : public Element {
public:
    Slider(ResourceId id, Element* parent, SliderType type);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Slider"; }
    ElementValue get_input_value() override { return value_; }
    void set_input_value(const ElementValue& value) override;

    // Rounded to the step counted from the minimum and kept within the range;
    // calls no callback.
    void set_value(double value) { set_value_internal(value, false, false); }
    double get_value() const { return value_; }
    // Plain stores: the handle and the text follow at the next value change.
    void set_min_value(double v) { min_ = v; }
    double get_min_value() const { return min_; }
    void set_max_value(double v) { max_ = v; }
    double get_max_value() const { return max_; }
    void set_step_value(double v) { step_ = v; }
    double get_step_value() const { return step_; }
    void set_precision(int v) { precision_ = v; }
    int get_precision() const { return precision_; }
    void add_value_changed_callback(std::function<void(double)> callback);
    void set_focus_callback(std::function<void(bool)> callback) { focus_callback_ = std::move(callback); }

    Label* get_value_label() const { return value_label_; }
    Clickable* get_track() const { return track_; }
    Clickable* get_rail() const { return rail_; }
    Clickable* get_handle() const { return handle_; }

private:
    void set_value_internal(double value, bool force, bool notify);
    void set_value_from_pointer(float x);
    void step(int direction);

    SliderType type_;
    Label* value_label_ = nullptr;
    Clickable* track_ = nullptr;
    Clickable* rail_ = nullptr;
    Clickable* handle_ = nullptr;
    double value_ = 50.0;
    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 0.0;
    int precision_ = 0;
    std::vector<std::function<void(double)>> value_callbacks_;
    std::function<void(bool)> focus_callback_;
};

// The value text of a slider: "%.*f", "%d%%" or "%d" (any type other than
// Double and Percent formats as Integer).
std::string format_slider_value(SliderType type, double value, int precision);

}  // namespace vuderuui
