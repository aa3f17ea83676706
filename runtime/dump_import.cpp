#include "runtime/dump_import.h"

#include <sys/stat.h>
#include <xxhash.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "runtime/rom_image.h"
#include "runtime/runtime_system.h"
#include "runtime/safe_file.h"

namespace vuderu {
namespace {

namespace fs = std::filesystem;

constexpr size_t kInternalNameOffset = 0x20;


// The largest cartridge there is (64 MiB): anything larger is not a dump, and
// is refused before a byte of it is read.
constexpr uint64_t kMaxDumpSize = 64u << 20;

// The whole contents of a regular file of a dump's size; nothing, with the
// reason in `problem`, otherwise. The file's type and size are checked before
// it is opened: a FIFO would block the open, a huge file exhaust memory.
std::optional<std::vector<uint8_t>> read_dump_file(const fs::path& path, std::string& problem) {
    FileBytes contents = read_file_bytes(path, kMaxDumpSize);
    switch (contents.status) {
        case FileStatus::missing: problem = "does not exist"; return std::nullopt;
        case FileStatus::unusable: problem = contents.problem; return std::nullopt;
        case FileStatus::ok: break;
    }
    if (contents.bytes.empty()) {
        problem = "is empty";
        return std::nullopt;
    }
    return std::move(contents.bytes);
}

bool hash_matches(const std::vector<uint8_t>& data, const GameRecord& game) {
    return hash_dump(data.data(), data.size()) == game.rom_hash;
}


// The stored copy of `game` when it is present and right; a file that is wrong
// is deleted. Anything else in its place (a folder, a FIFO) is left as it is and
// said, and so is a file that cannot be deleted: the player picks the dump again.
std::optional<std::vector<uint8_t>> checked_stored_dump(const GameRecord& game) {
    const fs::path path = stored_dump_path(game.game_id);
    std::string problem;
    auto data = read_dump_file(path, problem);
    if (data && hash_matches(*data, game)) return data;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        cvlog::log(cvlog::Runtime,
                   "The stored dump \"%s\" %s; it is left as it is. Move it away, then choose the dump in the "
                   "launcher again.", cvlog::printable(path.string()).c_str(), problem.c_str());
    } else if (!fs::remove(path, ec) && ec) {
        cvlog::log(cvlog::Runtime,
                   "The stored dump \"%s\" is not the game's dump and could not be deleted (%s); choose the dump in "
                   "the launcher again.", cvlog::printable(path.string()).c_str(), ec.message().c_str());
    } else {
        // Said, not only done: the launcher asks for the dump again and tells why.
        const std::string why = !data ? "it could not be read (the file " + problem + ")"
                                      : "its contents are no longer the game's dump (" + std::to_string(data->size()) +
                                            " bytes that do not hash as the dump the game was built for: changed, "
                                            "cut short or replaced since it was stored)";
        const std::string notice = "The copy of your dump kept in the settings folder (" +
                                   cvlog::printable(path.string()) + ") was deleted: " + why +
                                   ". Choose your dump again with \"Load ROM\".";
        cvlog::log(cvlog::Runtime, "%s", notice.c_str());
        detail::DumpImportState& state = runtime_system().dump_import;
        std::lock_guard lock(state.mutex);
        state.removed[game.game_id] = notice;
    }
    return std::nullopt;
}

// The file at `path` as it is now; nothing when no regular file is there.
std::optional<detail::StoredFileIdentity> identity_of(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
    return detail::StoredFileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                                      ns(st.st_mtim), ns(st.st_ctim)};
}

// Keeps `bytes`, which hash right, as the game's stored copy as it is on disk
// now, so that the start neither reads nor hashes it again.
void remember_checked(const std::string& game_id, std::vector<uint8_t>&& bytes, bool imported) {
    const auto file = identity_of(stored_dump_path(game_id));
    detail::DumpImportState& state = runtime_system().dump_import;
    std::lock_guard lock(state.mutex);
    if (!file || file->size != bytes.size()) {
        state.checked.erase(game_id);
        return;
    }
    state.checked[game_id] = detail::CheckedDump{*file, std::move(bytes), imported};
}

void forget_checked(const std::string& game_id) {
    detail::DumpImportState& state = runtime_system().dump_import;
    std::lock_guard lock(state.mutex);
    state.checked.erase(game_id);
}

// Whether the import of this run wrote (or found) the stored copy that is on
// disk now: then it passes the check at the start by its size and its file,
// and the bytes stay for the game's start.
bool passes_as_imported(const std::string& game_id) {
    const auto file = identity_of(stored_dump_path(game_id));
    detail::DumpImportState& state = runtime_system().dump_import;
    std::lock_guard lock(state.mutex);
    const auto it = state.checked.find(game_id);
    if (it == state.checked.end() || !it->second.imported || !file || *file != it->second.file) return false;
    it->second.imported = false;  // a later check reads the file again
    return true;
}

// The checked bytes of the game's stored copy, handed over, when the file on
// disk is still the one they were checked as; nothing otherwise.
std::optional<std::vector<uint8_t>> take_checked(const std::string& game_id) {
    const auto file = identity_of(stored_dump_path(game_id));
    detail::DumpImportState& state = runtime_system().dump_import;
    std::lock_guard lock(state.mutex);
    const auto it = state.checked.find(game_id);
    if (it == state.checked.end()) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    if (file && *file == it->second.file) bytes = std::move(it->second.bytes);
    state.checked.erase(it);
    return bytes;
}

}  // namespace

