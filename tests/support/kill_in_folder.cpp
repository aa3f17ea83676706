// Preloaded into a program (LD_PRELOAD), ends it with SIGKILL at one step it
// takes in one folder, as a power cut or a killed process ends it there. The
// steps are every rename, removal, file creation, write and flush of a file in
// the folder (or of the folder itself); each has two kill points, just before
// it and just after it, counted from 0 in the order the program takes them.
//
//   CV_KILL_FOLDER   the folder, an absolute path without a trailing slash;
//   CV_KILL_AT       the kill point (2 * step, +1 for after); none: no kill;
//   CV_KILL_STEPS    a file each step is appended to as one line, "<n> <what>
//                    <name>", so that a run without a kill counts them;
//   CV_KILL_STOP     set: at the kill point the program is stopped (SIGSTOP)
//                    in place of killed, once it has written "stopped at
//                    point <n>" on standard error, so that a test can do
//                    something beside it and then let it go on (SIGCONT).
//                    The thread at the kill point stops before it goes on;
//                    the others stop soon after it.
//   CV_NO_RENAME_NOREPLACE  set: renameat2 with RENAME_NOREPLACE fails with
//                    EINVAL, as on a file system without it (not a step).
//
// Steps of other folders, and the library's own writes, are not counted.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<long> next_step{0};
thread_local bool inside = false;

const char* folder() {
    static const char* value = std::getenv("CV_KILL_FOLDER");
    return value;
}

long kill_at() {
    static const long value = [] {
        const char* text = std::getenv("CV_KILL_AT");
        return text ? std::strtol(text, nullptr, 10) : -1;
    }();
    return value;
}

// The absolute path of `path` as given to an at-call on `dirfd`.
std::string absolute(int dirfd, const char* path) {
    if (path == nullptr) return {};
    if (path[0] == '/') return path;
    char base[4096];
    if (dirfd == AT_FDCWD) {
        if (::getcwd(base, sizeof base) == nullptr) return {};
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = ::readlink(link, base, sizeof base - 1);
        if (n < 0) return {};
        base[n] = '\0';
    }
    return std::string(base) + "/" + path;
}

std::string of_fd(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n < 0) return {};
    target[n] = '\0';
    return target;
}

// The name below the folder, or empty when the path is not the folder's.
std::string in_folder(const std::string& path) {
    const char* root = folder();
    if (root == nullptr || path.empty()) return {};
    const size_t length = std::strlen(root);
    if (path == root) return ".";
    if (path.compare(0, length, root) != 0 || path.size() <= length + 1 || path[length] != '/') return {};
    return path.substr(length + 1);
}

void write_raw(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const long n = ::syscall(SYS_write, fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The kill point `point` is reached: killed, or stopped until it is let go on.
void end_here(long point) {
    if (std::getenv("CV_KILL_STOP") == nullptr) ::syscall(SYS_kill, ::getpid(), SIGKILL);
    write_raw(2, "stopped at point " + std::to_string(point) + "\n");
    // Sent to this thread, so that it is the one that takes the stop and goes
    // no further than this call; the rest of the process stops with it, each
    // thread in its own time (a test waits for them all).
    ::syscall(SYS_tgkill, ::getpid(), ::gettid(), SIGSTOP);
}

// One step of the folder: its number, told to the steps file; the program is
// killed at the point before it when that is the one asked for.
long begin_step(const char* what, const std::string& name) {
    const long step = next_step.fetch_add(1);
    if (const char* steps = std::getenv("CV_KILL_STEPS")) {
        const int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, steps, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
        if (fd >= 0) {
            write_raw(fd, std::to_string(step) + " " + what + " " + name + "\n");
            ::syscall(SYS_close, fd);
        }
    }
    if (kill_at() == 2 * step) end_here(2 * step);
    return step;
}

void end_step(long step) {
    if (kill_at() == 2 * step + 1) end_here(2 * step + 1);
}

// A step on the path names: counted when any of them is the folder's.
struct Step {
    long number = -1;
    Step(const char* what, const std::string& first, const std::string& second = {}) {
        if (inside) return;
        inside = true;
        std::string name = in_folder(first);
        const std::string other = in_folder(second);
        if (!other.empty()) name = name.empty() ? ">" + other : name + ">" + other;
        if (!name.empty()) number = begin_step(what, name);
        inside = false;
    }
    ~Step() {
        if (number >= 0) end_step(number);
    }
};

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The mode an open's caller gave after the flags: there only when it may
// create the file.
mode_t mode_given(int flags, va_list args) {
    return (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// An open of `path` on `dir`, made by `call`: a step when it may create the file.
template <typename Call>
int opening(int dir, const char* path, int flags, Call call) {
    if ((flags & O_CREAT) == 0) return call();
    Step step("create", absolute(dir, path));
    return call();
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    static const auto call = real<int (*)(const char*, const char*)>("rename");
    Step step("rename", absolute(AT_FDCWD, from), absolute(AT_FDCWD, to));
    return call(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
    static const auto call = real<int (*)(int, const char*, int, const char*)>("renameat");
    Step step("rename", absolute(from_dir, from), absolute(to_dir, to));
    return call(from_dir, from, to_dir, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
    static const auto call = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    static const bool without_noreplace = std::getenv("CV_NO_RENAME_NOREPLACE") != nullptr;
    if (without_noreplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    Step step("rename", absolute(from_dir, from), absolute(to_dir, to));
    return call(from_dir, from, to_dir, to, flags);
}

int unlink(const char* path) {
    static const auto call = real<int (*)(const char*)>("unlink");
    Step step("remove", absolute(AT_FDCWD, path));
    return call(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static const auto call = real<int (*)(int, const char*, int)>("unlinkat");
    Step step("remove", absolute(dir, path));
    return call(dir, path, flags);
}

int rmdir(const char* path) {
    static const auto call = real<int (*)(const char*)>("rmdir");
    Step step("remove", absolute(AT_FDCWD, path));
    return call(path);
}

int remove(const char* path) {
    static const auto call = real<int (*)(const char*)>("remove");
    Step step("remove", absolute(AT_FDCWD, path));
    return call(path);
}

int open(const char* path, int flags, ...) {
    static const auto call = real<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_given(flags, args);
    va_end(args);
    return opening(AT_FDCWD, path, flags, [&] { return call(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
    static const auto call = real<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_given(flags, args);
    va_end(args);
    return opening(AT_FDCWD, path, flags, [&] { return call(path, flags, mode); });
}

int openat(int dir, const char* path, int flags, ...) {
    static const auto call = real<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_given(flags, args);
    va_end(args);
    return opening(dir, path, flags, [&] { return call(dir, path, flags, mode); });
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto call = real<ssize_t (*)(int, const void*, size_t)>("write");
    Step step("write", inside ? std::string() : of_fd(fd));
    return call(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    static const auto call = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    Step step("write", inside ? std::string() : of_fd(fd));
    return call(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
    static const auto call = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    Step step("write", inside ? std::string() : of_fd(fd));
    return call(fd, bytes, count, offset);
}

int fsync(int fd) {
    static const auto call = real<int (*)(int)>("fsync");
    Step step("flush", inside ? std::string() : of_fd(fd));
    return call(fd);
}

int fdatasync(int fd) {
    static const auto call = real<int (*)(int)>("fdatasync");
    Step step("flush", inside ? std::string() : of_fd(fd));
    return call(fd);
}

}  // extern "C"
