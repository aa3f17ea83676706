#include "runtime/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "common/log.h"
#include "common/printable.h"

namespace vuderu {
namespace {

namespace fs = std::filesystem;

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::mutex g_hook_mutex;
FileFaultHook g_hook;

// The error the test seam asks for at this step, or 0.
int injected_fault(const fs::path& path, FileOperation operation) {
    std::lock_guard lock(g_hook_mutex);
    return g_hook ? g_hook(path, operation) : 0;
}

int close_keeping_errno(int fd) {
    const int saved = errno;
    ::close(fd);
    return saved;
}

// Writes all of `size` bytes; an injected fault writes half of them first.
int write_all(int fd, const fs::path& path, const char* data, size_t size) {
    const int fault = injected_fault(path, FileOperation::write);
    const size_t limit = fault != 0 ? size / 2 : size;
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return fault;
}

// Creates (or truncates) `path` and fills it with `bytes`, flushed to the disk.
// On failure the file is removed and the error returned.
int create_file_with(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = write_all(fd, path, bytes.data(), bytes.size());
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

// Copies the regular file `from` to the new file `to`, flushed; `to` is removed on failure.
int copy_file_contents(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return close_keeping_errno(in);
    int error = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0) break;
        error = write_all(out, to, buffer, static_cast<size_t>(n));
        if (error != 0) break;
    }
    if (error == 0 && ::fsync(out) != 0) error = errno;
    ::close(in);
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(to.c_str());
    return error;
}

// Makes path + ".bak" a complete copy of `path`, written under ".bak.temp" and
// renamed into place, so that a failed copy never takes the place of a whole
// ".bak". (A copy, not a hard link: a file edited in place must not change its
// backup with it.)
int keep_backup_of(const fs::path& path) {
    const fs::path backup = path_with_suffix(path, ".bak");
    const fs::path staging = path_with_suffix(path, ".bak.temp");
    if (const int error = copy_file_contents(path, staging); error != 0) return error;
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        ::unlink(staging.c_str());
        return error;
    }
    return 0;
}

}  // namespace

void sync_folder_of(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

std::string quoted(const fs::path& path) { return "\"" + cvlog::printable(path.string()) + "\""; }

// What stays on disk after a failed replacement of `path`.
std::string kept_text(bool target_exists) {
    return target_exists ? "the previous file was kept" : "no file was written";
}

// The steps after ".temp" is complete: backup, then rename. On failure ".temp"
// is removed and `error` says why.
bool finish_replacement(const fs::path& path, bool target_exists, bool target_regular, bool keep_backup,
                        std::string& error, int* error_number = nullptr) {
    const fs::path temp = path_with_suffix(path, ".temp");
    if (keep_backup && target_exists && target_regular) {
        if (const int e = keep_backup_of(path); e != 0) {
            if (error_number != nullptr) *error_number = e;
            ::unlink(temp.c_str());
            error = "Could not keep the previous " + quoted(path) + " as " + quoted(path_with_suffix(path, ".bak")) +
                    ": " + describe_file_error(e) + "; the file was not replaced";
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        if (error_number != nullptr) *error_number = e;
        ::unlink(temp.c_str());
        error = "Could not replace " + quoted(path) + ": " + describe_file_error(e) + "; " + kept_text(target_exists);
        return false;
    }
    sync_folder_of(path);
    return true;
}

}  // namespace

int write_synced_file(const std::filesystem::path& path, std::string_view bytes) {
    return create_file_with(path, bytes);
}

std::filesystem::path path_with_suffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

std::ifstream open_input_file_with_backup(const std::filesystem::path& path, std::ios_base::openmode mode) {
    std::ifstream stream(path, mode);
    if (stream.good()) return stream;
    return open_backup_input_file(path, mode);
}

std::ifstream open_backup_input_file(const std::filesystem::path& path, std::ios_base::openmode mode) {
    return std::ifstream(path_with_suffix(path, ".bak"), mode);
}

std::ofstream open_temp_output_file(const std::filesystem::path& path, std::ios_base::openmode mode) {
    return std::ofstream(path_with_suffix(path, ".temp"), mode);
}

bool finalize_output_file(const std::filesystem::path& path) {
    const fs::path temp = path_with_suffix(path, ".temp");
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    int error = injected_fault(temp, FileOperation::write);
    if (error == 0) {
        // Pushes the data to the disk, so that the rename never exposes a file
        // whose blocks were not written yet.
        const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
        } else {
            if (::fsync(fd) != 0) error = errno;
            ::close(fd);
        }
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        cvlog::log(cvlog::Runtime, "Could not write %s: %s; %s.", quoted(path).c_str(),
                   describe_file_error(error).c_str(), kept_text(exists).c_str());
        return false;
    }
    std::string message;
    if (!finish_replacement(path, exists, exists && S_ISREG(st.st_mode), true, message)) {
        cvlog::log(cvlog::Runtime, "%s.", message.c_str());
        return false;
    }
    return true;
}

