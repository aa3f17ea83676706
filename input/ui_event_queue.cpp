/*
 * Reaches the UI's event queue and mouse-mode flag, which the input library's owner holds, so both
 * exist only as long as it does.
 */
#include "input/ui_event_queue.h"

#include <atomic>

#include "input/input_system.h"
#include "os/lock_free.h"

namespace vuderuui {
namespace {

moodycamel::ConcurrentQueue<SDL_Event>& event_queue() { return vuderuinput::input_system().ui_events.queue; }
std::atomic<bool>& mouse_active() { return vuderuinput::input_system().ui_events.mouse_active; }

}  // namespace

// The event is copied by value; memory it points to, such as a dropped file's name, is not.
void queue_event(const SDL_Event& event) { event_queue().enqueue(event); }

bool take_queued_event(SDL_Event& event) { return event_queue().try_dequeue(event); }

bool is_mouse_active() { return mouse_active().load(); }
void set_mouse_active(bool active) { mouse_active().store(active); }

}  // namespace vuderuui
