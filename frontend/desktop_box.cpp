#include "frontend/desktop_box.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/dialog_children.h"
#include "common/log.h"
#include "common/printable.h"
#include "frontend/box_text.h"
#include "frontend/own_message_box.h"

namespace vuderuui {
namespace {

bool named(const char* value) { return value != nullptr && value[0] != '\0'; }

// The last line of what a program wrote, without its end.
std::string last_line(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Shown; missing (no zenity on PATH); not started (there, but it could not be
// started: why is in the problem); failed once it ran.
enum class ZenityBox { Shown, Missing, NotStarted, Failed };

// Starts `program` (found on PATH when it has no '/') with `args`, its
// standard input and output the null device and the descriptor `fd` as its
// `child_fd`, as a dialog that ends with this program. Returns the child, or
// -1 with the reason in `error` (an errno value: ENOENT where there is no such
// program).
pid_t spawn_box(const char* program, std::vector<std::string> args, int fd, int child_fd, int& error) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const cvlog::DialogDescriptor descriptors[] = {{STDIN_FILENO, -1}, {STDOUT_FILENO, -1}, {child_fd, fd}};
    return cvlog::start_dialog_child(program, argv.data(), descriptors, error);
}

// Why a program could not be started, in a player's words: the system's own.
std::string start_failure(int error) { return std::strerror(error); }

// Everything `fd` gives until its end; then closes it.
std::string read_all(int fd) {
    std::string said;
    char buffer[1024];
    for (;;) {
        // Waited for in poll, where a quit signal that lands in this thread is
        // taken at once: under the race check a signal that comes during a
        // blocked read waits for the read to end, which an open box never does.
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0 && errno == EINTR) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            said.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return said;
}

ZenityBox run_zenity_box(const std::string& title, const std::string& text, std::string& problem) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) {
        problem = "no pipe for zenity";
        return ZenityBox::Failed;
    }
    // The text as it stands: with --no-markup zenity shows it as it is given.
    int error = 0;
    const pid_t pid = spawn_box("zenity",
                                {"zenity", "--error", "--no-markup", "--width=520", "--title=" + title, "--text=" + text},
                                err[1], STDERR_FILENO, error);
    ::close(err[1]);
    if (pid < 0) {
        ::close(err[0]);
        if (error == ENOENT) return ZenityBox::Missing;
        problem = "zenity could not be started (" + start_failure(error) + ")";
        return ZenityBox::NotStarted;
    }
    const std::string said = read_all(err[0]);
    int status = 0;
    if (!cvlog::wait_dialog_child(pid, status)) {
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

// Why the program's own box was not shown; empty when it was (and is closed now).
struct OwnBoxAnswer {
    std::string why;
    bool zenity_would_do = true;  // zenity, installed, would show the box where this one did not
};

// The program's own box, drawn by a copy of this program.
OwnBoxAnswer run_own_box(const std::string& title, const std::string& text) {
    const std::string& self = own_box_program();
    if (self.empty()) return {"this program's own box could not be started (its program is not known)"};
    int status_pipe[2];
    if (pipe2(status_pipe, O_CLOEXEC) != 0) return {"this program's own box could not be started (no pipe)"};
    constexpr int kChildFd = 3;
    int error = 0;
    const pid_t pid =
        spawn_box(self.c_str(), own_box_arguments(self, kChildFd, title, text), status_pipe[1], kChildFd, error);
    ::close(status_pipe[1]);
    if (pid < 0) {
        ::close(status_pipe[0]);
        // Its program gone or not runnable: zenity would do. Anything else (the
        // text or the environment too long, no memory) stops zenity as well.
        return {"this program's own box could not be started (" + start_failure(error) + ")",
                error == ENOENT || error == EACCES || error == ENOEXEC};
    }
    const std::string said = read_all(status_pipe[0]);  // "shown", once it is on the screen
    int status = 0;
    const bool waited = cvlog::wait_dialog_child(pid, status);
    if (said.rfind("shown\n", 0) == 0) return {};
    if (said.rfind("error: ", 0) == 0) {
        const std::string why = last_line(said.substr(7));
        return {"this program's own box could not be drawn: " + why, !own_box_found_no_display(why.c_str())};
    }
    if (!waited) return {"this program's own box could not be waited for"};
    // Ended from outside before it came up, as a quit request ends every box.
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        return {"this program's own box was ended by " +
                    (name != nullptr ? "SIG" + std::string(name) : "signal " + std::to_string(WTERMSIG(status))) +
                    " before it came up",
                false};
    }
    return {"this program's own box ended before it was shown (status " +
            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")"};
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

DesktopBoxResult show_desktop_box(const std::string& title, const std::string& message) {
    DesktopBoxResult result;
    result.why_not = desktop_box_unavailable_reason();
    if (result.why_not.empty()) {
        // What the terminal shows of the same text, byte for byte; cut where it
        // is longer than a box shows, the same for either box.
        const std::string text = cut_box_text(cvlog::printable_message(message));
        std::string problem;
        switch (run_zenity_box(title, text, problem)) {
            case ZenityBox::Shown: result.shown = true; return result;
            case ZenityBox::Failed: result.why_not = problem; break;
            case ZenityBox::NotStarted:
            case ZenityBox::Missing: {
                // Without zenity (or one that could not be started), the program draws the box itself.
                const OwnBoxAnswer own = run_own_box(title, text);
                if (own.why.empty()) {
                    result.shown = true;
                    return result;
                }
                result.why_not = own.why;
                if (!problem.empty())
                    result.why_not = problem + "; " + own.why;  // zenity is there: its own reason, no advice
                else if (own.zenity_would_do)
                    result.why_not += "; " + std::string(zenity_missing_reason());
                break;
            }
        }
    }
    cvlog::log(cvlog::Frontend, "no message box could be shown: %s. What it says is in this output above.",
               cvlog::printable(result.why_not).c_str());
    return result;
}

}  // namespace vuderuui
