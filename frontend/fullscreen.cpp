/*
 * Flips the window mode on a snapshot of the graphics configuration, then sets the whole
 * configuration back.
 */
#include "frontend/fullscreen.h"

#include "os/renderer_context.h"

namespace vuderuui {

void toggle_fullscreen() {
    n64os::renderer::GraphicsConfig config = n64os::renderer::graphics_config_snapshot();
    config.wm_option = config.wm_option == 1 ? 0 : 1;
    n64os::renderer::set_graphics_config(config);
}

}  // namespace vuderuui
