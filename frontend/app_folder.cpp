/*
 * Resolves the two folders the frontend works from; nothing is cached, so each call reads the
 * current folder and the environment afresh.
 */
#include "frontend/app_folder.h"

#include <cstdlib>

#include "frontend/program_config.h"

namespace vuderuui {

std::filesystem::path get_app_folder_path() {
    if (std::filesystem::exists("portable.txt")) return std::filesystem::current_path();
    std::filesystem::path data;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset, so the program id is not joined to an
    // empty base.
    if (xdg && *xdg) {
        data = xdg;
    } else if (home && *home) {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return data / programconfig::get_program_id();
}

std::filesystem::path get_asset_path(const std::string& name_utf8) {
    std::filesystem::path assets("assets");
    if (name_utf8.empty()) return assets / "";
    return assets / std::filesystem::path(std::u8string(name_utf8.begin(), name_utf8.end()));
}

}  // namespace vuderuui
