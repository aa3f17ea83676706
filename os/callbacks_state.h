#pragma once
// The callback sets the port installed and the graphics configuration, a
// member of the OS emulation's owner.

#include <mutex>

#include "os/callbacks.h"

namespace n64os::detail {

struct CallbacksState {
    RspCallbacks rsp;
    RendererCallbacks renderer;
    AudioCallbacks audio;
    InputCallbacks input;
    EventCallbacks events;
    ErrorCallbacks error;
    ThreadCallbacks threads;

    std::mutex config_mutex;
    renderer::GraphicsConfig config;
};

}  // namespace n64os::detail
