#pragma once
// The integer box tests of the mesh walks, a whole 20-byte record at a time: a
// box index record against the segment's integer box, and a triangle's bounds
// against the thresholds of the segment's float box. Records are read straight
// from host memory after the caller's one check that all 20 bytes lie in RDRAM
// (record_in_rdram), with SSE2 where the host has it.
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

// A box index record against the segment's integer box: apart when on some
// axis the box's minimum is above the segment's maximum or its maximum below
// the segment's minimum.
struct BoxRecordTest {
    int16_t lo[3], hi[3];  // the segment's box, x y z
    bool apart(const Raw& r) const {
        return (r.x1() > hi[0]) | (r.x2() < lo[0]) | (r.y1() > hi[1]) | (r.y2() < lo[1]) | (r.z1() > hi[2]) |
               (r.z2() < lo[2]);
    }
#if defined(__SSE2__)
    __m128i above, below;
    void prepare() {
        // Lanes of the record's words 1-4 as host halves: z0 y0 | y1 x1 | x2 z1 | z2 y2,
        // in a box record: - k | lo.y lo.x | hi.x lo.z | hi.z hi.y.
        above = _mm_setr_epi16(32767, 32767, hi[1], hi[0], 32767, hi[2], 32767, 32767);
        below = _mm_setr_epi16(-32768, -32768, -32768, -32768, lo[0], -32768, lo[2], lo[1]);
    }
    // The record at host `p`, word-aligned in RDRAM.
    bool apart(const uint8_t* p) const {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(r, above), _mm_cmpgt_epi16(below, r))) != 0;
    }
#else
    void prepare() {}
    bool apart(const uint8_t* p) const { return apart(host_raw(p)); }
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
    // The record at host `p`, word-aligned in RDRAM.
    bool outside(const uint8_t* p) const {
        uint32_t w0;
        std::memcpy(&w0, p, 4);
        const int32_t x0 = static_cast<int16_t>(w0);
        // Lanes (one mask bit pair each): z0 y0 y1 x1 x2 z1 z2 y2.
        constexpr uint32_t kX = 0x0140, kY = 0x4014, kZ = 0x1401;
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        const uint32_t up = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi16(r, above)));
        const uint32_t down = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi16(below, r)));
        const bool x = ((up & kX) == kX && x0 > hi[0]) | ((down & kX) == kX && x0 < lo[0]);
        const bool yz = ((up & kY) == kY) | ((down & kY) == kY) | ((up & kZ) == kZ) | ((down & kZ) == kZ);
        return all_outside | x | yz;
    }
#else
    bool outside(const uint8_t* p) const { return outside(host_raw(p)); }
#endif
};

}  // namespace game::collision
