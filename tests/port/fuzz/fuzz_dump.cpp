// Cartridge dumps under libFuzzer: the input is the dump file, in a folder of its
// own. Its header is read as `--identify` and the start's header check read it
// (read_rom_header), compared with the build's pinned target and with one that
// holds the file's own CRC words and hash (read_pin_values, as pinning a build
// does), checked whole as the start checks it (check_dump, the refusal printed)
// and reported as `--identify` reports it (identify_dump, its lines to /dev/null).
// The whole file then goes through the start's import for a registered game
// (import_rom: the byte order found and undone, the hash, the internal name, the
// stored copy written) and the stored copies' check (verify_stored_dumps). The
// game's dump is cvfuzz::dump_game_dump(), so a seed reaches the stored copy.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "port/dump_header.h"
#include "runtime/config_path.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "tests/fuzz/fuzz_sources.h"
#include "tests/fuzz/process_folder.h"

namespace {

constexpr const char* kGameId = "cv.fuzz";
uint64_t game_hash = 0;  // the registered game's dump: the build's hash too

bool set_up(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    (void)std::freopen("/dev/null", "w", stdout);  // identify_dump's report
    vuderu::register_config_path(folder);
    const std::vector<uint8_t> dump = cvfuzz::dump_game_dump();
    vuderu::GameRecord game;
    game.rom_hash = vuderu::hash_dump(dump.data(), dump.size());
    game_hash = game.rom_hash;
    game.internal_name = cvfuzz::dump_game_name();
    game.display_name = "Fuzz game";
    game.game_id = kGameId;
    return vuderu::register_game(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("dump");
    static const bool ready = set_up(place.path());
    if (!ready) return 0;
    place.clear();
    const std::filesystem::path file = place.path() / "dump.z64";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    cv::RomInfo info;
    std::string reason;
    std::vector<std::string> lines;
    if (cv::read_rom_header(file.string(), info, reason)) {
        (void)cv::verify_pinned_target(info, lines);
        (void)cv::escape_for_terminal(info.name);
    }
    cv::PinValues values;
    if (cv::read_pin_values(file.string(), values, lines) == 0) {
        // The build pinned to this very file, as pinning one does: the whole
        // check of the start with its CRC words and hash.
        cv::PinnedTarget own = cv::pinned_target();
        own.crc1 = values.crc1;
        own.crc2 = values.crc2;
        (void)cv::check_dump(file.string(), own, values.dump_hash);
    }
    const cv::DumpCheck check = cv::check_dump(file.string(), cv::pinned_target(), game_hash);
    if (check.status == 2) cv::print_refusal(cvlog::Stream::Out, check, "refused");
    (void)cv::identify_dump(file.string(), game_hash);

    int store_error = 0;
    std::string why;
    (void)vuderu::import_rom(file, kGameId, store_error, why);
    vuderu::verify_stored_dumps();
    return 0;
}
