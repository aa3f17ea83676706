#pragma once
// Installing dropped and chosen files: the one way files become installed mods.
// The window's drop handling (all files of one drop) and "Install Mods" hand
// their paths to drop_files, which brings up the mods page, stages the files
// behind a wait notice (frontend/mod_installer.h) and then, on the prompt
// overlay, reports every problem, asks before installed mods are replaced, or
// installs at once; after an install the mods page rescans the mods folder. A
// batch is all or nothing: one problem and none of it is installed.

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/mod_installer.h"
#include "runtime/version_number.h"

namespace vuderuui {

// One line of the question "Overwrite Mods?".
struct ModOverwrite {
    std::string old_display_name;  // the installed mod's, or "?" when no opened mod has the file
    std::string new_display_name;
    vuderu::VersionNumber old_version;  // 0.0.0 when no opened mod has the file
    vuderu::VersionNumber new_version;
};

// Does nothing once a game has started. Otherwise opens the settings on the
// mods page and installs `paths`, asking first when installed files would be
// replaced. The calling thread has no UI context open. An unanswered question
// of an earlier call is cancelled first (its staged files deleted). Throws the
// settings' runtime error, before anything is staged, when the settings have no
// "mods" tab and the page could be brought up at once (on the UI's thread or
// while no UI runs); from another thread the page comes up in the UI's next
// pass, where such an error is logged.
void drop_files(const std::vector<std::filesystem::path>& paths);

// The lines for the batch's records that replace installed files, in order.
std::vector<ModOverwrite> collect_mod_overwrites(const ModInstallBatch& batch);
// "name (1.0.0 -> 2.0.0)" for equal names, else "old (1.0.0) -> new (2.0.0)".
std::string mod_overwrite_text(const ModOverwrite& line);

}  // namespace vuderuui
