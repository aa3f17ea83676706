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

}  // namespace cvfuzz
