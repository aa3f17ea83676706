#include "input/event_pump.h"

#include <atomic>
#include <stdexcept>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include "common/log.h"
#include "input/binding_capture.h"
#include "input/event_handler.h"
#include "input/event_hooks.h"
#include "input/input_system.h"
#include "input/ui_event_queue.h"
#include "input/ui_hooks.h"
#include "runtime/game_registry.h"
#include "runtime/general_config.h"

namespace vuderuinput {
namespace {

void sdl_mouse_mode(bool show_cursor, bool relative) {
    SDL_ShowCursor(show_cursor ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

detail::EventPumpState& pump_state() { return input_system().event_pump; }

// Mouse aiming needs the option, a value above 0, a started game and no menu
// capturing input.
bool wants_relative_mouse() {
    try {
        if (!vuderu::config::has_mouse_option() || vuderu::config::get_mouse_sensitivity() == 0.0) {
            return false;
        }
    } catch (const std::exception&) {
        return false;  // no general tab yet
    }
    if (is_ui_capturing_input()) return false;
    return vuderu::is_game_started();
}

void update_mouse_mode() {
    const bool relative = wants_relative_mouse();
    pump_state().mouse_sink.load()(!relative && vuderuui::is_mouse_active(), relative);
}

// Gives back what SDL allocated for an event that is dropped unhandled.
void free_event(SDL_Event& event) {
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) {
        SDL_free(event.drop.file);
    }
}

}  // namespace

namespace detail {

EventPumpState::EventPumpState() : mouse_sink(&sdl_mouse_mode) {}

}  // namespace detail

void poll_events() {
    if (pump_state().pumping.test_and_set(std::memory_order_acquire)) {
        static cvlog::Limiter limiter(1);
        if (limiter.allow()) {
            cvlog::log(cvlog::Input, "SDL events are pumped by one thread at a time: a second pump returned at once");
        }
        return;
    }
    // Given back however the pump ends, so an event whose handling threw does
    // not leave every later pump refused.
    struct Release {
        ~Release() { pump_state().pumping.clear(std::memory_order_release); }
    } release;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (pump_state().quit_flag.load()) {
            free_event(event);
            break;
        }
        pump_state().quit_flag.store(handle_sdl_event(event));
        update_mouse_mode();
    }
    clear_capture_ended();
    if (!pump_state().game_start_notice_sent.load() && vuderu::is_game_started()) {
        pump_state().game_start_notice_sent.store(true);
        if (auto notify = frontend_hooks().notify_mod_menu_game_started) notify();
    }
}

bool is_quit_requested() { return pump_state().quit_flag.load(); }

namespace detail {

void set_mouse_mode_sink(MouseModeSink sink) {
    pump_state().mouse_sink.store(sink != nullptr ? sink : &sdl_mouse_mode);
}

}  // namespace detail
}  // namespace vuderuinput
