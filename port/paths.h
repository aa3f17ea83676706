#pragma once
// Where things are: the folder the program was started from, the executable's
// folder and the settings folder.

#include <filesystem>
#include <string>

namespace cv {

inline constexpr const char* kSettingsFolderName = "corvanthellis-vuderu";
inline constexpr const char* kPortableMarker = "portable.txt";

// Remembers the current folder as the starting folder (called once by main,
// before it changes folders). Relative dump paths resolve against it.
void record_starting_folder();

// The folder holding the running executable, or an empty path.
std::filesystem::path executable_directory(const char* argv0);

// The settings folder chosen from the given facts; null or empty variables count
// as unset. `current` is the current folder.
std::filesystem::path settings_directory_for(const std::filesystem::path& current, bool portable,
                                             const char* localappdata, const char* xdg_data_home,
                                             const char* home);

// The settings folder of this process: "portable.txt" in the current folder makes
// it the current folder; else $LOCALAPPDATA, $XDG_DATA_HOME or ~/.local/share,
// each joined with "corvanthellis-vuderu"; else the current folder.
// Throws std::filesystem::filesystem_error when the current folder cannot be read.
std::filesystem::path resolve_settings_directory();

// A dump path from the command line made absolute against the starting folder.
std::string resolve_dump_path(const std::string& text);

}  // namespace cv
