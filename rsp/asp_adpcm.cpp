// ADPCM: 9-byte frames of sixteen 4-bit codes into 16-bit samples, predicted
// eight at a time from the codebook that LOADADPCM put at DMEM 0x4C0.
#include "rsp/asp_task.h"

#include "rsp/asp_lanes.h"

namespace rsp {
namespace {

constexpr int kRegState = 7;
constexpr int kRegOut0 = 8;
constexpr int kRegOut1 = 9;
constexpr int kRegZero = 0;

struct AdpcmConstants {
    uint16_t mask[4];
    uint16_t mult[4];
    int16_t k4;
    int16_t k5;
};

// Eight outputs from two previous outputs and eight residuals.
void predict_half(const int16_t* book1, const int16_t* book2, int16_t k4, int16_t k5, int16_t q2, int16_t q1,
                  const int16_t* res, int16_t* out) {
    for (int i = 0; i < 8; ++i) {
        uint32_t s = static_cast<uint32_t>(int32_t{book1[i]} * q2) + static_cast<uint32_t>(int32_t{book2[i]} * q1);
        for (int k = 0; k < i; ++k) s += static_cast<uint32_t>(int32_t{book2[i - 1 - k]} * res[k]);
        s += static_cast<uint32_t>(int32_t{k5} * res[i]);
        out[i] = clamp16((int64_t{static_cast<int32_t>(s)} * k4) >> 16);
    }
}

#if defined(__SSE2__)
// A codebook's vectors for the eight sums of predict_half as column products:
// S = book1 * q2 + book2 * q1 + sum_k h_k * r_k, where column h_k holds K5 in
// lane k and book2[m] in lane k + 1 + m. Pairs of columns go through one
// multiply-add each; the 32-bit lane sums wrap exactly as the accumulator's high
// and middle slices do. Held: the pairs of book1 and book2 and the pairs of
// columns h_k, h_k+1, low and high four lanes each.
struct BookLanes {
    __m128i books[2];
    __m128i cols[4][2];
};

// The codebooks lie on 16-byte blocks: each book is two aligned host loads.
void book_lanes(uint32_t book, int16_t k5, BookLanes& b) {
    const __m128i b1 = swap_halves(_mm_load_si128(reinterpret_cast<const __m128i*>(dmem + book)));
    const __m128i b2 = swap_halves(_mm_load_si128(reinterpret_cast<const __m128i*>(dmem + book + 16)));
    // Column h_k: K5 in lane k, book2[m] in lane k + 1 + m, zeros below k.
    const __m128i h = _mm_insert_epi16(_mm_slli_si128(b2, 2), k5, 0);
    const __m128i col[8] = {h,
                            _mm_slli_si128(h, 2),
                            _mm_slli_si128(h, 4),
                            _mm_slli_si128(h, 6),
                            _mm_slli_si128(h, 8),
                            _mm_slli_si128(h, 10),
                            _mm_slli_si128(h, 12),
                            _mm_slli_si128(h, 14)};
    b.books[0] = _mm_unpacklo_epi16(b1, b2);
    b.books[1] = _mm_unpackhi_epi16(b1, b2);
    for (int k = 0; k < 4; ++k) {
        b.cols[k][0] = _mm_unpacklo_epi16(col[2 * k], col[2 * k + 1]);
        b.cols[k][1] = _mm_unpackhi_epi16(col[2 * k], col[2 * k + 1]);
    }
}

// predict_half from a codebook's vectors, the previous pair (q2 in the low half
// of each 32-bit lane, q1 in the high) and the residuals as a vector.
inline __m128i predict_lanes(const BookLanes& b, __m128i k4, __m128i prev, __m128i res) {
    const __m128i w[4] = {_mm_shuffle_epi32(res, 0x00), _mm_shuffle_epi32(res, 0x55), _mm_shuffle_epi32(res, 0xAA),
                          _mm_shuffle_epi32(res, 0xFF)};
    // The residuals' part first: only the last sum waits for the previous pair.
    // (32-bit lane sums wrap, so their order does not matter.)
    __m128i lo = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(b.cols[0][0], w[0]), _mm_madd_epi16(b.cols[1][0], w[1])),
                               _mm_add_epi32(_mm_madd_epi16(b.cols[2][0], w[2]), _mm_madd_epi16(b.cols[3][0], w[3])));
    __m128i hi = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(b.cols[0][1], w[0]), _mm_madd_epi16(b.cols[1][1], w[1])),
                               _mm_add_epi32(_mm_madd_epi16(b.cols[2][1], w[2]), _mm_madd_epi16(b.cols[3][1], w[3])));
    lo = _mm_add_epi32(lo, _mm_madd_epi16(b.books[0], prev));
    hi = _mm_add_epi32(hi, _mm_madd_epi16(b.books[1], prev));
    // (S * K4) >> 16 = (S >> 16) * K4 + ((S & 0xFFFF) * K4 >> 16) for K4 >= 0.
    const __m128i s_hi = _mm_packs_epi32(_mm_srai_epi32(lo, 16), _mm_srai_epi32(hi, 16));
    const __m128i s_lo = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16), _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
    const __m128i p_lo = _mm_mullo_epi16(s_hi, k4), p_hi = _mm_mulhi_epi16(s_hi, k4);
    const __m128i frac = _mm_mulhi_epu16(s_lo, k4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i r0 = _mm_add_epi32(_mm_unpacklo_epi16(p_lo, p_hi), _mm_unpacklo_epi16(frac, zero));
    const __m128i r1 = _mm_add_epi32(_mm_unpackhi_epi16(p_lo, p_hi), _mm_unpackhi_epi16(frac, zero));
    return _mm_packs_epi32(r0, r1);
}

