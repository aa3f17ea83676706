#include "runtime/dump_import.h"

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
    }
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
    normalise_byte_order(data, order);

    if (hash_matches(data, *game)) {
        // A stored copy that hashes right is this dump already: it is not
        // written again (a nearly full disk must not stop every start).
        std::string stored_problem;
        const auto stored = read_dump_file(stored_dump_path(game_id), stored_problem);
        if (stored && hash_matches(*stored, *game)) return RomImportResult::Imported;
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
    auto data = checked_stored_dump(*game);
    if (!data) return false;
    set_rom_image(std::move(*data));
    return true;
}

}  // namespace vuderu
