// RESAMPLE: reads the input at a fractional step and filters four input samples
// per output with coefficients chosen by the position's fraction. Eight outputs
// are made per block; their positions, input addresses and coefficient addresses
// are computed lane by lane from the constant vectors of the microcode's data.
#include "rsp/asp_task.h"

#include "rsp/asp_isa.h"
#include "rsp/asp_lanes.h"

namespace rsp {
namespace {

constexpr int kRegOut = 10;

constexpr uint32_t kFraction = 0xF98;
constexpr uint32_t kBackStep = 0xF9A;
constexpr uint32_t kSavedBlock = 0xFA0;
constexpr uint32_t kInputAddrs = 0xFB0;
constexpr uint32_t kCoefAddrs = 0xFC0;
constexpr uint32_t kStateAddr = 0xFD0;
constexpr uint32_t kTableBase = 0xC0;
constexpr uint16_t kIndexMultiplier = 0x40;

struct Lanes {
    int16_t e[8];
};

inline Lanes load_const(uint32_t a) {
    Lanes l;
    for (int k = 0; k < 8; ++k) l.e[k] = dmem_s16(a + 2 * k);
    return l;
}

struct ResampleConstants {
    Lanes c040, c050, c060, c070, c080, c090, c0a0;
    uint16_t base;   // in - 8
    uint16_t pitch;
};

struct Positions {
    int16_t p[8];   // integer parts
    uint16_t f[8];  // fractions
    uint16_t a[8];  // input byte addresses
    uint16_t t[8];  // coefficient addresses
};

// The fraction, input and coefficient addresses of each lane, continuing from
// the accumulator that produced the integer parts.
inline void finish_positions(const ResampleConstants& c, const int64_t* acc, Positions& pos) {
    for (int k = 0; k < 8; ++k) {
        const uint16_t c050 = u16(c.c050.e[k]);
        pos.f[k] = acc_low_fit(acc[k] + int64_t{c050} * c.c060.e[0]);
        pos.a[k] = acc_low_fit(int64_t{c050} * static_cast<int16_t>(c.base) + int64_t{u16(pos.p[k])} * c.c060.e[2]);
        const uint16_t index = acc_low_fit((int64_t{pos.f[k]} * kIndexMultiplier) >> 16);
        pos.t[k] = acc_low_fit(int64_t{index} * c.c060.e[4] + int64_t{c050} * static_cast<int16_t>(kTableBase));
    }
}

void first_positions(const ResampleConstants& c, uint16_t f0, Positions& pos) {
    int64_t acc[8];
    for (int k = 0; k < 8; ++k) {
        const int16_t d = clamp16(int32_t{c.c040.e[k]} - c.c050.e[k]);
        const int16_t x = clamp16(int32_t{d} - c.c050.e[k]);
        acc[k] = int64_t{c.c050.e[k]} * f0 + int64_t{x} * c.pitch;
        pos.p[k] = acc_mid_fit(acc[k]);
    }
    finish_positions(c, acc, pos);
}

void next_positions(const ResampleConstants& c, Positions& pos) {
    const uint16_t f7 = pos.f[7];
    const int16_t p7 = pos.p[7];
    int64_t acc[8];
    for (int k = 0; k < 8; ++k) {
        acc[k] = int64_t{c.c050.e[k]} * f7 + (int64_t{c.c050.e[k]} * p7) * 65536 + int64_t{c.c040.e[k]} * c.pitch;
        pos.p[k] = acc_mid_fit(acc[k]);
    }
    finish_positions(c, acc, pos);
}

// The filtered value of outputs k and k + 1: four fractional products each,
// summed with saturation in pairs.
#if defined(__SSE2__)
inline __m128i gather8(uint32_t a, uint32_t b) {
    __m128i v = _mm_cvtsi32_si128(static_cast<uint16_t>(dmem_s16(a)));
    v = _mm_insert_epi16(v, dmem_s16(a + 2), 1);
    v = _mm_insert_epi16(v, dmem_s16(a + 4), 2);
    v = _mm_insert_epi16(v, dmem_s16(a + 6), 3);
    v = _mm_insert_epi16(v, dmem_s16(b), 4);
    v = _mm_insert_epi16(v, dmem_s16(b + 2), 5);
    v = _mm_insert_epi16(v, dmem_s16(b + 4), 6);
    return _mm_insert_epi16(v, dmem_s16(b + 6), 7);
}

// The four halves at an even address a, in the low half of a register: a
// 16-byte host load from the word that holds a, pairs put in order, shifted by
// one half when a is not word aligned.
inline __m128i four_halves(uint32_t a) {
    a &= kDmemMask;
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dmem + (a & ~3u)));
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1);
    return (a & 2) ? _mm_srli_si128(v, 2) : v;
}

