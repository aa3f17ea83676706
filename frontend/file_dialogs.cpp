#include "frontend/file_dialogs.h"

#include "common/log.h"
#include "frontend/path_entry.h"
#include "renderer/app/file_dialog.h"

namespace vuderuui {

void open_file_dialog(const std::function<void(bool success, const std::filesystem::path& path)>& callback) {
    VE64::FileDialog::OpenResult result = VE64::FileDialog::openFile();
    switch (result.outcome) {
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
    std::vector<std::filesystem::path> paths = VE64::FileDialog::getOpenFilenames();
    bool success = !paths.empty();
    callback(success, paths);
}

}  // namespace vuderuui
