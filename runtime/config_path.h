#pragma once
// Where configuration files live, and the version text written into mod
// configuration files.

#include <filesystem>
#include <string>

namespace vuderu {

// The configuration folder (the port registers its settings folder here).
void register_config_path(const std::filesystem::path& path);
std::filesystem::path get_config_path();

}  // namespace vuderu

namespace vuderu::config {

// The runtime's version as "major.minor.patch" followed by its suffix; the
// "vuderu_version" member of mod configuration files. Defaults to the build's
// project version.
void set_project_version_text(const std::string& text);
std::string get_project_version_text();

}  // namespace vuderu::config
