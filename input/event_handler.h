#pragma once
// The one place every SDL event of the program is handled: controller hot-plug,
// binding capture, mouse aiming, controller sensors, the fullscreen shortcut,
// file drops and the window's close request belong to the input library; a
// removed audio device and the window's focus go to the host's hooks (focus
// events reach the menus too); the rest goes to the menus' event queue. After each event the player-assignment
// step runs.

#include <SDL2/SDL_events.h>

namespace vuderuinput {

// Handles one event; true only when it ends the event loop (a quit request
// while no game runs). Run on the thread that pumps SDL's events.
bool handle_sdl_event(const SDL_Event& event);

// Passes an event to the menus' queue unless the input library holds events for
// itself (an incomplete player assignment, a binding capture) or a capture ended
// earlier in the same batch of events.
void queue_ui_event(const SDL_Event& event);

}  // namespace vuderuinput
