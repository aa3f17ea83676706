#pragma once
// The renderer's per-user folder and the files kept for it, the preload of
// libraries the renderer needs before any graphics work, and the list of texture
// packs the host port registers.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace VE64 {

struct ApplicationPaths {
    static constexpr const char* kGamesDirectory = "games";
    static constexpr const char* kConfigurationFile = "ve64.json";
    static constexpr const char* kImguiFile = "ve64-imgui.ini";
    static constexpr const char* kLogFile = "ve64.log";

    std::filesystem::path userPath;
    std::filesystem::path gamesPath;
    std::filesystem::path configurationPath;
    std::filesystem::path imguiPath;  // the inspector's window layout
    std::filesystem::path logPath;

    // Stores the user folder and, unless it is empty, the four paths under it
    // (an empty folder leaves them as they were).
    void setup(const std::filesystem::path& user);
    bool isEmpty() const { return userPath.empty(); }

    // The user's data folder ($XDG_DATA_HOME, else ~/.local/share) joined with
    // `appId`; empty when neither is known or the id is not one plain folder name.
    static std::filesystem::path defaultUserPath(const std::string& appId);
};

// True when the user folder is a directory already (a symbolic link there does
// not count), else creates it with its missing parents and answers whether that
// worked. File-system failures throw std::filesystem::filesystem_error.
bool createUserDirectories(const ApplicationPaths& paths);

// Libraries the renderer loads before its graphics work: none are needed here
// (the shaders come compiled), so this always succeeds.
bool loadDynamicLibraries();

// The texture packs the host port enables, handed to the renderer at its next
// screen update: the C form of `renderer/textures/port_texture_packs.h`, over
// the same one list. Null entries are skipped.
void setPortTexturePacks(const char* const* paths, int count);
// Takes the list when it changed since the last call (and answers true).
bool takePortTexturePacks(std::vector<std::string>* packs);

}  // namespace VE64
