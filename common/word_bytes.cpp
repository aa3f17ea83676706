/*
 * Reverses the bytes of 32-bit words with an AVX2 loop where an x86-64 CPU has it, and otherwise
 * with a scalar loop that also finishes the AVX2 loop's remainder.
 */
#include "common/word_bytes.h"

#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace cvbytes {
namespace {

void swap_scalar(uint8_t* destination, const uint8_t* source, size_t words) {
    for (size_t i = 0; i < words; ++i) {
        uint32_t word;
        // memcpy lets both pointers be unaligned.
        std::memcpy(&word, source + i * 4, 4);
        word = __builtin_bswap32(word);
        std::memcpy(destination + i * 4, &word, 4);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void swap_avx2(uint8_t* destination, const uint8_t* source, size_t words) {
    // The shuffle works within each 16-byte half, so the indices 0 to 15 are given twice.
    const __m256i order = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                           4, 11, 10, 9, 8, 15, 14, 13, 12);
    size_t i = 0;
    for (; i + 8 <= words; i += 8) {
        // All 32 bytes are loaded before any is stored, which keeps swapping in place correct.
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i * 4), _mm256_shuffle_epi8(v, order));
    }
    // Of 19 words, two steps swap 16 and this the last 3.
    swap_scalar(destination + i * 4, source + i * 4, words - i);
}
#endif

}  // namespace

void swap_word_bytes(uint8_t* destination, const uint8_t* source, size_t words) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        swap_avx2(destination, source, words);
        return;
    }
#endif
    swap_scalar(destination, source, words);
}

}  // namespace cvbytes
