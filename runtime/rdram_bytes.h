#pragma once
// Blocks of bytes into RDRAM (see rdram.h): byte i of a block at RDRAM offset
// `offset` lies at (offset + i) XOR 3. The words inside a block are stored
// whole, one byte swap each; only its unaligned ends go byte by byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/word_bytes.h"

namespace vuderu {

// Big-endian bytes `src[0..n)` to RDRAM from offset `offset`.
inline void copy_to_rdram(uint8_t* rdram, uint32_t offset, const uint8_t* src, size_t n) {
    size_t i = 0;
    for (; i < n && ((offset + i) & 3u) != 0; ++i) rdram[(offset + i) ^ 3u] = src[i];
    const size_t words = (n - i) / 4;
    if (words >= 8) {
        cvbytes::swap_word_bytes(rdram + offset + i, src + i, words);
        i += words * 4;
    }
    for (; i + 4 <= n; i += 4) {
        uint32_t word;
        std::memcpy(&word, src + i, 4);
        word = __builtin_bswap32(word);
        std::memcpy(rdram + offset + i, &word, 4);
    }
    for (; i < n; ++i) rdram[(offset + i) ^ 3u] = src[i];
}

// `n` bytes of `value` to RDRAM from offset `offset`.
inline void fill_rdram(uint8_t* rdram, uint32_t offset, size_t n, uint8_t value) {
    size_t i = 0;
    for (; i < n && ((offset + i) & 3u) != 0; ++i) rdram[(offset + i) ^ 3u] = value;
    const size_t whole = (n - i) & ~size_t{3};
    std::memset(rdram + offset + i, value, whole);  // the same byte in every lane: no swap
    for (i += whole; i < n; ++i) rdram[(offset + i) ^ 3u] = value;
}

}  // namespace vuderu
