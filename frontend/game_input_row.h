#pragma once
// The rows of the controls page's mappings list: one row per game input with
// its name, two binding cells (slot 0 and slot 1) and a button that clears the
// input's bindings or, for inputs that must stay bound, resets them. Rows know
// nothing of profiles: they report presses and show the bindings handed to them.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frontend/element.h"
#include "input/input_types.h"

namespace vuderuui {

class BindingButton;
class IconButton;

// What a binding cell shows for a binding: its prompt-font glyphs, or its name
// in plain words when the prompt font is not loaded.
std::string binding_display_text(const vuderuinput::InputField& field);

struct GameInputContext {
    std::string name;
    std::string description;
    vuderuinput::GameInput input = vuderuinput::GameInput::COUNT;
    bool clearable = true;  // false: the row offers resetting instead
};

struct GameInputGroup {
    std::string name;  // empty: a section without a title
    std::vector<GameInputContext> inputs;
};

// Keeps a margin around its parent when scrolled into view.
class ScrollBuffer : public Element {
public:
    ScrollBuffer(ResourceId id, Element* parent, float overhang);
    std::string get_type_name() const override { return "ScrollBuffer"; }
};

class GameInputRow : public Element {
public:
    GameInputRow(ResourceId id, Element* parent, const GameInputContext& context, std::function<void()> on_select,
                 std::function<void(vuderuinput::GameInput, int)> on_binding_pressed,
                 std::function<void(vuderuinput::GameInput, bool)> on_clear);
    ~GameInputRow() override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "GameInputRow"; }

    // Ends both cells' recording look; a cell's text changes only with its binding.
    void update_bindings(const std::vector<vuderuinput::InputField>& bindings);
    void focus_first_binding();

    vuderuinput::GameInput get_input() const { return input_; }
    const std::vector<BindingButton*>& get_binding_buttons() const { return binding_buttons_; }
    IconButton* get_icon_button() const { return icon_button_; }

private:
    vuderuinput::GameInput input_;
    std::array<vuderuinput::InputField, 2> shown_bindings_{};
    ScrollBuffer* scroll_buffer_ = nullptr;
    std::vector<BindingButton*> binding_buttons_;
    IconButton* icon_button_ = nullptr;
    Style highlight_style_{ResourceId()};
    std::function<void()> on_select_;
};

// One section of rows with an optional title; the page adds the rows.
class GameInputRowsWrapper : public Element {
public:
    GameInputRowsWrapper(ResourceId id, Element* parent, GameInputGroup group, bool menu_inputs);
    std::string get_type_name() const override { return "GameInputRowsWrapper"; }
    bool holds_menu_inputs() const { return menu_inputs_; }

private:
    GameInputGroup group_;
    bool menu_inputs_;
};

}  // namespace vuderuui
