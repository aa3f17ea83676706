/*
 * Shows file choosers by running zenity as a child process and reading its answer from a pipe.
 * Each dialog builds an argument list, raises isOpen through a ShownFlag and ends up in
 * run_zenity_outcome, which blocks until the child is done and sorts its exit status into an
 * Outcome. openFile and openFiles hand that outcome to the caller, while the calls that return
 * plain paths drop it, so there a cancel and a missing zenity look the same.
 */
#include "renderer/app/file_dialog.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "common/dialog_children.h"
#include "common/log.h"

namespace VE64 {

// Atomic because the thread that shows a dialog stays blocked in it, so the flag is read from
// other threads meanwhile.
std::atomic<bool> FileDialog::isOpen{false};

namespace {

// Joins the chosen files of a multiple selection. Canonical absolute paths never
// hold two slashes in a row, so the text splits back without ambiguity.
constexpr const char* kSeparator = "//";

// Sets the shown flag for the life of one dialog.
struct ShownFlag {
    ShownFlag() { FileDialog::isOpen.exchange(true); }
    ~ShownFlag() { FileDialog::isOpen.exchange(false); }
};

struct ZenityRun {
    FileDialog::Outcome outcome = FileDialog::Outcome::Unavailable;
    std::string text;  // what it printed, when it ended with status 0
};

// Runs zenity with the arguments and says how it ended.
ZenityRun run_zenity_outcome(const std::vector<std::string>& arguments) {
    int out[2];
    // Close-on-exec keeps the pipe out of unrelated children started at the same moment: one that
    // inherited the write end would hold it open, and the read loop would not see the end of the
    // answer. Zenity gets its end as standard output through the descriptor list below.
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    std::vector<std::string> args{"zenity"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away until the child is
    // started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const cvlog::DialogDescriptor descriptors[] = {{STDIN_FILENO, -1}, {STDOUT_FILENO, out[1]}, {STDERR_FILENO, -1}};
    int error = 0;
    const pid_t pid = cvlog::start_dialog_child("zenity", argv.data(), descriptors, error);
    // The parent's copy of the write end has to go before the loop, or read would never return 0
    // after zenity exits.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        static cvlog::Limiter missing(1, 0);
        if (missing.allow()) cvlog::log(cvlog::Renderer, "file dialogs need zenity, which could not be started");
        return {};
    }

    std::string text;
    char buffer[4096];
    for (;;) {
        // Waited for in poll, where a quit signal that lands in this thread is
        // taken at once (under the race check, not during a blocked read).
        pollfd ready{out[0], POLLIN, 0};
        // Any other poll failure falls through to read, whose result then decides. When zenity
        // closes its end with nothing left to read, poll wakes too and read returns 0.
        if (poll(&ready, 1, -1) < 0 && errno == EINTR) continue;
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);

    int status = 0;
    // Waiting comes after the pipe is drained: a child with more output than the pipe holds would
    // block in its write and never exit. A child ended by a signal fails WIFEXITED and counts as
    // Unavailable.
    if (!cvlog::wait_dialog_child(pid, status) || !WIFEXITED(status)) return {};
    if (WEXITSTATUS(status) == 1 || WEXITSTATUS(status) == 5) return {FileDialog::Outcome::Cancelled, {}};
    if (WEXITSTATUS(status) != 0) return {};
    // zenity ends its answer with one newline.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return {FileDialog::Outcome::Chosen, std::move(text)};
}

// What zenity printed when it ended with status 0; nothing when it could not be
// started, was cancelled or failed.
std::optional<std::string> run_zenity(const std::vector<std::string>& arguments) {
    ZenityRun run = run_zenity_outcome(arguments);
    if (run.outcome != FileDialog::Outcome::Chosen) return std::nullopt;
    return std::move(run.text);
}

// Gives an empty path for a cancel, a failure and an empty answer alike.
std::filesystem::path single_path(const std::vector<std::string>& arguments) {
    ShownFlag shown;
    std::optional<std::string> text = run_zenity(arguments);
    if (!text || text->empty()) return {};
    return std::filesystem::path(*text);
}

}  // namespace

std::vector<std::string> FileDialog::filterArguments(const std::vector<Filter>& filters) {
    std::vector<std::string> out;
    for (const Filter& filter : filters) {
        std::string patterns;
        // One wildcard anywhere makes the whole pattern a glob list, passed on unchanged; commas
        // are split only without one.
        bool globs = filter.pattern.find('*') != std::string::npos || filter.pattern.find('?') != std::string::npos;
        if (globs) {
            patterns = filter.pattern;
        } else {
            size_t start = 0;
            while (start <= filter.pattern.size()) {
                size_t comma = filter.pattern.find(',', start);
                // The last piece ends at the end of the text, which moves start past the size and
                // stops the loop. For "png,jpg" the pieces are [0, 3) and [4, 7), start becomes 8,
                // and the result is "*.png *.jpg".
                if (comma == std::string::npos) comma = filter.pattern.size();
                std::string extension = filter.pattern.substr(start, comma - start);
                if (!extension.empty()) {
                    if (!patterns.empty()) patterns += ' ';
                    patterns += "*." + extension;
                }
                start = comma + 1;
            }
        }
        // A filter with no usable pattern, such as "" or ",", is left out.
        if (patterns.empty()) continue;
        out.push_back("--file-filter=" + filter.name + " | " + patterns);
    }
    return out;
}

FileDialog::OpenResult FileDialog::openFile(const std::vector<Filter>& filters) {
    std::vector<std::string> args{"--file-selection"};
    for (auto& f : filterArguments(filters)) args.push_back(f);
    ShownFlag shown;
    ZenityRun run = run_zenity_outcome(args);
    // Status 0 with nothing printed chose nothing.
    if (run.outcome == Outcome::Chosen && run.text.empty()) return {Outcome::Cancelled, {}};
    OpenResult result;
    result.outcome = run.outcome;
    if (run.outcome == Outcome::Chosen) result.path = std::move(run.text);
    return result;
}

std::filesystem::path FileDialog::getOpenFilename(const std::vector<Filter>& filters) {
    std::vector<std::string> args{"--file-selection"};
    for (auto& f : filterArguments(filters)) args.push_back(f);
    return single_path(args);
}

FileDialog::OpenFilesResult FileDialog::openFiles(const std::vector<Filter>& filters) {
    std::vector<std::string> args{"--file-selection", "--multiple", std::string("--separator=") + kSeparator};
    for (auto& f : filterArguments(filters)) args.push_back(f);
    ShownFlag shown;
    ZenityRun run = run_zenity_outcome(args);
    OpenFilesResult result;
    result.outcome = run.outcome;
    if (run.outcome != Outcome::Chosen) return result;
    const std::string separator = kSeparator;
    size_t start = 0;
    while (start <= run.text.size()) {
        // The leftmost match is the right one even though the next path brings its own slash: in
        // "/a/x.png///b/y.png" it is found at 8, start moves to 10 and the second path is
        // "/b/y.png".
        size_t end = run.text.find(separator, start);
        if (end == std::string::npos) end = run.text.size();
        if (end > start) result.paths.emplace_back(run.text.substr(start, end - start));
        start = end + separator.size();
    }
    return result;
}

std::vector<std::filesystem::path> FileDialog::getOpenFilenames(const std::vector<Filter>& filters) {
    return openFiles(filters).paths;
}

std::filesystem::path FileDialog::getSaveFilename(const std::vector<Filter>& filters) {
    std::vector<std::string> args{"--file-selection", "--save"};
    for (auto& f : filterArguments(filters)) args.push_back(f);
    return single_path(args);
}

std::filesystem::path FileDialog::getDirectoryPath() { return single_path({"--file-selection", "--directory"}); }

}  // namespace VE64