// A frame's sixteen residuals as two vectors. The product of a masked pair and
// its multiplier never leaves the low readout's range, nor the scaled value
// the middle readout's, so both are plain 16-bit products.
inline void residual_lanes(const AdpcmConstants& c, uint32_t frame, unsigned scale, __m128i* res) {
    // The eight code bytes as one big-endian value: from the three host words
    // that hold them (each word holds four DMEM bytes as a big-endian value).
    const uint32_t a = (frame + 1) & kDmemMask, w = a & ~3u, o = 8 * (a & 3);
    uint64_t codes;
    if (w <= kDmemSize - 12) {
        uint32_t x[3];
        std::memcpy(x, dmem + w, 12);
        codes = (((uint64_t{x[0]} << 32) | x[1]) << o) | (uint64_t{x[2]} >> (32 - o));
    } else {
        codes = 0;
        for (uint32_t i = 0; i < 8; ++i) codes = (codes << 8) | dmem_u8(frame + 1 + i);
    }
    // Pair m is bits 63-16m down: lanes 3, 2, 1, 0 of the value, put in order.
    __m128i pairs = _mm_shufflelo_epi16(_mm_cvtsi64_si128(static_cast<int64_t>(codes)), 0x1B);
    pairs = _mm_unpacklo_epi16(pairs, pairs);
    const __m128i mask = _mm_setr_epi16(static_cast<int16_t>(c.mask[0]), static_cast<int16_t>(c.mask[1]),
                                        static_cast<int16_t>(c.mask[2]), static_cast<int16_t>(c.mask[3]),
                                        static_cast<int16_t>(c.mask[0]), static_cast<int16_t>(c.mask[1]),
                                        static_cast<int16_t>(c.mask[2]), static_cast<int16_t>(c.mask[3]));
    const __m128i mult = _mm_setr_epi16(static_cast<int16_t>(c.mult[0]), static_cast<int16_t>(c.mult[1]),
                                        static_cast<int16_t>(c.mult[2]), static_cast<int16_t>(c.mult[3]),
                                        static_cast<int16_t>(c.mult[0]), static_cast<int16_t>(c.mult[1]),
                                        static_cast<int16_t>(c.mult[2]), static_cast<int16_t>(c.mult[3]));
    for (int h = 0; h < 2; ++h) {
        const __m128i p = h ? _mm_unpackhi_epi32(pairs, pairs) : _mm_unpacklo_epi32(pairs, pairs);
        __m128i x = _mm_mullo_epi16(_mm_and_si128(p, mask), mult);
        if (scale < 12) {
            // (x * sc) >> 16 with sc = 0x8000 >> (11 - scale) unsigned.
            const uint16_t sc = static_cast<uint16_t>(0x8000u >> (11 - scale));
            __m128i y = _mm_mulhi_epi16(x, _mm_set1_epi16(static_cast<int16_t>(sc)));
            if (sc & 0x8000) y = _mm_add_epi16(y, x);
            x = y;
        }
        res[h] = x;
    }
}