// Gathers with plain loads when both addresses are even and their 16-byte host
// windows stay inside DMEM.
inline __m128i gather_pair(uint32_t a, uint32_t b) {
    const uint32_t ma = a & kDmemMask, mb = b & kDmemMask;
    if (((ma | mb) & 1) == 0 && ma < kDmemSize - 16 && mb < kDmemSize - 16)
        return _mm_unpacklo_epi64(four_halves(ma), four_halves(mb));
    return gather8(a, b);
}

inline void filter_pair(const Positions& pos, int k, int16_t* q) {
    const __m128i s = gather_pair(pos.a[k], pos.a[k + 1]);
    const __m128i c = gather_pair(pos.t[k], pos.t[k + 1]);
    const __m128i lo = _mm_mullo_epi16(s, c), hi = _mm_mulhi_epi16(s, c);
    const __m128i round = _mm_set1_epi32(0x4000);
    const __m128i p = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(_mm_unpacklo_epi16(lo, hi), round), 15),
                                      _mm_srai_epi32(_mm_add_epi32(_mm_unpackhi_epi16(lo, hi), round), 15));
    const __m128i pairs = _mm_adds_epi16(p, _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xB1), 0xB1));
    const __m128i sums = _mm_adds_epi16(pairs, _mm_shufflehi_epi16(_mm_shufflelo_epi16(pairs, 0x4E), 0x4E));
    q[k] = static_cast<int16_t>(_mm_extract_epi16(sums, 0));
    q[k + 1] = static_cast<int16_t>(_mm_extract_epi16(sums, 4));
}
#else
inline void filter_pair(const Positions& pos, int k, int16_t* q) {
    for (int i = k; i < k + 2; ++i) {
        int16_t p[4];
        for (int j = 0; j < 4; ++j) p[j] = vmulf(dmem_s16(pos.a[i] + 2 * j), dmem_s16(pos.t[i] + 2 * j));
        q[i] = clamp16(int32_t{clamp16(int32_t{p[0]} + p[1])} + clamp16(int32_t{p[2]} + p[3]));
    }
}
#endif

#if defined(__SSE2__)
// The blocks eight lanes at a time, for the common shape of the constants:
// c050 1 in every lane and weights that pick filtered values (0 or 1). The
// position accumulator is then p7 * 65536 + Y with Y = f7 + c040 * pitch
// fitting 32 bits, so its readouts follow from 32-bit lanes exactly.
struct LaneShape {
    __m128i step;        // c040 * pitch, 32-bit lanes 0-3 and 4-7
    __m128i step_hi;
    __m128i frac_step;   // the same plus c060[0]
    __m128i frac_step_hi;
    __m128i pick[4];     // weight j of each lane as a 16-bit mask
    int16_t addr_scale;  // c060[2]
    int16_t table_scale; // c060[4]
    uint16_t base;
    int32_t step7;       // lane 7's step and fraction step
    int32_t frac_step7;
    __m128i first_step[2];  // the first block's: (c040 - 2, clamped) * pitch
};

// The constant vector at DMEM address a (16-byte aligned), elements in order.
inline __m128i const_lanes(uint32_t a) {
    return swap_halves(_mm_load_si128(reinterpret_cast<const __m128i*>(dmem + a)));
}

// Eight lanes all true.
inline bool all_lanes(__m128i eq) { return _mm_movemask_epi8(eq) == 0xFFFF; }

