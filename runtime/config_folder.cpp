/*
 * Holds one process-wide folder path behind a mutex; the getter returns a copy, which is empty
 * until a path is registered.
 */
#include "runtime/config_folder.h"

#include <mutex>

namespace vuderu {
namespace {
std::mutex g_mutex;
std::filesystem::path g_config_path;
}  // namespace

void register_config_path(const std::filesystem::path& path) {
    std::lock_guard lock(g_mutex);
    g_config_path = path;
}

std::filesystem::path get_config_path() {
    std::lock_guard lock(g_mutex);
    return g_config_path;
}

}  // namespace vuderu
