/*
 * Builds a dialog once, hidden, in a UI context of its own, then shows it while players are
 * matched to slots. The input library holds the assignment itself; the dialog polls it on Update
 * events, and each handled update queues the next, so the polling lasts as long as `active` is
 * set. The footer buttons start, commit or abandon an assignment, and `footer_running_` remembers
 * which of its two looks the footer has. The free functions reach the dialog through
 * `detail::pages_state()`, so init_assign_players_modal has to run before opening or closing has
 * an effect.
 */
#include "frontend/assign_players_modal.h"

#include "frontend/config_page_controls.h"
#include "frontend/modal.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/container.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/player_card.h"
#include "input/assignment_hooks.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/ui_hooks.h"
#include "frontend/frontend_system.h"

namespace vuderuui {
namespace {


// The mask defaults to zero, so a box made for layout subscribes to no events.
Element* plain_div(Element* parent, uint32_t events_mask = 0) {
    return get_current_context().create_element<Element>(parent, events_mask, "div", false);
}

uint64_t player_count() { return vuderuinput::get_player_count(); }

}  // namespace

// Needs the dialog's own context to be open, since every child is created through it. Only the
// fixed frame is built here: the cards depend on the player count and are made on opening. All
// three footer buttons start disabled until update_footer_buttons or an Update event enables them.
AssignPlayersModal::AssignPlayersModal(ResourceId id, Element* parent)
    : Element(id, parent, events(EventType::MenuAction, EventType::Update), "div", false) {
    detail::pages_state().assign_players = this;
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_background_color(ThemeColor::Transparent);
    // Overrides the Flex set above: the dialog stays hidden until open_assign_players_modal sets
    // Flex again.
    set_display(Display::None);
    set_as_navigation_container(NavigationType::Nearest);
    set_id("AssignPlayersModal");

    ContextId context = get_current_context();
    // Created before the centring layer, which covers the same area, so that the panel is drawn
    // over it.
    Element* backdrop = plain_div(this);
    backdrop->set_background_color(ThemeColor::BGOverlay);
    backdrop->set_position(Position::Absolute);
    backdrop->set_inset(0.0f);

    Element* centring = plain_div(this);
    centring->set_display(Display::Flex);
    centring->set_position(Position::Absolute);
    centring->set_inset(0.0f);
    centring->set_align_items(AlignItems::Center);
    centring->set_justify_content(JustifyContent::Center);

    Element* panel = plain_div(centring);
    panel->set_display(Display::Flex);
    panel->set_position(Position::Relative);
    panel->set_flex(1.0f, 1.0f, 100.0f, Unit::Percent);
    panel->set_flex_direction(FlexDirection::Column);
    panel->set_width(100.0f, Unit::Percent);
    panel->set_gap(20.0f);
    panel->set_max_width(700.0f);
    panel->set_height_auto();
    panel->set_margin_auto();
    panel->set_border_width(theme_metrics.border_width);
    panel->set_border_radius(theme_metrics.border_radius_large);
    panel->set_border_color(ThemeColor::Border);
    panel->set_background_color(ThemeColor::ModalOverlay);

    // An invisible button that holds the focus while presses are awaited, so that a press meant to
    // claim a slot does not also activate a visible button. Its absolute position takes it out of
    // the panel's column, where it would otherwise add a 20-unit gap above the header.
    focus_catcher_ = context.create_element<Element>(panel, 0u, "button", false);
    focus_catcher_->set_position(Position::Absolute);
    focus_catcher_->set_width(0.0f);
    focus_catcher_->set_height(0.0f);
    focus_catcher_->set_opacity(0.0f);
    focus_catcher_->enable_focus();

    Element* header = plain_div(panel);
    header->set_display(Display::Block);
    header->set_width(100.0f, Unit::Percent);
    header->set_height_auto();
    header->set_padding_top(16.0f);
    header->set_padding_left(20.0f);
    header->set_padding_right(20.0f);
    context.create_element<Label>(header, "Assign Players", Typography::Header2);

    body_ = plain_div(panel);
    body_->set_width(100.0f, Unit::Percent);
    body_->set_padding_left(20.0f);
    body_->set_padding_right(20.0f);
    body_->set_padding_top(0.0f);
    body_->set_padding_bottom(0.0f);

    Element* footer = plain_div(panel);
    footer->set_display(Display::Flex);
    footer->set_position(Position::Relative);
    footer->set_flex_direction(FlexDirection::Row);
    footer->set_as_navigation_container(NavigationType::Horizontal);
    footer->set_align_items(AlignItems::Center);
    footer->set_justify_content(JustifyContent::SpaceBetween);
    footer->set_width(100.0f, Unit::Percent);
    footer->set_height_auto();
    footer->set_padding_top(0.0f);
    footer->set_padding_bottom(20.0f);
    footer->set_padding_left(20.0f);
    footer->set_padding_right(20.0f);

    Container* left = context.create_element<Container>(footer, FlexDirection::Row, JustifyContent::FlexStart);
    left->set_align_items(AlignItems::Center);
    left->set_width_auto();
    left->set_height_auto();
    left->set_flex_basis_auto();
    left->set_gap(12.0f);
    keep_button_ = context.create_element<Button>(left, "Keep players", ButtonStyle::Tertiary);
    keep_button_->set_id("KeepPlayersButton");
    keep_button_->set_enabled(false);
    // Ends the dialog with the committed assignment as it was.
    keep_button_->add_pressed_callback([] {
        vuderuinput::stop_player_assignment();
        close_assign_players_modal();
    });

    Container* right = context.create_element<Container>(footer, FlexDirection::Row, JustifyContent::FlexEnd);
    retry_button_ = context.create_element<Button>(right, "Retry", ButtonStyle::Warning);
    retry_button_->set_id("RetryPlayerAssignmentButton");
    retry_button_->set_enabled(false);
    retry_button_->add_pressed_callback([this] { retry(); });
    confirm_button_ = context.create_element<Button>(right, "Confirm", ButtonStyle::Primary);
    confirm_button_->set_id("ConfirmPlayerAssignment");
    confirm_button_->set_enabled(false);
    // Only commits. The closing comes from the hook given to the input library in
    // connect_input_hooks.
    confirm_button_->add_pressed_callback([] { vuderuinput::commit_player_assignment(); });
    right->set_align_items(AlignItems::Center);
    right->set_width_auto();
    right->set_height_auto();
    right->set_flex_basis_auto();
    right->set_gap(12.0f);
}

// Clears the shared pointer only while it still names this object, so a late destruction cannot
// unregister a newer dialog.
AssignPlayersModal::~AssignPlayersModal() {
    if (detail::pages_state().assign_players == this) detail::pages_state().assign_players = nullptr;
}

// The catcher takes the focus first, so the Retry button no longer has it when the footer disables
// that button. The footer comes last because it picks its look from is_assigning_players(), which
// has to reflect the new assignment by then.
void AssignPlayersModal::retry() {
    set_focus_catcher_enabled(true);
    focus_catcher_->focus();
    vuderuinput::start_player_assignment();
    update_footer_buttons();
}

// Both properties change together, so a disabled catcher is no stop for keyboard or controller
// navigation either.
void AssignPlayersModal::set_focus_catcher_enabled(bool enabled) {
    focus_catcher_->set_enabled(enabled);
    focus_catcher_->set_focusable(enabled);
}

// Runs on each update. While players are awaited it takes the focus back every time, wherever it
// has gone. Afterwards the catcher stays enabled until the focus has moved elsewhere, for instance
// to Confirm, so the focus is not left on a disabled element.
void AssignPlayersModal::update_focus_catcher(bool waiting) {
    if (waiting) {
        if (!focus_catcher_->is_enabled()) set_focus_catcher_enabled(true);
        focus_catcher_->focus();
    } else if (focus_catcher_->is_enabled() && get_current_context().get_focused_element() != focus_catcher_) {
        set_focus_catcher_enabled(false);
    }
}

// Called when the dialog opens and on a retry, not on each update, because the stopped branch
// moves the focus and would keep pulling it away from the user. In the running branch Confirm is
// merely shown: process_event decides on each update whether it is enabled.
void AssignPlayersModal::update_footer_buttons() {
    if (vuderuinput::is_assigning_players()) {
        footer_running_ = true;
        keep_button_->set_display(Display::None);
        keep_button_->set_enabled(false);
        retry_button_->set_enabled(false);
        retry_button_->set_text("Retry");
        confirm_button_->set_display(Display::Flex);
    } else {
        footer_running_ = false;
        const bool complete = vuderuinput::has_enough_committed_players();
        keep_button_->set_display(Display::Flex);
        keep_button_->set_enabled(complete);
        retry_button_->set_enabled(true);
        retry_button_->set_text("Reassign");
        (complete ? keep_button_ : retry_button_)->focus();
        confirm_button_->set_display(Display::None);
    }
}

// `cards_` points at elements inside `body_`, so both are emptied together; a pointer left behind
// would be used by the next update. Up to 12 players make three rows of four and show without a
// frame; from 13 on the body is limited to a height of 528, gets borders and scrolls.
void AssignPlayersModal::rebuild_player_cards() {
    body_->clear_children();
    cards_.clear();
    const uint64_t n = player_count();
    body_->set_overflow_y(Overflow::Auto);
    body_->set_border_color(n <= 12 ? ThemeColor::Transparent : ThemeColor::Border);
    if (n <= 12) {
        body_->set_max_height(1080.0f);
        body_->set_padding_top(0.0f);
        body_->set_padding_bottom(0.0f);
        body_->set_border_top_width(0.0f);
        body_->set_border_bottom_width(0.0f);
    } else {
        body_->set_max_height(528.0f);
        body_->set_padding_top(20.0f);
        body_->set_padding_bottom(20.0f);
        body_->set_border_top_width(theme_metrics.border_width);
        body_->set_border_bottom_width(theme_metrics.border_width);
    }

    ContextId context = get_current_context();
    Element* row = nullptr;
    for (uint64_t i = 0; i < n && i < vuderuinput::kPlayerSlots; ++i) {
        // Cards 0, 4, 8 and so on open a new row: with 6 players, cards 0 to 3 go into row 0 and
        // cards 4 and 5 into row 1.
        if (i % 4 == 0) {
            row = plain_div(body_);
            row->set_display(Display::Flex);
            row->set_flex_direction(FlexDirection::Row);
            row->set_justify_content(JustifyContent::SpaceBetween);
            row->set_align_items(AlignItems::Center);
            row->set_width(100.0f, Unit::Percent);
            row->set_gap(12.0f);
            row->set_as_navigation_container(NavigationType::Horizontal);
            row->set_id("PlayerCardRowWrapper" + std::to_string(i / 4));
        }
        PlayerCard* card = context.create_element<PlayerCard>(row, static_cast<int>(i), true);
        // In the scrolling layout the margin of -20 cancels the top padding of 20, so the padding
        // adds no height above the card's content.
        if (n >= 13) {
            card->set_margin_top(-20.0f);
            card->set_padding_top(20.0f);
            card->set_padding_bottom(20.0f);
        } else if (i + 4 < n) {
            // Only a card with another one below it gets the spacing: with 6 players these are
            // cards 0 and 1, since 1 + 4 < 6 but 2 + 4 is not.
            card->set_padding_bottom(20.0f);
        }
        cards_.push_back(card);
    }
    // Empty boxes fill up the last row, or SpaceBetween would spread its cards out of line with
    // the columns above. With 6 players, 6 % 4 is 2 and two boxes are added; with 4 or fewer there
    // is no row above to line up with.
    if (n > 4 && n % 4 != 0 && row != nullptr) {
        for (uint64_t k = 0; k < 4 - n % 4; ++k) plain_div(row)->set_width(128.0f);
    }
}

void AssignPlayersModal::process_event(const Event& event) {
    // Also ends the update chain: an Update that arrives after closing returns here without
    // queueing another.
    if (!active) return;
    if (event.type == EventType::MenuAction) {
        // While the assignment is still incomplete, menu actions are dropped, so Back cannot reach
        // the Keep button.
        if (vuderuinput::is_assignment_incomplete()) return;
        if (std::get<EventMenuAction>(event.variant).action == static_cast<int>(MenuAction::Back)) {
            // Back takes two presses: the first moves the focus to Keep, the second clicks it,
            // which runs the button's own pressed callback. While an assignment runs Keep is
            // hidden, and Back does nothing.
            if (get_current_context().get_focused_element() == keep_button_ &&
                keep_button_->get_display() != Display::None) {
                keep_button_->get_rml_element()->Click();
            } else if (keep_button_->get_display() != Display::None) {
                keep_button_->focus();
            }
        }
        return;
    }
    if (event.type != EventType::Update) return;

    // An assignment that stopped without being confirmed or kept (Escape while
    // players were awaited): the committed assignment was never touched, so
    // closing the dialog restores it.
    if (footer_running_ && !vuderuinput::is_assigning_players()) {
        footer_running_ = false;
        close_assign_players_modal();
        request_controls_page_update();
        return;
    }

    const uint64_t n = player_count();
    // The player count may change while the dialog is open. The comparison uses the same cap as
    // the loop that makes the cards; without it, a count above kPlayerSlots would rebuild them on
    // every update.
    if (cards_.empty() || cards_.size() != std::min<uint64_t>(n, vuderuinput::kPlayerSlots)) rebuild_player_cards();
    for (PlayerCard* card : cards_) card->update_assignment_look();
    if (vuderuinput::is_assigning_players()) {
        // One condition drives all three: until enough players are assigned the catcher holds the
        // focus and both buttons are disabled, then the buttons become usable and the catcher lets
        // go.
        const bool complete = vuderuinput::has_enough_assigned_players();
        update_focus_catcher(!complete);
        confirm_button_->set_enabled(complete);
        retry_button_->set_enabled(complete);
    } else {
        update_focus_catcher(false);
    }
    // Asks for the next update, which keeps the polling going; every return above this line skips
    // it.
    queue_update();
}

AssignPlayersModal* get_assign_players_modal() { return detail::pages_state().assign_players; }
ContextId get_assign_players_context() { return detail::pages_state().assign_players_context; }

// The new context is opened before the element is created, because the constructor builds its
// children in the current context. The constructor also stores the pointer in the shared state, so
// the result of create_element is not needed here.
void init_assign_players_modal() {
    ContextId previous = try_close_current_context();
    detail::pages_state().assign_players_context = create_context();
    detail::pages_state().assign_players_context.open();
    detail::pages_state().assign_players_context.create_element<AssignPlayersModal>(detail::pages_state().assign_players_context.get_root_element());
    detail::pages_state().assign_players_context.close();
    if (!previous.is_null()) previous.open();
}

namespace {

// The pointer alone is not enough: the context it belongs to has to exist as well before it is
// opened or shown.
bool modal_alive() { return detail::pages_state().assign_players != nullptr && context_exists(detail::pages_state().assign_players_context); }

}  // namespace

void open_assign_players_modal() {
    if (!modal_alive()) return;
    ContextId previous = try_close_current_context();
    // Skipped when the dialog is already up, so a repeated call just refreshes its cards and
    // footer.
    if (!is_context_shown(detail::pages_state().assign_players_context)) show_context(detail::pages_state().assign_players_context);
    detail::pages_state().assign_players_context.open();
    // Has to be set for the update queued below to be handled; that update starts the polling.
    // Opening does not start an assignment: the footer shows whichever state the input library is
    // in.
    detail::pages_state().assign_players->active = true;
    detail::pages_state().assign_players->set_display(Display::Flex);
    detail::pages_state().assign_players->rebuild_player_cards();
    detail::pages_state().assign_players->update_footer_buttons();
    detail::pages_state().assign_players->queue_update();
    detail::pages_state().assign_players_context.close();
    if (!previous.is_null()) previous.open();
}

void close_assign_players_modal() {
    if (!modal_alive()) return;
    ContextId previous = try_close_current_context();
    detail::pages_state().assign_players_context.open();
    if (is_context_shown(detail::pages_state().assign_players_context)) {
        detail::pages_state().assign_players->set_display(Display::None);
        hide_context(detail::pages_state().assign_players_context);
    }
    // Reset even when the context was not shown. A later Update is then ignored, and no running
    // state is carried over to the next opening.
    detail::pages_state().assign_players->active = false;
    detail::pages_state().assign_players->footer_running_ = false;
    detail::pages_state().assign_players_context.close();
    if (!previous.is_null()) previous.open();
}

// The refresh hook is passed directly, unlike the close, because request_controls_page_update may
// be called from any thread.
void connect_input_hooks() {
    // The input library calls from the thread that pumps SDL events: while the
    // UI runs the dialog is closed by its next pass, on the UI's own thread.
    vuderuinput::set_assignment_hooks(
        {[] { run_on_ui_thread(&close_assign_players_modal); }, &request_controls_page_update});
    vuderuinput::set_ui_hooks({&is_context_capturing_input, &is_context_capturing_mouse, &force_mouse_mode});
    connect_input_event_hooks();
}

}  // namespace vuderuui
