// RESAMPLE: reads the input at a fractional step and filters four input samples
// per output with coefficients chosen by the position's fraction. Eight outputs
// are made per block; their positions, input addresses and coefficient addresses
// are computed lane by lane from the constant vectors of the microcode's data.
#include "rsp/asp_task.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        for (uint32_t i = 0; i < 16; ++i) dmem_set_u8(in - 16 + i, dmem_u8(kSavedBlock + i));
        in = static_cast<uint16_t>(in - dmem_u16(kBackStep));
    }
    for (uint32_t i = 0; i < 8; ++i) dmem_set_u8(in - 8 + i, dmem_u8(kStateScratch + i));

    ResampleConstants c;
    c.c040 = load_const(0x040);
    c.c050 = load_const(0x050);
    c.c060 = load_const(0x060);
    c.c070 = load_const(0x070);
    c.c080 = load_const(0x080);
    c.c090 = load_const(0x090);
    c.c0a0 = load_const(0x0A0);
    c.base = static_cast<uint16_t>(in - 8);
    c.pitch = op_a(w0);

    Positions pos;
    first_positions(c, dmem_u16(kFraction), pos);
    const Lanes* select[4] = {&c.c070, &c.c080, &c.c090, &c.c0a0};
    VReg& o = t.vs.v[kRegOut];
    do {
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
    } while (count > 0);

    dmem_set_u16(kFraction, pos.f[0]);
    for (uint32_t i = 0; i < 8; ++i) dmem_set_u8(kStateScratch + i, dmem_u8(pos.a[0] + i));
    const uint16_t p = static_cast<uint16_t>(pos.a[0] + 8);
    const uint16_t r = static_cast<uint16_t>(p - in_orig) & 15;
    dmem_set_u16(kBackStep, r != 0 ? static_cast<uint16_t>(16 - r) : 0);
    for (uint32_t i = 0; i < 16; ++i) dmem_set_u8(kSavedBlock + i, dmem_u8(p - r + i));
    t.dma_out(kStateScratch, dmem_u32(kStateAddr), 31, kRetResampleOut);
}

}  // namespace rsp
