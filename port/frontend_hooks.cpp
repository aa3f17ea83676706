/*
 * Builds the renderer context the runtime asks for, passes requests for new render targets to
 * whichever rebuild step is registered, and starts the game unattended when the environment asks
 * for it. The renderer is wrapped in a CensusContext before it is handed back. The rebuild step
 * lives in the port system's state under a mutex, while the automatic start counts main loop
 * ticks.
 */
#include "port/frontend_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "common/log.h"
#include "frontend/renderer/ui_render_hooks.h"
#include "frontend/ui_ids.h"
#include "frontend/ui_state.h"
#include "frontend/ui_window.h"
#include "port/census_context.h"
#include "port/game_build.h"
#include "port/hud_inspector.h"
#include "port/port_callbacks.h"
#include "port/port_system.h"
#include "port/registered_game.h"
#include "port/ui_frames.h"
#include "port/ve64_context.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"

namespace cv {
namespace {

detail::FrontendState& st() { return port_system().frontend; }

}  // namespace

std::unique_ptr<n64os::renderer::RendererContext> create_render_context(uint8_t* rdram, n64os::WindowHandle window,
                                                                        bool) {
    hud::install_hud_window_hook();
    const int present_mode = present_mode_from_env();
    std::unique_ptr<n64os::renderer::RendererContext> inner;
    // A game build may supply its own renderer factory; without one a VE64Context is made.
    if (auto make = game_build().make_renderer) {
        inner = make(rdram, window, present_mode);
    } else {
        inner = std::make_unique<VE64Context>(rdram, window, present_mode, true);
    }
    // A renderer that started the menus on its device draws them with each
    // presented frame; otherwise (headless) they run on frames of their own.
    if (!vuderuui::renderer::ui_drawn_by_renderer()) frontend::start_ui_frames();
    return std::make_unique<CensusContext>(rdram, std::move(inner));
}

n64os::RendererCallbacks port_renderer_callbacks() {
    n64os::RendererCallbacks set;
    set.create_render_context = create_render_context;
    return set;
}

void set_render_target_rebuilder(RenderTargetRebuilder rebuilder) {
    std::lock_guard lock(st().rebuilder_mutex);
    st().rebuilder = std::move(rebuilder);
}

void rebuild_render_targets(const n64os::renderer::GraphicsConfig& config) {
    // The step is copied under the lock and called after its release, so it may itself call
    // set_render_target_rebuilder without deadlocking on the mutex.
    RenderTargetRebuilder rebuilder;
    {
        std::lock_guard lock(st().rebuilder_mutex);
        rebuilder = st().rebuilder;
    }
    if (rebuilder) {
        rebuilder(config);
        return;
    }
    cvlog::log(cvlog::General,
               "render targets: resolution %d and downsampling %d reach the renderer with the graphics "
               "configuration, which rebuilds its targets when it takes it",
               config.res_option, config.ds_option);
}

namespace frontend {

void set_window(SDL_Window* window) { vuderuui::set_ui_window(window); }

bool menu_has_input() { return vuderuui::is_context_capturing_input(); }

bool autostart_enabled(const char* value) { return value != nullptr && value[0] != '\0' && value[0] != '0'; }

bool AutostartTicks::due() {
    if (!enabled_ || done_) return false;
    // The first 59 enabled calls see 0 to 58 and return false; the 60th sees 59 and fires. After
    // that done_ returns early, so the counter stops growing.
    if (ticks_++ < 59) return false;
    done_ = true;
    return true;
}

void autostart_tick() {
    // The main loop's thread alone ticks.
    static AutostartTicks ticks(autostart_enabled(std::getenv("CV_AUTOSTART")));
    // The one due tick is spent whether or not a dump is stored, so a dump accepted later in the
    // same run does not trigger the automatic start.
    if (!ticks.due()) return;
    if (vuderu::game_has_rom(kGameId)) {
        cvlog::log(cvlog::General, "CV_AUTOSTART: starting the game without the launcher");
        std::fflush(stderr);
        vuderu::start_game(kGameId, "");
        vuderuui::hide_all_contexts();
    } else {
        cvlog::log(cvlog::General,
                   "CV_AUTOSTART: no dump has been accepted yet; choose one in the launcher once, then this works");
        std::fflush(stderr);
    }
}

}  // namespace frontend
}  // namespace cv