// The shape from the constants as they stand in DMEM (c holds the same values),
// read and formed eight lanes at a time.
bool lane_shape(const ResampleConstants& c, LaneShape& s) {
    const __m128i zero = _mm_setzero_si128();
    if (!all_lanes(_mm_cmpeq_epi16(const_lanes(0x050), _mm_set1_epi16(1)))) return false;
    const uint32_t select[4] = {0x070, 0x080, 0x090, 0x0A0};
    for (int j = 0; j < 4; ++j) {
        const __m128i e = const_lanes(select[j]);
        if (!all_lanes(_mm_cmpeq_epi16(_mm_andnot_si128(_mm_set1_epi16(1), e), zero))) return false;  // 0 or 1
        s.pick[j] = _mm_sub_epi16(zero, e);
    }
    // Sample addresses are base + u16(p) * c060[2], which always fits 32 bits
    // (so their readout never clamps), and table addresses index * c060[4] + 0xC0.
    // The steps are the signed c040 times the unsigned pitch as 32-bit lanes:
    // the unsigned high half less the pitch where c040 is negative.
    const __m128i c040 = const_lanes(0x040), pitch = _mm_set1_epi16(static_cast<int16_t>(c.pitch));
    const auto steps = [&](__m128i x, __m128i* out) {
        const __m128i lo = _mm_mullo_epi16(x, pitch);
        const __m128i hi = _mm_sub_epi16(_mm_mulhi_epu16(x, pitch), _mm_and_si128(_mm_srai_epi16(x, 15), pitch));
        out[0] = _mm_unpacklo_epi16(lo, hi);
        out[1] = _mm_unpackhi_epi16(lo, hi);
    };
    __m128i step[2];
    steps(c040, step);
    s.step = step[0];
    s.step_hi = step[1];
    // The first block starts from c050 = 1: c050 * f0 + x * pitch with x = c040 - c050 - c050.
    const __m128i one = _mm_set1_epi16(1);
    steps(_mm_subs_epi16(_mm_subs_epi16(c040, one), one), s.first_step);
    const __m128i frac0 = _mm_set1_epi32(c.c060.e[0]);
    s.frac_step = _mm_add_epi32(s.step, frac0);
    s.frac_step_hi = _mm_add_epi32(s.step_hi, frac0);
    s.step7 = _mm_cvtsi128_si32(_mm_shuffle_epi32(s.step_hi, 0xFF));
    s.frac_step7 = _mm_cvtsi128_si32(_mm_shuffle_epi32(s.frac_step_hi, 0xFF));
    s.addr_scale = c.c060.e[2];
    s.table_scale = c.c060.e[4];
    s.base = c.base;
    return true;
}

inline __m128i load_lanes(const void* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store_lanes(void* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Sample and coefficient addresses of the lanes.
inline __m128i sample_addrs(const LaneShape& s, __m128i p) {
    return _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(s.base)), _mm_mullo_epi16(p, _mm_set1_epi16(s.addr_scale)));
}
inline __m128i table_addrs(const LaneShape& s, __m128i f) {
    return _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(kTableBase)),
                         _mm_mullo_epi16(_mm_srli_epi16(f, 10), _mm_set1_epi16(s.table_scale)));
}

// The next block's integer parts and fractions from lane 7's.
inline void next_lanes(const LaneShape& s, int16_t p7, uint16_t f7, __m128i& p, __m128i& f) {
    const __m128i fv = _mm_set1_epi32(f7), pv = _mm_set1_epi32(p7);
    const auto part = [&](__m128i y) { return _mm_add_epi32(_mm_srai_epi32(y, 16), pv); };
    p = _mm_packs_epi32(part(_mm_add_epi32(s.step, fv)), part(_mm_add_epi32(s.step_hi, fv)));
    // Low readout: the low 16 bits while the part above fits 16 bits signed,
    // else 0 (negative) or 0xFFFF.
    const auto frac = [&](__m128i z) {
        const __m128i h = part(z);
        const __m128i fits = _mm_cmpeq_epi32(_mm_srai_epi32(_mm_slli_epi32(h, 16), 16), h);
        const __m128i clamped = _mm_andnot_si128(_mm_srai_epi32(h, 31), _mm_set1_epi32(0xFFFF));
        const __m128i low = _mm_and_si128(z, _mm_set1_epi32(0xFFFF));
        const __m128i r = _mm_or_si128(_mm_and_si128(fits, low), _mm_andnot_si128(fits, clamped));
        return _mm_sub_epi32(r, _mm_set1_epi32(0x8000));
    };
    f = _mm_xor_si128(_mm_packs_epi32(frac(_mm_add_epi32(s.frac_step, fv)), frac(_mm_add_epi32(s.frac_step_hi, fv))),
                      _mm_set1_epi16(INT16_MIN));
}