namespace {

// Reads a regular file: all of it up to `max_size` (`whole`), or its first
// `max_size` bytes. The bytes go straight into the result, sized from the
// file's length and grown if the file grows while it is read.
template <class Bytes>
BasicFileContents<Bytes> read_regular_file(const fs::path& path, uint64_t max_size, bool whole) {
    BasicFileContents<Bytes> result;
    const auto unusable = [&](std::string problem, int error = 0) {
        result.status = FileStatus::unusable;
        result.problem = std::move(problem);
        result.error = error;
        result.bytes.clear();
        return result;
    };
    const auto unreadable = [&](int error) { return unusable("cannot be read: " + describe_file_error(error), error); };
    // The type is looked at before opening: opening a FIFO for reading waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            result.error = ENOENT;
            return result;
        }
        return unreadable(errno);
    }
    if (S_ISDIR(st.st_mode)) return unusable("is a folder, not a file", EISDIR);
    if (S_ISFIFO(st.st_mode)) return unusable("is a FIFO (named pipe), not a regular file");
    if (!S_ISREG(st.st_mode)) return unusable("is not a regular file");
    result.regular_file = true;
    const auto too_large = [&](uint64_t size) {
        return unusable("holds " + std::to_string(size) + " bytes, more than the " + std::to_string(max_size) +
                        " a file of its kind can hold", EFBIG);
    };
    if (whole && static_cast<uint64_t>(st.st_size) > max_size) return too_large(static_cast<uint64_t>(st.st_size));
    if (const int fault = injected_fault(path, FileOperation::open_for_reading); fault != 0) return unreadable(fault);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return unusable("is not a regular file");
    }
    // Room for the whole file as it is now, plus one chunk: a read that fills
    // it all finds the file grew and makes more room.
    constexpr size_t kChunk = size_t{1} << 16;
    const uint64_t limit = whole ? max_size + 1 : max_size;  // one byte past the limit says "grew too large"
    Bytes bytes;
    bytes.resize(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(opened.st_size) + kChunk, limit)));
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled >= limit) break;
            bytes.resize(static_cast<size_t>(std::min<uint64_t>(filled + kChunk, limit)));
        }
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(close_keeping_errno(fd));
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    if (whole && filled > max_size) return too_large(filled);  // grew while being read
    bytes.resize(filled);
    result.status = FileStatus::ok;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace

FileContents read_file_contents(const std::filesystem::path& path, uint64_t max_size) {
    return read_regular_file<std::string>(path, max_size, true);
}

FileBytes read_file_bytes(const std::filesystem::path& path, uint64_t max_size) {
    return read_regular_file<std::vector<uint8_t>>(path, max_size, true);
}

FileContents read_file_start(const std::filesystem::path& path, size_t count) {
    return read_regular_file<std::string>(path, count, false);
}

bool replace_file(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options,
                  std::string& error) {
    int error_number = 0;
    return replace_file(path, bytes, options, error, error_number);
}

bool replace_file(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options,
                  std::string& error, int& error_number) {
    error_number = 0;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error_number = EISDIR;
        error = "Could not write " + quoted(path) + ": a folder of that name is in the way; no file was written";
        return false;
    }
    const fs::path temp = path_with_suffix(path, ".temp");
    if (const int e = create_file_with(temp, bytes); e != 0) {
        error_number = e;
        error = "Could not write " + quoted(path) + ": " + describe_file_error(e) + "; " + kept_text(exists);
        return false;
    }
    return finish_replacement(path, exists, exists && S_ISREG(st.st_mode), options.keep_backup, error,
                              &error_number);
}

bool is_full_disk_error(int error) { return error == ENOSPC || error == EDQUOT; }

std::filesystem::path keep_damaged_file(const std::filesystem::path& path, std::string& error) {
    for (int n = 1; n < 1000; ++n) {
        const fs::path candidate =
            path_with_suffix(path, n == 1 ? std::string(".damaged.bak") : ".damaged-" + std::to_string(n) + ".bak");
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            error = "could not be moved to " + quoted(candidate) + ": " + describe_file_error(errno);
            return {};
        }
        sync_folder_of(path);
        return candidate;
    }
    error = "could not be moved aside: every \".damaged\" name beside it is taken";
    return {};
}

std::string describe_file_error(int error) {
    switch (error) {
        case ENOSPC: return "the disk is full (" + std::string(std::strerror(error)) + ")";
        case EDQUOT: return "the disk quota is used up (" + std::string(std::strerror(error)) + ")";
        default: return std::strerror(error);
    }
}

void set_file_fault_hook(FileFaultHook hook) {
    std::lock_guard lock(g_hook_mutex);
    g_hook = std::move(hook);
}

void discard_temp_output_file(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path_with_suffix(path, ".temp"), ec);
}

bool ascii_equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

bool parse_bool_word(std::string_view text) {
    return ascii_equals_ignore_case(text, "true") || ascii_equals_ignore_case(text, "on") ||
           ascii_equals_ignore_case(text, "yes");
}

}  // namespace vuderu
