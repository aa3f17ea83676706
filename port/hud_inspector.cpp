#include "port/hud_inspector.h"

namespace cv::hud {

void install_hud_window_hook() {
    // The inspector's window is given to the renderer's inspector once it is
    // drawn; until then the renderer's overlay has no HUD window.
}

uint32_t rewrite_hud_list(uint8_t*, uint32_t) { return 0; }

}  // namespace cv::hud
