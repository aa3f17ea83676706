#include "frontend/assign_players_modal.h"

#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"
#include "input/assignment_hooks.h"
#include "input/ui_hooks.h"

namespace vuderuui {

void close_assign_players_modal() {
    // The modal is never created in this build.
}

bool request_controls_page_update() {
    // The controls page is never created in this build.
    return false;
}

void connect_input_hooks() {
    vuderuinput::set_assignment_hooks({&close_assign_players_modal, &request_controls_page_update});
    vuderuinput::set_ui_hooks({&is_context_capturing_input, &is_context_capturing_mouse, &force_mouse_mode});
    connect_input_event_hooks();
}

}  // namespace vuderuui
