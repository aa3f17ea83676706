#include "port/run_game.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/desktop_box.h"
#include "frontend/dialog_processes.h"
#include "frontend/frontend_system.h"
#include "frontend/main_thread_calls.h"
#include "frontend/prompt.h"
#include "input/input_system.h"
#include "os/os_system.h"
#include "port/audio_callbacks.h"
#include "port/build_info.h"
#include "port/code_file_sections.h"
#include "port/controller_pak.h"
#include "port/crash_report.h"
#include "port/dump_header.h"
#include "port/entry.h"
#include "port/frontend_hooks.h"
#include "port/frontend_setup.h"
#include "port/game_build.h"
#include "port/hud_inspector.h"
#include "port/input_script.h"
#include "port/paths.h"
#include "port/port_callbacks.h"
#include "port/port_system.h"
#include "port/quit_signals.h"
#include "port/registered_game.h"
#include "port/texture_packs.h"
#include "port/thread_sampler.h"
#include "port/ui_frames.h"
#include "runtime/config_path.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/runtime_system.h"
#include "runtime/safe_file.h"
#include "services/runtime_start.h"
#include "services/services_system.h"

namespace cv {
namespace fs = std::filesystem;
namespace {

// Where no terminal shows the output (a start from the desktop: it goes to the
// log, or to the file the session keeps), a refused start is also shown in the
// box "Load ROM" tells its refusals in. With no desktop named at all (a
// service, a script's capture) there is no one to show a box to: the output
// has said it.
void tell_without_terminal(const std::string& text) {
    if (!no_terminal_shows_output() || !vuderuui::desktop_box_unavailable_reason().empty()) return;
    vuderuui::show_desktop_box(kProgramName, text);
}

// An error line's text ("the dump ...") as the sentence a box shows.
std::string as_sentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

// The check --identify makes too (header, then contents): 0 when the dump is
// the pinned target's, else the exit status, with what is wrong and what to do.
int check_dump_for_start(const std::string& path) {
    const DumpCheck check = check_dump(path, pinned_target(), game_build().dump_hash);
    if (check.status == 0) return 0;  // another byte order is said once, by the import that converts it
    print_refusal(cvlog::Stream::Err, check, check.status == 1 ? "" : "This dump does not match the pinned target:\n");
    tell_without_terminal(launcher_refusal_text(check));
    return check.status == 1 ? 1 : 2;
}

// A pak file that could not be used is told in the launcher or the game, not
// only in the log.
void tell_pak_problem(const std::string& text) {
    cvlog::log(cvlog::General, "told the player: %s", cvlog::printable(text).c_str());
    vuderuui::open_info_prompt("Controller Pak", text, "OK", [] {});
}

vuderu::StartRecord make_start_record(int argc, char** argv) {
    vuderu::StartRecord record;
    record.argc = argc;
    record.argv = argv;
    vuderu::VersionNumber::parse(kVersionText, record.project_version);
    record.window = n64os::WindowHandle{};  // none yet: the runtime asks the window callback
    record.requeue = message_requeue_flags();
    return record;
}

void fill_callbacks(vuderu::StartRecord& record) {
    record.rsp_microcode_chooser = port_rsp_microcode_callbacks().get_rsp_microcode;
    record.renderer = port_renderer_callbacks();
    record.audio = port_audio_callbacks();
    record.input = port_input_callbacks();
    record.gfx = port_gfx_callbacks();
    record.events = port_event_callbacks();
    record.error = port_error_callbacks();
    record.threads = port_thread_callbacks();
    // The main thread's event pump tells the host of a removed audio device and the window's focus.
    connect_host_event_hooks();
}

}  // namespace

vuderu::MessageRequeueFlags message_requeue_flags() { return {1, 1, 1, 0, 0, 0, 1}; }

int run_game(int argc, char** argv, const char* dump_path) {
    // The input library's state for the whole run: profiles, controllers,
    // players, hooks. It outlives every thread that reads input (they end in
    // shutdown_host).
    const auto input = std::make_unique<vuderuinput::InputSystem>();
    const vuderuinput::InstalledInputSystem input_installed(*input);
    // The OS emulation's state for the whole run: callback sets, event and
    // timer threads, scheduler, exit flag. The runtime joins every thread of it
    // before vuderu::start returns; what ends after that (the menus' threads,
    // the host) still finds this run's owner.
    const auto os = std::make_unique<n64os::OsSystem>();
    const n64os::InstalledOsSystem os_installed(*os);
    // The runtime's records of the run: the registered game, its status, the
    // dump and what the start record hands over.
    const auto runtime = std::make_unique<vuderu::RuntimeSystem>();
    const vuderu::InstalledRuntimeSystem runtime_installed(*runtime);
    // The services' state for the run: the save file and its writer, joined
    // before vuderu::start returns.
    const auto services = std::make_unique<vuderu::ServicesSystem>();
    const vuderu::InstalledServicesSystem services_installed(*services);
    // The port's state for the run: the audio path, the paks, the window and
    // its input, the loaded code sections, the HUD inspector.
    const auto port = std::make_unique<PortSystem>();
    const InstalledPortSystem port_installed(*port);
    // The menus' state for the run: the contexts shown, the UI loop's records,
    // the mod menu's page, the program's name, the renderer side's hooks.
    const auto menus = std::make_unique<vuderuui::FrontendSystem>();
    const vuderuui::InstalledFrontendSystem menus_installed(*menus);
    // Watched until the run's end, before the owners above go.
    const QuitSignals quit_signals;
    // A quit from the menus or the window ends the boxes that are up, as a quit
    // signal does: the shutdown waits for the threads they hold.
    vuderu::set_quit_hook([] { vuderuui::close_dialog_processes(); });
    std::optional<std::string> dump;
    if (dump_path != nullptr) dump = resolve_dump_path(dump_path);
    input_script_load();
    if (dump) {
        if (const int status = check_dump_for_start(*dump); status != 0) return status;
    }

    const fs::path settings = resolve_settings_directory();
    std::error_code ec;
    fs::create_directories(settings, ec);  // later writes report their own failures
    vuderu::register_config_path(settings);
    pak_set_folder(settings);
    pak_set_notice(tell_pak_problem);
    cvlog::log(cvlog::General, "settings directory: %s", cvlog::printable(settings.string()).c_str());
    enable_crash_message_box();

    register_section_tables();
    const vuderu::GameRecord game = port_game_record();
    frontend::set_game_list(game);
    if (!vuderu::register_game(game)) {
        cvlog::verbatim(cvlog::Stream::Err, "error: failed to register the game with roduvidad\n");
        return 1;
    }
    if (dump) {
        int store_error = 0;
        const auto result = static_cast<int>(vuderu::import_rom(*dump, kGameId, store_error));
        if (store_error != 0) {
            // The dump is the target, but the settings folder cannot take its copy.
            const std::string reason = store_error == EISDIR
                                           ? "a folder is where its file goes (" + vuderu::describe_file_error(EISDIR) +
                                                 "); move it away"
                                           : vuderu::describe_file_error(store_error);
            const std::string text =
                "the dump could not be stored in \"" + cvlog::printable(settings.string()) + "\": " + reason;
            cvlog::verbatim(cvlog::Stream::Err, "error: %s\n", text.c_str());
            tell_without_terminal(as_sentence(text));
            return 4;
        }
        if (result != 0) {
            // The dump passed the whole check a moment ago: it changed, or went, since.
            const std::string text = "the dump \"" + cvlog::printable(*dump) +
                                     "\" changed while it was read (it is no longer the one just checked): make "
                                     "sure nothing is writing it, then start again";
            cvlog::verbatim(cvlog::Stream::Err, "error: %s\n", text.c_str());
            tell_without_terminal(as_sentence(text));
            return 2;
        }
    }

    vuderu::StartRecord record = make_start_record(argc, argv);
    hud::HudInspector::init();
    texture_packs::register_content_type();
    fill_callbacks(record);
    frontend::init();
    if (dump) vuderu::start_game(kGameId, "");

    sampler_start();
    const int status = vuderu::start(record);
    sampler_stop();
    cvlog::log(cvlog::General, "vuderu::start returned -- runtime shut down");
    // The test switches' threads end first: nothing asks the menus for more
    // while they go. The menus end before the window; what they left for the
    // window's thread runs now.
    frontend::stop_test_switches();
    frontend::stop_ui_frames();
    vuderuui::run_main_thread_calls();
    vuderuui::clear_sdl_main_thread();

    frontend::save_controls_on_exit();
    // The mod choices made last are written now, while a failure can still be
    // shown, not while static objects are torn down.
    vuderu::mods::end_mod_config_saves();
    shutdown_host();
    cvlog::log(cvlog::General, "leaving main");
    // A runtime that could not start (no memory for RDRAM) is a failure, not a quit.
    return status;
}

}  // namespace cv