// The four halves at DMEM address a (even, with its 16-byte host window inside
// DMEM) in the low half of a register.
inline __m128i halves_at(uint32_t a) {
    const __m128i v = swap_halves(load_lanes(dmem + (a & ~3u)));
    const __m128i odd = _mm_set1_epi32(-static_cast<int32_t>((a >> 1) & 1));
    return _mm_or_si128(_mm_andnot_si128(odd, v), _mm_and_si128(odd, _mm_srli_si128(v, 2)));
}
inline __m128i halves_at_any(uint32_t a) {
    return _mm_setr_epi16(dmem_s16(a), dmem_s16(a + 2), dmem_s16(a + 4), dmem_s16(a + 6), 0, 0, 0, 0);
}

// Rows of four halves, one per lane, as four columns of eight lanes.
inline void columns(const __m128i* g, __m128i* col) {
    const __m128i t0 = _mm_unpacklo_epi16(g[0], g[1]), t1 = _mm_unpacklo_epi16(g[2], g[3]);
    const __m128i t2 = _mm_unpacklo_epi16(g[4], g[5]), t3 = _mm_unpacklo_epi16(g[6], g[7]);
    const __m128i u0 = _mm_unpacklo_epi32(t0, t1), u1 = _mm_unpackhi_epi32(t0, t1);
    const __m128i u2 = _mm_unpacklo_epi32(t2, t3), u3 = _mm_unpackhi_epi32(t2, t3);
    col[0] = _mm_unpacklo_epi64(u0, u2);
    col[1] = _mm_unpackhi_epi64(u0, u2);
    col[2] = _mm_unpacklo_epi64(u1, u3);
    col[3] = _mm_unpackhi_epi64(u1, u3);
}

// Eight rows at the lanes' addresses, by host loads when every address is even
// and inside DMEM with its window, else half by half.
inline void gather_columns(__m128i addrs, __m128i* col) {
    alignas(16) uint16_t a[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(a), addrs);
    const __m128i bad = _mm_or_si128(_mm_subs_epu16(addrs, _mm_set1_epi16(kDmemSize - 17)),
                                     _mm_and_si128(addrs, _mm_set1_epi16(1)));
    __m128i g[8];
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(bad, _mm_setzero_si128())) == 0xFFFF) {
        for (int k = 0; k < 8; ++k) g[k] = halves_at(a[k]);
    } else {
        for (int k = 0; k < 8; ++k) g[k] = halves_at_any(a[k]);
    }
    columns(g, col);
}

// Each lane's output: the sum of the filtered values its weights pick from its
// half of the block (0/1 weights: the 16-bit wrapping sum is the low readout).
inline __m128i picked(const LaneShape& s, __m128i q) {
    const __m128i q0 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q, 0x00), 0x00);
    const __m128i q1 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q, 0x55), 0x55);
    const __m128i q2 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q, 0xAA), 0xAA);
    const __m128i q3 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q, 0xFF), 0xFF);
    return _mm_add_epi16(_mm_add_epi16(_mm_and_si128(q0, s.pick[0]), _mm_and_si128(q1, s.pick[1])),
                         _mm_add_epi16(_mm_and_si128(q2, s.pick[2]), _mm_and_si128(q3, s.pick[3])));
}

// One block's lanes: integer parts, fractions, sample and table addresses.
struct LanePositions {
    __m128i p, f, a, t;
};

// The first block's lanes from the fraction f0, into pos: next_lanes with the
// first steps and an integer part of 0.
void first_lanes(const LaneShape& s, uint16_t f0, Positions& pos) {
    LaneShape first = s;
    const __m128i frac0 = _mm_sub_epi32(s.frac_step, s.step);
    first.step = s.first_step[0];
    first.step_hi = s.first_step[1];
    first.frac_step = _mm_add_epi32(first.step, frac0);
    first.frac_step_hi = _mm_add_epi32(first.step_hi, frac0);
    __m128i p, f;
    next_lanes(first, 0, f0, p, f);
    store_lanes(pos.p, p);
    store_lanes(pos.f, f);
    store_lanes(pos.a, sample_addrs(s, p));
    store_lanes(pos.t, table_addrs(s, f));
}

