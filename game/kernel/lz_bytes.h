#pragma once
// Word-wide byte moves inside RDRAM for the LZ decoders (see rdram.h: byte a of
// RDRAM lies at host offset a XOR 3, so each host word holds one big-endian
// word). Offsets are RDRAM offsets. Each move reads and writes whole host words
// around its bytes, writing back unchanged the bytes it does not move; so every
// host word from `offset & ~3` to 12 bytes past its last byte must lie inside
// RDRAM, and a source must start at least 4 bytes into RDRAM.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace game::lz_bytes {

inline uint32_t load_host32(const uint8_t* rdram, uint32_t offset) {
    uint32_t v;
    std::memcpy(&v, rdram + offset, 4);
    return v;
}

inline void store_host32(uint8_t* rdram, uint32_t offset, uint32_t v) { std::memcpy(rdram + offset, &v, 4); }

// Bytes a..a+7 as one big-endian value (a at any alignment).
inline uint64_t load_be64(const uint8_t* rdram, uint32_t a) {
    const uint32_t w = a & ~3u;
    const unsigned shift = 8 * (a & 3u);
    uint64_t pair;
    std::memcpy(&pair, rdram + w, 8);
    const uint64_t high = std::rotl(pair, 32);
    return (high << shift) | (uint64_t{load_host32(rdram, w + 8)} >> (32 - shift));
}

inline uint32_t load_be32(const uint8_t* rdram, uint32_t a) { return static_cast<uint32_t>(load_be64(rdram, a) >> 32); }

// The bytes of the aligned word at `w` picked by `mask` (big-endian lanes) set from `v`.
inline void merge_word(uint8_t* rdram, uint32_t w, uint32_t v, uint32_t mask) {
    store_host32(rdram, w, (load_host32(rdram, w) & ~mask) | (v & mask));
}

// Byte i of `to`'s `n` bytes set from byte i of `from`'s, in rising order of i,
// each written before the next is read: `to` may lie inside `from`'s bytes only
// at least `step` (4 or 8) bytes after `from`, and `from` not inside `to`'s bytes.
template <uint32_t step>
inline void copy_forward(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t n) {
    static_assert(step == 4 || step == 8);
    // The bytes up to `to`'s next word boundary (none when it is aligned).
    const uint32_t lead = to & 3u;
    const uint32_t head = std::min((4 - lead) & 3u, n);
    const uint64_t ones = 0xFFFFFFFFu;
    merge_word(rdram, to - lead, load_be32(rdram, from - lead),
               static_cast<uint32_t>((ones >> (8 * lead)) & ~(ones >> (8 * (lead + head)))));
    to += head;
    from += head;
    n -= head;
    if constexpr (step == 8) {
        for (; n >= 8; n -= 8, to += 8, from += 8) {
            const uint64_t v = std::rotl(load_be64(rdram, from), 32);
            std::memcpy(rdram + to, &v, 8);
        }
    }
    for (; n >= 4; n -= 4, to += 4, from += 4) store_host32(rdram, to, load_be32(rdram, from));
    merge_word(rdram, to, load_be32(rdram, from), static_cast<uint32_t>(~uint64_t{0} << (32 - 8 * n)));
}

// `n` bytes of `value` from `to`.
inline void fill(uint8_t* rdram, uint32_t to, uint32_t n, uint8_t value) {
    const uint32_t word = value * 0x01010101u;
    const uint32_t lead = to & 3u;
    const uint32_t head = std::min((4 - lead) & 3u, n);
    const uint64_t ones = 0xFFFFFFFFu;
    merge_word(rdram, to - lead, word, static_cast<uint32_t>((ones >> (8 * lead)) & ~(ones >> (8 * (lead + head)))));
    to += head;
    n -= head;
    const uint64_t pairs[2] = {word * 0x100000001ull, word * 0x100000001ull};
    for (; n >= 16; n -= 16, to += 16) std::memcpy(rdram + to, pairs, 16);
    if (n >= 8) {
        std::memcpy(rdram + to, pairs, 8);
        to += 8;
        n -= 8;
    }
    if (n > 4) {
        store_host32(rdram, to, word);
        to += 4;
        n -= 4;
    }
    merge_word(rdram, to, word, static_cast<uint32_t>(~uint64_t{0} << (32 - 8 * n)));  // 0..4 bytes
}

}  // namespace game::lz_bytes
