#include "port/frontend_hooks.h"

#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "frontend/renderer/ve64_context.h"
#include "frontend/ui_ids.h"
#include "frontend/ui_state.h"
#include "frontend/ui_window.h"
#include "port/census_context.h"
#include "port/game_build.h"
#include "port/registered_game.h"
#include "port/hud_inspector.h"
#include "port/port_callbacks.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"

namespace cv {

std::unique_ptr<n64os::renderer::RendererContext> create_render_context(uint8_t* rdram, n64os::WindowHandle window,
                                                                        bool) {
    hud::install_draw_hook();
    const int present_mode = present_mode_from_env();
    std::unique_ptr<n64os::renderer::RendererContext> inner;
    if (auto make = game_build().make_renderer) {
        inner = make(rdram, window, present_mode);
    } else {
        inner = std::make_unique<vuderuui::renderer::VE64Context>(rdram, window, present_mode, true);
    }
    return std::make_unique<CensusContext>(rdram, std::move(inner));
}

n64os::RendererCallbacks port_renderer_callbacks() {
    n64os::RendererCallbacks set;
    set.create_render_context = create_render_context;
    return set;
}

namespace frontend {

void set_window(SDL_Window* window) { vuderuui::set_ui_window(window); }

bool menu_has_input() {
    for (vuderuui::ContextId context : vuderuui::get_shown_contexts()) {
        if (context.captures_input()) return true;
    }
    return false;
}

bool autostart_enabled(const char* value) { return value != nullptr && value[0] != '\0' && value[0] != '0'; }

bool AutostartTicks::due() {
    if (!enabled_ || done_) return false;
    if (ticks_++ < 59) return false;
    done_ = true;
    return true;
}

void autostart_tick() {
    // The main loop's thread alone ticks.
    static AutostartTicks ticks(autostart_enabled(std::getenv("CV_AUTOSTART")));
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
