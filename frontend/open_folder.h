#pragma once
// Shows a folder in the desktop's file manager: "xdg-open" found on PATH and
// started without a shell, the path its one argument, its input and output on
// /dev/null. The child is reaped on a thread of its own; a missing xdg-open
// changes nothing. An xdg-open that ends with a failure (no file manager to
// open folders with, status 3) is told to the caller, on that thread.

#include <filesystem>
#include <functional>
#include <string>

namespace vuderuui {

// Why the folder was not opened, in a player's words ("xdg-open found no
// program to open folders with (it ended with status 3)"), and whether that is
// because the desktop has no file manager xdg-open knows.
using FolderNotOpened = std::function<void(const std::string& why, bool no_file_manager)>;

// True when xdg-open was started. When it then ends with a failure,
// `not_opened` (if any) is called on the reaping thread with why.
bool open_folder_in_file_manager(const std::filesystem::path& folder, FolderNotOpened not_opened = {});

// What an xdg-open that ended with wait status `status` did not do, or empty
// when it ended well (status 0).
std::string folder_opener_failure(int status);

}  // namespace vuderuui
