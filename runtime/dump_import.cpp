#include "runtime/dump_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "runtime/config_folder.h"
#include "runtime/game_registry.h"
#include "runtime/rom_image.h"

namespace vuderu {
namespace {

namespace fs = std::filesystem;

constexpr size_t kInternalNameOffset = 0x20;

std::mutex g_valid_mutex;
std::set<std::string> g_valid_dumps;

// The whole contents of a regular file; nothing when it cannot be read.
std::optional<std::vector<uint8_t>> read_whole_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::vector<uint8_t> bytes;
        bytes.reserve(static_cast<size_t>(st.st_size));
        uint8_t buf[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                out = std::move(bytes);
                break;
            }
            bytes.insert(bytes.end(), buf, buf + n);
        }
    }
    ::close(fd);
    return out;
}

// Writes `bytes` to `target` through a ".temp" file renamed over it, so the old
// file stays whole until the new one is complete. On failure says which step
// failed and why, and leaves no ".temp" file behind.
bool write_file_replacing(const fs::path& target, const std::vector<uint8_t>& bytes, std::string& error) {
    fs::path temp = target;
    temp += ".temp";
    const auto fail = [&](const char* step) {
        error = std::string(step) + " " + temp.string() + ": " + std::strerror(errno);
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            const int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot flush");
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot rename");
    }
    return true;
}

bool hash_matches(const std::vector<uint8_t>& data, const GameRecord& game) {
    return hash_dump(data.data(), data.size()) == game.rom_hash;
}

void normalise_byte_order(std::vector<uint8_t>& data, DumpByteOrder order) {
    if (order == DumpByteOrder::LittleEndian) {
        for (size_t i = 0; i + 3 < data.size(); i += 4) {
            std::swap(data[i], data[i + 3]);
            std::swap(data[i + 1], data[i + 2]);
        }
    } else if (order == DumpByteOrder::ByteSwapped) {
        for (size_t i = 0; i + 1 < data.size(); i += 2) std::swap(data[i], data[i + 1]);
    }
}

// The stored copy of `game` when it is present and right; a copy that is wrong is deleted.
std::optional<std::vector<uint8_t>> checked_stored_dump(const GameRecord& game) {
    const fs::path path = stored_dump_path(game.game_id);
    auto data = read_whole_file(path);
    if (data && hash_matches(*data, game)) return data;
    fs::remove(path);  // a missing file is no error; any other failure throws
    return std::nullopt;
}

}  // namespace

uint64_t hash_dump(const uint8_t* data, size_t size) { return XXH3_64bits(data, size); }

fs::path stored_dump_path(const std::string& game_id) { return get_config_path() / (game_id + ".z64"); }

DumpByteOrder classify_dump(const uint8_t* data, size_t size) {
    if (size < 4) return DumpByteOrder::Unknown;
    const uint32_t word = uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 | uint32_t{data[2]} << 8 | data[3];
    switch (word) {
        case 0x80371240: return DumpByteOrder::BigEndian;
        case 0x40123780: return DumpByteOrder::LittleEndian;
        case 0x37804012: return DumpByteOrder::ByteSwapped;
        default: return DumpByteOrder::Unknown;
    }
}

RomImportResult import_rom(const fs::path& path, const std::string& game_id) {
    const GameRecord* game = registered_game(game_id);
    if (game == nullptr) return RomImportResult::UnknownError;

    auto read = read_whole_file(path);
    if (!read || read->empty()) return RomImportResult::FailedToRead;
    std::vector<uint8_t> data = std::move(*read);
    data.resize((data.size() + 3) & ~size_t{3}, 0);

    const DumpByteOrder order = classify_dump(data.data(), data.size());
    if (order == DumpByteOrder::Unknown) return RomImportResult::NotADump;
    normalise_byte_order(data, order);

    if (hash_matches(data, *game)) {
        std::string error;
        if (!write_file_replacing(stored_dump_path(game_id), data, error)) {
            std::fprintf(stderr, "[cv] Could not store the dump: %s\n", error.c_str());
            return RomImportResult::UnknownError;
        }
        return RomImportResult::Imported;
    }

    const std::string& name = game->internal_name;
    if (name.empty()) return RomImportResult::OtherVersion;
    const bool name_matches = data.size() >= kInternalNameOffset + name.size() &&
                              std::memcmp(data.data() + kInternalNameOffset, name.data(), name.size()) == 0;
    return name_matches ? RomImportResult::OtherVersion : RomImportResult::OtherGame;
}

void verify_stored_dumps() {
    std::set<std::string> valid;
    for (const std::string& id : registered_game_ids()) {
        const GameRecord* game = registered_game(id);
        if (game != nullptr && checked_stored_dump(*game)) valid.insert(id);
    }
    std::lock_guard lock(g_valid_mutex);
    g_valid_dumps = std::move(valid);
}

bool game_has_rom(const std::string& game_id) {
    std::lock_guard lock(g_valid_mutex);
    return g_valid_dumps.count(game_id) != 0;
}

bool open_stored_dump(const std::string& game_id) {
    const GameRecord* game = registered_game(game_id);
    if (game == nullptr) return false;
    auto data = checked_stored_dump(*game);
    if (!data) return false;
    set_rom_image(std::move(*data));
    return true;
}

}  // namespace vuderu
