// ENVMIXER: a voice's volume envelope, applied eight samples at a time, mixed
// into the dry buses and, with aux, the wet buses.
#include "rsp/asp_task.h"

#include "rsp/asp_isa.h"
#include "rsp/asp_lanes.h"

namespace rsp {
namespace {

constexpr int kRegIn = 11;
constexpr int kRegBus[4] = {12, 13, 14, 15};

constexpr uint32_t kEnvStateBytes = 80;
static_assert(kStateScratch % 16 == 0 && kStateScratch + kEnvStateBytes <= kDmemSize);

// One side's running volume: lane k is sample k of a block, 16.16 fixed point.
struct SideVolume {
    int16_t hi[8];
    uint16_t lo[8];
};

struct SideParams {
    int16_t target;
    int16_t rate_hi;
    uint16_t rate_lo;
};

// The input and bus addresses of the blocks and the count left.
struct BlockWalk {
    uint32_t in;
    uint32_t bus[4];
    int32_t count;
    bool aux;

    // Steps the input and the buses (the wet ones only with aux) to the next
    // block; false after the last.
    bool next() {
        in += 16;
        bus[0] += 16;
        bus[2] += 16;
        if (aux) {
            bus[1] += 16;
            bus[3] += 16;
        }
        if (count < 17) return false;
        count -= 16;
        return true;
    }
};

void limit(const SideParams& s, SideVolume& v) {
    for (int k = 0; k < 8; ++k) {
        if (s.rate_hi > 0) {
            if (u16(s.target) < u16(v.hi[k])) v.hi[k] = s.target;
        } else {
            if (s.target > v.hi[k]) v.hi[k] = s.target;
        }
    }
}

void update(const SideParams& s, SideVolume& v) {
    for (int k = 0; k < 8; ++k) {
        const int64_t acc = ((int64_t{v.lo[k]} * s.rate_lo) >> 16) + int64_t{v.hi[k]} * s.rate_lo +
                            int64_t{v.lo[k]} * s.rate_hi + (int64_t{v.hi[k]} * s.rate_hi) * 65536;
        v.hi[k] = acc_mid_fit(acc);
        v.lo[k] = acc_low_fit(acc);
    }
}

void init_volume(int16_t start, const SideParams& s, const int16_t* c050, const int16_t* c0b0, SideVolume& v) {
    const int64_t product = int64_t{start} * s.rate_lo + (int64_t{start} * s.rate_hi) * 65536;
    const int16_t ph = acc_mid(product);
    const uint16_t dl = acc_low(product);
    const int16_t dh = clamp16(int32_t{ph} - start);
    for (int k = 0; k < 8; ++k) {
        const uint16_t w = u16(c0b0[k]);
        const int64_t acc = ((int64_t{dl} * w) >> 16) + int64_t{w} * dh + (int64_t{c050[k]} * start) * 65536;
        v.hi[k] = acc_mid(acc);
        v.lo[k] = acc_low(acc);
    }
    limit(s, v);
}

void mix_bus(VReg& bus, uint32_t addr, const VReg& x, const int16_t* gain, int16_t k6) {
    lqv(bus, addr);
    for (int k = 0; k < 8; ++k) {
        bus.e[k] = acc_mid(2 * int64_t{bus.e[k]} * k6 + 0x8000 + 2 * int64_t{x.e[k]} * gain[k]);
    }
    sqv(bus, addr);
}

#if defined(__SSE2__)
inline __m128i load_lanes(const int16_t* e) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(e)); }
inline void store_lanes(int16_t* e, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(e), v); }

// clamp16((2 * a * k + 0x8000 + 2 * b * g) >> 16) for eight lanes, from the
// pairwise sums a*k + b*g. The gains are fractional products, never -32768, so
// |b*g| stays below 2^30 and the sum fits 32 bits.
inline __m128i mix_lanes(__m128i a, __m128i b, __m128i k, __m128i g) {
    const __m128i round = _mm_set1_epi32(0x4000);
    const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_unpacklo_epi16(k, g));
    const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(a, b), _mm_unpackhi_epi16(k, g));
    return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(lo, round), 15), _mm_srai_epi32(_mm_add_epi32(hi, round), 15));
}

