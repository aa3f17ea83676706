#include "port/entry.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/log.h"
#include "common/log_file.h"
#include "common/printable.h"
#include "frontend/own_message_box.h"
#include "port/build_info.h"
#include "port/crash_report.h"
#include "port/dump_header.h"
#include "port/game_build.h"
#include "port/paths.h"
#include "port/run_game.h"
#include "services/runtime_arguments.h"

namespace cv {
namespace fs = std::filesystem;
namespace {

std::atomic<bool> g_no_terminal{false};

// Sends standard output and standard error to a fresh "cv.log" in the settings
// folder, the last run's kept as "cv.log.1" (when it cannot be moved there,
// this run's log follows it in "cv.log", so that neither is lost); at most
// `cvlog::kLogFileLimit` bytes of a run reach it. The log is a regular file
// or nothing: what lies at its name and is no file (a link, a named pipe, a
// folder) is left alone, standard output goes to the null device, standard
// error stays where it was, and it is told why.
void redirect_output_to_log() {
    const fs::path log_path = resolve_settings_directory() / "cv.log";
    std::error_code ec;
    fs::create_directories(log_path.parent_path(), ec);
    std::string not_kept;
    const bool kept = cvlog::keep_last_log(log_path, not_kept);
    std::string not_opened;
    const int log = cvlog::open_log_file(log_path, kept, not_opened);
    std::fflush(stdout);
    std::fflush(stderr);
    if (log >= 0) {
        const bool duplicated = dup2(log, STDOUT_FILENO) >= 0 && dup2(log, STDERR_FILENO) >= 0;
        ::close(log);
        setvbuf(stdout, nullptr, _IONBF, 0);
        setvbuf(stderr, nullptr, _IONBF, 0);
        if (duplicated) {
            cvlog::bound_standard_streams(cvlog::kLogFileLimit);
            cvlog::log(cvlog::General, "output goes to this file when the game is started without a terminal");
            if (!kept)
                cvlog::log(cvlog::General, "the last run's log could not be moved to cv.log.1 (%s): it is above",
                           not_kept.c_str());
        }
    } else {
        (void)std::freopen("/dev/null", "w", stdout);
        setvbuf(stdout, nullptr, _IONBF, 0);
        setvbuf(stderr, nullptr, _IONBF, 0);
        cvlog::log(cvlog::General, "no log is kept in this run: %s cannot be written (%s)",
                   cvlog::printable(log_path.string()).c_str(), not_opened.c_str());
    }
}

// The soft limit on open descriptors is raised toward the hard one, up to
// this: far more than the program's own files, windows and devices take
// (a mod's package holds none once it is mapped), whatever the mods folder
// holds. No higher: the programs it starts inherit the limit, and some walk
// every descriptor below it.
constexpr rlim_t kOpenFilesWanted = 4096;

void make_room_for_open_files() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = std::min(limit.rlim_max, kOpenFilesWanted);  // RLIM_INFINITY is the largest
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = wanted;
    (void)setrlimit(RLIMIT_NOFILE, &limit);
}

// An argument past what a command takes: named, then the usage, and the
// command is not run.
int extra_argument(int argc, char** argv, int taken) {
    if (argc <= taken) return 0;
    cvlog::verbatim(cvlog::Stream::Err, "error: unexpected argument \"%s\" after \"%s\"\n",
                    escape_for_terminal(argv[taken]).c_str(), escape_for_terminal(argv[taken - 1]).c_str());
    print_usage(argv[0], stderr);
    return 1;
}

int dispatch(int argc, char** argv) {
    if (argc < 2) return run_game(argc, argv, nullptr);
    const std::string first = argv[1];
    if (first == "-v" || first == "--version") {
        if (extra_argument(argc, argv, 2) != 0) return 1;
        print_version();
        return 0;
    }
    if (first == "-h" || first == "--help") {
        if (extra_argument(argc, argv, 2) != 0) return 1;
        print_usage(argv[0]);
        return 0;
    }
    if (first == "--identify") {
        if (argc < 3) {
            cvlog::verbatim(cvlog::Stream::Err, "error: --identify needs a path to a .z64 dump\n");
            return 1;
        }
        if (extra_argument(argc, argv, 3) != 0) return 1;
        return identify_dump(argv[2], game_build().dump_hash);
    }
    if (!first.empty() && first[0] == '-') {
        cvlog::verbatim(cvlog::Stream::Err, "error: unknown option \"%s\"\n", escape_for_terminal(first).c_str());
        print_usage(argv[0], stderr);
        return 1;
    }
    // Behind a dump only the runtime's own options are read; anything else is
    // said not to be used, so that a mistyped option is not taken in silence.
    std::string read;
    for (const vuderu::RuntimeOption& option : vuderu::kRuntimeOptions)
        read += std::string(read.empty() ? "" : " and ") + "\"" + option.name + " " + option.value + "\"";
    for (const int i : vuderu::unread_runtime_arguments(argc, argv, 2)) {
        cvlog::log(cvlog::General, "the argument \"%s\" is not used: after the dump only %s are read",
                   escape_for_terminal(argv[i]).c_str(), read.c_str());
    }
    return run_game(argc, argv, argv[1]);
}

}  // namespace

