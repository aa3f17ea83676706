/*
 * Builds the rows of the mappings list and keeps their cells in step with the bindings handed in.
 * A press on a cell or on the icon button goes out through a callback and changes nothing in the
 * row itself; new bindings come back through update_bindings, which compares them with those last
 * shown. Focus or hover lights the row and reports it as selected.
 */
#include "frontend/game_input_row.h"

#include "frontend/engine/font.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/binding_button.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/label.h"
#include "input/binding_glyphs.h"

namespace vuderuui {

// The font is looked up at each call, but a cell keeps its text until its binding changes, so a
// font loaded later does not reach cells already filled.
std::string binding_display_text(const vuderuinput::InputField& field) {
    return docengine::HasFontFamily(kPromptFontFamily) ? field.to_string() : vuderuinput::get_binding_name(field);
}

// Negative insets make the box larger than its parent: an overhang of 16 around a row 64 high
// spans 96. It overlaps the neighbouring rows, so it must take no pointer events or it would catch
// their hover and clicks.
ScrollBuffer::ScrollBuffer(ResourceId id, Element* parent, float overhang)
    : Element(id, parent, 0u, "div", false) {
    set_position(Position::Absolute);
    set_top(-overhang);
    set_right(-overhang);
    set_bottom(-overhang);
    set_left(-overhang);
    set_pointer_events(PointerEvents::None);
}

GameInputRow::GameInputRow(ResourceId id, Element* parent, const GameInputContext& context,
                           std::function<void()> on_select,
                           std::function<void(vuderuinput::GameInput, int)> on_binding_pressed,
                           std::function<void(vuderuinput::GameInput, bool)> on_clear)
    : Element(id, parent, events(EventType::Focus, EventType::Hover), "div", false),
      input_(context.input),
      on_select_(std::move(on_select)) {
    // The row is not focusable itself: its cells and its button are. It takes
    // their focus as its own, so that the focused row is lit, described and
    // scrolled into view.
    listen_for_focus_within();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::SpaceBetween);
    set_width(100.0f, Unit::Percent);
    set_height(64.0f);
    set_padding_top(4.0f);
    set_padding_right(16.0f);
    set_padding_bottom(4.0f);
    set_padding_left(20.0f);
    set_border_radius(theme_metrics.border_radius_small);
    set_background_color(ThemeColor::Transparent);
    highlight_style_.set_background_color(ThemeColor::ElevatedSoft);
    add_style(&highlight_style_, "cont_opt_active");

    ContextId ui = get_current_context();
    Label* name = ui.create_element<Label>(this, context.name, Typography::Header4);
    name->set_flex(2.0f, 1.0f, 300.0f, Unit::Percent);
    name->set_height_auto();
    name->set_white_space(WhiteSpace::Nowrap);  // a name is one line, never two

    Element* cells = ui.create_element<Element>(this, 0u, "div", false);
    cells->set_display(Display::Flex);
    cells->set_position(Position::Relative);
    cells->set_flex(2.0f, 1.0f, 400.0f, Unit::Percent);
    cells->set_flex_direction(FlexDirection::Row);
    cells->set_align_items(AlignItems::Center);
    cells->set_justify_content(JustifyContent::SpaceBetween);
    cells->set_width(100.0f, Unit::Percent);
    cells->set_height(56.0f);
    cells->set_padding_right(12.0f);
    cells->set_padding_left(4.0f);
    cells->set_gap(4.0f);

    for (int slot = 0; slot < 2; ++slot) {
        BindingButton* cell = ui.create_element<BindingButton>(cells, "");
        const vuderuinput::GameInput input = input_;
        // The callback is copied into each closure because both slots need it; moving it would
        // leave the second cell with an empty one.
        cell->add_pressed_callback([on_binding_pressed, input, slot] {
            if (on_binding_pressed) on_binding_pressed(input, slot);
        });
        binding_buttons_.push_back(cell);
    }
    binding_buttons_[0]->set_as_primary_focus();

    // The flag picks the icon and style and is also the second argument of on_clear: true asks for
    // a reset, false for clearing.
    const bool reset = !context.clearable;
    icon_button_ = ui.create_element<IconButton>(this, reset ? "icons/Reset.svg" : "icons/Trash.svg",
                                                 reset ? ButtonStyle::Warning : ButtonStyle::Danger, 56);
    const vuderuinput::GameInput input = input_;
    icon_button_->add_pressed_callback([on_clear, input, reset] {
        if (on_clear) on_clear(input, reset);
    });

    // New cells have no text and count as showing default InputFields, so a first binding equal to
    // the default leaves its cell blank.
    shown_bindings_ = {};
    scroll_buffer_ = ui.create_element<ScrollBuffer>(this, 16.0f);
}

GameInputRow::~GameInputRow() = default;

// Hover does not scroll, so the list stays still under the pointer.
void GameInputRow::process_event(const Event& event) {
    if (event.type == EventType::Focus) {
        const bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("cont_opt_active", active);
        if (active && on_select_) on_select_();
        scroll_buffer_->scroll_into_view(false);
    } else if (event.type == EventType::Hover) {
        const bool active = std::get<EventHover>(event.variant).active;
        set_style_enabled("cont_opt_active", active);
        if (active && on_select_) on_select_();
    }
}

// Works by position and stops at the shorter list: a third binding is ignored, and with one
// binding the second cell keeps both its text and its recording state. The two cells match the
// size of shown_bindings_, which keeps the index in range.
void GameInputRow::update_bindings(const std::vector<vuderuinput::InputField>& bindings) {
    for (std::size_t i = 0; i < bindings.size() && i < binding_buttons_.size(); ++i) {
        binding_buttons_[i]->set_recording(false);
        const vuderuinput::InputField& field = bindings[i];
        if (field.input_type != shown_bindings_[i].input_type || field.input_id != shown_bindings_[i].input_id) {
            binding_buttons_[i]->set_binding(binding_display_text(field));
            shown_bindings_[i] = field;
        }
    }
}

void GameInputRow::focus_first_binding() {
    if (!binding_buttons_.empty()) binding_buttons_[0]->focus();
}

// The group is moved into group_ first, so the body must read the member, not the parameter.
GameInputRowsWrapper::GameInputRowsWrapper(ResourceId id, Element* parent, GameInputGroup group, bool menu_inputs)
    : Element(id, parent, 0u, "div", false), group_(std::move(group)), menu_inputs_(menu_inputs) {
    set_display(Display::Block);
    if (!group_.name.empty()) {
        Label* title = get_current_context().create_element<Label>(this, group_.name, Typography::Header5);
        title->set_margin_top(24.0f);
        title->set_margin_left(20.0f);
        title->set_margin_bottom(8.0f);
        title->set_color(ThemeColor::PrimaryL);
    }
}

}  // namespace vuderuui
