/*
 * Works out where the renderer keeps its per-user files, creates that folder and passes on the
 * port's texture pack list. A folder, such as the one defaultUserPath finds, goes through setup,
 * which derives the other paths; createUserDirectories then looks only at userPath, so setup must
 * come first. The texture pack functions share no state with the paths and only adapt C arguments
 * to the vector overloads.
 */
#include "renderer/app/application_paths.h"

#include "renderer/textures/port_texture_packs.h"

#include <cstdlib>
#include <system_error>

namespace VE64 {

void ApplicationPaths::setup(const std::filesystem::path& user) {
    userPath = user;
    if (userPath.empty()) return;
    gamesPath = userPath / kGamesDirectory;
    configurationPath = userPath / kConfigurationFile;
    imguiPath = userPath / kImguiFile;
    logPath = userPath / kLogFile;
}

std::filesystem::path ApplicationPaths::defaultUserPath(const std::string& appId) {
    // The id names one folder: anything that could climb out of the data folder is refused.
    const std::filesystem::path id(appId);
    // has_parent_path is true for a slash anywhere, so "a/b", "/a" and "a/" are all refused.
    if (appId.empty() || appId == "." || appId == ".." || id.has_parent_path() || id.is_absolute()) return {};
    std::filesystem::path data;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative or empty XDG_DATA_HOME is ignored and HOME is tried instead.
    if (xdg != nullptr && xdg[0] == '/') {
        data = xdg;
    } else if (home != nullptr && home[0] != '\0') {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return data / id;
}

bool createUserDirectories(const ApplicationPaths& paths) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(paths.userPath, error);
    // A missing folder is the one error let through, since the creation below deals with it.
    if (error && error != std::errc::no_such_file_or_directory) {
        throw std::filesystem::filesystem_error("status", paths.userPath, error);
    }
    if (!error && std::filesystem::is_directory(status)) return true;
    error.clear();
    const bool created = std::filesystem::create_directories(paths.userPath, error);
    if (error) throw std::filesystem::filesystem_error("create_directories", paths.userPath, error);
    return created;
}

bool loadDynamicLibraries() { return true; }

void setPortTexturePacks(const char* const* paths, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count && paths != nullptr; ++i) {
        if (paths[i] != nullptr) list.emplace_back(paths[i]);
    }
    // A null array or a count below one still hands on an empty list.
    setPortTexturePacks(std::move(list));
}

bool takePortTexturePacks(std::vector<std::string>* packs) { return takePortTexturePacks(*packs); }

}  // namespace VE64
