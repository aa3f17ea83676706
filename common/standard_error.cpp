/*
 * Sorts descriptor 2 into a kind by asking the log first, then the terminal test, then the file
 * type, stopping at the first answer.
 */
#include "common/standard_error.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <utility>

#include "common/log_file.h"

namespace cvlog {

StandardErrorPlace standard_error_place() {
    StandardErrorPlace place;
    // Standard error is the log's pipe to its file: the file is where it goes.
    if (std::string log = bounded_log_path(); !log.empty()) {
        place.kind = StandardErrorPlace::File;
        place.file = std::move(log);
        return place;
    }
    // Tested before the file type, since a terminal is a character device too and would come out
    // as Device.
    if (::isatty(STDERR_FILENO)) {
        place.kind = StandardErrorPlace::Terminal;
        return place;
    }
    struct stat st {};
    // A failed query leaves the default kind, Closed.
    if (::fstat(STDERR_FILENO, &st) != 0) return place;
    if (S_ISREG(st.st_mode)) {
        place.kind = StandardErrorPlace::File;
        char path[4096];
        // readlink adds no terminating zero, so n gives the length; on failure the kind stays File
        // with an empty path.
        const ssize_t n = ::readlink("/proc/self/fd/2", path, sizeof path - 1);
        if (n > 0) place.file.assign(path, static_cast<std::size_t>(n));
    } else if (S_ISCHR(st.st_mode)) {
        place.kind = StandardErrorPlace::Device;
    } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        place.kind = StandardErrorPlace::Pipe;
    } else {
        place.kind = StandardErrorPlace::Other;
    }
    return place;
}

}  // namespace cvlog
