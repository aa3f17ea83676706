#pragma once
// Vector helpers the audio commands' eight-lane paths share: DMEM's halves,
// which sit pairwise swapped within each host word, and the fractional multiply
// with SSE2 alone or with SSSE3's rounding multiply.
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rsp {

#if defined(__SSE2__)
// An aligned 16-byte block of DMEM read as host int16 lanes gives elements 1, 0,
// 3, 2, 5, 4, 7, 6; the same swap puts them in order (and back).
inline __m128i swap_halves(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1); }

// Fractional multiply of eight lane pairs: clamp16((2ab + 0x8000) >> 16).
inline __m128i vmulf_lanes(__m128i a, __m128i b) {
    const __m128i lo = _mm_mullo_epi16(a, b), hi = _mm_mulhi_epi16(a, b);
    const __m128i round = _mm_set1_epi32(0x4000);
    return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(_mm_unpacklo_epi16(lo, hi), round), 15),
                           _mm_srai_epi32(_mm_add_epi32(_mm_unpackhi_epi16(lo, hi), round), 15));
}

struct PlainProducts {
    static __m128i vmulf(__m128i a, __m128i b) { return vmulf_lanes(a, b); }
};

#if defined(__x86_64__)
// The rounding multiply gives (ab + 0x4000) >> 15 in 16 bits: the same but for
// -32768 * -32768, whose 32768 wraps to -32768 and is turned to 32767. Only
// for code compiled for SSSE3, chosen when asp_ssse3() says so.
struct RoundingProducts {
    __attribute__((target("ssse3"))) static __m128i vmulf(__m128i a, __m128i b) {
        const __m128i r = _mm_mulhrs_epi16(a, b);
        return _mm_xor_si128(r, _mm_cmpeq_epi16(r, _mm_set1_epi16(INT16_MIN)));
    }
};
#endif
#endif

}  // namespace rsp
