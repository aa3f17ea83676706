// Mod folders under libFuzzer: the input is a configuration folder written file by
// file, then the mods folder in it ("mods") scanned and "mods.json" restored, as
// the start-up does, by a registry of mod game id "cv". Each file is a record:
// one byte of name length, the name (a relative path of "/"-separated parts of
// letters, digits, '.', '_' and '-', no part "." or ".."), four bytes of data
// length (little-endian, cut to what is left) and the data. A record with another
// name is skipped. So a mod folder is "mods/<folder>/mod.json" and its files;
// packages, "mods.json" and "mod_config/<id>.json" may stand beside them.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/fuzz/process_folder.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_registry.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFiles = 16;
constexpr size_t kMaxParts = 4;

bool usable_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t parts = 1;
    size_t part_start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(part_start, i - part_start);
            if (part.empty() || part == "." || part == "..") return false;
            part_start = i + 1;
            if (i < name.size() && ++parts > kMaxParts) return false;
            continue;
        }
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("mod-folder");
    const fs::path& config = place.path();
    if (config.empty()) return 0;
    std::error_code ec;
    place.clear();
    fs::create_directories(config / "mods", ec);
    fs::create_directories(config / "mod_config", ec);

    size_t at = 0;
    for (size_t files = 0; files < kMaxFiles && at < size; ++files) {
        const size_t name_size = std::min<size_t>(data[at], size - at - 1);
        const std::string name(reinterpret_cast<const char*>(data + at + 1), name_size);
        at += 1 + name_size;
        if (size - at < 4) break;
        const size_t declared = uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
                                uint32_t{data[at + 3]} << 24;
        at += 4;
        const size_t file_size = std::min(declared, size - at);
        const uint8_t* bytes = data + at;
        at += file_size;
        if (!usable_name(name)) continue;
        const fs::path path = config / name;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(file_size));
    }

    vuderu::register_config_path(config);
    vuderu::mods::ModRegistry registry;
    registry.register_mod_game_id("cv");
    registry.set_mods_config_path(config / "mods.json");
    registry.set_mod_config_directory(config / "mod_config");
    registry.scan_mods_folder(config / "mods");
    registry.restore_mods_config();
    return 0;
}
