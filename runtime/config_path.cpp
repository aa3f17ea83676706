#include "runtime/config_path.h"

#include <mutex>

#ifndef CV_PROJECT_VERSION
#define CV_PROJECT_VERSION "0.0.0"
#endif

namespace vuderu {
namespace {

std::mutex& settings_mutex() {
    static std::mutex mutex;
    return mutex;
}
std::filesystem::path& config_path_storage() {
    static std::filesystem::path path;
    return path;
}
std::string& version_storage() {
    static std::string text = CV_PROJECT_VERSION;
    return text;
}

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

namespace vuderu::config {

void set_project_version_text(const std::string& text) {
    std::lock_guard lock(settings_mutex());
    version_storage() = text;
}

std::string get_project_version_text() {
    std::lock_guard lock(settings_mutex());
    return version_storage();
}

}  // namespace vuderu::config
