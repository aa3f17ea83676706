#pragma once
// The menus' open-file dialogs (picking a dump, picking mods to install), shown
// through the renderer's dialog helper. The callback runs on the calling thread
// once the dialog has closed; success is false when it was cancelled or failed.
// Where no dialog can be shown (zenity missing or failing), `open_file_dialog`
// asks for the path as typed text instead (frontend/path_entry.h) and the
// callback runs when that dialog closes, with no UI context open.

#include <filesystem>
#include <functional>
#include <vector>

namespace vuderuui {

void open_file_dialog(const std::function<void(bool success, const std::filesystem::path& path)>& callback);
void open_file_dialog_multiple(
    const std::function<void(bool success, const std::vector<std::filesystem::path>& paths)>& callback);

}  // namespace vuderuui
