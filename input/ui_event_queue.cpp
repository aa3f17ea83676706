#include "input/ui_event_queue.h"

#include <atomic>

#include "os/lock_free.h"

namespace vuderuui {
namespace {

moodycamel::ConcurrentQueue<SDL_Event>& event_queue() {
    static moodycamel::ConcurrentQueue<SDL_Event> queue(1024);
    return queue;
}

std::atomic<bool> g_mouse_active{false};

}  // namespace

void queue_event(const SDL_Event& event) { event_queue().enqueue(event); }

bool take_queued_event(SDL_Event& event) { return event_queue().try_dequeue(event); }

bool is_mouse_active() { return g_mouse_active.load(); }
void set_mouse_active(bool active) { g_mouse_active.store(active); }

namespace detail {

void reset_ui_event_queue() {
    SDL_Event dropped;
    while (event_queue().try_dequeue(dropped)) {
    }
    g_mouse_active.store(false);
}

}  // namespace detail

}  // namespace vuderuui
