/*
 * Opens the renderer's file dialogs and passes the outcome to the caller's callback. When no
 * dialog can be shown, the single-file version falls back to typed entry, while the multiple
 * version shows a prompt through tell_once_in_menus and reports failure.
 */
#include "frontend/file_dialogs.h"

#include <atomic>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/prompt.h"
#include "runtime/mods/mod_folders.h"
#include "frontend/path_entry.h"
#include "renderer/app/file_dialog.h"

namespace vuderuui {

void open_file_dialog(const std::function<void(bool success, const std::filesystem::path& path)>& callback) {
    VE64::FileDialog::OpenResult result = VE64::FileDialog::openFile();
    switch (result.outcome) {
        // A choice or a cancel runs the callback before this function returns; only the
        // unavailable case goes on to the code below the switch.
        case VE64::FileDialog::Outcome::Chosen: callback(true, result.path); return;
        case VE64::FileDialog::Outcome::Cancelled: callback(false, {}); return;
        case VE64::FileDialog::Outcome::Unavailable: break;
    }
    // No dialog could be shown: the path is typed instead.
    cvlog::log(cvlog::Frontend, "no file dialog could be shown; asking for the path as text");
    open_path_entry("Open File",
                    "No file dialog could be shown (it needs zenity). Type the full path of the file to open.",
                    callback);
}

void open_file_dialog_multiple(
    const std::function<void(bool success, const std::vector<std::filesystem::path>& paths)>& callback) {
    VE64::FileDialog::OpenFilesResult result = VE64::FileDialog::openFiles();
    if (result.outcome == VE64::FileDialog::Outcome::Unavailable) {
        cvlog::log(cvlog::Frontend, "no file dialog could be shown (it needs zenity)");
        tell_once_in_menus(DialogProblem::NoFileDialog);
        callback(false, {});
        return;
    }
    // A cancel has no branch of its own here: success depends only on whether any path came back.
    const bool success = !result.paths.empty();
    callback(success, result.paths);
}

void tell_once_in_menus(DialogProblem problem) {
    // Static, so the count lasts for the whole run and is shared by all callers. Each problem has
    // its own limiter, so telling about the file dialog does not use up the message about the file
    // manager.
    static cvlog::Limiter told[2] = {{1}, {1}};
    const int which = problem == DialogProblem::NoFileDialog ? 0 : 1;
    if (!told[which].allow()) return;
    if (problem == DialogProblem::NoFileDialog) {
        open_info_prompt("No File Dialog",
                         "No file dialog could be shown: it needs zenity (Debian package \"zenity\"). Drop the mod "
                         "files on this window instead.",
                         "OK", nullptr, ButtonStyle::Tertiary);
    } else {
        open_info_prompt("No File Manager",
                         "The folder could not be opened: it needs xdg-open (Debian package \"xdg-utils\"). The mods "
                         "folder is:\n" + cvlog::printable(vuderu::get_mods_directory().string()),
                         "OK", nullptr, ButtonStyle::Tertiary);
    }
}

}  // namespace vuderuui
