/*
 * Finds the program's open dialogs by walking /proc for its direct children and sends each a
 * SIGTERM. Dialogs need no registration: a child counts when it is named zenity or runs this same
 * executable. The process ids already asked are kept between calls under a mutex, so a repeated
 * call neither signals nor counts them again.
 */
#include "frontend/dialog_processes.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "common/log.h"

namespace vuderuui {
namespace {

namespace fs = std::filesystem;

// The parent's process id from /proc/<pid>/stat ("pid (comm) state ppid ...";
// the name may hold blanks and parentheses, so it is skipped up to its last ')').
pid_t parent_of(const fs::path& process) {
    std::ifstream in(process / "stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    const std::size_t close = stat.rfind(')');
    // Between the name's ')' and the parent id stand a blank, the state letter and a blank: in "7
    // (a) S 42" the ')' is at 4 and the id at 8. The -1 equals no process id, so a process that
    // ended during the walk is passed over.
    if (close == std::string::npos || close + 4 >= stat.size()) return -1;
    return static_cast<pid_t>(std::strtol(stat.c_str() + close + 4, nullptr, 10));
}

std::string name_of(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

int close_dialog_processes() {
    static std::mutex ended_mutex;
    static std::set<pid_t> ended;
    const pid_t self = getpid();
    std::error_code ec;
    const fs::path own_program = fs::read_symlink("/proc/self/exe", ec);
    int closed = 0;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.empty() || entry.find_first_not_of("0123456789") != std::string::npos) continue;
        if (parent_of(it->path()) != self) continue;
        std::error_code link_ec;
        // The check for an empty path keeps two failed link reads from comparing equal.
        const bool copy_of_this_program = !own_program.empty() && fs::read_symlink(it->path() / "exe", link_ec) == own_program;
        if (name_of(it->path()) != "zenity" && !copy_of_this_program) continue;
        const pid_t pid = static_cast<pid_t>(std::strtol(entry.c_str(), nullptr, 10));
        std::lock_guard lock(ended_mutex);
        if (!ended.insert(pid).second) continue;  // asked already; it is on its way out
        if (::kill(pid, SIGTERM) == 0) {
            cvlog::log(cvlog::Frontend, "quitting: closed the dialog that was open (process %d)", static_cast<int>(pid));
            ++closed;
        }
    }
    return closed;
}

}  // namespace vuderuui
