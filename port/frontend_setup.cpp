#include "port/frontend_setup.h"

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "frontend/assign_players_modal.h"
#include "frontend/config_modal.h"
#include "frontend/controls_tab.h"
#include "frontend/font_registry.h"
#include "frontend/general_config.h"
#include "frontend/graphics_tab.h"
#include "frontend/launcher_menu.h"
#include "frontend/mod_menu.h"
#include "frontend/mods_tab.h"
#include "frontend/program_config.h"
#include "frontend/prompt.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_loop.h"
#include "input/controls_file.h"
#include "input/default_mappings.h"
#include "input/player_assignment.h"
#include "os/renderer_context.h"
#include "port/audio_callbacks.h"
#include "port/controller_discovery.h"
#include "port/dump_header.h"
#include "port/frame_callbacks.h"
#include "port/frontend_hooks.h"
#include "port/game_build.h"
#include "port/menus_frame_callbacks.h"
#include "port/registered_game.h"
#include "runtime/config_path.h"
#include "runtime/dump_import.h"

namespace cv::frontend {
namespace {

namespace fs = std::filesystem;
using vuderuinput::GameInput;

// The default binding of a game input: one keyboard key. The arrows move the
// stick, X C Z A S are A B Z L R, Return is Start, I K J L the C buttons and
// T G F H the D-pad; the menu inputs keep the library's own.
struct DefaultKey {
    GameInput input;
    SDL_Scancode key;
};
constexpr DefaultKey kDefaultKeys[] = {
    {GameInput::Y_AXIS_POS, SDL_SCANCODE_UP},  {GameInput::Y_AXIS_NEG, SDL_SCANCODE_DOWN},
    {GameInput::X_AXIS_NEG, SDL_SCANCODE_LEFT}, {GameInput::X_AXIS_POS, SDL_SCANCODE_RIGHT},
    {GameInput::A, SDL_SCANCODE_X},            {GameInput::B, SDL_SCANCODE_C},
    {GameInput::Z, SDL_SCANCODE_Z},            {GameInput::L, SDL_SCANCODE_A},
    {GameInput::R, SDL_SCANCODE_S},            {GameInput::START, SDL_SCANCODE_RETURN},
    {GameInput::C_UP, SDL_SCANCODE_I},         {GameInput::C_DOWN, SDL_SCANCODE_K},
    {GameInput::C_LEFT, SDL_SCANCODE_J},       {GameInput::C_RIGHT, SDL_SCANCODE_L},
    {GameInput::DPAD_UP, SDL_SCANCODE_T},      {GameInput::DPAD_DOWN, SDL_SCANCODE_G},
    {GameInput::DPAD_LEFT, SDL_SCANCODE_F},    {GameInput::DPAD_RIGHT, SDL_SCANCODE_H},
};

// The test switches' threads. Each waits out its delay and then acts; the
// shutdown stops and joins them before the menus and SDL end. Never destroyed:
// a fatal exit may run while static objects go.
struct SwitchThreads {
    std::mutex mutex;
    std::vector<std::jthread> threads;
};

SwitchThreads& switch_threads() {
    static SwitchThreads* s = new SwitchThreads;
    return *s;
}

// Waits `seconds`, or until the thread is asked to stop; true when the delay ran
// out (no delay always runs out).
bool wait_delay(std::stop_token stop, double seconds) {
    if (!(seconds > 0)) return true;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; }) &&
           !stop.stop_requested();
}

