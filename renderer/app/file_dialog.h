#pragma once
// Open, save and folder dialogs for the renderer's tools and the menus.
//
// Each dialog runs the desktop's "zenity" as a child process (found on PATH,
// started without a shell, arguments passed as they are) and blocks the calling
// thread until the user closes it. A cancelled dialog, a dialog that fails and a
// missing zenity all give an empty result. `FileDialog::isOpen` is set while any
// dialog is shown, so input filters can keep input away from what lies beneath.

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace VE64 {

struct FileDialog {
    // One entry of the file-type list: the name shown and its patterns, written as
    // comma-separated extensions ("png,jpg") or as glob patterns ("*.png *.jpg").
    struct Filter {
        std::string name;
        std::string pattern;
    };

    // True while a dialog is shown.
    static std::atomic<bool> isOpen;

    // Nothing needs setting up for a child-process dialog; kept for the
    // application's start and end.
    static bool initialize() { return true; }
    static void finalize() {}

    // How a dialog ended: a file chosen, cancelled by the user (zenity's status 1,
    // or 5 when it timed out), or no dialog at all (zenity missing, failed to
    // start, killed or ended with another status).
    enum class Outcome { Chosen, Cancelled, Unavailable };
    struct OpenResult {
        Outcome outcome = Outcome::Unavailable;
        std::filesystem::path path;  // set only when chosen
    };
    static OpenResult openFile(const std::vector<Filter>& filters = {});

    static std::filesystem::path getOpenFilename(const std::vector<Filter>& filters = {});
    // Several files at once, and how the dialog ended.
    struct OpenFilesResult {
        Outcome outcome = Outcome::Unavailable;
        std::vector<std::filesystem::path> paths;  // set only when chosen
    };
    static OpenFilesResult openFiles(const std::vector<Filter>& filters = {});
    // Several files at once; empty when cancelled or when no dialog could be shown.
    static std::vector<std::filesystem::path> getOpenFilenames(const std::vector<Filter>& filters = {});
    static std::filesystem::path getSaveFilename(const std::vector<Filter>& filters = {});
    static std::filesystem::path getDirectoryPath();

    // The zenity arguments of a filter list ("--file-filter=Images | *.png *.jpg").
    static std::vector<std::string> filterArguments(const std::vector<Filter>& filters);
};

}  // namespace VE64