// The next block's lanes from lane 7's integer part and fraction, which then
// become the next block's lane 7: next_lanes for that one lane in scalar
// arithmetic, so that the chain from block to block stays short.
inline LanePositions following(const LaneShape& s, int16_t& p7, uint16_t& f7) {
    LanePositions n;
    next_lanes(s, p7, f7, n.p, n.f);
    n.a = sample_addrs(s, n.p);
    n.t = table_addrs(s, n.f);
    const int32_t y = s.step7 + f7, z = s.frac_step7 + f7;
    const int32_t part = (y >> 16) + p7, h = (z >> 16) + p7;
    p7 = static_cast<int16_t>(part < INT16_MIN ? INT16_MIN : part > INT16_MAX ? INT16_MAX : part);
    f7 = h == static_cast<int16_t>(h) ? static_cast<uint16_t>(z) : h < 0 ? 0 : 0xFFFF;
    return n;
}

// The positions do not depend on DMEM, so a run of blocks has them first. When
// the run reads its samples from one stretch of DMEM that none of its stores
// reach, that stretch is copied once in element order and each lane's four
// samples are one host load.
constexpr int kRunBlocks = 32;
constexpr uint32_t kWindowBytes = 1024;

struct SampleWindow {
    alignas(16) int16_t e[kWindowBytes / 2];
    uint32_t first = 0;  // DMEM address of e[0]
    bool usable = false;
};

inline __m128i unsigned_min(__m128i x, __m128i y) {
    const __m128i bias = _mm_set1_epi16(INT16_MIN);
    return _mm_xor_si128(_mm_min_epi16(_mm_xor_si128(x, bias), _mm_xor_si128(y, bias)), bias);
}
inline __m128i unsigned_max(__m128i x, __m128i y) {
    const __m128i bias = _mm_set1_epi16(INT16_MIN);
    return _mm_xor_si128(_mm_max_epi16(_mm_xor_si128(x, bias), _mm_xor_si128(y, bias)), bias);
}
inline uint16_t lanes_min(__m128i v) {
    v = unsigned_min(v, _mm_shuffle_epi32(v, 0x4E));
    v = unsigned_min(v, _mm_shuffle_epi32(v, 0xB1));
    v = unsigned_min(v, _mm_shufflelo_epi16(v, 0xB1));
    return static_cast<uint16_t>(_mm_cvtsi128_si32(v));
}
inline uint16_t lanes_max(__m128i v) {
    v = unsigned_max(v, _mm_shuffle_epi32(v, 0x4E));
    v = unsigned_max(v, _mm_shuffle_epi32(v, 0xB1));
    v = unsigned_max(v, _mm_shufflelo_epi16(v, 0xB1));
    return static_cast<uint16_t>(_mm_cvtsi128_si32(v));
}

inline bool overlaps(uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1) { return a0 < b1 && b0 < a1; }

void open_window(const LanePositions* run, int blocks, uint32_t out, SampleWindow& w) {
    w.usable = false;
    __m128i lo = run[0].a, hi = run[0].a, odd = _mm_setzero_si128();
    for (int b = 0; b < blocks; ++b) {
        lo = unsigned_min(lo, run[b].a);
        hi = unsigned_max(hi, run[b].a);
        odd = _mm_or_si128(odd, run[b].a);
    }
    if (_mm_movemask_epi8(_mm_slli_epi16(odd, 15)) != 0) return;
    const uint32_t first = lanes_min(lo) & ~15u;
    const uint32_t end = (lanes_max(hi) + 8u + 15u) & ~15u;
    const uint32_t out_first = out & kDmemMask, out_end = out_first + 16u * static_cast<uint32_t>(blocks);
    if (end > kDmemSize || end - first > kWindowBytes) return;
    if (overlaps(first, end, kInputAddrs, kStateAddr) || overlaps(first, end, out_first, out_end) ||
        (out_end > kDmemSize && overlaps(first, end, 0, out_end - kDmemSize)))
        return;
    for (uint32_t x = first; x < end; x += 16)
        store_lanes(w.e + (x - first) / 2, swap_halves(_mm_load_si128(reinterpret_cast<const __m128i*>(dmem + x))));
    w.first = first;
    w.usable = true;
}

