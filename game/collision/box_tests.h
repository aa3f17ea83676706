#pragma once
// The integer box tests of the mesh walks, a whole 20-byte record at a time: a
// box index record against the segment's integer box, and a triangle's bounds
// against the thresholds of the segment's float box. Records are read straight
// from host memory after the caller's one check that all 20 bytes lie in RDRAM
// (record_in_rdram), with SSE2 where the host has it.
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/collision/collision_mesh.h"
#include "runtime/rdram.h"

namespace game::collision {

// trunc.w.s, then the low 16 bits as a signed value: what a float bound of the
// segment becomes in the box index's test (NaN and out-of-range give
// 0x7FFFFFFF, so -1).
inline int16_t trunc_s16(float f) {
#if defined(__SSE2__)
    const int32_t i = _mm_cvttss_si32(_mm_set_ss(f));  // 0x80000000 when invalid
    if (i == INT32_MIN && f != -2147483648.0f) [[unlikely]]
        return -1;
    return static_cast<int16_t>(i);
#else
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) return -1;
    return static_cast<int16_t>(static_cast<int32_t>(f));
#endif
}

// A word-aligned record's five words, straight from host memory.
inline Raw host_raw(const uint8_t* p) {
    Raw r;
    std::memcpy(r.w, p, sizeof r.w);
    return r;
}

// The segment's box in integers, as the box index tests it: per axis the
// smaller and the larger of start and end (e < s picks e), truncated toward
// zero, then the low 16 bits as a signed value. A box index record is apart
// when on some axis its minimum is above the segment's maximum or its maximum
// below the segment's minimum.
struct SegmentIntBox {
    int16_t lo[3] = {}, hi[3] = {};
    SegmentIntBox() = default;
    SegmentIntBox(const float (&s)[3], const float (&e)[3]) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = trunc_s16(e[a] < s[a] ? e[a] : s[a]);
            hi[a] = trunc_s16(e[a] < s[a] ? s[a] : e[a]);
        }
    }
    bool apart(const Raw& r) const {
        return (r.x1() > hi[0]) | (r.x2() < lo[0]) | (r.y1() > hi[1]) | (r.y2() < lo[1]) | (r.z1() > hi[2]) |
               (r.z2() < lo[2]);
    }
};

#if defined(__SSE2__)
// trunc_s16 of four lanes, each left sign-extended in its 32-bit lane.
inline __m128i trunc_s16x4(__m128 f) {
    __m128i i = _mm_cvttps_epi32(f);  // 0x80000000 when invalid
    const __m128i invalid = _mm_andnot_si128(_mm_castps_si128(_mm_cmpeq_ps(f, _mm_set1_ps(-2147483648.0f))),
                                             _mm_cmpeq_epi32(i, _mm_set1_epi32(INT32_MIN)));
    i = _mm_or_si128(i, invalid);  // invalid: 0x7FFFFFFF, whose low half is -1 as well
    return _mm_srai_epi32(_mm_slli_epi32(i, 16), 16);
}
#endif

// How the box index walk tests its word-aligned records: two a step in 128-bit
// compares (SSE2; the plain test without it), or four a step in two 256-bit ones (AVX2).
enum class BoxScan { baseline, avx2 };
// The faster on this host: AVX2 where the host has it, unless its 256-bit
// operations run as two 128-bit halves (the first Zen cores).
BoxScan best_box_scan();
// The one the walks use: best_box_scan() unless select_box_scan chose another
// (for tests and measurements). select_box_scan returns false, leaving the
// choice as it was, when the host lacks the instructions.
BoxScan box_scan();
bool select_box_scan(BoxScan scan);

