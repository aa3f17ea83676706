#include "common/log_file.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "common/log.h"

namespace cvlog {
namespace {

// Descriptors 1 and 2 are the write end of a pipe; the drain thread reads it
// and writes what the bound lets through to the file. Whoever drains holds
// `reader` (its thread id): the drain thread for each piece it reads, a flush
// for all that is left. Once `straight` is set, descriptors 1 and 2 are the
// file again and the pipe is drained no more.
struct Bound {
    int file = -1;  // the log file
    int pipe = -1;  // the pipe's read end, non-blocking
    uint64_t limit = 0;
    std::atomic<uint64_t> written{0};  // bytes that reached the pipe, kept or dropped
    std::atomic<bool> told{false};
    std::atomic<bool> lifted{false};
    std::atomic<bool> straight{false};
    std::atomic<long> reader{0};
    char note[256] = {};
    size_t note_size = 0;
    std::mutex path_mutex;
    std::string path;
};
Bound g_bound;

// The size of one read of the pipe: all a pipe holds by default, so that a
// piece read seldom ends inside a write.
constexpr size_t kPiece = 64 * 1024;
// For the drains of a flush and of the end (one at a time: the reader's).
char g_flush_piece[kPiece];

long thread_id() { return static_cast<long>(::syscall(SYS_gettid)); }

void write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk: the log keeps what it has
        data += n;
        size -= static_cast<size_t>(n);
    }
}

std::string limit_text(uint64_t limit) {
    const uint64_t mib = uint64_t{1} << 20;
    return limit % mib == 0 ? std::to_string(limit / mib) + " MiB" : std::to_string(limit) + " bytes";
}

// A piece read from the pipe, written as far as the bound lets it: the whole
// lines that fit, then the note, once, and nothing more.
void take(const char* data, size_t size) {
    if (g_bound.lifted.load()) {
        write_all(g_bound.file, data, size);
        return;
    }
    const uint64_t before = g_bound.written.fetch_add(size);
    if (before + size <= g_bound.limit) {
        write_all(g_bound.file, data, size);
        return;
    }
    if (before < g_bound.limit) {
        size_t keep = static_cast<size_t>(g_bound.limit - before);
        while (keep > 0 && data[keep - 1] != '\n') --keep;
        write_all(g_bound.file, data, keep);
    }
    if (!g_bound.told.exchange(true)) write_all(g_bound.file, g_bound.note, g_bound.note_size);
}

void pause_briefly() {
    const timespec pause{0, 1000000};  // 1 ms
    ::nanosleep(&pause, nullptr);
}

// Takes the pipe for the calling thread; false when another drain held it for
// longer than `wait_ms` (or for good). A thread that holds it already has it.
bool claim(long self, int wait_ms) {
    for (int waited = 0;; ++waited) {
        long expected = 0;
        if (g_bound.reader.compare_exchange_strong(expected, self) || expected == self) return true;
        if (waited >= wait_ms) return false;
        pause_briefly();
    }
}

void release(long self) {
    long expected = self;
    g_bound.reader.compare_exchange_strong(expected, 0);
}

// Drains what the pipe holds now, at most `pieces` reads; async-signal-safe.
void drain(int pieces) {
    for (int i = 0; i < pieces; ++i) {
        const ssize_t n = ::read(g_bound.pipe, g_flush_piece, sizeof g_flush_piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        take(g_flush_piece, static_cast<size_t>(n));
    }
}

// How long a flush waits for the drain thread to finish the piece it writes.
constexpr int kClaimWaitMs = 2000;
// A flush stops after this many pieces, should writers never pause.
constexpr int kFlushPieces = 256;

void* drain_thread(void*) {
    static char piece[kPiece];
    const long self = thread_id();
    for (;;) {
        // The thread never stops while a writer is left: a full pipe would hold
        // every writer of the process.
        pollfd readable{g_bound.pipe, POLLIN, 0};
        if (::poll(&readable, 1, -1) < 0 && errno != EINTR) pause_briefly();
        if (g_bound.straight.load()) return nullptr;
        if (!claim(self, 0)) {  // a flush drains it now
            pause_briefly();
            continue;
        }
        const ssize_t n = ::read(g_bound.pipe, piece, sizeof piece);
        if (n > 0) take(piece, static_cast<size_t>(n));
        release(self);
        if (n == 0) return nullptr;  // no writer is left
        if (n < 0 && errno != EAGAIN && errno != EINTR) pause_briefly();
    }
}

// What an end of the process leaves written: all that reached the pipe, then
// descriptors 1 and 2 are the file itself while the bound holds (the rest of
// the end is short), or the null device once it was reached (a crash report
// still goes to the file: `lift_log_bound`).
void finish_at_exit() {
    if (g_bound.file < 0 || g_bound.straight.load()) return;
    const long self = thread_id();
    const bool held = claim(self, kClaimWaitMs);
    drain(kFlushPieces);
    if (!held) return;
    if (g_bound.told.load()) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    } else {
        g_bound.straight.store(true);
        ::dup2(g_bound.file, STDOUT_FILENO);
        ::dup2(g_bound.file, STDERR_FILENO);
    }
    drain(kFlushPieces);  // what came in meanwhile
    release(self);
}