// The volume update and limit of one side, eight lanes at a time. The
// accumulator (Vl*Rl >> 16) + Vh*Rl + Vl*Rh + (Vh*Rh << 16) is assembled from
// 16-bit partial products: its low 16 bits and the 32-bit value above them.
// True when the volume comes out as it went in.
bool update_lanes(const SideParams& s, SideVolume& v) {
    const __m128i vh = load_lanes(v.hi);
    const __m128i vl = load_lanes(reinterpret_cast<const int16_t*>(v.lo));
    const __m128i rh = _mm_set1_epi16(s.rate_hi);
    const __m128i rl = _mm_set1_epi16(static_cast<int16_t>(s.rate_lo));
    const __m128i zero = _mm_setzero_si128();
    // a = (Vl * Rl) >> 16, unsigned.
    const __m128i a = _mm_mulhi_epu16(vl, rl);
    // b = Vh * Rl (signed by unsigned): high half corrected for Rl >= 0x8000.
    const __m128i b_lo = _mm_mullo_epi16(vh, rl);
    __m128i b_hi = _mm_mulhi_epi16(vh, rl);
    if (s.rate_lo & 0x8000) b_hi = _mm_add_epi16(b_hi, vh);
    // c = Vl * Rh (unsigned by signed): high half corrected for Vl >= 0x8000.
    const __m128i c_lo = _mm_mullo_epi16(vl, rh);
    const __m128i c_hi = _mm_add_epi16(_mm_mulhi_epi16(vl, rh), _mm_and_si128(_mm_srai_epi16(vl, 15), rh));
    // d = Vh * Rh, 32 bits.
    const __m128i d_lo = _mm_mullo_epi16(vh, rh), d_hi = _mm_mulhi_epi16(vh, rh);
    __m128i out_hi[2], out_lo[2];
    for (int h = 0; h < 2; ++h) {
        const auto widen_u = [&](__m128i x) { return h ? _mm_unpackhi_epi16(x, zero) : _mm_unpacklo_epi16(x, zero); };
        const auto widen_s = [&](__m128i x) {
            return h ? _mm_srai_epi32(_mm_unpackhi_epi16(x, x), 16) : _mm_srai_epi32(_mm_unpacklo_epi16(x, x), 16);
        };
        const __m128i low_sum = _mm_add_epi32(_mm_add_epi32(widen_u(a), widen_u(b_lo)), widen_u(c_lo));
        const __m128i d = h ? _mm_unpackhi_epi16(d_lo, d_hi) : _mm_unpacklo_epi16(d_lo, d_hi);
        const __m128i upper = _mm_add_epi32(_mm_add_epi32(d, _mm_add_epi32(widen_s(b_hi), widen_s(c_hi))),
                                            _mm_srli_epi32(low_sum, 16));
        // Low readout: the low 16 bits while the upper part fits 16 bits signed,
        // else 0 (negative) or 0xFFFF (positive).
        const __m128i fits = _mm_cmpeq_epi32(_mm_srai_epi32(_mm_slli_epi32(upper, 16), 16), upper);
        const __m128i negative = _mm_srai_epi32(upper, 31);
        const __m128i clamped = _mm_andnot_si128(negative, _mm_set1_epi32(0xFFFF));
        const __m128i lo = _mm_or_si128(_mm_and_si128(fits, _mm_and_si128(low_sum, _mm_set1_epi32(0xFFFF))),
                                        _mm_andnot_si128(fits, clamped));
        out_hi[h] = upper;
        // Bias so that a signed pack keeps 0..0xFFFF.
        out_lo[h] = _mm_sub_epi32(lo, _mm_set1_epi32(0x8000));
    }
    __m128i hi = _mm_packs_epi32(out_hi[0], out_hi[1]);
    const __m128i lo = _mm_xor_si128(_mm_packs_epi32(out_lo[0], out_lo[1]), _mm_set1_epi16(INT16_MIN));
    // Limit on the high halves.
    const __m128i target = _mm_set1_epi16(s.target);
    if (s.rate_hi > 0) {
        const __m128i bias = _mm_set1_epi16(INT16_MIN);
        hi = _mm_xor_si128(_mm_min_epi16(_mm_xor_si128(hi, bias), _mm_xor_si128(target, bias)), bias);
    } else {
        hi = _mm_max_epi16(hi, target);
    }
    store_lanes(v.hi, hi);
    store_lanes(reinterpret_cast<int16_t*>(v.lo), lo);
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(hi, vh), _mm_cmpeq_epi16(lo, vl))) == 0xFFFF;
}

