#pragma once
// The UI's event queue and mouse-mode flag, a member of the input library's owner.

#include <atomic>

#include <SDL2/SDL_events.h>

#include "os/lock_free.h"

namespace vuderuui::detail {

struct UiEventQueueState {
    moodycamel::ConcurrentQueue<SDL_Event> queue{1024};
    std::atomic<bool> mouse_active{false};
};

}  // namespace vuderuui::detail