bool no_terminal_shows_output() { return g_no_terminal.load(); }

bool no_stream_is_a_terminal() {
    return !isatty(STDIN_FILENO) && !isatty(STDOUT_FILENO) && !isatty(STDERR_FILENO);
}

bool started_without_terminal() {
    if (!no_stream_is_a_terminal()) return false;
    struct stat st {};
    if (fstat(STDOUT_FILENO, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        return false;  // the user sent the output somewhere: leave it there
    }
    return true;
}

void print_version() {
    std::printf("Corvanthellis: Vuderuiled %s\n", kVersionText);
    std::printf("  vuderuiled game code : %s\n", "linked");
    std::printf("  runtime + VE64       : %s\n", "linked");
    std::printf("  frontend             : %s\n", "linked");
    std::printf("  pinned target        : %s\n", pinned_target_summary(pinned_target(), game_build().dump_hash).c_str());
}

void print_usage(const char* program_name, std::FILE* stream) {
    const char* p = program_name != nullptr ? program_name : "cv";
    std::fprintf(stream,
        "Corvanthellis: Vuderuiled\n\nUsage:\n"
        "  %s <rom.z64>              Run the game with the given dump\n"
        "  %s --identify <rom.z64>   Print header fields and verify the dump\n"
        "  %s --version              Print build configuration\n"
        "  %s --help                 Print this text\n"
        "  %s                        Open the launcher, where a dump can be chosen\n\n"
        "Behind the dump:\n",
        p, p, p, p, p);
    // The runtime's own options, from the table that reads them.
    for (const vuderu::RuntimeOption& option : vuderu::kRuntimeOptions) {
        const std::string named = std::string(option.name) + " " + option.value;
        std::fprintf(stream, "  %-25s %s\n", named.c_str(), option.usage);
    }
    std::fprintf(stream,
        "\nThis program contains no game data. Supply your own legally obtained\n"
        "Corvanthellis (USA) dump.\n");
}

int program_main(int argc, char** argv) {
    // A copy of this program started to draw a message box does that alone.
    if (argc >= 2 && std::strcmp(argv[1], vuderuui::kOwnBoxArgument) == 0)
        return vuderuui::run_own_box_process(argc, argv);
    make_room_for_open_files();
    // The crash, abort and fatal-signal handlers are installed first, and the
    // runtime's fatal errors reach the user's error report.
    install_crash_handlers();
    install_fatal_error_report();
    // A reader of the output that went away (`cv ... | head`) must not end the
    // program before it has written what it keeps: writes to it fail instead,
    // and the log drops them.
    std::signal(SIGPIPE, SIG_IGN);
    setvbuf(stdout, nullptr, _IONBF, 0);
    record_starting_folder();

    const fs::path exe_dir = executable_directory(argc > 0 ? argv[0] : nullptr);
    if (!exe_dir.empty()) {
        std::error_code ec;
        fs::current_path(exe_dir, ec);
        if (ec) {
            cvlog::log(cvlog::General, "could not change to %s: %s", exe_dir.c_str(), ec.message().c_str());
        }
    }

    try {
        // No terminal shows what is written, wherever it goes: the log, or a
        // file or pipe the desktop session chose (~/.xsession-errors).
        g_no_terminal.store(no_stream_is_a_terminal());
        if (started_without_terminal()) redirect_output_to_log();
        return dispatch(argc, argv);
    } catch (const std::exception& e) {
        cvlog::log(cvlog::General, "error: %s", cvlog::printable(e.what()).c_str());
        return 1;
    }
}

}  // namespace cv