inline __m128i load_block(uint32_t a) { return _mm_load_si128(reinterpret_cast<const __m128i*>(dmem + (a & kDmemMask))); }
inline void store_block(uint32_t a, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(dmem + (a & kDmemMask)), v); }

// The blocks when the input and every bus lie on 16-byte blocks; `xv` and `bv`
// end as the last block's input and buses.
template <class Products>
__attribute__((always_inline)) inline void mix_aligned(const SideParams* params, SideVolume* vol, BlockWalk& walk,
                                                       bool update_first, int16_t dry, int16_t wet, int16_t k6,
                                                       __m128i& xv, __m128i* bv) {
    const __m128i k6v = _mm_set1_epi16(k6);
    // A side whose update gives back the volume it started from has reached a
    // fixed point (the update depends on nothing else): it stays there.
    bool steady[2] = {false, false};
    bool update = update_first;
    for (;;) {
        if (update) {
            for (int side = 0; side < 2; ++side)
                if (!steady[side]) steady[side] = update_lanes(params[side], vol[side]);
        }
        update = true;
        xv = load_block(walk.in);
        const __m128i left = swap_halves(load_lanes(vol[0].hi)), right = swap_halves(load_lanes(vol[1].hi));
        const __m128i d = _mm_set1_epi16(dry), w = _mm_set1_epi16(wet);
        const __m128i gain[4] = {Products::vmulf(left, d), Products::vmulf(left, w), Products::vmulf(right, d),
                                 Products::vmulf(right, w)};
        for (int b = 0; b < 4; ++b) {
            bv[b] = mix_lanes(load_block(walk.bus[b]), xv, k6v, gain[b]);
            store_block(walk.bus[b], bv[b]);
        }
        if (!walk.next()) break;
    }
}

void mix_aligned_sse2(const SideParams* params, SideVolume* vol, BlockWalk& walk, bool update_first, int16_t dry,
                      int16_t wet, int16_t k6, __m128i& xv, __m128i* bv) {
    mix_aligned<PlainProducts>(params, vol, walk, update_first, dry, wet, k6, xv, bv);
}
#if defined(__x86_64__)
__attribute__((target("ssse3"))) void mix_aligned_ssse3(const SideParams* params, SideVolume* vol, BlockWalk& walk,
                                                        bool update_first, int16_t dry, int16_t wet, int16_t k6,
                                                        __m128i& xv, __m128i* bv) {
    mix_aligned<RoundingProducts>(params, vol, walk, update_first, dry, wet, k6, xv, bv);
}
#endif

#endif

// Eight halves from or to the 16-byte block at a, in element order.
inline void load_halves(uint32_t a, int16_t* e) {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(e), swap_halves(_mm_load_si128(reinterpret_cast<const __m128i*>(dmem + a))));
#else
    for (int k = 0; k < 8; ++k) e[k] = dmem_s16(a + 2 * k);
#endif
}
inline void store_halves(uint32_t a, const int16_t* e) {
#if defined(__SSE2__)
    _mm_store_si128(reinterpret_cast<__m128i*>(dmem + a), swap_halves(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e))));
#else
    for (int k = 0; k < 8; ++k) dmem_set_u16(a + 2 * k, u16(e[k]));
#endif
}

}  // namespace

