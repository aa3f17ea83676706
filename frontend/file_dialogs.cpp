#include "frontend/file_dialogs.h"

#include "renderer/app/file_dialog.h"

namespace vuderuui {

void open_file_dialog(const std::function<void(bool success, const std::filesystem::path& path)>& callback) {
    std::filesystem::path path = VE64::FileDialog::getOpenFilename();
    bool success = !path.empty();
    callback(success, path);
}

void open_file_dialog_multiple(
    const std::function<void(bool success, const std::vector<std::filesystem::path>& paths)>& callback) {
    std::vector<std::filesystem::path> paths = VE64::FileDialog::getOpenFilenames();
    bool success = !paths.empty();
    callback(success, paths);
}

}  // namespace vuderuui
