#pragma once
// Mods installed over ones already in the mods folder are first copied beside
// them as "<name>.new". Moving them into place must wait until no game runs the
// installed mods' code; the start of the program completes what is still staged.

#include <filesystem>
#include <string>
#include <vector>

namespace vuderu::mods {

inline constexpr const char* kStagedSuffix = ".new";

// Moves each "<name>.new" file of the folder over "<name>"; returns the names
// moved into place. A file that cannot be moved is reported and left staged.
std::vector<std::string> complete_staged_files(const std::filesystem::path& folder);

}  // namespace vuderu::mods
