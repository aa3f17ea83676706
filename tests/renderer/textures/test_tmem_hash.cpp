// The TMEM texture hash: which bytes each version covers, checked against XXH3 of
// the expected bytes laid end to end.
#include <gtest/gtest.h>
#include <xxhash.h>

#include <vector>

#include "renderer/textures/tmem_hash.h"

namespace {

using VE64::hashTMEM;
using VE64::LoadTile;

std::vector<uint8_t> patternedTMEM() {
    std::vector<uint8_t> tmem(4096);
    uint32_t x = 12345;
    for (uint8_t& b : tmem) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return tmem;
}

// What the hash is expected to be: the listed TMEM byte ranges, then the tail.
uint64_t expected(const std::vector<uint8_t>& tmem, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges,
                  uint32_t width, uint32_t height, uint32_t tlut, const LoadTile& tile) {
    std::vector<uint8_t> bytes;
    for (auto [start, count] : ranges) bytes.insert(bytes.end(), tmem.begin() + start, tmem.begin() + start + count);
    const auto le = [&](uint64_t v, int n) {
        for (int i = 0; i < n; i++) bytes.push_back(uint8_t(v >> (8 * i)));
    };
    le(width, 2);
    le(height, 2);
    le(tlut, 4);
    le(tile.line, 2);
    le(tile.siz, 1);
    le(tile.fmt, 1);
    return XXH3_64bits(bytes.data(), bytes.size());
}

LoadTile tileOf(uint8_t fmt, uint8_t siz, uint16_t line, uint16_t tmem, uint8_t palette = 0) {
    LoadTile t;
    t.fmt = fmt;
    t.siz = siz;
    t.line = line;
    t.tmem = tmem;
    t.palette = palette;
    return t;
}

TEST(TMEMHash, ContiguousRowsAreOneRange) {
    const auto tmem = patternedTMEM();
    const LoadTile t = tileOf(4, 1, 1, 2);  // I8, 8 bytes a line, at byte 16
    for (uint32_t version : {0u, 1u, 5u})
        EXPECT_EQ(hashTMEM(tmem.data(), t, 8, 4, 0, version), expected(tmem, {{16, 32}}, 8, 4, 0, t)) << version;
}

TEST(TMEMHash, PaddedRowsFromVersion2WithOddRowsSwappedFromVersion4) {
    const auto tmem = patternedTMEM();
    const LoadTile t = tileOf(4, 1, 2, 0);  // 16-byte lines, 6 texels used per row
    // Version 1: one range over the padding.
    EXPECT_EQ(hashTMEM(tmem.data(), t, 6, 2, 0, 1), expected(tmem, {{0, 22}}, 6, 2, 0, t));
    // Versions 2 and 3: each row's bytes.
    EXPECT_EQ(hashTMEM(tmem.data(), t, 6, 2, 0, 3), expected(tmem, {{0, 6}, {16, 6}}, 6, 2, 0, t));
    // Version 4 on: the odd row's last word in swapped halves: 2 bytes, then 4 from +4.
    EXPECT_EQ(hashTMEM(tmem.data(), t, 6, 2, 0, 4), expected(tmem, {{0, 6}, {16, 2}, {20, 4}}, 6, 2, 0, t));
    const LoadTile narrow = tileOf(4, 1, 2, 0);
    EXPECT_EQ(hashTMEM(tmem.data(), narrow, 3, 2, 0, 5), expected(tmem, {{0, 3}, {20, 3}}, 3, 2, 0, narrow));
}

TEST(TMEMHash, RangePastTheEndWrapsWithoutHashingAByteTwice) {
    const auto tmem = patternedTMEM();
    const LoadTile t = tileOf(4, 1, 25, 500);  // starts at byte 4000, 200 bytes a line
    EXPECT_EQ(hashTMEM(tmem.data(), t, 200, 1, 0, 0), expected(tmem, {{4000, 96}, {0, 104}}, 200, 1, 0, t));
    // More than the whole area: what is left after the wrap stops before the start.
    const LoadTile big = tileOf(4, 1, 0x200, 500);
    EXPECT_EQ(hashTMEM(tmem.data(), big, 8, 3, 0, 0), expected(tmem, {{4000, 96}, {0, 4000}}, 8, 3, 0, big));
}

TEST(TMEMHash, RGBA32HashesBothHalves) {
    const auto tmem = patternedTMEM();
    const LoadTile t = tileOf(0, 3, 1, 4);  // 4 texels (8 bytes a half) a line, at byte 32
    EXPECT_EQ(hashTMEM(tmem.data(), t, 4, 2, 0, 5), expected(tmem, {{32, 16}, {2080, 16}}, 4, 2, 0, t));
    // A change in the upper half changes it.
    auto changed = tmem;
    changed[2085] ^= 1;
    EXPECT_NE(hashTMEM(changed.data(), t, 4, 2, 0, 5), hashTMEM(tmem.data(), t, 4, 2, 0, 5));
}

TEST(TMEMHash, PaletteCoverageByVersion) {
    auto tmem = patternedTMEM();
    const LoadTile t = tileOf(2, 0, 1, 0, 3);  // CI4, palette 3 at byte 2048 + 384
    // Texels 0x1 and 0x3 in every byte: entries 1 and 3 used.
    for (uint32_t i = 0; i < 16; i++) tmem[i] = 0x13;
    const uint32_t p = 2048 + 3 * 128;
    EXPECT_EQ(hashTMEM(tmem.data(), t, 16, 2, 0x8000, 4), expected(tmem, {{0, 16}, {p, 128}}, 16, 2, 0x8000, t));
    EXPECT_EQ(hashTMEM(tmem.data(), t, 16, 2, 0x8000, 5),
              expected(tmem, {{0, 16}, {p + 8, 8}, {p + 24, 8}}, 16, 2, 0x8000, t));
    // Unused entries do not matter to version 5.
    auto other = tmem;
    other[p + 40] ^= 0xFF;
    EXPECT_EQ(hashTMEM(other.data(), t, 16, 2, 0x8000, 5), hashTMEM(tmem.data(), t, 16, 2, 0x8000, 5));
    EXPECT_NE(hashTMEM(other.data(), t, 16, 2, 0x8000, 4), hashTMEM(tmem.data(), t, 16, 2, 0x8000, 4));
    // All sixteen used: the whole 128-byte palette at once.
    for (uint32_t i = 0; i < 8; i++) tmem[i] = uint8_t((2 * i) << 4 | (2 * i + 1));
    for (uint32_t i = 8; i < 16; i++) tmem[i] = 0;
    EXPECT_EQ(hashTMEM(tmem.data(), t, 16, 2, 0x8000, 5), expected(tmem, {{0, 16}, {p, 128}}, 16, 2, 0x8000, t));
}

TEST(TMEMHash, EightBitPaletteAndHalfArea) {
    auto tmem = patternedTMEM();
    const LoadTile t = tileOf(2, 1, 1, 260);  // CI8 at byte 2080: the palette area halves TMEM from version 3
    for (uint32_t i = 0; i < 8; i++) tmem[2080 + i] = uint8_t(i == 0 ? 64 : 65);
    // Version 2: 4096-byte area, so the texels are read at 2080 as they stand.
    EXPECT_EQ(hashTMEM(tmem.data(), t, 8, 1, 0xC000, 2), expected(tmem, {{2080, 8}, {2048, 2048}}, 8, 1, 0xC000, t));
    // Version 3 on: start masked into the lower half.
    const uint64_t v5 = hashTMEM(tmem.data(), t, 8, 1, 0xC000, 5);
    std::vector<uint8_t> used;
    for (uint32_t i = 0; i < 8; i++) used.push_back(tmem[32 + i]);
    uint64_t bits[4] = {};
    for (uint8_t b : used) bits[b >> 6] |= uint64_t(1) << (b & 63);
    std::vector<std::pair<uint32_t, uint32_t>> ranges{{32, 8}};
    for (uint32_t w = 0; w < 4; w++)
        for (uint32_t b = 0; b < 64; b++)
            if (bits[w] >> b & 1) ranges.push_back({2048 + w * 512 + b * 8, 8});
    std::vector<uint8_t> bytes;
    for (auto [s, n] : ranges) bytes.insert(bytes.end(), tmem.begin() + s, tmem.begin() + s + n);
    const uint8_t tail[] = {8, 0, 1, 0, 0x00, 0xC0, 0, 0, 1, 0, 1, 2};
    bytes.insert(bytes.end(), std::begin(tail), std::end(tail));
    EXPECT_EQ(v5, XXH3_64bits(bytes.data(), bytes.size()));
}

TEST(TMEMHash, TailNamesSizeAndFormat) {
    const auto tmem = patternedTMEM();
    const LoadTile a = tileOf(4, 1, 1, 0), b = tileOf(3, 1, 1, 0);
    EXPECT_NE(hashTMEM(tmem.data(), a, 8, 1, 0, 5), hashTMEM(tmem.data(), b, 8, 1, 0, 5));
    EXPECT_NE(hashTMEM(tmem.data(), a, 8, 1, 0, 5), hashTMEM(tmem.data(), a, 8, 2, 0, 5) /* reads more too */);
}

}  // namespace
