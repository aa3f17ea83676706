#pragma once
// Putting files a user hands over into the mods folder, in two steps with a
// decision between them. Staging examines every file: mod packages (".nrm")
// and texture packs (".rtz") are copied whole as "<name>.new"; any other zip is
// an archive whose ".nrm" and ".rtz" entries are extracted as "<entry>.new" and
// whose ".dll" entries go beside its first mod package; everything wrong
// becomes a message. Then commit moves each staged file over its final name
// (the previous file kept as "<name>.old" until the move succeeded), or cancel
// deletes the staged files. Extensions are compared with their letter case.
//
// Everything runs on the calling thread; file-system failures become messages,
// never exceptions. Nothing else may write the mods folder between staging and
// commit. Every step in the mods folder is first written in the install record
// (runtime/mods/install_record.h), and only what the record names is ever
// taken back: when staging starts, as at the program's start, an install that
// never ended is undone (not yet decided) or finished (decided). A file that
// the record does not name is the player's, whatever its name: staging never
// writes over a "<name>.new", nor a commit over a "<name>.old".

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/mods/install_record.h"
#include "runtime/mods/mod_file_handle.h"
#include "runtime/version_number.h"

namespace vuderuui {

struct PendingModInstall {
    std::string mod_id;
    std::string display_name;
    vuderu::VersionNumber version{-1, -1, -1, ""};
    std::filesystem::path target_path;               // the final location in the mods folder
    std::vector<std::filesystem::path> extra_paths;  // native libraries installed with this mod
    bool replaces_existing = false;                  // something lay at one of the final paths
};

struct ModInstallBatch {
    std::vector<std::string> errors;          // in the order the problems were met
    // Entries not installed, each with its name and why (a link in the way, a
    // folder that is not there, a name too long, a size no package has): told to
    // the user, but the rest of the batch installs.
    std::vector<std::string> refused;
    std::vector<PendingModInstall> pending;   // in the order they were staged
    // What staging has written so far, so that a later file of the same name is
    // refused and not written over it: every final path written, and every
    // staged file that lies in the mods folder by device and inode, with the
    // name it was staged for (a file system may take two names for one file,
    // such as two that differ only in letter case).
    std::set<std::filesystem::path> staged_names;
    std::map<std::pair<uint64_t, uint64_t>, std::string> staged_files;
    // The mods folder, held from the staging to the commit or cancel, which
    // let it go (for every copy of the batch); null when another copy of the
    // program held it, and then nothing was staged.
    std::shared_ptr<vuderu::mods::ModsFolderHold> folder_hold;
};

// Clears the batch, holds the mods folder (or says why nothing is installed:
// another copy of the program holds it, or something that is no record lies at
// the record's name), takes back an unfinished install's leftovers, then
// stages `paths` (in order) in the mods folder.
void prepare_mod_install(const std::vector<std::filesystem::path>& paths, ModInstallBatch& batch);
// Puts every staged file of the batch in place, each moved before any file it
// replaced is removed; `messages` gets one line per file that could not be.
void commit_mod_install(const ModInstallBatch& batch, std::vector<std::string>& messages);
// Deletes every staged file of the batch; `messages` is cleared.
void cancel_mod_install(const ModInstallBatch& batch, std::vector<std::string>& messages);

// The steps of the three. stage_mod_install is prepare_mod_install's staging,
// after the leftovers are taken back.
void stage_mod_install(const std::vector<std::filesystem::path>& paths, ModInstallBatch& batch);
// A package is copied from `source`, the file open at `path` whose state when
// it was opened for the check is `checked`: a package that changed since (one
// still being written, or emptied) is not installed, and the player is told.
void stage_mod_package(const std::filesystem::path& path, int source, const struct stat& checked,
                       vuderu::mods::ZipModFileHandle& zip, ModInstallBatch& batch);
void stage_mod_archive(const std::filesystem::path& path, vuderu::mods::ZipModFileHandle& zip,
                       ModInstallBatch& batch);
void commit_mod_file(const std::filesystem::path& path, std::vector<std::string>& messages);
bool is_native_library_path(const std::filesystem::path& path);
// The extraction's writer: `count` bytes at `offset` of the open file `fd`;
// `count`, or 0 when a write failed.
size_t write_zip_entry_chunk(int fd, uint64_t offset, const uint8_t* bytes, size_t count);

// "<path>.new" and "<path>.old".
std::filesystem::path staged_mod_path(const std::filesystem::path& path);
std::filesystem::path backup_mod_path(const std::filesystem::path& path);

// Test seam: asked before every move the commit makes; a non-zero errno makes
// that move fail with it. Null restores plain moves.
using ModFileMoveHook = std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)>;
void set_mod_file_move_hook(ModFileMoveHook hook);
// Test seam: told of every staged file once it is made (empty), before a byte
// is written to it. Null tells nothing.
using StagedFileHook = std::function<void(const std::filesystem::path& staged)>;
void set_staged_file_hook(StagedFileHook hook);

}  // namespace vuderuui
