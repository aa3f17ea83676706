#pragma once
// What the input library asks of the player-assignment modal and the controls
// page once an assignment has finished. Neither menu exists in this build yet,
// so there is nothing to hide or refresh; the menus replace these. The input
// library reaches them through the hooks `connect_input_hooks` hands it.

namespace vuderuui {

// Hides the player-assignment modal when it is shown; does nothing when the
// modal was never created.
void close_assign_players_modal();

// Asks the controls page to refresh at its next update, when the page exists.
// Returns whether a page was there to ask.
bool request_controls_page_update();

// Gives the input library the two steps above (`vuderuinput::set_assignment_hooks`)
// and the UI loop's capture queries and mouse-mode switch (`vuderuinput::set_ui_hooks`),
// and what its event handler asks of the menus (`connect_input_event_hooks`).
// Called once at start, before input events flow.
void connect_input_hooks();

// The quit prompt, the fullscreen toggle, file drops and the mod menu's
// game-start notice (`vuderuinput::set_frontend_hooks`).
void connect_input_event_hooks();
// The fullscreen shortcut: the graphics tab's toggle; ignored (and logged)
// before the graphics tab exists.
void toggle_fullscreen_shortcut();

}  // namespace vuderuui
