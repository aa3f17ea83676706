/*
 * Keeps the configuration folder in the object that runtime_system() returns, next to the mutex
 * that guards it; the getter copies the path while the lock is held.
 */
#include "runtime/config_path.h"

#include <mutex>

#include "runtime/runtime_system.h"

namespace vuderu {
namespace {

std::mutex& settings_mutex() { return runtime_system().config_path_mutex; }
std::filesystem::path& config_path_storage() { return runtime_system().config_path; }

}  // namespace

void register_config_path(const std::filesystem::path& path) {
    std::lock_guard lock(settings_mutex());
    config_path_storage() = path;
}

std::filesystem::path get_config_path() {
    std::lock_guard lock(settings_mutex());
    return config_path_storage();
}

}  // namespace vuderu
