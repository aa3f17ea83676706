#include "common/log_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/log.h"

namespace cvlog {
namespace {

struct Bound {
    uint64_t limit = 0;
    std::atomic<uint64_t> written{0};  // bytes asked to be written, kept or dropped
    std::atomic<bool> told{false};
    std::atomic<bool> lifted{false};
};
Bound g_bound;

// Each stream's descriptor, handed to its writer.
int g_descriptors[2] = {STDOUT_FILENO, STDERR_FILENO};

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

ssize_t write_within_bound(void* cookie, const char* data, size_t size) {
    const int fd = *static_cast<const int*>(cookie);
    const uint64_t before = g_bound.written.fetch_add(size);
    if (before + size <= g_bound.limit || g_bound.lifted.load()) {
        write_all(fd, data, size);
    } else if (!g_bound.told.exchange(true)) {
        const std::string note = std::string(tag(General)) + " this run's log has reached its limit of " +
                                 limit_text(g_bound.limit) +
                                 ": nothing more is written to it in this run but a crash report\n";
        write_all(fd, note.data(), note.size());
    }
    return static_cast<ssize_t>(size);  // dropped or not, the writer goes on
}

}  // namespace

bool keep_last_log(const std::filesystem::path& path, std::string& why) {
    const std::string kept = path.string() + ".1";
    if (std::rename(path.c_str(), kept.c_str()) == 0 || errno == ENOENT) return true;
    why = std::strerror(errno);
    return false;
}

void lift_log_bound() { g_bound.lifted.store(true); }

void bound_standard_streams(uint64_t limit) {
    g_bound.limit = limit;
    const cookie_io_functions_t writer{nullptr, write_within_bound, nullptr, nullptr};
    std::FILE* out = ::fopencookie(&g_descriptors[0], "w", writer);
    std::FILE* err = ::fopencookie(&g_descriptors[1], "w", writer);
    if (out == nullptr || err == nullptr) {
        if (out != nullptr) std::fclose(out);
        if (err != nullptr) std::fclose(err);
        return;
    }
    std::setvbuf(out, nullptr, _IONBF, 0);
    std::setvbuf(err, nullptr, _IONBF, 0);
    std::fflush(stdout);
    std::fflush(stderr);
    stdout = out;
    stderr = err;
}

}  // namespace cvlog