// What a regular file's absence at `path` is, for the sentence that says why
// no log is kept.
std::string what_lies_at(const std::filesystem::path& path, int error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) return "it is a symbolic link, which is not followed";
        if (S_ISFIFO(status.st_mode)) return "it is a named pipe, not a file";
        if (S_ISSOCK(status.st_mode)) return "it is a socket, not a file";
        if (S_ISDIR(status.st_mode)) return "it is a folder, not a file";
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a file";
    }
    return std::strerror(error);
}

}  // namespace

bool keep_last_log(const std::filesystem::path& path, std::string& why) {
    const std::string kept = path.string() + ".1";
    if (std::rename(path.c_str(), kept.c_str()) == 0 || errno == ENOENT) return true;
    why = std::strerror(errno);
    return false;
}

int open_log_file(const std::filesystem::path& path, bool fresh, std::string& why) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (fresh ? O_TRUNC : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        why = what_lies_at(path, errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        ::close(fd);
        why = what_lies_at(path, error);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void bound_standard_streams(uint64_t limit) {
    if (g_bound.file >= 0) return;  // once a process
    std::fflush(stdout);
    std::fflush(stderr);
    // Each write reaches the descriptors at once, in the order it was made.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    const int file = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    int ends[2] = {-1, -1};
    if (file < 0 || ::pipe2(ends, O_CLOEXEC) != 0) {
        if (file >= 0) ::close(file);
        return;
    }
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    g_bound.file = file;
    g_bound.pipe = ends[0];
    g_bound.limit = limit;
    const std::string note = std::string(tag(General)) + " this run's log has reached its limit of " +
                             limit_text(limit) + ": nothing more is written to it in this run but a crash report\n";
    g_bound.note_size = std::min(note.size(), sizeof g_bound.note);
    std::memcpy(g_bound.note, note.data(), g_bound.note_size);
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    {
        std::lock_guard lock(g_bound.path_mutex);
        g_bound.path.assign(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
    // The drain thread takes no signal meant for the process.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread{};
    const bool started = pthread_create(&thread, nullptr, drain_thread, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (started) {
        pthread_setname_np(thread, "cv-log");
        pthread_detach(thread);
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        std::atexit(finish_at_exit);
        std::at_quick_exit(finish_at_exit);
    }
    ::close(ends[1]);
    if (!started) {  // the output stays the file, unbounded
        ::close(ends[0]);
        g_bound.pipe = -1;
        g_bound.straight.store(true);
        std::lock_guard lock(g_bound.path_mutex);
        g_bound.path.clear();
    }
}

void lift_log_bound() {
    if (g_bound.file < 0 || g_bound.straight.load()) {
        g_bound.lifted.store(true);
        return;
    }
    const long self = thread_id();
    const bool held = claim(self, kClaimWaitMs);
    drain(kFlushPieces);  // what was written before, within the bound
    g_bound.lifted.store(true);
    if (g_bound.straight.exchange(true)) return;
    ::dup2(g_bound.file, STDOUT_FILENO);
    ::dup2(g_bound.file, STDERR_FILENO);
    drain(kFlushPieces);  // what came in meanwhile
    (void)held;           // the pipe stays taken: nothing drains it any more
}

void flush_log() {
    if (g_bound.file < 0 || g_bound.straight.load()) return;
    const long self = thread_id();
    const bool held = claim(self, kClaimWaitMs);
    drain(kFlushPieces);
    if (held) release(self);
}

std::string bounded_log_path() {
    if (g_bound.file < 0 || g_bound.straight.load()) return {};
    std::lock_guard lock(g_bound.path_mutex);
    return g_bound.path;
}

}  // namespace cvlog
