#pragma once
// Shows a folder in the desktop's file manager: "xdg-open" found on PATH and
// started without a shell, the path its one argument, its input and output on
// /dev/null. The child is reaped on a thread of its own; a missing xdg-open
// changes nothing.

#include <filesystem>

namespace vuderuui {

// True when xdg-open was started (whatever it then does).
bool open_folder_in_file_manager(const std::filesystem::path& folder);

}  // namespace vuderuui
