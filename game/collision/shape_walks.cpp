// The mesh walks: past the marker records, then either the one triangle run or
// the box index, whose records point at the runs that the segment's integer box
// touches; and the two points a hit gives (the contact point on the segment, the
// slide point in front of the plane).
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "game/collision/box_tests.h"
#include "game/collision/collision_mesh.h"
#include "game/vram/collision.h"
#include "runtime/rdram.h"

namespace game {
namespace {

using namespace collision;

enum class Walk { nearest, first };

// A box record that is not word-aligned, read half by half.
bool apart_by_halves(uint8_t* rdram, uint32_t rec, const SegmentIntBox& seg) {
    for (uint32_t a = 0; a < 3; ++a) {
        const int16_t lo = vuderu::load_s16(rdram, rec + 0x08 + 2 * a), hi = vuderu::load_s16(rdram, rec + 0x0E + 2 * a);
        if (lo > seg.hi[a] || hi < seg.lo[a]) return true;
    }
    return false;
}

// From the word-aligned box record `rec` (inside RDRAM) on: the first record
// that is the end record or touches the segment's box, or the first one that
// would leave RDRAM.
[[gnu::always_inline]] inline uint32_t next_touching_baseline(uint8_t* rdram, uint32_t rec, const BoxRecordTest& seg) {
    const uint8_t* p = vuderu::rdram_at(rdram, rec);
    uint32_t n = (vuderu::kRdramVramBase + vuderu::kRdramSize - rec) / kRecord;
    // Two records a step while both are boxes apart from the segment's.
    for (; n >= 2 && p[3] != kEnd && p[kRecord + 3] != kEnd && seg.both_apart(p); n -= 2)
        p += 2 * kRecord, rec += 2 * kRecord;
    for (; n != 0; --n, p += kRecord, rec += kRecord)
        if (p[3] == kEnd || !seg.apart(p)) return rec;
    return rec;
}

using NextTouching = uint32_t (*)(uint8_t*, uint32_t, const BoxRecordTest&);

#if defined(__x86_64__) && defined(__SSE2__)
#define CV_BOX_SCAN_AVX2 1
// Two records' words 2-4 (the bounds) and the word 0 after each (the next
// record's type in the top byte), one record in each 128-bit lane.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i record_lanes(const uint8_t* lo,
                                                                                   const uint8_t* hi) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + 8))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + 8)), 1);
}

// Four records' flag bytes, a byte a record (bits 0-5 its bounds apart from the
// segment's box, bit 7 the record after it not the end record): bit 8k + 7 set
// when record k touches the segment's box or the end record follows it.
inline uint32_t stop_bits(uint32_t m) {
    const uint32_t apart = (m & 0x3F3F3F3Fu) + 0x7F7F7F7Fu;
    return ~(apart & m) & 0x80808080u;
}

// The same as next_touching_baseline, four records a step in two 256-bit compares.
__attribute__((target("avx2"))) inline uint32_t next_touching_avx2(uint8_t* rdram, uint32_t rec,
                                                                   const BoxRecordTest& seg) {
    const uint8_t* p = vuderu::rdram_at(rdram, rec);
    uint32_t n = (vuderu::kRdramVramBase + vuderu::kRdramSize - rec) / kRecord;
    if (n >= 5 && p[3] != kEnd) {
        // For a record's words 2-4 and the next record's word 0 (lane 7: its type in
        // the top byte): the bounds moved down two lanes, and in lane 7 one of the
        // two comparisons true unless the type is the end record's (-256..-1).
        const __m256i above = _mm256_broadcastsi128_si256(
            _mm_insert_epi16(_mm_shuffle_epi32(seg.above, _MM_SHUFFLE(0, 3, 2, 1)), -1, 7));
        const __m256i below = _mm256_broadcastsi128_si256(
            _mm_insert_epi16(_mm_shuffle_epi32(seg.below, _MM_SHUFFLE(0, 3, 2, 1)), -256, 7));
        for (; n >= 5; p += 4 * kRecord, rec += 4 * kRecord, n -= 4) {
            const __m256i r02 = record_lanes(p, p + 2 * kRecord), r13 = record_lanes(p + kRecord, p + 3 * kRecord);
            const __m256i f02 = _mm256_or_si256(_mm256_cmpgt_epi16(r02, above), _mm256_cmpgt_epi16(below, r02));
            const __m256i f13 = _mm256_or_si256(_mm256_cmpgt_epi16(r13, above), _mm256_cmpgt_epi16(below, r13));
            // The flag bytes of records 0 1 | 2 3.
            const uint32_t stops =
                stop_bits(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(f02, f13))));
            if (stops != 0) {
                _mm256_zeroupper();
                // Not the end record: there it if it touches the segment's box, else the end record after it.
                const uint32_t k = static_cast<uint32_t>(__builtin_ctz(stops)) >> 3;
                return seg.apart(p + k * kRecord) ? rec + (k + 1) * kRecord : rec + k * kRecord;
            }
        }
        _mm256_zeroupper();
    }
    return next_touching_baseline(rdram, rec, seg);
}
#endif

