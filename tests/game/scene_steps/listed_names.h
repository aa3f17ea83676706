#pragma once
// Routine names as a scene's tables give them, func_VVVVVVVV_RRRRRRR: their
// vrams, each name's ROM part checked to be the file's ROM offset plus
// (vram - the file's link address).
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace script_seen {

inline std::vector<uint32_t> named(std::span<const std::string_view> names, uint32_t rom_offset, uint32_t base = 0x801E1BE0) {
    std::vector<uint32_t> out;
    for (const std::string_view n : names) {
        unsigned vram = 0, rom = 0;
        EXPECT_EQ(std::sscanf(std::string(n).c_str(), "func_%8X_%X", &vram, &rom), 2) << n;
        EXPECT_EQ(rom, rom_offset + (vram - base)) << n;
        out.push_back(vram);
    }
    return out;
}

}  // namespace script_seen