// Whatever reacts to a real F1 press reacts to this one. The press is pushed
// from a pass of the UI loop, not from the switch's thread: that thread starts
// before the runtime starts SDL, and nothing orders its push after SDL's start
// but a hand-over through the UI loop, which runs only once SDL is up.
void push_f1_press() {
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

void press_f1_after(std::stop_token stop, double seconds) {
    if (!wait_delay(stop, seconds)) return;
    vuderuui::queue_ui_action(push_f1_press);
}

// CV_TEST_MOD_STEPS: steps separated by ";", each made on the mods page and
// logged with its outcome; a failed step stops the rest. "wait:<path>" holds
// the steps after it, pass by pass of the UI loop, until the file at <path>
// is there (the test made its change).
void run_mod_steps(const std::string& steps) {
    size_t begin = 0;
    while (begin <= steps.size()) {
        const size_t end = std::min(steps.find(';', begin), steps.size());
        const std::string step = steps.substr(begin, end - begin);
        if (step.rfind("wait:", 0) == 0 && !std::filesystem::exists(step.substr(5))) {
            vuderuui::queue_ui_action([rest = steps.substr(begin)] { run_mod_steps(rest); });
            return;
        }
        begin = end + 1;
        if (step.empty() || step.rfind("wait:", 0) == 0) continue;
        std::string message;
        if (!vuderuui::run_mod_menu_test_step(step, message)) {
            cvlog::log(cvlog::General, "test: mod step %s failed: %s", step.c_str(), message.c_str());
            return;
        }
        cvlog::log(cvlog::General, "test: mod step %s done%s%s", step.c_str(), message.empty() ? "" : ": ",
                   message.c_str());
    }
}

// The mods page is built after the menus open; the steps wait for it, pass by
// pass of the UI loop, and run at the pass after it appeared (laid out once by
// then). They wait as long as that takes, with no clock of their own that a
// loaded machine could outrun: a run whose page never comes ends at the test's
// own time limit.
void run_mod_steps_once_built(const std::string& steps, bool built_before = false) {
    bool built = false;
    vuderuui::with_mod_page([&](vuderuui::ModMenu&) { built = true; });
    if (built && built_before) {
        run_mod_steps(steps);
        return;
    }
    vuderuui::queue_ui_action([steps, built] { run_mod_steps_once_built(steps, built); });
}

// On the UI thread, in a pass of the UI loop. Menus that are not built, or a
// tab id that names no tab, are told, not fatal.
void open_settings_on(const std::string& tab) {
    try {
        vuderuui::ContextId modal = vuderuui::config::get_modal_context();
        modal.open();
        try {
            vuderuui::config::select_tab(tab);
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
    cvlog::log(cvlog::General, "test: opened the settings menu on the %s tab", tab.c_str());
    if (const char* steps = std::getenv("CV_TEST_MOD_STEPS"))
        run_mod_steps_once_built(steps);
}

// The menus belong to the thread that runs the UI: this one only hands the
// opening over to the UI loop, whose first pass runs it once the menus are built.
void open_settings_after(std::stop_token stop, SettingsTest request) {
    if (!wait_delay(stop, request.seconds)) return;
    vuderuui::queue_ui_action([tab = std::move(request.tab)] { open_settings_on(tab); });
}

template <typename... Args>
void start_switch_thread(Args&&... args) {
    SwitchThreads& s = switch_threads();
    std::lock_guard lock(s.mutex);
    s.threads.emplace_back(std::forward<Args>(args)...);
}

double parse_seconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

// The first frame that updates the launcher says what it offers.
void note_launcher_shown(vuderuui::LauncherMenu* launcher) {
    static cvlog::Limiter noted{1};
    if (!noted.allow()) return;
    std::string options;
    if (vuderuui::GameOptionsMenu* menu = launcher->get_game_options_menu()) {
        for (vuderuui::GameOption* option : menu->get_options()) {
            if (!options.empty()) options += ", ";
            options += option->get_label_text();
        }
    }
    cvlog::log(cvlog::General, "launcher shown: %s", options.c_str());
    // A stored copy the start deleted is said, not only done: the launcher asks
    // for the dump again, and the player is told why.
    if (std::string notice = vuderu::take_stored_dump_notice(kGameId); !notice.empty()) {
        vuderuui::queue_ui_action([notice = std::move(notice)] {
            vuderuui::open_info_prompt("Stored Dump Deleted", notice, "OK", [] {}, vuderuui::ButtonStyle::Primary);
            cvlog::log(cvlog::General, "told the player: %s", notice.c_str());
        });
    }
}

void install_default_keys() {
    constexpr auto kKeyboard = static_cast<uint32_t>(vuderuinput::InputType::Keyboard);
    for (const DefaultKey& row : kDefaultKeys) {
        vuderuinput::set_default_keyboard_mapping(row.input,
                                                  {vuderuinput::InputField{kKeyboard, static_cast<int32_t>(row.key)}});
    }
}

}  // namespace

void create_tabs() {
    // The general and sound stores are the runtime's; they register as tabs through this.
    vuderuui::config::connect_config_hooks();
    vuderuui::config::create_general_tab({true, false, false}, "General");
    vuderuui::config::create_graphics_tab("Graphics");
    vuderu::config::Config& sound = vuderuui::config::create_sound_tab("Sound");
    sound.add_option_change_callback("main_volume", &main_volume_changed);
    sound.add_bool_option("mute_unfocused", "Mute When Not In Focus",
                          "Silences the game, and stops controller rumble, while another window has focus.", true,
                          false);
    sound.add_option_change_callback("mute_unfocused", &mute_unfocused_changed);
    vuderuui::config::create_controls_tab("Controls");
    vuderuui::config::create_mods_tab("Mods");
}

namespace {

// A first start shows the game fullscreen at the display's size.
void default_to_fullscreen() {
    vuderu::config::Config& graphics = vuderuui::config::get_graphics_config();
    graphics.set_option_value("wm_option", uint32_t{1});
    graphics.apply_and_save();
    n64os::renderer::GraphicsConfig config = n64os::renderer::get_graphics_config();
    config.wm_option = 1;
    n64os::renderer::set_graphics_config(config);
    cvlog::log(cvlog::General, "no saved graphics settings; defaulting to fullscreen at the display's size");
}

}  // namespace

void main_volume_changed(const vuderu::config::ConfigValue& value, const vuderu::config::ConfigValue&,
                         vuderu::config::OptionChangeContext) {
    if (const double* volume = std::get_if<double>(&value)) set_main_volume(*volume);
}

void mute_unfocused_changed(const vuderu::config::ConfigValue& value, const vuderu::config::ConfigValue&,
                            vuderu::config::OptionChangeContext) {
    if (const bool* on = std::get_if<bool>(&value)) set_mute_when_unfocused(*on);
}

void build_launcher(vuderuui::LauncherMenu* launcher) {
    vuderuui::GameOptionsMenu* menu = launcher->init_game_options_menu(kGameId, kModGameId, kDisplayName, {},
                                                                       vuderuui::GameOptionsMenuLayout::Center);
    launcher->set_logo("icons/Logo.svg");
    menu->add_start_game_or_load_rom_option("Load ROM", "Start Game");
    menu->add_setup_controls_option("Controls");
    menu->add_settings_option("Settings");
    menu->add_mods_option("Mods");
    menu->add_exit_option("Quit");
}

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
    vuderuui::programconfig::set_program_name(kProgramName);
    vuderuui::programconfig::set_program_id("corvanthellis-vuderu");
    vuderuui::register_primary_font("LatoLatin-Regular.ttf", "LatoLatin");
    install_default_keys();
    vuderuui::register_launcher_init_callback(&build_launcher);
    // "Load ROM" makes the check the command line makes, and tells its answer.
    vuderuui::set_dump_check([](const fs::path& path) {
        return launcher_refusal(path.string(), game_build().dump_hash);
    });
    vuderuui::register_launcher_update_callback(&note_launcher_shown);
    vuderuinput::set_player_limits(1, 2);
    // The menus hand the input library their hooks before any input event flows.
    vuderuui::connect_input_hooks();
    connect_controller_hooks();

    create_tabs();
    vuderuui::config::set_render_target_rebuild_hook(&rebuild_render_targets);
    set_frame_callbacks(menus_frame_callbacks());
    const fs::path folder = vuderu::get_config_path();
    std::error_code ec;
    const bool had_graphics = fs::exists(folder / "graphics.json", ec);
    vuderuui::config::finalize();
    vuderuui::apply_background_input_hint();
    if (!fs::exists(folder / "controls.json", ec)) vuderuinput::save_controls(folder / "controls.json");
    if (std::getenv("CV_INPUT_SCRIPT") == nullptr && !had_graphics) default_to_fullscreen();

    start_test_switches(std::getenv("CV_TEST_INSPECTOR"), std::getenv("CV_TEST_OPEN_SETTINGS"));
    cvlog::log(cvlog::General, "frontend ready: launcher, ROM picker and config menu");
    std::fflush(stderr);
}

void start_test_switches(const char* inspector, const char* open_settings) {
    if (inspector != nullptr) start_switch_thread(press_f1_after, inspector_test_delay(inspector));
    if (open_settings != nullptr) start_switch_thread(open_settings_after, settings_test_request(open_settings));
}

void keep_test_switch_thread(std::jthread thread) {
    SwitchThreads& s = switch_threads();
    std::lock_guard lock(s.mutex);
    s.threads.push_back(std::move(thread));
}

void stop_test_switches() {
    std::vector<std::jthread> threads;
    {
        SwitchThreads& s = switch_threads();
        std::lock_guard lock(s.mutex);
        threads.swap(s.threads);
    }
    for (std::jthread& thread : threads) thread.request_stop();
    threads.clear();  // joins
}

void set_game_list(const vuderu::GameRecord& record) {
    // Filled before the runtime starts; the launcher reads it when it is built.
    vuderuui::launcher_games().clear();
    vuderuui::launcher_games().push_back(record);
}

void save_controls_on_exit() { vuderuui::config::save_controls_telling_the_player(); }

}  // namespace cv::frontend
