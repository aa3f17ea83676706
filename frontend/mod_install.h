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

// Asks the mod menu to refresh at its next update, rescanning the mods folder
// when asked and no game has started. Recorded until the mod menu exists.
void update_mod_list(bool rescan);
// The mod game id by which the mod menu filters its list; the launcher stores
// the id of the game it offers.
void update_game_mod_id(const std::string& mod_game_id);
std::string get_game_mod_id();

// Called once per run when a game has started; the mod menu does not exist yet,
// so there is nothing to update.
void notify_mod_menu_game_started();

// How many refreshes were asked for, and whether the last one asked to rescan.
int mod_list_updates_requested();
bool mod_list_rescan_requested();

}  // namespace vuderuui
