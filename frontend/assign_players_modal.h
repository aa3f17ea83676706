#pragma once
// The assign-players modal: one compact player card per slot, filled as each
// player presses a button or key, while the input library collects the presses
// into a temporary assignment. It offers to confirm that assignment, to retry,
// or to keep the previous one, and closes when the assignment ends. It lives in
// a UI context of its own, built once when the UI starts.

#include <string>
#include <vector>

#include "frontend/element.h"

namespace vuderuui {

class Button;
class PlayerCard;

class AssignPlayersModal : public Element {
public:
    AssignPlayersModal(ResourceId id, Element* parent);
    ~AssignPlayersModal() override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "AssignPlayersModal"; }

    void rebuild_player_cards();
    void update_footer_buttons();
    void update_focus_catcher(bool waiting);
    void set_focus_catcher_enabled(bool enabled);
    // The Retry button's action: a fresh, empty assignment.
    void retry();

    bool active = false;
    const std::vector<PlayerCard*>& get_player_cards() const { return cards_; }
    Element* get_body() const { return body_; }
    Button* get_keep_button() const { return keep_button_; }
    Button* get_retry_button() const { return retry_button_; }
    Button* get_confirm_button() const { return confirm_button_; }

private:
    friend void close_assign_players_modal();
    Element* body_ = nullptr;
    Element* focus_catcher_ = nullptr;
    std::vector<PlayerCard*> cards_;
    Button* keep_button_ = nullptr;
    Button* retry_button_ = nullptr;
    Button* confirm_button_ = nullptr;
    // The footer shows a running assignment; an assignment that stops without
    // finishing (Escape in the input library) then closes the modal.
    bool footer_running_ = false;
};

// The modal, or null when it was never built (or its context is gone).
AssignPlayersModal* get_assign_players_modal();
ContextId get_assign_players_context();

// Builds the modal, hidden, in a context of its own; once per UI start.
void init_assign_players_modal();
// Shows the modal over everything else; does nothing before it is built. The
// thread's open context, if any, is closed around the work and re-opened.
void open_assign_players_modal();
// Hides the modal when it is shown; does nothing when it was never built.
void close_assign_players_modal();

// Asks the controls page (`current_controls_page()`) to render again at its next
// update; false when no page is there. Any thread: the input library calls it
// from its event handling once an assignment has finished.
bool request_controls_page_update();

// Gives the input library the two steps it takes after an assignment has
// finished (close the modal, refresh the controls page:
// `vuderuinput::set_assignment_hooks`), the UI loop's capture queries and
// mouse-mode switch (`vuderuinput::set_ui_hooks`), and what its event handler
// asks of the menus (`connect_input_event_hooks`). Called once at start, before
// input events flow.
void connect_input_hooks();

// The quit prompt, the fullscreen toggle, file drops and the mod menu's
// game-start notice (`vuderuinput::set_frontend_hooks`).
void connect_input_event_hooks();
// The fullscreen shortcut: the graphics tab's toggle; ignored (and logged)
// before the graphics tab exists.
void toggle_fullscreen_shortcut();

}  // namespace vuderuui