BoxScan g_box_scan = best_box_scan();

template <Walk kind, NextTouching next_touching>
[[gnu::always_inline]] inline uint32_t walk(uint8_t* rdram, vuderu_context* ctx, uint32_t run, const char* name,
                                            uint32_t vram) {
    const uint32_t blk = arg0(ctx);
    if (kind == Walk::nearest) store_f32(rdram, blk + block::best, kFar);
    uint32_t cursor = load_u32(rdram, blk + block::cursor);
    // Marker records: any number before the nearest walk, one before the others.
    if (!mesh_record_ok(cursor, name, vram)) return 0;
    if (vuderu::load_u8(rdram, cursor) == kMarker) {
        do {
            cursor += kRecord;
            store_u32(rdram, blk + block::cursor, cursor);
            if (!mesh_record_ok(cursor, name, vram)) return 0;
        } while (kind == Walk::nearest && vuderu::load_u8(rdram, cursor) == kMarker);
    }
    if (vuderu::load_u8(rdram, cursor) != kBoxIndex) return call(rdram, ctx, run, blk) != 0 ? 1 : 0;

    float s[3], e[3];
    for (uint32_t a = 0; a < 3; ++a) {
        s[a] = load_f32(rdram, blk + block::start + 4 * a);
        e[a] = load_f32(rdram, blk + block::end + 4 * a);
    }
    const uint32_t header = cursor;
    const bool aligned = (header & 3) == 0;
    const BoxRecordTest seg(s, e);
    SegmentIntBox halves;  // records that are not word-aligned
    if (!aligned) halves = SegmentIntBox(s, e);
    uint32_t found = 0;
    for (uint32_t rec = header;; rec += kRecord) {
        if (aligned && record_in_rdram(rec)) rec = next_touching(rdram, rec, seg);
        if (!record_in_rdram(rec) && !mesh_record_ok(rec, name, vram)) break;
        if (vuderu::load_u8(rdram, rec) == kEnd) break;
        if (!aligned && apart_by_halves(rdram, rec, halves)) continue;
        const int32_t k = vuderu::load_s16(rdram, rec + 0x04);
        store_u32(rdram, blk + block::cursor, header + kRecord * static_cast<uint32_t>(k));
        if (call(rdram, ctx, run, blk) != 0) {
            if (kind == Walk::first) return 1;
            found = 1;
        }
    }
    return found;
}

// The walk with the box index scan chosen: each scan's walk compiled whole for
// its instructions.
template <Walk kind>
uint32_t walk_baseline(uint8_t* rdram, vuderu_context* ctx, uint32_t run, const char* name, uint32_t vram) {
    return walk<kind, next_touching_baseline>(rdram, ctx, run, name, vram);
}
#if defined(CV_BOX_SCAN_AVX2)
template <Walk kind>
[[gnu::flatten]] __attribute__((target("avx2"))) uint32_t walk_avx2(uint8_t* rdram, vuderu_context* ctx, uint32_t run,
                                                                     const char* name, uint32_t vram) {
    return walk<kind, next_touching_avx2>(rdram, ctx, run, name, vram);
}
#endif
template <Walk kind>
uint32_t scan_walk(uint8_t* rdram, vuderu_context* ctx, uint32_t run, const char* name, uint32_t vram) {
#if defined(CV_BOX_SCAN_AVX2)
    if (g_box_scan == BoxScan::avx2) return walk_avx2<kind>(rdram, ctx, run, name, vram);
#endif
    return walk_baseline<kind>(rdram, ctx, run, name, vram);
}

}  // namespace