inline void window_columns(const SampleWindow& w, __m128i addrs, __m128i* col) {
    alignas(16) uint16_t a[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(a), addrs);
    __m128i g[8];
    for (int k = 0; k < 8; ++k) g[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w.e + (a[k] - w.first) / 2));
    columns(g, col);
}

// Table rows at addresses that are multiples of 4 (each row two host words).
inline bool word_rows(__m128i addrs) {
    const __m128i bad = _mm_or_si128(_mm_subs_epu16(addrs, _mm_set1_epi16(kDmemSize - 8)),
                                     _mm_and_si128(addrs, _mm_set1_epi16(3)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(bad, _mm_setzero_si128())) == 0xFFFF;
}
inline void word_row_columns(__m128i addrs, __m128i* col) {
    alignas(16) uint16_t a[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(a), addrs);
    __m128i g[8];
    for (int k = 0; k < 8; ++k)
        g[k] = _mm_shufflelo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dmem + a[k])), 0xB1);
    columns(g, col);
}

// The block loop of cmd_resample for a lane shape; leaves the positions after
// the last block in pos and returns the last block's outputs.
template <class Products>
__attribute__((always_inline)) inline __m128i resample_lanes(const LaneShape& s, Positions& pos, uint32_t out,
                                                             int32_t count) {
    LanePositions run[kRunBlocks + 1];
    run[0] = {load_lanes(pos.p), load_lanes(pos.f), load_lanes(pos.a), load_lanes(pos.t)};
    int32_t blocks = count > 16 ? (count + 15) / 16 : 1;
    int16_t p7 = static_cast<int16_t>(_mm_extract_epi16(run[0].p, 7));
    uint16_t f7 = static_cast<uint16_t>(_mm_extract_epi16(run[0].f, 7));
    SampleWindow window;
    __m128i o = _mm_setzero_si128();
    while (blocks > 0) {
        const int n = blocks < kRunBlocks ? blocks : kRunBlocks;
        for (int b = 1; b <= n; ++b) run[b] = following(s, p7, f7);
        open_window(run, n, out, window);
        for (int b = 0; b < n; ++b) {
            const LanePositions& at = run[b];
            // The addresses pass through DMEM on their way to the scalar side.
            _mm_store_si128(reinterpret_cast<__m128i*>(dmem + kInputAddrs), swap_halves(at.a));
            _mm_store_si128(reinterpret_cast<__m128i*>(dmem + kCoefAddrs), swap_halves(at.t));
            __m128i x[4], w[4];
            if (window.usable) {
                window_columns(window, at.a, x);
            } else {
                gather_columns(at.a, x);
            }
            if (word_rows(at.t)) {
                word_row_columns(at.t, w);
            } else {
                gather_columns(at.t, w);
            }
            const __m128i q =
                _mm_adds_epi16(_mm_adds_epi16(Products::vmulf(x[0], w[0]), Products::vmulf(x[1], w[1])),
                               _mm_adds_epi16(Products::vmulf(x[2], w[2]), Products::vmulf(x[3], w[3])));
            o = picked(s, q);
            const uint32_t oa = out & kDmemMask;
            if ((oa & 15) == 0) {
                _mm_store_si128(reinterpret_cast<__m128i*>(dmem + oa), swap_halves(o));
            } else {
                VReg r;
                store_lanes(r.e, o);
                sqv(r, out);
            }
            out += 16;
        }
        run[0] = run[n];
        blocks -= n;
    }
    store_lanes(pos.p, run[0].p);
    store_lanes(pos.f, run[0].f);
    store_lanes(pos.a, run[0].a);
    store_lanes(pos.t, run[0].t);
    return o;
}

__m128i resample_lanes_sse2(const LaneShape& s, Positions& pos, uint32_t out, int32_t count) {
    return resample_lanes<PlainProducts>(s, pos, out, count);
}
#if defined(__x86_64__)
__attribute__((target("ssse3"))) __m128i resample_lanes_ssse3(const LaneShape& s, Positions& pos, uint32_t out,
                                                               int32_t count) {
    return resample_lanes<RoundingProducts>(s, pos, out, count);
}
#endif
#endif

}  // namespace