// The same test on word-aligned records, the whole record at once.
struct BoxRecordTest {
#if defined(__SSE2__)
    __m128i above, below;
    BoxRecordTest(const float (&s)[3], const float (&e)[3]) {
        // Lanes of the record's words 1-4 as host halves: z0 y0 | y1 x1 | x2 z1 | z2 y2,
        // in a box record: - k | lo.y lo.x | hi.x lo.z | hi.z hi.y. `above` holds the
        // segment's maximum in the lanes of the box's minimum, `below` its minimum
        // in those of the box's maximum; other lanes never compare true.
        const __m128 s4 = _mm_setr_ps(s[0], s[1], s[2], 0.0f), e4 = _mm_setr_ps(e[0], e[1], e[2], 0.0f);
        const __m128 lt = _mm_cmplt_ps(e4, s4);
        const __m128 lo = _mm_or_ps(_mm_and_ps(lt, e4), _mm_andnot_ps(lt, s4));
        const __m128 hi = _mm_or_ps(_mm_and_ps(lt, s4), _mm_andnot_ps(lt, e4));
        // Halves hx hy hz 0 lx ly lz 0, then placed in the lanes they are compared in.
        const __m128i packed = _mm_packs_epi32(trunc_s16x4(hi), trunc_s16x4(lo));
        const __m128i his = _mm_unpacklo_epi64(packed, packed);
        const __m128i hi_lanes = _mm_shufflehi_epi16(_mm_shufflelo_epi16(his, _MM_SHUFFLE(0, 1, 0, 0)), _MM_SHUFFLE(0, 0, 2, 0));
        const __m128i lo_lanes = _mm_shufflehi_epi16(packed, _MM_SHUFFLE(1, 2, 0, 0));
        const __m128i used_above = _mm_setr_epi16(0, 0, -1, -1, 0, -1, 0, 0);
        const __m128i used_below = _mm_setr_epi16(0, 0, 0, 0, -1, 0, -1, -1);
        above = _mm_or_si128(_mm_and_si128(used_above, hi_lanes), _mm_andnot_si128(used_above, _mm_set1_epi16(32767)));
        below = _mm_or_si128(_mm_and_si128(used_below, lo_lanes), _mm_andnot_si128(used_below, _mm_set1_epi16(-32768)));
    }
    // The record at host `p`, word-aligned in RDRAM.
    bool apart(const uint8_t* p) const {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(r, above), _mm_cmpgt_epi16(below, r))) != 0;
    }
    // The records at `p` and the one after it: whether both are apart.
    bool both_apart(const uint8_t* p) const {
        const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + kRecord + 4));
        const int m0 = _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(r0, above), _mm_cmpgt_epi16(below, r0)));
        const int m1 = _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(r1, above), _mm_cmpgt_epi16(below, r1)));
        return (m0 != 0) & (m1 != 0);
    }
#else
    SegmentIntBox box;
    BoxRecordTest(const float (&s)[3], const float (&e)[3]) : box(s, e) {}
    bool apart(const uint8_t* p) const { return box.apart(host_raw(p)); }
    bool both_apart(const uint8_t* p) const { return apart(p) && apart(p + kRecord); }
#endif
};

// A triangle's integer bounds against integer thresholds: outside when on some
// axis all three vertices lie above `hi` or all three below `lo`. Thresholds
// are in -40000..40000; one beyond the 16-bit range puts every triangle outside
// (`all_outside`) or none on its side.
struct TriangleBoxTest {
    int32_t hi[3], lo[3];
    bool all_outside = false;
#if defined(__SSE2__)
    __m128i above, below;
#endif
    void prepare() {
        int16_t h[3], l[3];
        all_outside = false;
        for (int a = 0; a < 3; ++a) {
            all_outside |= hi[a] < -32768 || lo[a] > 32767;
            h[a] = static_cast<int16_t>(hi[a] > 32767 ? 32767 : hi[a] < -32768 ? -32768 : hi[a]);
            l[a] = static_cast<int16_t>(lo[a] < -32768 ? -32768 : lo[a] > 32767 ? 32767 : lo[a]);
        }
#if defined(__SSE2__)
        above = _mm_setr_epi16(h[2], h[1], h[1], h[0], h[0], h[2], h[2], h[1]);
        below = _mm_setr_epi16(l[2], l[1], l[1], l[0], l[0], l[2], l[2], l[1]);
#endif
    }
    bool outside(const Raw& t) const {
        const int32_t v[3][3] = {{t.x0(), t.x1(), t.x2()}, {t.y0(), t.y1(), t.y2()}, {t.z0(), t.z1(), t.z2()}};
        bool out = all_outside;
        for (int a = 0; a < 3; ++a)
            out |= (v[a][0] > hi[a] && v[a][1] > hi[a] && v[a][2] > hi[a]) ||
                   (v[a][0] < lo[a] && v[a][1] < lo[a] && v[a][2] < lo[a]);
        return out;
    }
#if defined(__SSE2__)
    // Lanes of the record's words 1-4 as host halves: z0 y0 y1 x1 x2 z1 z2 y2; with
    // the x0 comparison as bit 8, an index of kAllOnAnAxis.
    static constexpr std::array<bool, 512> kAllOnAnAxis = [] {
        std::array<bool, 512> t{};
        for (uint32_t i = 0; i < 512; ++i)
            t[i] = (i & 0x118) == 0x118 || (i & 0x86) == 0x86 || (i & 0x61) == 0x61;
        return t;
    }();
    // The record at host `p`, word-aligned in RDRAM.
    bool outside(const uint8_t* p) const {
        uint32_t w0;
        std::memcpy(&w0, p, 4);
        const int32_t x0 = static_cast<int16_t>(w0);
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        // Bytes 0-7: the lanes above `hi`, bytes 8-15: those below `lo`.
        const uint32_t m = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(r, above), _mm_cmpgt_epi16(below, r))));
        const uint32_t up = (m & 0xFF) | (static_cast<uint32_t>(x0 > hi[0]) << 8);
        const uint32_t down = (m >> 8) | (static_cast<uint32_t>(x0 < lo[0]) << 8);
        return all_outside | kAllOnAnAxis[up] | kAllOnAnAxis[down];
    }
#else
    bool outside(const uint8_t* p) const { return outside(host_raw(p)); }
#endif
};

}  // namespace game::collision
