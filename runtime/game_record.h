#pragma once
// A game the runtime can host, as the port registers it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/save_type.h"
#include "runtime/vuderu_context.h"

namespace vuderu {

// Turns the dump's bytes into the game's plain code, for games that store it compressed.
using DecompressionRoutine = std::vector<uint8_t> (*)(const uint8_t* data, size_t size);

struct GameRecord {
    uint64_t rom_hash = 0;           // XXH3-64 (seed 0) of the big-endian dump
    std::string internal_name;       // header name at 0x20, without trailing blanks
    std::string display_name;        // shown to users; never empty
    std::string game_id;             // registry key; names the stored dump and the save file
    std::string mod_game_id;         // id under which mods name the game; empty: no mods
    SaveType save_type = SaveType::None;
    std::array<uint8_t, 16> launcher_data{};  // carried by the launcher only
    uint8_t is_enabled = 0;
    DecompressionRoutine decompression_routine = nullptr;
    uint8_t has_compressed_code = 0;
    gpr entrypoint_address = 0;      // sign-extended N64 address of the boot entry
    vuderu_func* entrypoint = nullptr;
    vuderu_func* thread_create_callback = nullptr;  // runs on every new game thread
    vuderu_func* on_init_callback = nullptr;        // runs once the game's memory is ready
};

}  // namespace vuderu