void cmd_envmixer(AspTask& t, uint32_t w0, uint32_t w1) {
    const uint32_t flags = flags_of(w0);
    const bool init = flags & 0x01;
    const bool aux = flags & 0x08;
    const uint32_t state_addr = segmented(w1);

    int16_t params[8];
    SideVolume vol[2];
    if (init) {
        for (int i = 0; i < 8; ++i) params[i] = dmem_s16(kBufEnvParams + 2 * i);
    } else {
        t.dma_in(kStateScratch, state_addr, kEnvStateBytes - 1, kRetEnvmixerIn);
        // The state: five blocks of eight halves (the scratch lies on 16-byte blocks).
        int16_t* const parts[5] = {vol[0].hi, reinterpret_cast<int16_t*>(vol[0].lo), vol[1].hi,
                                   reinterpret_cast<int16_t*>(vol[1].lo), params};
        for (uint32_t b = 0; b < 5; ++b) load_halves(kStateScratch + 16 * b, parts[b]);
    }
    const SideParams side_params[2] = {{params[0], params[1], u16(params[2])},
                                       {params[3], params[4], u16(params[5])}};
    const int16_t dry = params[6];
    const int16_t wet = params[7];

    int16_t c050[8], c0b0[8];
    for (int k = 0; k < 8; ++k) {
        c050[k] = dmem_s16(0x050 + 2 * k);
        c0b0[k] = dmem_s16(0x0B0 + 2 * k);
    }
    const int16_t k6 = const_element(6);

    if (init) {
        init_volume(dmem_s16(kBufVolLeft), side_params[0], c050, c0b0, vol[0]);
        init_volume(dmem_s16(kBufVolRight), side_params[1], c050, c0b0, vol[1]);
    }

    BlockWalk walk{dmem_u16(kBufIn),
                   {dmem_u16(kBufOut), dmem_u16(kBufWetLeft), dmem_u16(kBufDryRight), dmem_u16(kBufWetRight)},
                   dmem_u16(kBufCount),
                   aux};
    if (!aux) walk.bus[1] = walk.bus[3] = kWetScratch;
    VReg& x = t.vs.v[kRegIn];
#if defined(__SSE2__)
    const bool aligned = ((walk.in | walk.bus[0] | walk.bus[1] | walk.bus[2] | walk.bus[3]) & 15) == 0;
    if (aligned) {
        __m128i xv = _mm_setzero_si128(), bv[4] = {};
#if defined(__x86_64__)
        if (asp_ssse3()) {
            mix_aligned_ssse3(side_params, vol, walk, !init, dry, wet, k6, xv, bv);
        } else {
            mix_aligned_sse2(side_params, vol, walk, !init, dry, wet, k6, xv, bv);
        }
#else
        mix_aligned_sse2(side_params, vol, walk, !init, dry, wet, k6, xv, bv);
#endif
        // The registers hold what they would after the last block.
        store_lanes(x.e, swap_halves(xv));
        for (int b = 0; b < 4; ++b) store_lanes(t.vs.v[kRegBus[b]].e, swap_halves(bv[b]));
    }
#else
    const bool aligned = false;
#endif
    bool first = true;
    while (!aligned) {
        if (!(init && first)) {
            for (int side = 0; side < 2; ++side) {
                update(side_params[side], vol[side]);
                limit(side_params[side], vol[side]);
            }
        }
        first = false;
        lqv(x, walk.in);
        int16_t gain[4][8];
        for (int k = 0; k < 8; ++k) {
            gain[0][k] = vmulf(vol[0].hi[k], dry);
            gain[1][k] = vmulf(vol[0].hi[k], wet);
            gain[2][k] = vmulf(vol[1].hi[k], dry);
            gain[3][k] = vmulf(vol[1].hi[k], wet);
        }
        for (int b = 0; b < 4; ++b) mix_bus(t.vs.v[kRegBus[b]], walk.bus[b], x, gain[b], k6);
        if (!walk.next()) break;
    }

    const int16_t* const parts[5] = {vol[0].hi, reinterpret_cast<const int16_t*>(vol[0].lo), vol[1].hi,
                                     reinterpret_cast<const int16_t*>(vol[1].lo), params};
    for (uint32_t b = 0; b < 5; ++b) store_halves(kStateScratch + 16 * b, parts[b]);
    t.dma_out(kStateScratch, state_addr, kEnvStateBytes - 1, kRetEnvmixerOut);
}

}  // namespace rsp
