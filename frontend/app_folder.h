#pragma once
// Where the frontend keeps its files and finds its assets.

#include <filesystem>
#include <string>

namespace vuderuui {

// "portable.txt" in the current folder makes the current folder the
// application folder; otherwise it is the user's data folder ($XDG_DATA_HOME,
// else ~/.local/share) joined with the program id, or an empty path when
// neither is known. A current folder that cannot be read throws
// std::filesystem::filesystem_error.
std::filesystem::path get_app_folder_path();

// "assets" joined with the name, relative to the current folder (the
// executable's folder); an empty name gives the assets folder with a trailing
// separator.
std::filesystem::path get_asset_path(const std::string& name_utf8);

}  // namespace vuderuui
