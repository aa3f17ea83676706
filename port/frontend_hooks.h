#pragma once
// Where the port's callbacks meet the menu frontend: the renderer context the
// runtime asks for, the window handed to the frontend, the input gate while a
// menu is open, and the optional automatic start of the game (CV_AUTOSTART).
#include <SDL2/SDL_video.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "os/callbacks.h"
#include "os/renderer_context.h"

namespace cv {

// The runtime's renderer callback: the frontend's renderer context, always with
// developer mode on whatever the runtime asks, wrapped so the port sees every
// display list first.
std::unique_ptr<n64os::renderer::RendererContext> create_render_context(uint8_t* rdram, n64os::WindowHandle window,
                                                                        bool developer_mode);
n64os::RendererCallbacks port_renderer_callbacks();

// The graphics tab asks for new render targets when an applied change alters
// what they are made from (the frontend set-up connects its rebuild hook to
// `rebuild_render_targets`). The request goes to the renderer context that makes
// render targets: it names its rebuild step here when it is made and clears it
// (null) when it ends. With none named the request is logged and goes no further;
// the new record reaches the renderer through the graphics configuration anyway.
using RenderTargetRebuilder = std::function<void(const n64os::renderer::GraphicsConfig&)>;
void set_render_target_rebuilder(RenderTargetRebuilder rebuilder);
void rebuild_render_targets(const n64os::renderer::GraphicsConfig& config);

namespace frontend {

// Hands the window to the frontend (null when it is destroyed).
void set_window(SDL_Window* window);
// Whether a shown frontend context captures input (none before the menus run):
// the game then sees an idle controller.
bool menu_has_input();

// CV_AUTOSTART: on when set, not empty and not beginning with "0".
bool autostart_enabled(const char* value);

// Counts the main loop's ticks for the automatic start: `due` is true on the
// 60th tick of an enabled start and never again.
class AutostartTicks {
public:
    explicit AutostartTicks(bool enabled) : enabled_(enabled) {}
    bool due();

private:
    bool enabled_;
    bool done_ = false;
    int32_t ticks_ = 0;
};

// On every tick of the main loop: the 60th tick of an enabled automatic start
// starts the stored game and hides the menus, or says that no dump is stored.
void autostart_tick();

}  // namespace frontend
}  // namespace cv
