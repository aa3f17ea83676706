// A folder mod's files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime/mods/mod_file_handle.h"

namespace vuderu::mods {
namespace {

namespace fs = std::filesystem;

// Opens a regular file (links followed) without blocking on a FIFO or a device
// that happens to sit at the path; -1 for anything else.
int open_regular_file(const fs::path& path, uint64_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

}  // namespace

LooseModFileHandle::LooseModFileHandle(const fs::path& root, ModOpenError& error) : root_(root) {
    std::error_code ec;
    const fs::file_status status = fs::status(root_, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        error = ModOpenError::FileReadError;
    } else if (!fs::is_directory(status)) {
        error = ModOpenError::NotAFileOrFolder;
    } else {
        error = ModOpenError::Good;
    }
}

std::vector<uint8_t> LooseModFileHandle::read_file(const std::string& path, bool& exists, uint64_t max_size) {
    exists = false;
    if (path.find('\0') != std::string::npos) return {};
    uint64_t size = 0;
    const int fd = open_regular_file(root_ / path, size);
    if (fd < 0) return {};
    std::vector<uint8_t> bytes;
    if (size <= std::min(max_size, kMaxModFileSize)) {
        bytes.resize(static_cast<size_t>(size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // A file that shrank while it was read is not read.
        exists = done == bytes.size();
    }
    ::close(fd);
    if (!exists) return {};
    return bytes;
}

bool LooseModFileHandle::file_exists(const std::string& path) {
    if (path.find('\0') != std::string::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::status(root_ / path, ec));
}

}  // namespace vuderu::mods
