#include "input/input_state.h"

#include "input/assignment_hooks.h"
#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/default_mappings.h"
#include "input/device_state.h"
#include "input/event_handler.h"
#include "input/event_pump.h"
#include "input/event_hooks.h"
#include "input/game_inputs.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/rumble.h"
#include "input/ui_event_queue.h"
#include "input/ui_hooks.h"

namespace vuderuinput {

void reset_input_state() {
    // Users of the other parts first: a capture or an assignment refers to
    // players, slots refer to controllers, entries refer to profiles.
    detail::reset_event_pump();
    detail::reset_event_handler();
    detail::reset_binding_capture();
    detail::reset_rumble();
    detail::reset_player_slots();
    detail::reset_device_state();
    detail::reset_controller_registry();
    detail::reset_profiles();
    detail::reset_default_mappings();
    detail::reset_game_inputs();
    detail::reset_assignment_hooks();
    detail::reset_event_hooks();
    detail::reset_ui_hooks();
    vuderuui::detail::reset_ui_event_queue();
}

}  // namespace vuderuinput
