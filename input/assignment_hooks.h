#pragma once
// What the input library asks of the menus once a player assignment has
// finished: close the player-assignment modal, refresh the controls page. The
// menus sit above this library, so they hand these over at start
// (`vuderuui::connect_input_hooks`); until then the steps are skipped.

namespace vuderuinput {

struct AssignmentHooks {
    void (*close_assign_players_modal)() = nullptr;
    // Returns whether a controls page was there to refresh.
    bool (*request_controls_page_update)() = nullptr;
};

// Replaces the hooks; a member left null is skipped. Call before input events flow.
void set_assignment_hooks(const AssignmentHooks& hooks);
const AssignmentHooks& assignment_hooks();

}  // namespace vuderuinput
