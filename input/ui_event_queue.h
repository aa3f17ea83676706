#pragma once
// Where the input library and the menus meet: the queue that carries SDL events
// from the threads that poll input to the UI's frame, and the published flag of
// the UI's mouse mode. They stand below both so the input library can fill the
// queue without knowing the menus; the namespace is the menus'.

#include <SDL2/SDL_events.h>

namespace vuderuui {

// Copies an event into the UI's queue (room for 1024 to start with; it grows
// rather than drops). Callable from any thread; never waits.
void queue_event(const SDL_Event& event);
// Takes the oldest queued event; false when the queue is empty. One consumer:
// the UI's frame.
bool take_queued_event(SDL_Event& event);

// Whether the UI is in mouse mode; the input library shows the cursor only then.
bool is_mouse_active();
void set_mouse_active(bool active);

}  // namespace vuderuui
