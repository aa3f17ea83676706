#include "runtime/mods/install_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/safe_file.h"

namespace vuderu::mods {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "cv install record 1\n";
constexpr std::string_view kStage = "stage ", kCommit = "commit ", kAside = "aside ", kDone = "done ";
const std::string kLeft = ", which an install that did not finish left in the mods folder";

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

// Appends `lines` to the record, flushed; a new record gets its first line and
// the folder is flushed, so that the record itself lasts.
bool append(const fs::path& folder, const std::string& lines) {
    const int fd = ::open(record_path(folder).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat status {};
    bool done = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const bool fresh = done && status.st_size == 0;
    if (done) done = write_all(fd, fresh ? std::string(kHeader) + lines : lines) && ::fsync(fd) == 0;
    ::close(fd);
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
// that are no links.
bool stays_inside(const fs::path& folder, const fs::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const fs::path& part : name)
        if (part.empty() || part == "." || part == "..") return false;
    fs::path at = folder;
    for (const fs::path& part : name.parent_path()) {
        at /= part;
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    }
    return true;
}

std::string shown(const fs::path& name, std::string_view suffix = "") {
    return cvlog::printable(name.string() + std::string(suffix));
}

class TakingBack {
public:
    explicit TakingBack(const fs::path& folder) : folder_(folder) {}

    void say(const std::string& text) {
        cvlog::log(cvlog::Mods, "%s", text.c_str());
        said_.push_back(text);
    }

    // A staged file of an install that was never decided.
    void remove_staged(const fs::path& name) {
        const fs::path staged = path_with_suffix(folder_ / name, ".new");
        if (!is_file_at(staged)) return;
        if (::unlink(staged.c_str()) == 0)
            say("Removed " + shown(name, ".new") + kLeft);
        else
            say(shown(name, ".new") + kLeft + ", could not be removed: " + std::strerror(errno));
    }

    // A name of a decided install, finished from where the install was ended.
    // `set_aside`: the record says the file at the name was about to be moved
    // aside; `done`: the name was dealt with (put in place, or given up).
    void finish(const fs::path& name, bool set_aside, bool done) {
        const fs::path target = folder_ / name;
        const fs::path staged = path_with_suffix(target, ".new"), backup = path_with_suffix(target, ".old");
        if (done) {  // a staged file still there is one that could not be put in place
            remove_staged(name);
            return;
        }
        if (is_file_at(staged)) {
            bool ours = set_aside;
            if (lies_at(target)) {
                if (set_aside && lies_at(backup)) {  // the move aside did not happen: that file is not the install's
                    remove_staged(name);
                    return;
                }
                // The install had not come to this name: it is made now.
                if (lies_at(backup)) {
                    say(shown(name) + " was not replaced: " + shown(name, ".old") +
                        " in the mods folder is not this program's");
                    remove_staged(name);
                    return;
                }
                if (!note_install_set_aside(folder_, name) || !move(target, backup)) {
                    say(shown(name) + " could not be set aside as " + shown(name, ".old") + ": " +
                        std::strerror(errno));
                    remove_staged(name);
                    return;
                }
                ours = true;
            }
            if (!move(staged, target)) {
                say(shown(name, ".new") + kLeft + ", could not be put in place as " + shown(name) + ": " +
                    std::strerror(errno));
                remove_staged(name);
                if (ours) put_back(name);
                return;
            }
            say("Put " + shown(name) + " in place from " + shown(name, ".new") + kLeft);
            if (ours) remove_set_aside(name);
            return;
        }
        if (!set_aside || !lies_at(backup)) return;
        if (lies_at(target)) {
            remove_set_aside(name);
        } else {
            put_back(name);
        }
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

    void remove_set_aside(const fs::path& name) {
        const fs::path backup = path_with_suffix(folder_ / name, ".old");
        if (!lies_at(backup)) return;
        if (::unlink(backup.c_str()) == 0)
            say("Removed " + shown(name, ".old") + kLeft);
        else
            say(shown(name, ".old") + kLeft + ", could not be removed: " + std::strerror(errno));
    }

    void put_back(const fs::path& name) {
        const fs::path target = folder_ / name, backup = path_with_suffix(target, ".old");
        if (!lies_at(backup) || lies_at(target)) return;
        if (move(backup, target))
            say("Put " + shown(name) + " back from " + shown(name, ".old") + kLeft);
        else
            say(shown(name, ".old") + kLeft + ", could not be put back as " + shown(name) + ": " +
                std::strerror(errno));
    }

    fs::path folder_;
    std::vector<std::string> said_;
};

}  // namespace

std::string record_name_text(const fs::path& name) {
    std::string text;
    for (const char c : name.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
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
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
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
        bytes += static_cast<char>(value);
        i += 2;
    }
    if (bytes.empty()) return false;
    name = fs::path(bytes);
    return true;
}

bool note_install_stage(const fs::path& folder, const fs::path& name) { return append(folder, line(kStage, name)); }

bool note_install_commit(const fs::path& folder, const std::vector<fs::path>& names) {
    std::string lines;
    for (const fs::path& name : names) lines += line(kCommit, name);
    // The staged files' names last before any of them is moved.
    return append(folder, lines) && sync_folder(folder);
}

bool note_install_set_aside(const fs::path& folder, const fs::path& name) { return append(folder, line(kAside, name)); }

bool note_install_done(const fs::path& folder, const fs::path& name) { return append(folder, line(kDone, name)); }

void end_install_record(const fs::path& folder) {
    if (!lies_at(record_path(folder))) return;
    sync_folder(folder);
    ::unlink(record_path(folder).c_str());
    sync_folder(folder);
}

bool install_record_exists(const fs::path& folder) { return lies_at(record_path(folder)); }

std::vector<std::string> finish_unfinished_install(const fs::path& folder) {
    const fs::path record = record_path(folder);
    struct stat status {};
    if (::lstat(record.c_str(), &status) != 0) return {};
    TakingBack taking(folder);
    std::string bytes;
    if (S_ISREG(status.st_mode)) {
        const int fd = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            char chunk[4096];
            for (;;) {
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                bytes.append(chunk, static_cast<size_t>(n));
            }
            ::close(fd);
        }
    }
    if (!bytes.starts_with(kHeader)) {
        if (!S_ISREG(status.st_mode)) return {};  // not the program's
        taking.say("The install record " + std::string(kInstallRecordName) +
                   " in the mods folder could not be read; nothing was taken back by it");
        end_install_record(folder);
        return std::move(taking).said();
    }
    std::vector<fs::path> staged, committed;
    std::set<fs::path> staged_set, committed_set, aside, done;
    size_t at = kHeader.size();
    for (size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string_view text(bytes.data() + at, end - at);
        fs::path name;
        const auto take = [&](std::string_view step) {
            return text.starts_with(step) && record_name_from_text(text.substr(step.size()), name) &&
                   stays_inside(folder, name);
        };
        if (take(kStage)) {
            if (staged_set.insert(name).second) staged.push_back(name);
        } else if (take(kCommit)) {
            if (committed_set.insert(name).second) committed.push_back(name);
        } else if (take(kAside)) {
            aside.insert(name);
        } else if (take(kDone)) {
            done.insert(name);
        }
    }
    for (const fs::path& name : staged)
        if (!committed_set.count(name)) taking.remove_staged(name);
    for (const fs::path& name : committed)
        taking.finish(name, aside.count(name) != 0, done.count(name) != 0);
    end_install_record(folder);
    return std::move(taking).said();
}

}  // namespace vuderu::mods
