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
// Where no dialog can be shown, the player is told once in the menus (the mods
// can be dropped on the window instead) and the callback gets no paths.
void open_file_dialog_multiple(
    const std::function<void(bool success, const std::vector<std::filesystem::path>& paths)>& callback);

// What the desktop could not show: a file dialog (zenity), the file manager
// (xdg-open). The first time in a run each is told in the menus, naming the
// package that brings it; later times only the log says so.
enum class DialogProblem { NoFileDialog, NoFileManager };
void tell_once_in_menus(DialogProblem problem);

}  // namespace vuderuui
