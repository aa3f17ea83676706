#include "runtime/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace vuderu {
namespace {

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Pushes the file's data to the disk, so that a rename that follows never
// exposes a file whose blocks were not written yet.
bool sync_file(const std::filesystem::path& path, std::error_code& ec) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) ec.assign(errno, std::generic_category());
    ::close(fd);
    return ok;
}

}  // namespace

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
    const std::filesystem::path temp = path_with_suffix(path, ".temp");
    const std::filesystem::path backup = path_with_suffix(path, ".bak");
    std::error_code ec;

    if (!sync_file(temp, ec)) {
        std::fprintf(stderr, "[cv] Could not write \"%s\": %s; \"%s\" was left unchanged.\n", temp.c_str(),
                     ec.message().c_str(), path.c_str());
        return false;
    }

    if (std::filesystem::exists(path, ec)) {
        std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "[cv] Could not keep a backup of \"%s\" as \"%s\": %s; the file was not replaced.\n",
                         path.c_str(), backup.c_str(), ec.message().c_str());
            return false;
        }
    } else if (ec) {
        std::fprintf(stderr, "[cv] Could not look at \"%s\": %s; the file was not replaced.\n", path.c_str(),
                     ec.message().c_str());
        return false;
    }

    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "[cv] Could not replace \"%s\" with \"%s\": %s.\n", path.c_str(), temp.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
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
