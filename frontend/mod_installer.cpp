#include "frontend/mod_installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/frontend_system.h"
#include "runtime/mods/install_record.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_manifest.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/skipped_entries.h"
#include "runtime/overlays.h"
#include "services/runtime_start.h"

namespace vuderuui {
namespace {

namespace fs = std::filesystem;
using vuderu::mods::ZipModFileHandle;

// Native mod libraries by this platform's name, the one the mod loader loads.
constexpr const char* kNativeLibraryExtension = ".so";
constexpr const char* kModPackageExtension = ".nrm";
constexpr const char* kTexturePackExtension = ".rtz";
// No package or library can be larger than this: a mod's files are read up to
// 256 MiB each and a texture pack's images up to 512 MiB, and an entry that
// declares more is refused before a byte of it is written.
constexpr uint64_t kMaxPackageSize = 2ull << 30;
// Entry names are read into a buffer of this size, terminator included.
constexpr size_t kEntryNameBuffer = 1024;


std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string file_name(const fs::path& path) { return utf8(path.filename()); }

bool is_package_extension(const std::string& extension) {
    return extension == kModPackageExtension || extension == kTexturePackExtension;
}

// The package extension a name has in other letters ("MOD.NRM"), or empty: the
// mods folder opens no such file, so it is not installed, and the player is told.
std::string package_extension_in_other_letters(const fs::path& path) {
    return vuderu::mods::package_extension_in_other_letters(path, {kModPackageExtension, kTexturePackExtension});
}

bool lies_at(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

void remove_quietly(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
}

// What a package is.
struct PackageKind {
    bool valid = false;
    bool blocked = false;
    std::string reason;  // the block's reason text
    std::string code_refusal;  // why a start would refuse the mod's code, as it lists it; empty when it would not
    std::string mod_id;
    std::string display_name;
    vuderu::VersionNumber version{-1, -1, -1, ""};
};

// A mod when "mod.json" at the root reads; else, for an ".rtz", a texture pack
// named after the file's stem when "ve64.json" lies at the root in any letter
// case (version 0.0.0 when handed over directly); then the registry's verdict.
PackageKind classify_package(ZipModFileHandle& zip, const fs::path& name, bool texture_pack_extension,
                             bool direct) {
    PackageKind kind;
    if (zip.file_exists("mod.json")) {
        bool read = false;
        const std::vector<uint8_t> bytes = zip.read_file("mod.json", read, vuderu::mods::kMaxManifestFileSize);
        vuderu::mods::ModManifest manifest;
        std::string ignored;
        if (read && vuderu::mods::parse_mod_manifest(manifest, bytes, ignored, nullptr) ==
                        vuderu::mods::ModOpenError::Good) {
            kind.valid = true;
            kind.mod_id = manifest.mod_id;
            kind.display_name = manifest.display_name;
            kind.version = manifest.version;
            // Code is read and checked as a start loads it, as if it came first,
            // and translated as the start translates it (an offline mod's code
            // comes from its library instead).
            if (zip.file_exists("mod_syms.bin")) {
                N64Vuderu::Context context;
                std::vector<uint8_t> binary;
                vuderu::mods::CodeRefusal refusal =
                    vuderu::mods::read_mod_code(&zip, manifest, vuderu::overlays::section_rows_by_rom(),
                                                vuderu::kModMemoryStart, true, context, binary);
                if (refusal.error == vuderu::mods::CodeModLoadError::Good && !file_name(name).ends_with(".offline.nrm"))
                    refusal = vuderu::mods::code_translation_check(context);
                if (refusal.error != vuderu::mods::CodeModLoadError::Good)
                    kind.code_refusal = vuderu::mods::error_to_string(vuderu::mods::ModLoadError::FailedToLoadCode) +
                                        " (" + vuderu::mods::code_failure_text(refusal.error, refusal.reason) + ")";
            }
        }
    } else if (texture_pack_extension && zip.file_exists_ignoring_case("ve64.json")) {
        kind.valid = true;
        kind.mod_id = kind.display_name = utf8(name.stem());
        if (direct) kind.version = vuderu::VersionNumber{0, 0, 0, ""};
    }
    kind.blocked = vuderu::mods::is_mod_blocked(kind.mod_id, kind.version);
    if (kind.blocked)
        kind.reason = vuderu::mods::get_mod_block_reason_text(vuderu::mods::get_mod_block_reason(kind.mod_id));
    return kind;
}

PendingModInstall pending_record(const PackageKind& kind, const fs::path& target) {
    PendingModInstall record;
    record.mod_id = kind.mod_id;
    record.display_name = kind.display_name;
    record.version = kind.version;
    record.target_path = target;
    record.replaces_existing = lies_at(target);
    return record;
}

std::string ignoring_message(const std::string& name, const PackageKind& kind) {
    return "Ignoring " + name + " for installation. " + kind.reason;
}

using FileKey = std::pair<uint64_t, uint64_t>;

FileKey file_key(const struct stat& status) {
    return FileKey{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

// The name this batch staged the file at `staged` for (a link there is no file
// of the batch), or null when the batch did not stage it.
const std::string* staged_for(const ModInstallBatch& batch, const fs::path& staged) {
    struct stat status {};
    if (::lstat(staged.c_str(), &status) != 0) return nullptr;
    const auto found = batch.staged_files.find(file_key(status));
    return found == batch.staged_files.end() ? nullptr : &found->second;
}

// Why a file for `target` is not staged over what the batch has staged, or
// nothing when nothing is in its way: the same name again, or a name the mods
// folder takes for one staged before (whose file would be written over).
std::optional<std::string> staged_in_the_way(const ModInstallBatch& batch, const fs::path& target) {
    if (batch.staged_names.count(target.lexically_normal())) return "another file of this name comes before it";
    if (const std::string* first = staged_for(batch, staged_mod_path(target)))
        return "the mods folder cannot hold it beside " + *first + ", which comes before it";
    return std::nullopt;
}

// The staged file open at `fd` for `target`, as the batch remembers it.
void note_staged(ModInstallBatch& batch, int fd, const fs::path& target) {
    batch.staged_names.insert(target.lexically_normal());
    struct stat status {};
    if (::fstat(fd, &status) == 0)
        batch.staged_files[file_key(status)] =
            utf8(target.lexically_normal().lexically_relative(vuderu::get_mods_directory().lexically_normal()));
}

// Deletes the staged file of `target`, which the batch then no longer holds (its
// inode may come back for another file).
void remove_staged(ModInstallBatch& batch, const fs::path& target) {
    const fs::path staged = staged_mod_path(target);
    struct stat status {};
    if (::lstat(staged.c_str(), &status) == 0) batch.staged_files.erase(file_key(status));
    remove_quietly(staged);
}

// A name that is absolute, holds "..", or whose joined path leaves the mods
// folder is not extracted.
bool stays_below(const fs::path& folder, const fs::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) return false;
    for (const fs::path& part : name)
        if (part == "..") return false;
    const fs::path relative = (folder / name).lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

// A file descriptor closed when it goes.
class OwnedFd {
public:
    explicit OwnedFd(int fd = -1) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    OwnedFd& operator=(OwnedFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

bool is_link_at(int folder, const char* name) {
    struct stat status {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

void tell_staged(const fs::path& staged) {
    StagedFileHook hook;
    {
        std::lock_guard lock(detail::mods_state().move_hook_mutex);
        hook = detail::mods_state().staged_hook;
    }
    if (hook) hook(staged);
}

bool lies_at(int folder, const std::string& name) {
    struct stat status {};
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Creates "<mods>/<name>.new" for writing without going through a symbolic
// link below the mods folder: each folder of `name` is opened without
// following a link, and the file itself is made new (the install record names
// it first), never over a file that lies there: a "<name>.new" that is no
// install's (the record would name it) is the player's. Nor is a file staged
// for a name whose "<name>.old" lies there, where the install keeps the file it
// replaces. An open descriptor, or -1 with why in `why` (a link or a player's
// file in the way, a folder that is not there, a name the file system cannot
// hold) and nothing created.
int create_staged_file(const fs::path& mods, const fs::path& name, std::string& why) {
    OwnedFd folder(::open(mods.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        why = std::string("the mods folder cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    std::vector<std::string> parts;
    for (const fs::path& part : name) parts.push_back(part.string());
    if (parts.empty()) {
        why = "it has no name";
        return -1;
    }
    std::string shown;  // the folders passed so far, as the entry names them
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        shown += (shown.empty() ? "" : "/") + parts[i];
        OwnedFd next(::openat(folder.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            const int error = errno;
            if (is_link_at(folder.get(), parts[i].c_str())) {
                why = "\"" + shown + "\" in the mods folder is a symbolic link, which is not followed";
            } else if (error == ENOENT) {
                why = "the folder \"" + shown + "\" does not exist in the mods folder";
            } else if (error == ENAMETOOLONG) {
                why = "its name is too long for the file system";
            } else {
                why = "the folder \"" + shown + "\" cannot be opened: " + std::strerror(error);
            }
            return -1;
        }
        folder = std::move(next);
    }
    const std::string file = parts.back() + ".new";
    const std::string set_aside = parts.back() + ".old";
    if (is_link_at(folder.get(), file.c_str())) {
        why = "a symbolic link lies at \"" + file + "\", which is not followed";
        return -1;
    }
    if (lies_at(folder.get(), file)) {
        why = "\"" + file + "\" in the mods folder is not this program's, and an install stages the file under "
              "that name; move it away first";
        return -1;
    }
    if (lies_at(folder.get(), parts.back()) && lies_at(folder.get(), set_aside)) {
        why = "\"" + set_aside + "\" in the mods folder is not this program's, and an install keeps the file it "
              "replaces under that name; move it away first";
        return -1;
    }
    // The record says whether the name is there yet, and so whether a
    // "<name>.old" beside it is the player's, never to be taken for the install's.
    const bool fresh = !lies_at(folder.get(), parts.back());
    if (!vuderu::mods::note_install_stage(mods, name, fresh, fresh && lies_at(folder.get(), set_aside))) {
        why = std::string("the install record cannot be written in the mods folder: ") + std::strerror(errno);
        return -1;
    }
    const int fd = ::openat(folder.get(), file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) tell_staged(staged_mod_path(mods / name));
    if (fd < 0) {
        const int error = errno;
        if (error == ENAMETOOLONG) {
            why = "its name is too long for the file system";
        } else {
            why = "\"" + file + "\" cannot be written: " + std::strerror(error);
        }
    }
    return fd;
}

// How a package's copy into the mods folder went.
enum class Copied { Done, Changed, Failed };

// Whether the file open at `now` is still what `checked` said of it: its size,
// and no write since (a write or a truncation sets its modification time; a
// rename over its name, which leaves the open file as it was, sets only the
// change time).
bool unchanged_since(const struct stat& checked, const struct stat& now) {
    return checked.st_size == now.st_size && checked.st_mtim.tv_sec == now.st_mtim.tv_sec &&
           checked.st_mtim.tv_nsec == now.st_mtim.tv_nsec;
}

// Copies the package open at `from` into the open `to`, chunk by chunk, as
// many bytes as it had when it was checked (`checked`); Changed when it holds
// fewer now, or it was written meanwhile (a package still being written, or
// emptied after it was chosen), Failed on any other failure.
Copied copy_checked(int from, const struct stat& checked, int to) {
    std::vector<uint8_t> chunk(1 << 20);
    const uint64_t size = static_cast<uint64_t>(checked.st_size);
    uint64_t offset = 0;
    while (offset < size) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - offset));
        const ssize_t n = ::pread(from, chunk.data(), wanted, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Copied::Failed;
        if (n == 0) return Copied::Changed;  // shorter than it was
        if (write_zip_entry_chunk(to, offset, chunk.data(), static_cast<size_t>(n)) != static_cast<size_t>(n))
            return Copied::Failed;
        offset += static_cast<uint64_t>(n);
    }
    struct stat now {};
    if (::fstat(from, &now) != 0) return Copied::Failed;
    if (!unchanged_since(checked, now)) return Copied::Changed;
    return ::fsync(to) == 0 ? Copied::Done : Copied::Failed;
}

// Whether two checks of a package found the same.
bool same_kind(const PackageKind& a, const PackageKind& b) {
    return a.valid == b.valid && a.blocked == b.blocked && a.code_refusal == b.code_refusal && a.mod_id == b.mod_id &&
           a.display_name == b.display_name && a.version.to_string() == b.version.to_string();
}

// An entry of `archive` that is not installed, told with why; the others install.
void refuse_entry(ModInstallBatch& batch, const std::string& archive, const std::string& entry,
                  const std::string& why) {
    const std::string line = entry + " in " + archive + " is not installed: " + why + ".";
    cvlog::log(cvlog::Mods, "Installing from %s: the entry \"%s\" is not installed: %s.",
               cvlog::printable(archive).c_str(), cvlog::printable(entry).c_str(), cvlog::printable(why).c_str());
    batch.refused.push_back(line);
}

enum class Extracted { Done, Refused, Failed };

// Extracts entry `index` of the archive to "<mods>/<name>.new". Refused before
// anything is written (with why) when the file cannot be made without a link or
// a missing folder; a failure when it declares more bytes than the mods
// folder's volume has free (said in the log). A partial file is deleted; a whole
// one is the batch's from then on.
Extracted extract_to(ZipModFileHandle& zip, size_t index, const fs::path& mods, const fs::path& name,
                     ModInstallBatch& batch, std::string& why) {
    const fs::path staged = staged_mod_path(mods / name);
    std::error_code error;
    const fs::space_info space = fs::space(mods, error);
    const uint64_t size = zip.entry_size(index);
    if (!error && size > space.available) {
        cvlog::log(cvlog::Mods, "%s needs %llu bytes, the mods folder's volume has %llu free",
                   cvlog::printable(utf8(staged.filename())).c_str(), static_cast<unsigned long long>(size),
                   static_cast<unsigned long long>(space.available));
        return Extracted::Failed;
    }
    const OwnedFd fd(create_staged_file(mods, name, why));
    if (fd.get() < 0) return Extracted::Refused;
    const bool extracted = zip.extract_entry(index, [&fd](uint64_t offset, const uint8_t* bytes, size_t count) {
        return write_zip_entry_chunk(fd.get(), offset, bytes, count);
    });
    if (!extracted || ::fsync(fd.get()) != 0) {
        remove_quietly(staged);
        return Extracted::Failed;
    }
    note_staged(batch, fd.get(), mods / name);
    return Extracted::Done;
}

int move_hook_error(const fs::path& from, const fs::path& to) {
    std::lock_guard lock(detail::mods_state().move_hook_mutex);
    return detail::mods_state().move_hook ? detail::mods_state().move_hook(from, to) : 0;
}

// A rename that never replaces what lies at `to` (a file there is no
// install's); across volumes a copy, then the source deleted.
bool move_file(const fs::path& from, const fs::path& to) {
    if (const int error = move_hook_error(from, to); error != 0) {
        errno = error;
        return false;
    }
    int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {  // a file system without it
        if (lies_at(to)) {
            errno = EEXIST;
            return false;
        }
        moved = ::rename(from.c_str(), to.c_str());
    }
    if (moved == 0) return true;
    if (errno != EXDEV) return false;
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::none, error);
    if (error) return false;
    remove_quietly(from);
    return true;
}

// The name of `path` in the mods folder, as the install record writes it, or
// empty for a path outside it.
fs::path name_in_mods(const fs::path& path) {
    const fs::path relative = path.lexically_normal().lexically_relative(vuderu::get_mods_directory().lexically_normal());
    if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") return {};
    return relative;
}

// A batch begun afresh; what it holds of the mods folder stays.
void clear_batch(ModInstallBatch& batch) {
    batch.errors.clear();
    batch.refused.clear();
    batch.pending.clear();
    batch.staged_names.clear();
    batch.staged_files.clear();
}

// The batch holds the mods folder (no other copy of the program changes it
// meanwhile) and the install record can be kept there; else nothing is
// installed, and the player is told what is in the way.
bool hold_folder(ModInstallBatch& batch) {
    const fs::path mods = vuderu::get_mods_directory();
    if (!batch.folder_hold || !batch.folder_hold->held()) {
        std::string why;
        batch.folder_hold = vuderu::mods::hold_mods_folder(mods, why);
        if (!batch.folder_hold) {
            batch.errors.push_back("Nothing was installed: " + why + ". Install the mods again once it is done.");
            return false;
        }
    }
    if (const std::string what = vuderu::mods::install_record_in_the_way(mods); !what.empty()) {
        const std::string name(vuderu::mods::kInstallRecordName);
        batch.errors.push_back("Nothing was installed: \"" + name + "\" in the mods folder is " + what +
                               ", and this program keeps the record of an install under that name. Move it out of "
                               "the mods folder, then install the mods again.");
        batch.folder_hold->let_go();
        return false;
    }
    return true;
}

}  // namespace

fs::path staged_mod_path(const fs::path& path) { return vuderu::mods::staged_install_path(path); }
fs::path backup_mod_path(const fs::path& path) { return vuderu::mods::set_aside_install_path(path); }

bool is_native_library_path(const fs::path& path) { return path.extension() == kNativeLibraryExtension; }

size_t write_zip_entry_chunk(int fd, uint64_t offset, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        done += static_cast<size_t>(n);
    }
    return count;
}

void set_mod_file_move_hook(ModFileMoveHook hook) {
    std::lock_guard lock(detail::mods_state().move_hook_mutex);
    detail::mods_state().move_hook = std::move(hook);
}

void set_staged_file_hook(StagedFileHook hook) {
    std::lock_guard lock(detail::mods_state().move_hook_mutex);
    detail::mods_state().staged_hook = std::move(hook);
}

void stage_mod_package(const fs::path& path, int source, const struct stat& checked, ZipModFileHandle& zip,
                       ModInstallBatch& batch) {
    const std::string name = file_name(path);
    const fs::path target = vuderu::get_mods_directory() / path.filename();
    const fs::path staged = staged_mod_path(target);
    const PackageKind kind = classify_package(zip, path.filename(), path.extension() == kTexturePackExtension, true);
    if (kind.blocked) {
        batch.errors.push_back(ignoring_message(name, kind));
        return;
    }
    const std::optional<std::string> in_the_way = staged_in_the_way(batch, target);
    if (!kind.valid) {
        batch.errors.push_back(utf8(path) + " is not a mod.");
        return;
    }
    if (!kind.code_refusal.empty()) {
        batch.errors.push_back(name + " is not installed: " + kind.code_refusal + ".");
        return;
    }
    if (in_the_way) {  // the same name twice in one batch: told why
        std::string cause = *in_the_way;
        cause.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(cause.front())));
        batch.errors.push_back("Unable to install " + name + " to mod directory. " + cause + ".");
        return;
    }
    // A file that lies at the staged name is no install's (the leftovers of
    // one were taken back by its record): it stays, and the package is refused.
    std::string why;
    const OwnedFd fd(create_staged_file(vuderu::get_mods_directory(), path.filename(), why));
    if (fd.get() < 0) {
        batch.refused.push_back(name + " is not installed: " + why + ".");
        return;
    }
    // What is installed is what was checked: the file opened for the check,
    // copied as it was then, and the copy checked again as a start reads it.
    const std::string changed = name + " changed while it was being installed: install it again once it is complete.";
    const Copied copied = copy_checked(source, checked, fd.get());
    if (copied != Copied::Done) {
        remove_quietly(staged);
        if (copied == Copied::Changed)
            cvlog::log(cvlog::Mods, "%s changed on disk while it was copied into the mods folder",
                       cvlog::printable(name).c_str());
        batch.errors.push_back(copied == Copied::Changed ? changed : "Unable to install " + name + " to mod directory.");
        return;
    }
    vuderu::mods::ModOpenError copy_error = vuderu::mods::ModOpenError::Good;
    std::optional<PackageKind> copy_kind;
    {
        ZipModFileHandle copy(staged, copy_error);
        if (copy_error == vuderu::mods::ModOpenError::Good)
            copy_kind = classify_package(copy, path.filename(), path.extension() == kTexturePackExtension, true);
    }
    if (!copy_kind || !same_kind(*copy_kind, kind)) {
        remove_quietly(staged);
        cvlog::log(cvlog::Mods, "%s copied into the mods folder is not the package that was checked",
                   cvlog::printable(name).c_str());
        batch.errors.push_back(changed);
        return;
    }
    note_staged(batch, fd.get(), target);
    batch.pending.push_back(pending_record(*copy_kind, target));
}

void stage_mod_archive(const fs::path& path, ZipModFileHandle& zip, ModInstallBatch& batch) {
    const fs::path mods = vuderu::get_mods_directory();
    const std::string archive = file_name(path);
    const std::string failed = "Failed to install " + archive + " to mod directory.";
    bool package_found = false;
    std::optional<size_t> first_mod;
    std::vector<fs::path> libraries;
    const size_t count = zip.entry_count();
    for (size_t index = 0; index < count; index++) {
        char buffer[kEntryNameBuffer];
        if (!zip.entry_name(index, buffer, sizeof buffer)) continue;
        const std::string text(buffer);
        const fs::path name(std::u8string(text.begin(), text.end()));
        // Entries that are not installed are said, with why; the rest install.
        const bool is_link = zip.entry_is_link(index);
        const char* dropped = !stays_below(mods, name) ? "its name leads outside the mods folder"
                              : is_link                 ? "it is a symbolic link, not a file"
                                                        : nullptr;
        if (dropped != nullptr) {
            refuse_entry(batch, archive, text, dropped);
            continue;
        }
        const fs::path entry_path = mods / name;
        const fs::path staged = staged_mod_path(entry_path);
        const std::string extension = utf8(entry_path.extension());
        if (const std::string known = package_extension_in_other_letters(entry_path); !known.empty()) {
            package_found = true;  // a mod, to the player: told why it is not installed
            refuse_entry(batch, archive, text, vuderu::mods::package_letters_reason(known));
            continue;
        }
        const bool package = is_package_extension(extension);
        if (!package && extension != kNativeLibraryExtension) continue;
        if (package) package_found = true;
        // Of entries of one name (or of names the mods folder holds as one) the
        // first is installed, or none is when it is not valid.
        if (const std::optional<std::string> in_the_way = staged_in_the_way(batch, entry_path)) {
            refuse_entry(batch, archive, text, *in_the_way);
            continue;
        }
        if (zip.entry_size(index) > kMaxPackageSize) {
            refuse_entry(batch, archive, text,
                         "it is " + std::to_string(zip.entry_size(index)) + " bytes, more than any " +
                             (package ? "package" : "library") + " can be (" + std::to_string(kMaxPackageSize) + ")");
            continue;
        }
        std::string why;
        const Extracted extracted = extract_to(zip, index, mods, name, batch, why);
        if (extracted == Extracted::Refused) {
            refuse_entry(batch, archive, text, why);
            continue;
        }
        if (extracted != Extracted::Done) {
            batch.errors.push_back(failed);
            continue;
        }
        if (package) {
            const std::string entry_name = file_name(entry_path);
            const std::string invalid = "Invalid mod (" + entry_name + ") in " + archive + ".";
            PackageKind kind;  // not valid unless the staged file opens as a zip
            {
                vuderu::mods::ModOpenError error = vuderu::mods::ModOpenError::Good;
                ZipModFileHandle package_zip(staged, error);
                if (error == vuderu::mods::ModOpenError::Good)
                    kind = classify_package(package_zip, entry_path.filename(), extension == kTexturePackExtension,
                                            false);
            }
            if (kind.blocked) batch.errors.push_back(ignoring_message(entry_name, kind));
            if (!kind.valid) batch.errors.push_back(invalid);
            if (kind.valid && !kind.code_refusal.empty())
                batch.errors.push_back(entry_name + " in " + archive + " is not installed: " + kind.code_refusal + ".");
            if (kind.blocked || !kind.valid || !kind.code_refusal.empty()) {
                remove_staged(batch, entry_path);
                continue;
            }
            if (!first_mod && extension == kModPackageExtension) first_mod = batch.pending.size();
            batch.pending.push_back(pending_record(kind, entry_path));
        } else {
            libraries.push_back(entry_path);
        }
    }
    if (!libraries.empty()) {
        if (first_mod) {
            PendingModInstall& record = batch.pending[*first_mod];
            for (const fs::path& library : libraries) {
                record.extra_paths.push_back(library);
                if (lies_at(library)) record.replaces_existing = true;
            }
        } else {
            for (const fs::path& library : libraries) remove_staged(batch, library);
        }
    }
    if (!package_found) batch.errors.push_back("No mods found in " + archive + ".");
}

void prepare_mod_install(const std::vector<fs::path>& paths, ModInstallBatch& batch) {
    // No other batch is pending (an unanswered one was cancelled first): what
    // an install that did not finish left is taken back, by its record, before
    // this one stages.
    const fs::path mods = vuderu::get_mods_directory();
    clear_batch(batch);
    if (!hold_folder(batch)) return;
    vuderu::mods::finish_unfinished_install(mods);
    stage_mod_install(paths, batch);
    if (batch.pending.empty()) vuderu::mods::end_install_record(mods);  // nothing of it is left to put in place
}

void stage_mod_install(const std::vector<fs::path>& paths, ModInstallBatch& batch) {
    clear_batch(batch);
    if (!hold_folder(batch)) return;
    if (std::any_of(paths.begin(), paths.end(), &is_native_library_path)) {
        batch.errors.push_back(
            "The provided mod(s) must be installed without extracting the ZIP file(s). Please install the mod ZIP "
            "file(s) directly.");
        return;
    }
    for (const fs::path& path : paths) {
        // Only regular files are opened: a folder, a missing file or a pipe (no
        // wait for a writer: it is opened without one) is no zip. A package is
        // copied from this very descriptor, as it was when it was checked.
        vuderu::mods::ModOpenError error = vuderu::mods::ModOpenError::FileReadError;
        std::optional<ZipModFileHandle> zip;
        const OwnedFd source(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        struct stat checked {};
        if (source.get() >= 0 && ::fstat(source.get(), &checked) == 0 && S_ISREG(checked.st_mode))
            zip.emplace(path, error);
        if (error != vuderu::mods::ModOpenError::Good) {
            batch.errors.push_back(file_name(path) + " is not a valid zip or mod.");
            continue;
        }
        if (const std::string known = package_extension_in_other_letters(path); !known.empty()) {
            batch.errors.push_back(file_name(path) + " is not a mod: " + vuderu::mods::package_letters_reason(known) +
                                   ".");
        } else if (is_package_extension(utf8(path.extension()))) {
            stage_mod_package(path, source.get(), checked, *zip, batch);
        } else {
            stage_mod_archive(path, *zip, batch);
        }
    }
}

namespace {

// How a name of a batch stands once its staged file was moved.
enum class Placed {
    Dealt,         // nothing more to do: given up, or the move failed and the name is as it was
    InPlace,       // the new file is in place, and no file was set aside
    OverSetAside,  // the new file is in place, the one it replaced is still "<name>.old"
    LeftAside,     // neither file could be put in place: the previous stays aside
};

// The record's step for the name of `path` in the mods folder (none for a path outside it).
bool noted(bool (*note)(const fs::path&, const fs::path&), const fs::path& path) {
    const fs::path name = name_in_mods(path);
    return name.empty() || note(vuderu::get_mods_directory(), name);
}

// Moves the staged file of `path` in place; what lay there (a link too, not
// what it leads to) is set aside as "<name>.old", and stays until every name
// of the batch is in place, so that a start can still put all of it back.
Placed place_mod_file(const fs::path& path, std::vector<std::string>& messages) {
    const fs::path staged = staged_mod_path(path);
    const fs::path backup = backup_mod_path(path);
    const std::string unable = "Unable to rename " + file_name(path) + ".";
    // The staged file is given up: the record says so first, so that a file at
    // the set-aside name, which is then not the install's, is never touched.
    const auto give_up = [&](const std::string& message) {
        noted(&vuderu::mods::note_install_done, path);
        remove_quietly(staged);
        messages.push_back(message);
        return Placed::Dealt;
    };
    const bool had_file = lies_at(path);
    if (had_file) {
        // "<name>.old" holds no file of the player's: never moved over one.
        if (lies_at(backup)) return give_up(unable + " " + file_name(backup) + " in the mods folder is not this program's.");
        if (!noted(&vuderu::mods::note_install_set_aside, path) || !move_file(path, backup)) return give_up(unable);
    }
    if (move_file(staged, path)) return had_file ? Placed::OverSetAside : Placed::InPlace;
    remove_quietly(staged);
    if (!had_file || move_file(backup, path)) {
        noted(&vuderu::mods::note_install_done, path);
        messages.push_back(unable);
        return Placed::Dealt;
    }
    // Neither the new file nor the previous one could be put in place: the
    // previous one stays aside, and the next start puts it back.
    messages.push_back(unable + " The previous file is kept as " + file_name(backup) + ".");
    return Placed::LeftAside;
}

// A name in place: the file it replaced goes, and the record says it is done.
void finish_mod_file(const fs::path& path, Placed placed) {
    if (placed != Placed::InPlace && placed != Placed::OverSetAside) return;
    if (placed == Placed::OverSetAside) remove_quietly(backup_mod_path(path));
    noted(&vuderu::mods::note_install_done, path);
}

// Whether the batch still holds the mods folder; a batch that does not (it
// was refused, or has ended) has nothing of its own there.
bool holds_folder(const ModInstallBatch& batch) { return batch.folder_hold && batch.folder_hold->held(); }

}  // namespace

void commit_mod_file(const fs::path& path, std::vector<std::string>& messages) {
    finish_mod_file(path, place_mod_file(path, messages));
}

void commit_mod_install(const ModInstallBatch& batch, std::vector<std::string>& messages) {
    messages.clear();
    if (!holds_folder(batch)) return;
    const fs::path mods = vuderu::get_mods_directory();
    std::vector<fs::path> paths;
    for (const PendingModInstall& record : batch.pending) {
        paths.push_back(record.target_path);
        for (const fs::path& extra : record.extra_paths) paths.push_back(extra);
    }
    std::vector<fs::path> names;
    for (const fs::path& path : paths) names.push_back(name_in_mods(path));
    std::erase(names, fs::path());
    // Decided: from here on an end of the program is followed by the rest of
    // the install at the next start.
    if (!names.empty() && !vuderu::mods::note_install_commit(mods, names)) {
        const std::string why = std::strerror(errno);
        for (const PendingModInstall& record : batch.pending)
            messages.push_back("Unable to rename " + file_name(record.target_path) +
                               ". The install record cannot be written in the mods folder: " + why + ".");
        std::vector<std::string> ignored;
        cancel_mod_install(batch, ignored);
        return;
    }
    // Every name is moved before any file set aside goes.
    std::vector<Placed> placed;
    for (const fs::path& path : paths) placed.push_back(place_mod_file(path, messages));
    for (size_t i = 0; i < paths.size(); ++i) finish_mod_file(paths[i], placed[i]);
    // A previous file that could be put neither out of the way nor back stays
    // aside, and the record with it: the next start puts it back.
    if (std::find(placed.begin(), placed.end(), Placed::LeftAside) == placed.end())
        vuderu::mods::end_install_record(mods);
    batch.folder_hold->let_go();
}

void cancel_mod_install(const ModInstallBatch& batch, std::vector<std::string>& messages) {
    messages.clear();
    if (!holds_folder(batch)) return;
    for (const PendingModInstall& record : batch.pending) {
        remove_quietly(staged_mod_path(record.target_path));
        for (const fs::path& extra : record.extra_paths) remove_quietly(staged_mod_path(extra));
    }
    vuderu::mods::end_install_record(vuderu::get_mods_directory());
    batch.folder_hold->let_go();
}

}  // namespace vuderuui
