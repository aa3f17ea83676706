/*
 * Draws the controls page in one of two views, binding rows or player cards, and keeps it in step
 * with the input library. Member flags and the profile index hold the state. Callbacks change that
 * state and then either refresh the rows in place through update_control_mappings or ask for a
 * full render through force_update. Full renders after the first run from process_event, which
 * queues its own next update and so also notices finished captures and requests made through the
 * shared pages state. Each render rebuilds the visible body and footer, so the stored row, card
 * and button pointers must be dropped or replaced along with their elements.
 */
#include "frontend/config_page_controls.h"

#include <atomic>

#include "frontend/assign_players_modal.h"
#include "frontend/config_modal.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/player_card.h"
#include "frontend/widgets/toggle.h"
#include "input/binding_capture.h"
#include "input/game_inputs.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "frontend/frontend_system.h"

namespace vuderuui {

using vuderuinput::GameInput;
using vuderuinput::InputDevice;

// Returns a reference to the shared slot itself, so the constructor and destructor can assign
// through the call.
ConfigPageControls*& current_controls_page() { return detail::pages_state().controls_page; }

namespace {


// The range test has to come before the cast: a player of -1 would otherwise become 4294967295 as
// uint32_t. A player out of range or without an assignment yields None, which callers treat as
// nothing to edit.
InputDevice committed_device(int player) {
    if (player < 0 || player >= vuderuinput::kMaxPlayers ||
        !vuderuinput::is_player_assigned(static_cast<uint32_t>(player), false))
        return InputDevice::None;
    return static_cast<InputDevice>(vuderuinput::get_player_device_type(static_cast<uint32_t>(player), false));
}

}  // namespace

// Renders once directly, then queues the first update; from there process_event keeps the chain
// going.
ConfigPageControls::ConfigPageControls(ResourceId id, Element* parent)
    : ConfigPage(id, parent, events(EventType::Update)) {
    current_controls_page() = this;
    detail::pages_state().controls_page_alive = true;
    // A request meant for an earlier page is dropped, since the render below reads the current
    // state anyway.
    detail::pages_state().controls_update_requested = false;
    // Mode and player count are read here and nowhere else in the page, so force_update draws
    // again with the same two values. Another mode or count needs a new page.
    multiplayer_ = !vuderuinput::is_single_player_mode();
    num_players_ = multiplayer_ ? vuderuinput::get_player_count() : 1;
    // Single-player mode has no cards view, so it counts as editing from the start.
    editing_profile_ = !multiplayer_;
    set_as_navigation_container(NavigationType::Vertical);
    render();
    queue_update();
}

ConfigPageControls::~ConfigPageControls() {
    // If another page has registered itself before this one is destroyed, the slot and the alive
    // flag belong to that page and must stay as they are.
    if (current_controls_page() == this) {
        current_controls_page() = nullptr;
        detail::pages_state().controls_page_alive = false;
    }
}

// Only counts; the drawing waits for the next update. Button and card callbacks end here, and
// rendering inside them would clear the very card whose callback is still running.
void ConfigPageControls::force_update() { ++render_counter_; }

void ConfigPageControls::process_event(const Event& event) {
    if (event.type != EventType::Update) return;
    // Only the registered page takes the request. The exchange reads and clears the flag in one
    // step, so a request arriving just afterwards stays set for the next update.
    if (current_controls_page() == this && detail::pages_state().controls_update_requested.exchange(false)) force_update();
    // The end of a capture is found by polling. Clearing the flag first makes the rows reread
    // their bindings once per capture.
    if (awaiting_binding_ && !vuderuinput::is_capturing_binding()) {
        awaiting_binding_ = false;
        update_control_mappings();
        if (binding_is_menu_input_ && config::is_modal_initialized()) config::get_modal().update_action_prompts();
    }
    // Any number of force_update calls between two updates costs one render: with both counters at
    // 3, two calls give 5 against 3, and one render follows. The counter is copied before
    // rendering, so a request made during the render still counts for the next update.
    if (render_counter_ != rendered_counter_) {
        rendered_counter_ = render_counter_;
        render();
    }
    // Without this the page would get no further update from here, and captures and requests would
    // go unnoticed.
    queue_update();
}

// In multiplayer mode the device is looked up anew at each call, so it can turn into None while a
// profile is being edited.
InputDevice ConfigPageControls::get_current_device() const {
    return multiplayer_ ? committed_device(selected_player_) : sp_device_;
}

// The index may be negative, or past the end if the number of profiles has shrunk, so both bounds
// are tested at each use. With 3 profiles, 0 to 2 pass.
bool ConfigPageControls::has_profile() const {
    return profile_index_ >= 0 && profile_index_ < vuderuinput::get_profile_count();
}

// In multiplayer mode the index stays as edit_player_profile set it. Otherwise every device but
// the keyboard uses the controller profile.
void ConfigPageControls::update_sp_profile() {
    if (multiplayer_) return;
    profile_index_ = sp_device_ == InputDevice::Keyboard ? vuderuinput::get_sp_keyboard_profile_index()
                                                         : vuderuinput::get_sp_controller_profile_index();
}

// The body must come before the footer: in single-player mode it sets profile_index_, from which
// the footer decides whether the reset button is enabled.
void ConfigPageControls::render() {
    ++renders_;
    render_header();
    render_body();
    render_footer();
}

// Unlike the body and footer, the header's elements are created at first need and then only shown
// or hidden, so their pointers stay in use across renders.
void ConfigPageControls::render_header() {
    if (!multiplayer_) {
        hide_header();
        return;
    }
    show_header();
    header->set_as_navigation_container(NavigationType::Horizontal);
    ContextId context = get_current_context();
    if (editing_profile_) {
        const std::string text =
            "Editing: " + (has_profile() ? vuderuinput::get_profile_name(profile_index_) : std::string("no profile"));
        if (editing_label_ == nullptr) {
            editing_label_ = context.create_element<Label>(header->left, text, LabelStyle::Large);
            // A profile's name is the player's: a long one breaks inside the header.
            editing_label_->set_overflow_wrap(OverflowWrap::Anywhere);
        } else if (text != editing_text_) {
            editing_label_->set_text(text);
        }
        // Remembers what the label holds, so that a render with the same profile name leaves its
        // text alone.
        editing_text_ = text;
        editing_label_->show();
    } else if (editing_label_ != nullptr) {
        editing_label_->hide();
    }

    if (editing_profile_) {
        if (go_back_button_ == nullptr) {
            go_back_button_ = context.create_element<Button>(header->right, "Go back", ButtonStyle::Tertiary);
            go_back_button_->add_pressed_callback([this] { go_back(); });
            go_back_button_->set_as_primary_focus();
        }
        go_back_button_->show();
        if (assign_players_button_ != nullptr) assign_players_button_->hide();
    } else {
        if (assign_players_button_ == nullptr) {
            assign_players_button_ =
                context.create_element<Button>(header->right, "Assign players", ButtonStyle::Primary);
            assign_players_button_->add_pressed_callback([this] { assign_players(); });
            assign_players_button_->set_as_primary_focus();
        }
        if (go_back_button_ != nullptr) go_back_button_->hide();
        assign_players_button_->show();
    }
}

void ConfigPageControls::render_body() {
    if (!multiplayer_ || editing_profile_) {
        body->right->set_display(Display::Flex);
        render_mappings_body();
    } else {
        // The right column holds only the input description, which the cards have no use for.
        body->right->set_display(Display::None);
        render_body_players();
    }
}

void ConfigPageControls::render_mappings_body() {
    body->set_as_navigation_container(NavigationType::Horizontal);
    // The cards are children of the left column, which render_control_mappings clears next; their
    // pointers must not outlive them.
    player_cards_.clear();
    render_control_mappings();
    body->right->clear_children();
    description_text_ = get_current_context().create_element<Element>(body->right, 0u, "p", true);
    description_text_->set_text("");
}

// Runs at each rendering of the rows, hence the clearing first. Inputs keep their enum order
// within a group, and a disabled input enters neither group, so it gets no row and no description.
void ConfigPageControls::build_game_input_contexts() {
    game_input_group_.inputs.clear();
    menu_input_group_.inputs.clear();
    for (int i = 0; i < vuderuinput::kGameInputCount; ++i) {
        const GameInput input = static_cast<GameInput>(i);
        if (vuderuinput::is_game_input_disabled(input)) continue;
        GameInputContext context{vuderuinput::get_game_input_name(input),
                                 vuderuinput::get_game_input_description(input), input,
                                 vuderuinput::is_game_input_clearable(input)};
        (vuderuinput::is_menu_input(input) ? menu_input_group_ : game_input_group_).inputs.push_back(context);
    }
}

void ConfigPageControls::render_control_mappings() {
    Element* left = body->left;
    left->clear_children();
    left->set_display(Display::Block);
    left->set_padding(0.0f);
    left->set_as_navigation_container(NavigationType::Vertical);
    left->set_position(Position::Relative);
    left->set_height(100.0f, Unit::Percent);
    left->set_max_height(100.0f, Unit::Percent);
    left->set_overflow_y(Overflow::Auto);
    // The rows take two thirds of the page and the description the rest (both
    // columns shrink from their bases alike, in proportion to them), so that
    // every input's name stands on one line where the page has room.
    left->set_flex(1.0f, 1.0f, 200.0f, Unit::Percent);

    ContextId context = get_current_context();
    Element* list = context.create_element<Element>(left, 0u, "div", false);
    list->set_display(Display::Block);
    list->set_width(100.0f, Unit::Percent);
    list->set_max_height(100.0f, Unit::Percent);
    list->set_overflow_y(Overflow::Scroll);
    list->set_as_navigation_container(NavigationType::GridVertical);
    list->set_padding_left(8.0f);
    list->set_padding_right(8.0f);

    // Both lists still point into the column cleared above and must be refilled before
    // update_control_mappings walks them.
    rows_.clear();
    build_game_input_contexts();
    update_sp_profile();
    group_wrappers_.clear();

    // Game inputs come first and menu inputs last; update_control_mappings relies on that order.
    // An empty group gets no wrapper.
    for (GameInputGroup* group : {&game_input_group_, &menu_input_group_}) {
        if (group->inputs.empty()) continue;
        const bool menu = group == &menu_input_group_;
        GameInputRowsWrapper* wrapper = context.create_element<GameInputRowsWrapper>(list, *group, menu);
        group_wrappers_.push_back(wrapper);
        for (const GameInputContext& input : group->inputs) {
            // The callback captures this value, so it does not depend on the context entry it came
            // from.
            const GameInput id = input.input;
            GameInputRow* row = context.create_element<GameInputRow>(
                wrapper, input, [this, id] { show_input_description(id); },
                [this](GameInput in, int slot) { start_binding(in, slot); },
                [this](GameInput in, bool reset) { clear_or_reset_binding(in, reset); });
            rows_.push_back(row);
            row->set_as_navigation_container(NavigationType::GridHorizontal);
        }
    }

    update_control_mappings();
    // Comes after the bindings are filled in and the rows enabled or disabled. The flag is used up
    // once, so later renders leave the focus alone, but it is kept while there are no rows.
    if (focus_first_binding_pending_ && !rows_.empty()) {
        rows_.front()->focus_first_binding();
        focus_first_binding_pending_ = false;
    }
}

// Refreshes the existing rows without creating elements, which makes it cheap enough to call after
// every change. In the multiplayer cards view there are no rows and it returns early.
void ConfigPageControls::update_control_mappings() {
    if (!multiplayer_) {
        // start_binding hands selected_player_ to the capture, and the lone player is number 0.
        selected_player_ = 0;
        update_sp_profile();
    } else if (!editing_profile_) {
        return;
    }

    const InputDevice device = get_current_device();
    for (GameInputRowsWrapper* wrapper : group_wrappers_) {
        wrapper->set_margin_top(0.0f);
        wrapper->set_margin_bottom(0.0f);
        if (wrapper->holds_menu_inputs()) {
            if (device == InputDevice::Keyboard) {
                wrapper->hide();
            } else {
                wrapper->show();
            }
            // The menu wrapper is the last in the list, so leaving here skips no margin reset.
            break;
        }
    }
    // The outer margins go to the first and last visible groups. With the keyboard the menu group
    // is hidden, so the game group gets 8 above and below; with a controller it gets the top
    // margin and the menu group the bottom one.
    GameInputRowsWrapper* first = nullptr;
    GameInputRowsWrapper* last = nullptr;
    for (GameInputRowsWrapper* wrapper : group_wrappers_) {
        if (wrapper->get_display() == Display::None) continue;
        if (first == nullptr) first = wrapper;
        last = wrapper;
    }
    if (first != nullptr) first->set_margin_top(8.0f);
    if (last != nullptr) last->set_margin_bottom(8.0f);

    // Without a profile (a controller the registry gave none) the rows show
    // nothing and cannot be edited.
    const bool usable = has_profile();
    for (GameInputRow* row : rows_) {
        // One entry for each of the two binding slots; without a profile both stay
        // default-constructed.
        std::vector<vuderuinput::InputField> bindings(2);
        if (usable) {
            bindings[0] = vuderuinput::get_input_binding(profile_index_, row->get_input(), 0);
            bindings[1] = vuderuinput::get_input_binding(profile_index_, row->get_input(), 1);
        }
        row->update_bindings(bindings);
        row->set_enabled(usable);
    }
    // During the first render this is still null, because the footer is drawn after the body.
    if (reset_button_ != nullptr) reset_button_->set_enabled(usable);
}

// Only starts the capture and returns; process_event picks up the result. The profile test matters
// for direct calls, which do not pass through a disabled row.
void ConfigPageControls::start_binding(GameInput input, int slot) {
    if (!has_profile()) return;
    vuderuinput::start_binding_capture(selected_player_, input, slot, get_current_device());
    awaiting_binding_ = true;
    binding_is_menu_input_ = vuderuinput::is_menu_input(input);
}

// The rows show what was last read from the library, so they must be read again after the change.
// No capture is involved, so this happens at once.
void ConfigPageControls::clear_or_reset_binding(GameInput input, bool reset) {
    if (has_profile()) {
        if (reset) {
            vuderuinput::reset_input_bindings(profile_index_, get_current_device(), input);
        } else {
            vuderuinput::clear_input_bindings(profile_index_, input);
        }
    }
    update_control_mappings();
}

void ConfigPageControls::reset_profile() {
    if (has_profile()) vuderuinput::reset_profile_bindings(profile_index_, get_current_device());
    update_control_mappings();
}

void ConfigPageControls::set_sp_device(InputDevice device) {
    sp_device_ = device;
    // sp_device_ is already set here, so a toggle callback run by this call would find the choice
    // made. In multiplayer mode there is no toggle and get_current_device ignores the value.
    if (device_toggle_ != nullptr) device_toggle_->set_checked(device == InputDevice::Keyboard);
    update_control_mappings();
}

void ConfigPageControls::show_input_description(GameInput input) {
    // There is no description element in the cards view, nor while the first rows are being built.
    if (description_text_ == nullptr) return;
    for (const GameInputGroup* group : {&game_input_group_, &menu_input_group_}) {
        for (const GameInputContext& context : group->inputs) {
            if (context.input == input) {
                description_text_->set_text(context.description);
                return;
            }
        }
    }
    description_text_->set_text("");
}

void ConfigPageControls::render_body_players() {
    body->set_as_navigation_container(NavigationType::Horizontal);
    body->set_max_height(100.0f, Unit::Percent);
    // Row callbacks and update_control_mappings work through these members, so they are emptied
    // before the elements go.
    description_text_ = nullptr;
    rows_.clear();
    group_wrappers_.clear();

    Element* left = body->left;
    left->clear_children();
    player_cards_.clear();
    left->set_display(Display::Block);
    left->set_padding_top(0.0f);
    left->set_padding_bottom(0.0f);
    left->set_padding_right(64.0f);
    left->set_padding_left(64.0f);
    left->set_as_navigation_container(NavigationType::GridVertical);
    left->set_position(Position::Relative);
    left->set_height_auto();
    left->set_max_height(100.0f, Unit::Percent);
    left->set_overflow_y(Overflow::Auto);

    ContextId context = get_current_context();
    Element* row = nullptr;
    // Four cards to a row. With 6 players, b is 0 and then 4; the second row gets cards 4 and 5
    // and two spacers, which keep them under the first two cards above. With 3 players the loop
    // breaks instead, and the single row is centred without spacers.
    for (uint64_t b = 0; b < num_players_; b += 4) {
        row = context.create_element<Element>(left, 0u, "div", false);
        row->set_as_navigation_container(NavigationType::GridHorizontal);
        row->set_display(Display::Flex);
        row->set_flex_direction(FlexDirection::Row);
        row->set_justify_content(JustifyContent::Center);
        row->set_align_items(AlignItems::Center);
        row->set_width(100.0f, Unit::Percent);
        row->set_height_auto();
        row->set_gap(64.0f);
        row->set_margin_bottom(-64.0f);
        for (uint64_t d = b; d < b + 4; ++d) {
            if (d >= num_players_) {
                if (num_players_ < 5) break;
                Element* spacer = context.create_element<Element>(row, 0u, "div", false);
                spacer->set_width(256.0f);
                continue;
            }
            PlayerCard* card = context.create_element<PlayerCard>(row, static_cast<int>(d), false);
            card->profile_changed_callback = [](int player, int profile) {
                // Looked up when the choice is made, as the assignment may have changed since the
                // card was built.
                const InputDevice device = committed_device(player);
                if (device == InputDevice::None || profile < 0) return;
                vuderuinput::set_player_profile_index(player, profile, device);
            };
            card->edit_profile_callback = [this](int player) { edit_player_profile(player); };
            player_cards_.push_back(card);
            if (d == 0) card->set_as_primary_focus();
        }
    }
    // The last row has none below it to pull up. The pointer is null when there are no players.
    if (row != nullptr) row->set_margin_bottom(0.0f);

    if (focus_player_pending_) {
        // Cleared before the range test, so a request for a card that does not exist is not
        // carried into later renders.
        focus_player_pending_ = false;
        if (selected_player_ >= 0 && static_cast<std::size_t>(selected_player_) < player_cards_.size()) {
            PlayerCard* card = player_cards_[static_cast<std::size_t>(selected_player_)];
            card->focus_edit_on_update = true;
            card->queue_update();
        }
    }
}

// Without a device the page stays on the cards. The profile index is taken once, here; if it is
// negative the rows still open, but blank and disabled.
void ConfigPageControls::edit_player_profile(int player) {
    selected_player_ = player;
    const InputDevice device = committed_device(player);
    if (device == InputDevice::None) return;
    profile_index_ = vuderuinput::get_player_profile_index(player, device);
    editing_profile_ = true;
    focus_first_binding_pending_ = true;
    force_update();
}

// selected_player_ is kept, so the focus lands on the card of the player just edited.
void ConfigPageControls::go_back() {
    editing_profile_ = false;
    focus_player_pending_ = true;
    force_update();
}

void ConfigPageControls::assign_players() {
    // A new assignment starts only while too few players are committed; the modal opens either
    // way.
    if (!vuderuinput::has_enough_committed_players()) vuderuinput::start_player_assignment();
    open_assign_players_modal();
}

void ConfigPageControls::render_footer() {
    if (multiplayer_ && !editing_profile_) {
        hide_footer();
        return;
    }
    show_footer();
    footer->set_as_navigation_container(NavigationType::Horizontal);
    footer->left->clear_children();
    device_toggle_ = nullptr;
    ContextId context = get_current_context();
    if (!multiplayer_) {
        device_toggle_ = context.create_element<IconToggle>(footer->left, "icons/Cont.svg", "icons/Keyboard.svg", 1);
        // Set before the callback is added, so that showing the initial state does not run it.
        device_toggle_->set_checked(sp_device_ == InputDevice::Keyboard);
        device_toggle_->add_checked_callback([this](bool checked) {
            // The toggle already shows the choice, so only the device is stored; set_sp_device
            // would set the toggle again.
            sp_device_ = checked ? InputDevice::Keyboard : InputDevice::Controller;
            update_control_mappings();
        });
    }
    footer->right->clear_children();
    reset_button_ = context.create_element<Button>(footer->right, "Reset to defaults", ButtonStyle::Warning);
    reset_button_->add_pressed_callback([this] { reset_profile(); });
    reset_button_->set_enabled(has_profile());
}

// Touches only the shared flags and never the page pointer, which is for the UI thread. False
// tells the caller that no page is there to answer; otherwise the page renders at its next update.
bool request_controls_page_update() {
    if (!detail::pages_state().controls_page_alive) return false;
    detail::pages_state().controls_update_requested = true;
    return true;
}

}  // namespace vuderuui
