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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// `n` (up to 36) bytes of `from` to `to`, no byte of either inside the other:
// all of them read before any is written.
inline void copy_apart(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t n) {
#if defined(__SSE2__)
    const uint32_t end = to + n;
    const uint32_t first = (to + 3) & ~3u, last = end & ~3u;  // the whole words [first, last)
    if (first > last) return copy_forward<4>(rdram, to, from, n);  // inside one word
    // Word w of the output is the big-endian word at w + shift of the source;
    // four of them from host words, each source word's bytes shifted up and
    // the next one's in.
    const uint32_t lead = to & 3u, head_word = to - lead;
    const uint32_t shift = from - to;
    const uint32_t bits = 8 * (shift & 3u);
    const __m128i up = _mm_cvtsi32_si128(static_cast<int>(bits)), down = _mm_cvtsi32_si128(static_cast<int>(32 - bits));
    auto four_words = [&](uint32_t w) {
        const uint32_t at = (w + shift) & ~3u;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rdram + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rdram + at + 4));
        return _mm_or_si128(_mm_sll_epi32(a, up), _mm_srl_epi32(b, down));
    };
    // The partial words at either end (no bytes at the head when `to` is aligned,
    // none at the tail when `end` is).
    const uint64_t ones = 0xFFFFFFFFu;
    const uint32_t head = load_be32(rdram, head_word + shift), tail = load_be32(rdram, last + shift);
    const uint32_t head_mask = lead != 0 ? static_cast<uint32_t>(ones >> (8 * lead)) : 0;
    const uint32_t tail_mask = static_cast<uint32_t>(~(ones >> (8 * (end & 3u))));
    const uint32_t words = (last - first) / 4;
    if (words >= 4) {
        const __m128i low = four_words(first), high = four_words(last - 16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rdram + first), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rdram + last - 16), high);
    } else if (words >= 2) {
        const __m128i low = four_words(first), high = four_words(last - 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rdram + first), low);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rdram + last - 8), high);
    } else if (words == 1) {
        store_host32(rdram, first, load_be32(rdram, first + shift));
    }
    merge_word(rdram, head_word, head, head_mask);
    merge_word(rdram, last, tail, tail_mask);
#else
    copy_forward<8>(rdram, to, from, n);
#endif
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
