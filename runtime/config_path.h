#pragma once
// The folder that holds the runtime's stored dumps, saves and configuration files.

#include <filesystem>
#include <string>

namespace vuderu {

// The configuration folder (the port registers its settings folder here).
void register_config_path(const std::filesystem::path& path);
std::filesystem::path get_config_path();

}  // namespace vuderu
