#pragma once
// The folder that holds the runtime's stored dumps, saves and configuration.

#include <filesystem>

namespace vuderu {

void register_config_path(const std::filesystem::path& path);
std::filesystem::path get_config_path();

}  // namespace vuderu
