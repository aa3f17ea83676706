/*
 * Hooks the inspector's window into the renderer's overlay, leaving the hook alone when the
 * inspector is off.
 */
#include "port/hud_inspector.h"

#include "port/hud_window.h"
#include "renderer/presets/game_editor.h"

namespace cv::hud {

void install_hud_window_hook() {
    if (inspector_enabled()) VE64::inspectorFrameHook = &HudInspector::draw;
}

void HudInspector::draw() { draw_hud_window(); }

}  // namespace cv::hud
