#include "port/frontend_setup.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "common/log.h"
#include "frontend/assign_players_modal.h"
#include "frontend/config_modal.h"
#include "frontend/font_registry.h"
#include "frontend/launcher_menu.h"
#include "frontend/program_config.h"
#include "input/controls_file.h"
#include "port/controller_discovery.h"
#include "runtime/config_path.h"

namespace cv::frontend {
namespace {

void sleep_seconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Whatever reacts to a real F1 press reacts to this one.
void press_f1_after(double seconds) {
    sleep_seconds(seconds);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = 0;
    event.key.windowID = 0;
    event.key.timestamp = 0;
    event.key.keysym.scancode = SDL_SCANCODE_F1;
    event.key.keysym.sym = SDLK_F1;
    event.key.keysym.mod = KMOD_NONE;
    SDL_PushEvent(&event);
    cvlog::log(cvlog::General, "test: pressed F1");
}

void open_settings_after(SettingsTest request) {
    sleep_seconds(request.seconds);
    // A menu that is not built, or a tab id that names no tab, is told, not fatal.
    try {
        vuderuui::ContextId modal = vuderuui::config::get_modal_context();
        modal.open();
        try {
            vuderuui::config::select_tab(request.tab);
        } catch (...) {
            modal.close();
            throw;
        }
        modal.close();
        vuderuui::config::open_modal();
    } catch (const std::exception& e) {
        cvlog::log(cvlog::General, "test: could not open the settings menu: %s", e.what());
        return;
    }
    cvlog::log(cvlog::General, "test: opened the settings menu on the %s tab", request.tab.c_str());
}

double parse_seconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

}  // namespace

double inspector_test_delay(const char* value) {
    const double v = value != nullptr ? parse_seconds(value) : 0.0;
    return v > 0 ? v : 20.0;  // NaN is not above 0 either
}

SettingsTest settings_test_request(const char* value) {
    SettingsTest request;
    const std::string text = value != nullptr ? value : "";
    const std::size_t at = text.find('@');
    request.tab = text.substr(0, at);
    if (at != std::string::npos) request.seconds = parse_seconds(text.substr(at + 1));
    return request;
}

void init() {
    vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
    vuderuui::programconfig::set_program_id("corvanthellis-vuderu");
    vuderuui::register_primary_font("LatoLatin-Regular.ttf", "LatoLatin");
    // The menus hand the input library their hooks before any input event flows.
    vuderuui::connect_input_hooks();
    connect_controller_hooks();

    if (const char* value = std::getenv("CV_TEST_INSPECTOR")) {
        std::thread(press_f1_after, inspector_test_delay(value)).detach();
    }
    if (const char* value = std::getenv("CV_TEST_OPEN_SETTINGS")) {
        std::thread(open_settings_after, settings_test_request(value)).detach();
    }
}

void set_game_list(const vuderu::GameRecord& record) {
    // Filled before the runtime starts; the launcher reads it when it is built.
    vuderuui::launcher_games.clear();
    vuderuui::launcher_games.push_back(record);
}

void save_controls_on_exit() { vuderuinput::save_controls(vuderu::get_config_path() / "controls.json"); }

}  // namespace cv::frontend
