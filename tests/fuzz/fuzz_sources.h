#pragma once
// What a fuzz target and the seed maker must agree on: fixed inputs beside the
// fuzzed bytes.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cvfuzz {

// The source the BPS target patches: 4 KiB of a pattern.
inline std::vector<uint8_t> bps_source() {
    std::vector<uint8_t> source(4096);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
    return source;
}

// The game code sections a symbol file may refer to, by ROM address.
inline std::unordered_map<uint32_t, uint16_t> game_sections() { return {{0x1000, 0}, {0x2340, 7}}; }

// The dump target's game: its internal name, and its dump in big-endian order (a
// 64-byte header with the tests' pinned CRC words, cartridge "QK", region 'E',
// then 4 KiB of a pattern), which a seed carries in each byte order.
inline const char* dump_game_name() { return "CVFUZZ"; }
inline std::vector<uint8_t> dump_game_dump() {
    std::vector<uint8_t> dump(64 + 4096, 0);
    const auto put = [&](size_t at, uint32_t word) {
        for (int b = 0; b < 4; ++b) dump[at + b] = static_cast<uint8_t>(word >> (24 - 8 * b));
    };
    put(0x00, 0x80371240);
    put(0x10, 0x12345678);
    put(0x14, 0x9ABCDEF0);
    for (size_t i = 0; dump_game_name()[i] != '\0'; ++i) dump[0x20 + i] = static_cast<uint8_t>(dump_game_name()[i]);
    dump[0x3C] = 'Q';
    dump[0x3D] = 'K';
    dump[0x3E] = 'E';
    for (size_t i = 64; i < dump.size(); ++i) dump[i] = static_cast<uint8_t>(i * 13 + (i >> 8));
    return dump;
}

}  // namespace cvfuzz
