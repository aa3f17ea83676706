/*
 * Keeps the callback set in the port system's shared state and copies it whole under one mutex, so
 * readers never get a half-replaced set.
 */
#include "port/frame_callbacks.h"

#include <mutex>

#include "port/port_system.h"

namespace cv {

void set_frame_callbacks(const FrameCallbacks& callbacks) {
    detail::FrameAdapterState& st = port_system().frame_adapter;
    std::lock_guard lock(st.callbacks_mutex);
    st.callbacks = callbacks;
}

FrameCallbacks frame_callbacks() {
    detail::FrameAdapterState& st = port_system().frame_adapter;
    std::lock_guard lock(st.callbacks_mutex);
    return st.callbacks;
}

}  // namespace cv