uint64_t hash_dump(const uint8_t* data, size_t size) { return XXH3_64bits(data, size); }

fs::path stored_dump_path(const std::string& game_id) { return get_config_path() / (game_id + ".z64"); }

void to_big_endian(uint8_t* data, size_t size, DumpByteOrder order) {
    if (order == DumpByteOrder::LittleEndian) {
        for (size_t i = 0; i + 3 < size; i += 4) {
            std::swap(data[i], data[i + 3]);
            std::swap(data[i + 1], data[i + 2]);
        }
    } else if (order == DumpByteOrder::ByteSwapped) {
        for (size_t i = 0; i + 1 < size; i += 2) std::swap(data[i], data[i + 1]);
    }
}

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
    int store_error = 0;
    return import_rom(path, game_id, store_error);
}

RomImportResult import_rom(const fs::path& path, const std::string& game_id, int& store_error) {
    std::string why;
    return import_rom(path, game_id, store_error, why);
}

RomImportResult import_rom(const fs::path& path, const std::string& game_id, int& store_error, std::string& why) {
    store_error = 0;
    why.clear();
    const GameRecord* game = registered_game(game_id);
    if (game == nullptr) return RomImportResult::UnknownError;

    std::string problem;
    auto read = read_dump_file(path, problem);
    if (!read) {
        cvlog::log(cvlog::Runtime, "Cannot import \"%s\": the file %s.", cvlog::printable(path.string()).c_str(),
                   problem.c_str());
        why = "The file " + problem + ".";
        return RomImportResult::FailedToRead;
    }
    std::vector<uint8_t> data = std::move(*read);
    data.resize((data.size() + 3) & ~size_t{3}, 0);

    const DumpByteOrder order = classify_dump(data.data(), data.size());
    if (order == DumpByteOrder::Unknown) return RomImportResult::NotADump;
    to_big_endian(data.data(), data.size(), order);

    if (hash_matches(data, *game)) {
        if (order != DumpByteOrder::BigEndian) {
            cvlog::log(cvlog::Runtime, "The dump is %s: the copy kept in the settings folder is converted to "
                       "big-endian order (z64), the order the game reads.",
                       order == DumpByteOrder::LittleEndian ? "little-endian (n64)" : "byte-swapped (v64)");
        }
        // A stored copy with the same bytes is this dump already: it is not
        // written again (a nearly full disk must not stop every start). One of
        // another size differs without a read.
        const auto stored_file = identity_of(stored_dump_path(game_id));
        if (stored_file && stored_file->size == data.size()) {
            std::string stored_problem;
            const auto stored = read_dump_file(stored_dump_path(game_id), stored_problem);
            if (stored && *stored == data) {
                remember_checked(game_id, std::move(data), true);
                return RomImportResult::Imported;
            }
        }
        // The stored copy is checked by its hash at every start: it keeps no ".bak".
        ReplaceOptions options;
        options.keep_backup = false;
        std::string error;
        if (!replace_file(stored_dump_path(game_id),
                          std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), options, error,
                          store_error)) {
            cvlog::log(cvlog::Runtime, "Could not store the dump: %s.", error.c_str());
            why = "The dump could not be stored: " + error + ".";
            return RomImportResult::UnknownError;
        }
        remember_checked(game_id, std::move(data), true);
        return RomImportResult::Imported;
    }

    const std::string& name = game->internal_name;
    if (name.empty()) return RomImportResult::OtherVersion;
    const bool name_matches = data.size() >= kInternalNameOffset + name.size() &&
                              std::memcmp(data.data() + kInternalNameOffset, name.data(), name.size()) == 0;
    return name_matches ? RomImportResult::OtherVersion : RomImportResult::OtherGame;
}

std::string take_stored_dump_notice(const std::string& game_id) {
    detail::DumpImportState& state = runtime_system().dump_import;
    std::lock_guard lock(state.mutex);
    const auto it = state.removed.find(game_id);
    if (it == state.removed.end()) return {};
    std::string notice = std::move(it->second);
    state.removed.erase(it);
    return notice;
}

void verify_stored_dumps() {
    std::set<std::string> valid;
    for (const std::string& id : registered_game_ids()) {
        const GameRecord* game = registered_game(id);
        if (game == nullptr) continue;
        if (passes_as_imported(id)) {
            valid.insert(id);
        } else if (auto data = checked_stored_dump(*game)) {
            valid.insert(id);
            remember_checked(id, std::move(*data), false);  // for the game's start
        } else {
            forget_checked(id);
        }
    }
    RuntimeSystem& runtime = runtime_system();
    std::lock_guard lock(runtime.valid_dumps_mutex);
    runtime.valid_dumps = std::move(valid);
}

bool game_has_rom(const std::string& game_id) {
    RuntimeSystem& runtime = runtime_system();
    std::lock_guard lock(runtime.valid_dumps_mutex);
    return runtime.valid_dumps.count(game_id) != 0;
}

bool open_stored_dump(const std::string& game_id) {
    const GameRecord* game = registered_game(game_id);
    if (game == nullptr) return false;
    // The copy this run wrote or checked, while its file is unchanged.
    auto data = take_checked(game_id);
    if (!data) data = checked_stored_dump(*game);
    if (!data) return false;
    set_rom_image(std::move(*data));
    return true;
}

}  // namespace vuderu
