#pragma once
// The menus' open-file dialogs (picking a dump, picking mods to install), shown
// through the renderer's dialog helper. The callback runs on the calling thread
// once the dialog has closed; success is false when it was cancelled or failed.

#include <filesystem>
#include <functional>
#include <vector>

namespace vuderuui {

void open_file_dialog(const std::function<void(bool success, const std::filesystem::path& path)>& callback);
void open_file_dialog_multiple(
    const std::function<void(bool success, const std::vector<std::filesystem::path>& paths)>& callback);

}  // namespace vuderuui
