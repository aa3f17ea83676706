#pragma once
// What the port's renderer context (ve64_context.h) tells the menus, and the
// menus' drawing it hands the renderer, as callbacks the port's frontend set-up
// fills (frontend_setup.cpp): the frame's path reaches no menu code but through
// these. A null member is not called.
#include <cstdint>

#include "renderer/frame/render_hooks.h"

namespace cv {

struct FrameCallbacks {
    // The menus' drawing inside the renderer: init, draw over each presented
    // frame, deinit.
    VE64::RenderHooks ui_hooks;
    // Once the device is up: whether it has programmable sample locations, and
    // the sample counts (bit n: 2^n samples) both the colour and the depth
    // targets take.
    void (*device_antialiasing)(bool sample_positions_supported, uint32_t sample_counts) = nullptr;
    // The display's refresh rate in Hz, each time it changes (0 unknown).
    void (*display_refresh_rate)(uint32_t rate_hz) = nullptr;
};

// Replaces the set; the next renderer context made reads it.
void set_frame_callbacks(const FrameCallbacks& callbacks);
FrameCallbacks frame_callbacks();

}  // namespace cv