// The frames of cmd_adpcm, whole vectors from the residuals to the stores.
// A codebook's vectors are made once per command unless the command's stores
// reach that codebook (then once per frame, from what DMEM holds).
void decode_lanes(const AdpcmConstants& c, uint32_t in, uint32_t out, uint32_t frames, int16_t q2, int16_t q1,
                  VReg& o0, VReg& o1) {
    const uint32_t first = (out + 32) & kDmemMask, end = first + 32 * frames;
    uint16_t reached = 0;  // the codebooks the stores reach
    for (uint32_t p = 0; p < 16; ++p) {
        const uint32_t b0 = kCoefTable + 32 * p, b1 = b0 + 32;
        if ((first < b1 && b0 < end) || (end > kDmemSize && b0 < end - kDmemSize))
            reached = static_cast<uint16_t>(reached | (1u << p));
    }
    BookLanes books[16];
    uint16_t built = 0;
    const __m128i k4 = _mm_set1_epi16(c.k4);
    __m128i prev = _mm_set1_epi32(static_cast<int32_t>(u16(q2) | (uint32_t{u16(q1)} << 16)));
    __m128i y[2] = {};
    for (uint32_t f = 0; f < frames; ++f) {
        const uint32_t frame = in + 9 * f;
        const uint8_t header = dmem_u8(frame);
        const unsigned predictor = header & 15;
        if (((reached | ~built) >> predictor) & 1) {
            book_lanes(kCoefTable + 32 * predictor, c.k5, books[predictor]);
            built = static_cast<uint16_t>(built | (1u << predictor));
        }
        __m128i res[2];
        residual_lanes(c, frame, header >> 4, res);
        for (int h = 0; h < 2; ++h) {
            y[h] = predict_lanes(books[predictor], k4, prev, res[h]);
            prev = _mm_shuffle_epi32(y[h], 0xFF);
        }
        const uint32_t last = out + 32 + 32 * f;
        if ((last & 15) == 0) {
            _mm_store_si128(reinterpret_cast<__m128i*>(dmem + (last & kDmemMask)), swap_halves(y[0]));
            _mm_store_si128(reinterpret_cast<__m128i*>(dmem + ((last + 16) & kDmemMask)), swap_halves(y[1]));
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o0.e), y[0]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o1.e), y[1]);
            sqv(o0, last);
            sqv(o1, last + 16);
        }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o0.e), y[0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o1.e), y[1]);
}
#endif

void decode_frame(const AdpcmConstants& c, uint32_t frame, int16_t q2, int16_t q1, int16_t* out) {
    const uint8_t header = dmem_u8(frame);
    const unsigned scale = header >> 4;
    const unsigned predictor = header & 15;
    int16_t res[16];
    for (int m = 0; m < 4; ++m) {
        const uint16_t pair = static_cast<uint16_t>((dmem_u8(frame + 1 + 2 * m) << 8) | dmem_u8(frame + 2 + 2 * m));
        for (int j = 0; j < 4; ++j) {
            const int16_t masked = static_cast<int16_t>(pair & c.mask[j]);
            const int16_t x = static_cast<int16_t>(acc_low(int64_t{masked} * c.mult[j]));
            res[4 * m + j] =
                scale < 12 ? acc_mid(int64_t{x} * static_cast<uint16_t>(0x8000u >> (11 - scale))) : x;
        }
    }
    int16_t book1[8], book2[8];
    const uint32_t book = kCoefTable + 32 * predictor;
    for (int i = 0; i < 8; ++i) {
        book1[i] = dmem_s16(book + 2 * i);
        book2[i] = dmem_s16(book + 16 + 2 * i);
    }
    predict_half(book1, book2, c.k4, c.k5, q2, q1, res, out);
    predict_half(book1, book2, c.k4, c.k5, out[6], out[7], res + 8, out + 8);
}

}  // namespace

void cmd_adpcm(AspTask& t, uint32_t w0, uint32_t w1) {
    const uint32_t flags = flags_of(w0);
    const uint32_t in = dmem_u16(kBufIn);
    const uint32_t out = dmem_u16(kBufOut);
    const uint32_t count = dmem_u16(kBufCount);
    const uint32_t state_addr = segmented(w1);

    if (flags & 0x01) {
        sqv(t.vs.v[kRegZero], out);
        sqv(t.vs.v[kRegZero], out + 16);
    } else {
        const uint32_t from = (flags & 0x02) ? dmem_u32(kBufEnvParams) : state_addr;
        t.dma_in(out, from, 31, kRetAdpcmIn);
    }

    uint32_t last = out;
    if (count != 0) {
        AdpcmConstants c;
        for (int j = 0; j < 4; ++j) {
            c.mask[j] = dmem_u16(kAdpcmMasks + 2 * j);
            c.mult[j] = dmem_u16(kAdpcmMultipliers + 2 * j);
        }
        c.k4 = const_element(4);
        c.k5 = const_element(5);

        VReg& prev = t.vs.v[kRegState];
        lqv(prev, out + 16);
        int16_t q2 = prev.e[6];
        int16_t q1 = prev.e[7];
        VReg& o0 = t.vs.v[kRegOut0];
        VReg& o1 = t.vs.v[kRegOut1];
        const uint32_t frames = (count + 31) / 32;
#if defined(__SSE2__)
        if (c.k4 >= 0) {
            decode_lanes(c, in, out, frames, q2, q1, o0, o1);
            last = out + 32 * frames;
        }
        const bool lanes = c.k4 >= 0;
#else
        const bool lanes = false;
#endif
        for (uint32_t f = 0; !lanes && f < frames; ++f) {
            int16_t samples[16];
            decode_frame(c, in + 9 * f, q2, q1, samples);
            for (int i = 0; i < 8; ++i) {
                o0.e[i] = samples[i];
                o1.e[i] = samples[8 + i];
            }
            last = out + 32 + 32 * f;
            sqv(o0, last);
            sqv(o1, last + 16);
            q2 = samples[14];
            q1 = samples[15];
        }
    }
    t.dma_out(last, state_addr, 31, kRetAdpcmOut);
}

}  // namespace rsp
