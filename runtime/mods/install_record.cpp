#include "runtime/mods/install_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/safe_file.h"

namespace vuderu::mods {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "cv install record 1\n";
constexpr std::string_view kFresh = "fresh ", kKept = "kept ", kStage = "stage ", kCommit = "commit ", kAside = "aside ", kDone = "done ";
constexpr std::string_view kDecided = "decided";
const std::string kLeft = ", which an install that did not finish left in the mods folder";
const std::string kNothingTaken = "; nothing was taken back by it";

fs::path record_path(const fs::path& folder) { return folder / std::string(kInstallRecordName); }

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Opens the record without waiting on what lies at its name (a named pipe
// opens at once or not at all) and without following a link; -1 unless it is
// a file (errno EEXIST when something else is).
int open_record(const fs::path& folder, int flags, struct stat& status) {
    const int fd = ::open(record_path(folder).c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

// Appends `lines` to the record, flushed; a new record gets its first line and
// the folder is flushed, so that the record itself lasts.
bool append(const fs::path& folder, const std::string& lines) {
    struct stat status {};
    const int fd = open_record(folder, O_WRONLY | O_APPEND | O_CREAT, status);
    if (fd < 0) return false;
    const bool fresh = status.st_size == 0;
    const std::string bytes = fresh ? std::string(kHeader) + lines : lines;
    bool done = static_cast<uint64_t>(status.st_size) + bytes.size() <= kMaxInstallRecordSize;
    if (!done) errno = EFBIG;
    if (done) done = write_all(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return done && (!fresh || sync_folder(folder));
}

std::string line(std::string_view step, const fs::path& name) { return std::string(step) + record_name_text(name) + "\n"; }

bool lies_at(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool is_file_at(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A name the installer could have written: below the folder, through folders
// that are no links (each folder looked at once, its verdict kept in `folders`).
bool stays_inside(const fs::path& folder, const std::string& text, std::unordered_map<std::string, bool>& folders) {
    if (text.empty() || text.front() == '/') return false;
    size_t begin = 0;
    for (;;) {
        const size_t end = std::min(text.find('/', begin), text.size());
        const std::string_view part(text.data() + begin, end - begin);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == text.size()) break;
        const std::string parent = text.substr(0, end);
        auto [found, fresh] = folders.try_emplace(parent, false);
        if (fresh) {
            struct stat status {};
            found->second = ::lstat((folder / parent).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        }
        if (!found->second) return false;
        begin = end + 1;
    }
    return true;
}

// The bytes a record's name never holds as they are.
bool escaped_in_record(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '%'; }

// The bytes of the name the record writes as `text` into `name`; false for a
// text the record never holds.
bool record_name_bytes(std::string_view text, std::string& name) {
    name.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (escaped_in_record(byte)) return false;
            name += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        unsigned value = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char h = text[i + k];
            value <<= 4;
            if (h >= '0' && h <= '9') value |= static_cast<unsigned>(h - '0');
            else if (h >= 'A' && h <= 'F') value |= static_cast<unsigned>(h - 'A' + 10);
            else return false;
        }
        // A NUL ends no name the program writes; other bytes it writes as they are.
        if (value == 0 || !escaped_in_record(static_cast<unsigned char>(value))) return false;
        name += static_cast<char>(value);
        i += 2;
    }
    return !name.empty();
}

// What the mods folder holds, listed once, so that a name of which the
// folder holds nothing (neither the name, nor its "<name>.new" or
// "<name>.old") is told without asking the system for each: a record may name
// a great many, and only those are looked at further.
class FolderView {
public:
    explicit FolderView(fs::path folder) : folder_(std::move(folder)) {}

    // Whether anything may lie at the name `text` (as the record writes it),
    // its "<name>.new" or its "<name>.old". A name in a folder below is
    // looked at in full, as are all when the folder cannot be listed.
    bool touched(std::string_view text) {
        if (text.find('/') != std::string_view::npos) return true;
        if (text.find('%') != std::string_view::npos) {
            record_name_bytes(text, decoded_);
            text = decoded_;
        }
        if (!listed_) {
            listed_ = true;
            if (DIR* dir = ::opendir(folder_.c_str())) {
                while (const dirent* entry = ::readdir(dir)) {
                    const std::string_view name = entry->d_name;
                    stems_.emplace(name);
                    if (name.ends_with(".new") || name.ends_with(".old")) stems_.emplace(name.substr(0, name.size() - 4));
                }
                ::closedir(dir);
            } else {
                complete_ = false;
            }
        }
        return !complete_ || stems_.find(text) != stems_.end();
    }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    fs::path folder_;
    // The folder's names, and the names whose .new or .old they are.
    std::unordered_set<std::string, TextHash, std::equal_to<>> stems_;
    bool listed_ = false, complete_ = true;
    std::string decoded_;
};

std::string shown(const std::string& name, std::string_view suffix = "") {
    return cvlog::printable(name + std::string(suffix));
}

class TakingBack {
public:
    // `kept`: the names whose "<name>.old" is the player's.
    TakingBack(const fs::path& folder, std::unordered_set<std::string> kept)
        : folder_(folder), kept_(std::move(kept)) {}

    void say(const std::string& text) {
        cvlog::log(cvlog::Mods, "%s", text.c_str());
        said_.push_back(text);
    }

    // A staged file of an install that was never decided.
    void remove_staged(const std::string& name) {
        const fs::path staged = path_with_suffix(folder_ / name, ".new");
        if (!is_file_at(staged)) return;
        if (::unlink(staged.c_str()) == 0)
            say("Removed " + shown(name, ".new") + kLeft);
        else
            say(shown(name, ".new") + kLeft + ", could not be removed: " + std::strerror(errno));
    }

    // A name of a decided install, finished from where the install was ended;
    // `done`: the record says the name was dealt with (put in place, or given
    // up). A "<name>.old" is the install's unless the record says it was kept
    // or the name was never moved aside.
    void finish(const std::string& name, bool done) {
        if (done) {  // a staged file still there is one that could not be put in place
            remove_staged(name);
            put_back(name);
            return;
        }
        const fs::path target = folder_ / name;
        const fs::path staged = path_with_suffix(target, ".new"), backup = path_with_suffix(target, ".old");
        if (is_file_at(staged)) {
            if (lies_at(target)) {
                if (lies_at(backup)) {  // the name was not moved aside: that file is not the install's
                    say(shown(name) + " was not replaced: " + shown(name, ".old") +
                        " in the mods folder is not this program's");
                    remove_staged(name);
                    return;
                }
                // The install had not come to this name: it is made now.
                if (!note_install_set_aside(folder_, name) || !move(target, backup)) {
                    say(shown(name) + " could not be set aside as " + shown(name, ".old") + ": " +
                        std::strerror(errno));
                    remove_staged(name);
                    return;
                }
            }
            if (!move(staged, target)) {
                say(shown(name, ".new") + kLeft + ", could not be put in place as " + shown(name) + ": " +
                    std::strerror(errno));
                remove_staged(name);
                put_back(name);
                return;
            }
            say("Put " + shown(name) + " in place from " + shown(name, ".new") + kLeft);
        }
        if (lies_at(target))
            remove_set_aside(name);
        else
            put_back(name);
    }

    // A staged name's "<name>.old" without the name is put back.
    void put_back(const std::string& name) {
        const fs::path target = folder_ / name, backup = path_with_suffix(target, ".old");
        if (kept_.count(name) || !lies_at(backup) || lies_at(target)) return;
        if (move(backup, target))
            say("Put " + shown(name) + " back from " + shown(name, ".old") + kLeft);
        else
            say(shown(name, ".old") + kLeft + ", could not be put back as " + shown(name) + ": " +
                std::strerror(errno));
    }

    std::vector<std::string> said() && { return std::move(said_); }

private:
    // A move that replaces nothing.
    static bool move(const fs::path& from, const fs::path& to) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (lies_at(to)) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    void remove_set_aside(const std::string& name) {
        const fs::path backup = path_with_suffix(folder_ / name, ".old");
        if (kept_.count(name) || !lies_at(backup)) return;
        if (::unlink(backup.c_str()) == 0)
            say("Removed " + shown(name, ".old") + kLeft);
        else
            say(shown(name, ".old") + kLeft + ", could not be removed: " + std::strerror(errno));
    }

    fs::path folder_;
    std::unordered_set<std::string> kept_;
    std::vector<std::string> said_;
};

// Why `bytes` is no record of this program's, or empty: a first line of
// another, or a line it never writes. Fills the steps of a record that is.
struct RecordSteps {
    // The names as the record writes them (views of its bytes, a name's text
    // being its one spelling there), in its order, a name as often as its
    // lines: a record may name a great many, and only those the folder holds
    // anything of are gathered, once each, later.
    std::vector<std::string_view> staged, committed, fresh, kept, done;
    bool decided = false, moved = false;
};

std::string read_steps(const std::string& bytes, const fs::path& folder, RecordSteps& steps) {
    if (!bytes.starts_with(kHeader)) return "could not be read";
    std::unordered_map<std::string, bool> folders;
    size_t at = kHeader.size(), number = 1;
    std::string name;
    for (size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        ++number;
        const std::string_view text(bytes.data() + at, end - at);
        if (text == kDecided) {
            steps.decided = true;
            continue;
        }
        std::string_view step;
        for (const std::string_view known : {kFresh, kKept, kStage, kCommit, kAside, kDone})
            if (text.starts_with(known)) step = known;
        const std::string_view named = text.substr(step.size());
        if (step.empty() || !record_name_bytes(named, name))
            return "holds a line this program never writes (line " + std::to_string(number) + ")";
        // A name that leads outside the folder or through a link is not followed.
        if (!stays_inside(folder, name, folders)) continue;
        if (step == kStage) steps.staged.push_back(named);
        else if (step == kCommit) steps.committed.push_back(named);
        else if (step == kFresh) steps.fresh.push_back(named);
        else if (step == kKept) steps.kept.push_back(named);
        else if (step == kDone) steps.done.push_back(named);
        if (step == kAside || step == kDone) steps.moved = true;
    }
    return {};
}

// A name of the record, from its text there (which was read once already).
std::string name_of(std::string_view text) {
    std::string name;
    record_name_bytes(text, name);
    return name;
}

// Reads the record whole, at most its bound; a last line without its end is
// cut off the file too, so that a line written after it stands on its own.
std::string read_record(const fs::path& folder, std::string& bytes) {
    struct stat status {};
    int fd = open_record(folder, O_RDWR, status);
    if (fd < 0 && errno != EEXIST) fd = open_record(folder, O_RDONLY, status);
    if (fd < 0) return "could not be read";
    if (static_cast<uint64_t>(status.st_size) > kMaxInstallRecordSize) {
        ::close(fd);
        return "is larger than any this program writes (" + std::to_string(status.st_size) + " bytes)";
    }
    bytes.reserve(static_cast<size_t>(status.st_size) + 1);
    char chunk[64 << 10];
    while (bytes.size() <= kMaxInstallRecordSize) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    if (bytes.size() > kMaxInstallRecordSize) {
        ::close(fd);
        return "is larger than any this program writes";
    }
    const size_t whole = bytes.rfind('\n') + 1;  // 0 without a line end
    if (whole < bytes.size() && bytes.starts_with(kHeader)) {
        bytes.resize(whole);
        if (::ftruncate(fd, static_cast<off_t>(whole)) == 0) ::fsync(fd);
    }
    ::close(fd);
    return {};
}

}  // namespace

std::string record_name_text(const fs::path& name) {
    std::string text;
    for (const char c : name.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (escaped_in_record(byte)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

bool record_name_from_text(std::string_view text, fs::path& name) {
    std::string bytes;
    if (!record_name_bytes(text, bytes)) return false;
    name = fs::path(std::move(bytes));
    return true;
}

bool note_install_stage(const fs::path& folder, const fs::path& name, bool fresh, bool kept) {
    return append(folder, (fresh ? line(kFresh, name) : std::string()) + (kept ? line(kKept, name) : std::string()) +
                              line(kStage, name));
}

bool note_install_commit(const fs::path& folder, const std::vector<fs::path>& names) {
    std::string lines;
    for (const fs::path& name : names) lines += line(kCommit, name);
    lines += std::string(kDecided) + "\n";
    // The staged files' names last before any of them is moved.
    return append(folder, lines) && sync_folder(folder);
}

bool note_install_set_aside(const fs::path& folder, const fs::path& name) { return append(folder, line(kAside, name)); }

bool note_install_done(const fs::path& folder, const fs::path& name) { return append(folder, line(kDone, name)); }

void end_install_record(const fs::path& folder) {
    if (!is_file_at(record_path(folder))) return;  // what else lies there is not the program's
    sync_folder(folder);
    ::unlink(record_path(folder).c_str());
    sync_folder(folder);
}

bool install_record_exists(const fs::path& folder) { return lies_at(record_path(folder)); }

std::string install_record_in_the_way(const fs::path& folder) {
    struct stat status {};
    if (::lstat(record_path(folder).c_str(), &status) != 0) return {};
    if (S_ISREG(status.st_mode)) return {};
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISLNK(status.st_mode)) return "a symbolic link";
    if (S_ISFIFO(status.st_mode)) return "a named pipe";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
    return "not a file";
}

std::vector<std::string> finish_unfinished_install(const fs::path& folder) {
    struct stat status {};
    if (::lstat(record_path(folder).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};  // not the program's
    std::string bytes;
    RecordSteps steps;
    std::string foreign = read_record(folder, bytes);
    if (foreign.empty()) foreign = read_steps(bytes, folder, steps);
    // Only the names the folder holds anything of (the name, its .new or its
    // .old) have anything to take back; the others are passed over.
    FolderView view(folder);
    using Texts = std::unordered_set<std::string_view>;
    const auto touched = [&view](const std::vector<std::string_view>& texts) {
        std::vector<std::string_view> kept;  // in order, each once
        Texts seen;
        for (const std::string_view text : texts)
            if (view.touched(text) && seen.insert(text).second) kept.push_back(text);
        return kept;
    };
    const auto as_set = [](const std::vector<std::string_view>& texts) { return Texts(texts.begin(), texts.end()); };
    const Texts kept = as_set(touched(steps.kept)), fresh = as_set(touched(steps.fresh)),
                done = as_set(touched(steps.done));
    std::unordered_set<std::string> kept_names;
    for (const std::string_view text : kept) kept_names.insert(name_of(text));
    TakingBack taking(folder, std::move(kept_names));
    if (!foreign.empty()) {
        if (!install_record_in_the_way(folder).empty()) return {};  // it is no longer a file
        taking.say("The install record " + std::string(kInstallRecordName) + " in the mods folder " + foreign +
                   kNothingTaken);
        end_install_record(folder);
        return std::move(taking).said();
    }
    std::vector<std::pair<std::string_view, std::string>> staged;  // text and name
    for (const std::string_view text : touched(steps.staged)) staged.emplace_back(text, name_of(text));
    // Decided once its commit lines are whole, or once a name was moved (a
    // record cut short by a damaged disk may have lost the lines that say so):
    // a "<name>.old" of the install's, or a fresh name in place of its staged file.
    bool decided = steps.decided || (steps.moved && !steps.committed.empty());
    for (const auto& [text, name] : staged) {
        if (decided) break;
        const fs::path target = folder / name;
        decided = (!kept.count(text) && lies_at(path_with_suffix(target, ".old"))) ||
                  (fresh.count(text) && lies_at(target) && !lies_at(path_with_suffix(target, ".new")));
    }
    const std::vector<std::string_view> finished = touched(steps.decided || steps.moved ? steps.committed : steps.staged);
    if (!decided) {
        for (const auto& [text, name] : staged) taking.remove_staged(name);
    } else {
        const Texts put_in_place = as_set(finished);
        for (const auto& [text, name] : staged)
            if (!put_in_place.count(text)) taking.remove_staged(name);
        for (const std::string_view text : finished) taking.finish(name_of(text), done.count(text) != 0);
    }
    for (const auto& [text, name] : staged) taking.put_back(name);
    end_install_record(folder);
    return std::move(taking).said();
}

// The process's lock on one mods folder: an advisory lock on the folder
// itself, which goes when its descriptor is closed (or the process ends).
class ModsFolderLock {
public:
    explicit ModsFolderLock(int fd) : fd_(fd) {}
    ~ModsFolderLock() { ::close(fd_); }
    ModsFolderLock(const ModsFolderLock&) = delete;
    ModsFolderLock& operator=(const ModsFolderLock&) = delete;

private:
    int fd_;
};

namespace {

// The locks this process holds, by the folder's device and inode, so that two
// spellings of one folder share a lock. A lock is let go under the mutex too,
// so that no thread of the process finds its own lock still in place.
std::mutex& locks_mutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<ModsFolderLock>>& held_locks() {
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<ModsFolderLock>> locks;
    return locks;
}

}  // namespace

ModsFolderHold::~ModsFolderHold() { let_go(); }

bool ModsFolderHold::held() const {
    std::lock_guard lock(locks_mutex());
    return active_;
}

void ModsFolderHold::let_go() {
    std::lock_guard lock(locks_mutex());
    lock_.reset();
    active_ = false;
}

std::shared_ptr<ModsFolderHold> hold_mods_folder(const fs::path& folder, std::string& why) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        // Nothing can be changed in a folder that cannot be opened; the
        // caller's own steps say why.
        if (fd >= 0) ::close(fd);
        return std::make_shared<ModsFolderHold>(nullptr);
    }
    const std::pair<dev_t, ino_t> key{status.st_dev, status.st_ino};
    std::unique_lock lock(locks_mutex());
    if (std::shared_ptr<ModsFolderLock> ours = held_locks()[key].lock()) {
        lock.unlock();
        ::close(fd);
        return std::make_shared<ModsFolderHold>(std::move(ours));
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        why = "another copy of this program is changing the mods folder (installing mods, or taking back an "
              "install that did not finish)";
        return nullptr;
    }
    if (locked != 0)
        cvlog::log(cvlog::Mods, "the mods folder cannot be locked (%s): another copy of this program is not kept out",
                   std::strerror(errno));
    auto ours = std::make_shared<ModsFolderLock>(fd);
    held_locks()[key] = ours;
    lock.unlock();
    return std::make_shared<ModsFolderHold>(std::move(ours));
}

std::vector<std::string> finish_unfinished_install_at_start(const fs::path& folder) {
    if (!install_record_exists(folder)) return {};
    std::string why;
    const std::shared_ptr<ModsFolderHold> hold = hold_mods_folder(folder, why);
    if (!hold) {
        const std::string line = "The mods folder is left as it is: " + why;
        cvlog::log(cvlog::Mods, "%s", line.c_str());
        return {line};
    }
    return finish_unfinished_install(folder);
}

}  // namespace vuderu::mods
