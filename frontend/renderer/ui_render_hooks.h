#pragma once
// The UI's drawing inside the renderer: the three hooks the renderer calls (init
// once it has its device, draw after each present pass, deinit when it ends),
// which start the UI on that device, draw the shown menus over each presented
// frame and end the UI again.
#include "renderer/frame/render_hooks.h"

namespace vuderuui::renderer {

// The UI's hooks, which the port hands the renderer it makes.
VE64::RenderHooks ui_render_hooks();
// Whether the renderer's init hook started the UI on a device (the menus are
// then drawn by the present thread).
bool ui_drawn_by_renderer();

}  // namespace vuderuui::renderer
