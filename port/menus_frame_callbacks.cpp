/*
 * Builds a FrameCallbacks by value: the UI's render hooks are fetched during the call, while the
 * two graphics-tab functions are stored as pointers for later use.
 */
#include "port/menus_frame_callbacks.h"

#include "frontend/graphics_tab.h"
#include "frontend/renderer/ui_render_hooks.h"

namespace cv {

FrameCallbacks menus_frame_callbacks() {
    FrameCallbacks callbacks;
    callbacks.ui_hooks = vuderuui::renderer::ui_render_hooks();
    callbacks.device_antialiasing = &vuderuui::config::update_msaa_options;
    callbacks.display_refresh_rate = &vuderuui::config::set_display_refresh_rate;
    return callbacks;
}

}  // namespace cv
