#include "frontend/desktop_box.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL_messagebox.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/log.h"
#include "common/printable.h"

extern char** environ;

namespace vuderuui {
namespace {

bool named(const char* value) { return value != nullptr && value[0] != '\0'; }

// zenity reads its text through GLib's escapes ("\n", "\\"): a backslash of
// the text (a path) is doubled to stay one.
std::string zenity_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The last line of what a program wrote, without its end.
std::string last_line(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

enum class ZenityBox { Shown, Missing, Failed };

ZenityBox run_zenity_box(const std::string& title, const std::string& text, std::string& problem) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) {
        problem = "no pipe for zenity";
        return ZenityBox::Failed;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> args = {"zenity", "--error", "--no-markup", "--width=520", "--title=" + title,
                                     "--text=" + zenity_text(text)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(err[0]);
        return ZenityBox::Missing;
    }
    std::string said;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(err[0], buffer, sizeof buffer);
        if (n > 0) {
            said.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(err[0]);
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        problem = "zenity could not be waited for";
        return ZenityBox::Failed;
    }
    // Closed by the player (OK gives 0, the window's close or Escape 1), or
    // ended by the program while it was up (a quit closes open dialogs).
    if (said.find("cannot open display") != std::string::npos) {
        problem = "zenity could not reach the display (" + last_line(said) + ")";
        return ZenityBox::Failed;
    }
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) <= 1)) return ZenityBox::Shown;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return ZenityBox::Missing;
    problem = "zenity ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (!said.empty()) problem += " (" + last_line(said) + ")";
    return ZenityBox::Failed;
}

}  // namespace

std::string desktop_box_unavailable_reason() {
    if (!named(std::getenv("DISPLAY")) && !named(std::getenv("WAYLAND_DISPLAY")))
        return "there is no desktop to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return {};
}

const char* zenity_missing_reason() {
    return "zenity is not installed; install the Debian package \"zenity\" (sudo apt-get install zenity)";
}

DesktopBoxResult show_desktop_box(const std::string& title, const std::string& text) {
    DesktopBoxResult result;
    result.why_not = desktop_box_unavailable_reason();
    if (result.why_not.empty()) {
        std::string problem;
        switch (run_zenity_box(title, text, problem)) {
            case ZenityBox::Shown: result.shown = true; return result;
            case ZenityBox::Failed: result.why_not = problem; break;
            case ZenityBox::Missing:
                if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) {
                    result.shown = true;
                    return result;
                }
                // SDL's own box runs zenity first too, and its X11 box fails
                // in a process of its own: its error names zenity again, a
                // second name for the one cause.
                result.why_not = zenity_missing_reason();
                break;
        }
    }
    cvlog::log(cvlog::Frontend, "no message box could be shown: %s. What it says is in this output above.",
               cvlog::printable(result.why_not).c_str());
    return result;
}

}  // namespace vuderuui
