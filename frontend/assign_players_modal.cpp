#include "frontend/assign_players_modal.h"

namespace vuderuui {

void close_assign_players_modal() {
    // The modal is never created in this build.
}

bool request_controls_page_update() {
    // The controls page is never created in this build.
    return false;
}

}  // namespace vuderuui
