/*
 * Works out the program's folders from the process's surroundings. The starting folder is kept in
 * a file-level variable, so record_starting_folder has to run before the program changes folders
 * and before resolve_dump_path is used. resolve_settings_directory gathers the facts and leaves
 * the choice to settings_directory_for, which reads no environment itself.
 */
#include "port/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace cv {
namespace fs = std::filesystem;
namespace {

fs::path g_starting_folder;

bool is_set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

void record_starting_folder() {
    std::error_code ec;
    g_starting_folder = fs::current_path(ec);
    // An empty path marks the folder as unknown; resolve_dump_path then leaves relative paths as
    // they are.
    if (ec) g_starting_folder.clear();
}

fs::path executable_directory(const char* argv0) {
    // /proc/self/exe names the executable whatever the folder it was started from.
    std::vector<char> buffer(1024);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n <= 0) break;
        // readlink neither terminates the text nor reports truncation, so a completely filled
        // buffer may hold a cut path. It is doubled from 1024 bytes and retried, up to 1 MiB.
        if (static_cast<size_t>(n) < buffer.size()) {
            return fs::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path();
        }
        if (buffer.size() >= (1u << 20)) break;
        buffer.resize(buffer.size() * 2);
    }
    if (argv0 == nullptr || argv0[0] == '\0') return {};
    std::error_code ec;
    // The fallback resolves argv0 against the current folder, so its answer depends on being
    // called before a folder change.
    const fs::path absolute = fs::absolute(fs::path(argv0), ec);
    if (ec) return {};
    return absolute.parent_path();
}

fs::path settings_directory_for(const fs::path& current, bool portable, const char* localappdata,
                                const char* xdg_data_home, const char* home) {
    // The order is the precedence: the portable marker beats every variable, and the current
    // folder is the last resort.
    if (portable) return current;
    if (is_set(localappdata)) return fs::path(localappdata) / kSettingsFolderName;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (is_set(xdg_data_home) && fs::path(xdg_data_home).is_absolute()) {
        return fs::path(xdg_data_home) / kSettingsFolderName;
    }
    if (is_set(home)) return fs::path(home) / ".local" / "share" / kSettingsFolderName;
    return current;
}

fs::path resolve_settings_directory() {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec) throw fs::filesystem_error("current_path()", ec);
    // An error while looking for the marker yields false, which counts as not portable.
    const bool portable = fs::exists(current / kPortableMarker, ec);
    return settings_directory_for(current, portable, std::getenv("LOCALAPPDATA"),
                                  std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string resolve_dump_path(const std::string& text) {
    fs::path path(text);
    if (!path.is_absolute() && !g_starting_folder.empty()) {
        path = g_starting_folder / path;
    }
    return path.string();
}

}  // namespace cv
