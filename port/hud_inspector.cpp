#include "port/hud_inspector.h"

namespace cv::hud {

void install_hud_window_hook() {
    // The inspector's window is given to the renderer's inspector once it is
    // drawn; until then the renderer's overlay has no HUD window.
}

}  // namespace cv::hud
