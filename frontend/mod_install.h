#pragma once
// Installing mods dropped on the window, as far as the frontend core needs it:
// the dropped files are staged in the mods folder as "<name>.new"; when none
// replaces an installed mod they go into place at once, otherwise the prompt
// "Overwrite Mods?" asks first (frontend/prompts.h).

#include <filesystem>
#include <string>
#include <vector>

namespace vuderuui {

struct StagedFile {
    std::filesystem::path staged;  // "<name>.new" in the mods folder
    std::filesystem::path target;  // "<name>" in the mods folder
};

struct StagedInstall {
    std::vector<StagedFile> files;
    bool replaces_installed() const;
};

// The paths dropped on the window in one drag and drop.
void drop_files(const std::vector<std::filesystem::path>& paths);
// Stages the files in `mods_folder`; files that are not mods are skipped.
StagedInstall stage_files(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& mods_folder);
// Moves each staged file into place, replacing the installed one.
void complete_staged_install(const StagedInstall& install);
// Deletes the staged files.
void discard_staged_install(const StagedInstall& install);

}  // namespace vuderuui