void cmd_resample(AspTask& t, uint32_t w0, uint32_t w1) {
    const uint32_t flags = flags_of(w0);
    const uint16_t in_orig = dmem_u16(kBufIn);
    uint32_t out = dmem_u16(kBufOut);
    int32_t count = dmem_s16(kBufCount);

    dmem_set_u32(kStateAddr, segmented(w1));
    if (flags & 0x01) {
        dmem_set_u16(kFraction, 0);
        for (uint32_t i = 0; i < 8; ++i) dmem_set_u8(kStateScratch + i, 0);
    } else {
        t.dma_in(kStateScratch, dmem_u32(kStateAddr), 31, kRetResampleIn);
    }

    uint16_t in = in_orig;
    if (flags & 0x02) {
        dmem_copy(in - 16u, kSavedBlock, 16);
        in = static_cast<uint16_t>(in - dmem_u16(kBackStep));
    }
    dmem_copy(in - 8u, kStateScratch, 8);

    ResampleConstants c;
    c.c060 = load_const(0x060);
    c.base = static_cast<uint16_t>(in - 8);
    c.pitch = op_a(w0);

    Positions pos;
    const Lanes* select[4] = {&c.c070, &c.c080, &c.c090, &c.c0a0};
    VReg& o = t.vs.v[kRegOut];
#if defined(__SSE2__)
    LaneShape shape;
    const bool lanes = lane_shape(c, shape);
    if (lanes) {
        first_lanes(shape, dmem_u16(kFraction), pos);
#if defined(__x86_64__)
        const __m128i last = asp_ssse3() ? resample_lanes_ssse3(shape, pos, out, count)
                                         : resample_lanes_sse2(shape, pos, out, count);
#else
        const __m128i last = resample_lanes_sse2(shape, pos, out, count);
#endif
        store_lanes(o.e, last);
        count = 0;
    }
#else
    const bool lanes = false;
#endif
    if (!lanes) {  // the constants the lane shape reads straight from DMEM
        c.c040 = load_const(0x040);
        c.c050 = load_const(0x050);
        first_positions(c, dmem_u16(kFraction), pos);
        c.c070 = load_const(0x070);
        c.c080 = load_const(0x080);
        c.c090 = load_const(0x090);
        c.c0a0 = load_const(0x0A0);
    }
    while (!lanes) {
        // The addresses pass through DMEM on their way to the scalar side.
        // (Both areas are aligned: each pair of halves is one host word.)
        for (int k = 0; k < 8; k += 2) {
            const uint32_t a = (uint32_t{pos.a[k]} << 16) | pos.a[k + 1];
            const uint32_t c = (uint32_t{pos.t[k]} << 16) | pos.t[k + 1];
            std::memcpy(dmem + kInputAddrs + 2 * k, &a, 4);
            std::memcpy(dmem + kCoefAddrs + 2 * k, &c, 4);
        }
        int16_t q[8];
        for (int k = 0; k < 8; k += 2) filter_pair(pos, k, q);
        for (int m = 0; m < 8; ++m) {
            const int base = m < 4 ? 0 : 4;
            int64_t acc = 0;
            for (int j = 0; j < 4; ++j) acc += int64_t{u16(select[j]->e[m])} * q[base + j];
            o.e[m] = static_cast<int16_t>(acc_low_fit(acc));
        }
        sqv(o, out);
        out += 16;
        next_positions(c, pos);
        count -= 16;
        if (count <= 0) break;
    }

    dmem_set_u16(kFraction, pos.f[0]);
    dmem_copy(kStateScratch, pos.a[0], 8);
    const uint16_t p = static_cast<uint16_t>(pos.a[0] + 8);
    const uint16_t r = static_cast<uint16_t>(p - in_orig) & 15;
    dmem_set_u16(kBackStep, r != 0 ? static_cast<uint16_t>(16 - r) : 0);
    dmem_copy(kSavedBlock, static_cast<uint16_t>(p - r), 16);
    t.dma_out(kStateScratch, dmem_u32(kStateAddr), 31, kRetResampleOut);
}

}  // namespace rsp