namespace collision {

BoxScan best_box_scan() {
#if defined(CV_BOX_SCAN_AVX2)
    // The first Zen cores run each 256-bit operation as two 128-bit halves: there
    // the 256-bit step costs more than the 128-bit one.
    __builtin_cpu_init();  // called from a static initialiser too
    if (__builtin_cpu_supports("avx2") && !__builtin_cpu_is("znver1")) return BoxScan::avx2;
#endif
    return BoxScan::baseline;
}

BoxScan box_scan() { return g_box_scan; }

bool select_box_scan(BoxScan scan) {
#if defined(CV_BOX_SCAN_AVX2)
    __builtin_cpu_init();
    if (scan == BoxScan::avx2 && !__builtin_cpu_supports("avx2")) return false;
#else
    if (scan == BoxScan::avx2) return false;
#endif
    g_box_scan = scan;
    return true;
}

}  // namespace collision

// a0 hit query block at a mesh: the nearest crossing of all its runs.
void shape_list_nearest_hit(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, scan_walk<Walk::nearest>(rdram, ctx, vram::triangle_list_nearest_crossing, "shape_list_nearest_hit",
                     vram::shape_list_nearest_hit));
}

// a0 hit query block at a mesh: 1 at the first run crossed from the front.
void shape_list_any_hit(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, scan_walk<Walk::first>(rdram, ctx, vram::triangle_list_any_crossing, "shape_list_any_hit",
                     vram::shape_list_any_hit));
}

// a0 hit query block at a mesh: 1 at the first run touched from either side.
void mesh_any_crossing_two_sided(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, scan_walk<Walk::first>(rdram, ctx, vram::shape_run_any_hit_exact, "mesh_any_crossing_two_sided",
                     vram::mesh_any_crossing_two_sided));
}

// a0 block after a hit, a1..a3 the outputs: where the segment meets the hit
// plane, 0.25 back along the segment toward its start.
void query_hit_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t blk = arg0(ctx), out[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    const Vec3 s = load_vec(rdram, blk + block::start), d = load_vec(rdram, blk + block::end) - s;
    const Vec3 n = load_vec(rdram, blk + block::normal);
    const float c = load_f32(rdram, blk + block::plane);
    const float len = collision::game_sqrt(rdram, ctx, d.x * d.x + d.y * d.y + d.z * d.z);
    const float t = (-(n.x * s.x) - n.y * s.y - n.z * s.z - c) / (n.x * d.x + n.y * d.y + n.z * d.z);
    const float sv[3] = {s.x, s.y, s.z}, dv[3] = {d.x, d.y, d.z};
    for (uint32_t a = 0; a < 3; ++a) store_f32(rdram, out[a], fpu(sv[a] + dv[a] * t - dv[a] / (4.0f * len)));
}

// a0 block after a hit, a1..a3 the outputs: the segment's end moved onto the hit
// plane and 0.25 out along its unit normal. A zero normal gives the FPU's NaN.
void hit_slide_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t blk = arg0(ctx), out[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    const Vec3 e = load_vec(rdram, blk + block::end), n = load_vec(rdram, blk + block::normal);
    const float d = load_f32(rdram, blk + block::plane);
    const float nn = n.x * n.x + n.y * n.y + n.z * n.z;
    const float t = (-n.x * e.x - n.y * e.y - n.z * e.z - d) / nn;
    const float len = collision::game_sqrt(rdram, ctx, nn);
    const float ev[3] = {e.x, e.y, e.z}, nv[3] = {n.x, n.y, n.z};
    for (uint32_t a = 0; a < 3; ++a) store_f32(rdram, out[a], fpu(ev[a] + nv[a] * t + nv[a] / (4.0f * len)));
}

}  // namespace game
