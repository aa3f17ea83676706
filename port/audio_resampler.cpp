#include "port/audio_resampler.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <numeric>

#include "common/log.h"

namespace cv {
namespace {

constexpr int kPhases = 256;
constexpr double kBeta = 8.6;
constexpr double kCutoff = 0.455;
// Weight slots kept, and the longest run of distinct phases worth keeping: the
// output frames of in:out fall on out / gcd(in, out) phases, and a drifting
// position adds a neighbour to a phase now and then.
constexpr size_t kSlots = 64;
constexpr uint32_t kMostCachedPhases = 16;

// Modified Bessel function of the first kind, order 0, by its power series.
double bessel_i0(double x) {
    double sum = 1, term = 1;
    for (int i = 2; i <= 126; i += 2) {
        term *= (x / i) * (x / i);
        sum += term;
        if (term < sum * 1e-16) break;
    }
    return sum;
}

}  // namespace

int16_t resampler_to_s16(float v) {
    if (v > 32767.0f) return 32767;
    if (v < -32768.0f) return -32768;
    return static_cast<int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
}

void AudioResampler::setup(uint32_t in_rate, uint32_t out_rate) {
    in_rate_ = in_rate;
    out_rate_ = out_rate;
    history_.clear();
    position_ = 0;
    if (in_rate == out_rate || in_rate == 0 || out_rate == 0) {
        enabled_ = false;
        cvlog::log(cvlog::General, "no resampling needed (%u Hz both sides)", in_rate);
        return;
    }
    enabled_ = true;
    step_ = double(in_rate) / double(out_rate);
    const double c = out_rate < in_rate ? double(out_rate) / double(in_rate) : 1.0;
    half_width_ = 32.0 / c;
    const double fc = kCutoff * c;
    const double w = half_width_;
    kernel_.assign(static_cast<size_t>(std::ceil(kPhases * w)) + 8, 0.0f);
    kernel_[0] = static_cast<float>(2 * fc);
    const double i0_beta = bessel_i0(kBeta);
    for (size_t k = 1; k < kernel_.size(); ++k) {
        const double t = double(k) / kPhases;
        if (t > w) continue;
        const double window = bessel_i0(kBeta * std::sqrt(1 - (t / w) * (t / w))) / i0_beta;
        kernel_[k] = static_cast<float>(window * std::sin(2 * std::numbers::pi * fc * t) / (std::numbers::pi * t));
    }
    row_len_ = static_cast<size_t>(std::ceil(w)) + 4;
    by_phase_.assign((kPhases + 1) * row_len_, 0.0f);
    for (size_t p = 0; p <= kPhases; ++p)
        for (size_t m = 0; m < row_len_; ++m) {
            const size_t k = p + kPhases * m;
            if (k < kernel_.size()) by_phase_[p * row_len_ + m] = kernel_[k];
        }
    const size_t lead = static_cast<size_t>(std::ceil(w)) + 1;
    history_.assign(2 * lead, 0.0f);
    position_ = double(lead);
    cached_weights_.clear();
    cached_keys_.clear();
    weight_scales_.clear();
    cache_filled_by_ = nullptr;
    if (out_rate / std::gcd(in_rate, out_rate) <= kMostCachedPhases) {
        // Each tap takes four floats (its weight spread over both channels, both
        // sides), the tails one each.
        // Slots start on 64-byte lines, so no vector of a slot spans two.
        slot_len_ = (6 * row_len_ + 15) / 16 * 16;
        cached_weights_.assign(kSlots * slot_len_ + 16, 0.0f);
        weight_scales_.assign(kSlots, 0.0f);
        cached_keys_.assign(2 * kSlots, ~uint64_t{0});
    }
    cvlog::log(cvlog::General, "resampling %u -> %u Hz in the port (%d taps, %.1f source samples of kernel)", in_rate,
               out_rate, 64, 2 * w);
}

namespace {

// What the sums are multiplied by: the weight sum's reciprocal, or 1 (exact)
// for a sum too small to divide by.
inline float normaliser(float sum) { return sum > 1e-9f ? 1.0f / sum : 1.0f; }

// One output frame's taps: frames t, t-1, ..., t-nl+1 weighted by the left
// rows (la, lb interpolated by fd), frames t+1, ..., t+nr by the right rows.
struct Taps {
    long t, nl, nr;
    const float *la, *lb, *ra, *rb;
    float fd, fe;
};

// Adds the taps from index m on, one at a time: the whole filter without wide
// vectors, and the tail the vector loops leave.
inline void add_taps_from(const float* h, const Taps& k, long m, float& left, float& right, float& sum) {
    for (long i = m; i < k.nl; ++i) {
        const float w = k.la[i] + (k.lb[i] - k.la[i]) * k.fd;
        left += w * h[2 * (k.t - i)];
        right += w * h[2 * (k.t - i) + 1];
        sum += w;
    }
    for (long i = m; i < k.nr; ++i) {
        const float w = k.ra[i] + (k.rb[i] - k.ra[i]) * k.fe;
        left += w * h[2 * (k.t + 1 + i)];
        right += w * h[2 * (k.t + 1 + i) + 1];
        sum += w;
    }
}

// Sums both channels and the weights; the caller normalises. The left and right
// taps are taken together so that four independent sums are in flight.
#if defined(__SSE2__)
inline void filter_sse2(const float* h, const Taps& k, float& left, float& right, float& sum) {
    __m128 l0 = _mm_setzero_ps(), l1 = _mm_setzero_ps(), r0 = _mm_setzero_ps(), r1 = _mm_setzero_ps();
    __m128 wsl = _mm_setzero_ps(), wsr = _mm_setzero_ps();
    const __m128 fdv = _mm_set1_ps(k.fd), fev = _mm_set1_ps(k.fe);
    const long common = std::min(k.nl, k.nr);
    const long t = k.t;
    long m = 0;
    for (; m + 3 < common; m += 4) {
        const __m128 a = _mm_loadu_ps(k.la + m);
        const __m128 wl = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(k.lb + m), a), fdv));
        l0 = _mm_add_ps(l0, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t - m - 1)), _mm_shuffle_ps(wl, wl, _MM_SHUFFLE(0, 0, 1, 1))));
        l1 = _mm_add_ps(l1, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t - m - 3)), _mm_shuffle_ps(wl, wl, _MM_SHUFFLE(2, 2, 3, 3))));
        wsl = _mm_add_ps(wsl, wl);
        const __m128 b = _mm_loadu_ps(k.ra + m);
        const __m128 wr = _mm_add_ps(b, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(k.rb + m), b), fev));
        r0 = _mm_add_ps(r0, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t + 1 + m)), _mm_shuffle_ps(wr, wr, _MM_SHUFFLE(1, 1, 0, 0))));
        r1 = _mm_add_ps(r1, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t + 3 + m)), _mm_shuffle_ps(wr, wr, _MM_SHUFFLE(3, 3, 2, 2))));
        wsr = _mm_add_ps(wsr, wr);
    }
    float lt = 0, rt = 0, st = 0;
    add_taps_from(h, k, m, lt, rt, st);
    alignas(16) float lanes[4], wlanes[4];
    _mm_store_ps(lanes, _mm_add_ps(_mm_add_ps(l0, l1), _mm_add_ps(r0, r1)));
    _mm_store_ps(wlanes, _mm_add_ps(wsl, wsr));
    left = (lanes[0] + lanes[2]) + lt;
    right = (lanes[1] + lanes[3]) + rt;
    sum = ((wlanes[0] + wlanes[1]) + (wlanes[2] + wlanes[3])) + st;
}

// Kept weights: one tap set's interpolated weights in the order and lane layout
// the filter multiplies them in, the tails' one by one after the vector blocks.
// The kept filter then does the same products and sums in the same order, so
// its output is the plain filter's bit for bit.

// Writes the tails' weights from index m on; returns their sum, formed as the
// plain filter forms it.
inline float keep_tail_weights(const Taps& k, long m, float* out) {
    float st = 0;
    for (long i = m; i < k.nl; ++i) {
        const float w = k.la[i] + (k.lb[i] - k.la[i]) * k.fd;
        *out++ = w;
        st += w;
    }
    for (long i = m; i < k.nr; ++i) {
        const float w = k.ra[i] + (k.rb[i] - k.ra[i]) * k.fe;
        *out++ = w;
        st += w;
    }
    return st;
}

inline void add_kept_tail(const float* h, const Taps& k, long m, const float* w, float& left, float& right) {
    for (long i = m; i < k.nl; ++i, ++w) {
        left += *w * h[2 * (k.t - i)];
        right += *w * h[2 * (k.t - i) + 1];
    }
    for (long i = m; i < k.nr; ++i, ++w) {
        left += *w * h[2 * (k.t + 1 + i)];
        right += *w * h[2 * (k.t + 1 + i) + 1];
    }
}

float keep_sse2(const Taps& k, float* slot) {
    __m128 wsl = _mm_setzero_ps(), wsr = _mm_setzero_ps();
    const __m128 fdv = _mm_set1_ps(k.fd), fev = _mm_set1_ps(k.fe);
    const long common = std::min(k.nl, k.nr);
    long m = 0;
    for (; m + 3 < common; m += 4, slot += 16) {
        const __m128 a = _mm_loadu_ps(k.la + m);
        const __m128 wl = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(k.lb + m), a), fdv));
        _mm_storeu_ps(slot, _mm_shuffle_ps(wl, wl, _MM_SHUFFLE(0, 0, 1, 1)));
        _mm_storeu_ps(slot + 4, _mm_shuffle_ps(wl, wl, _MM_SHUFFLE(2, 2, 3, 3)));
        wsl = _mm_add_ps(wsl, wl);
        const __m128 b = _mm_loadu_ps(k.ra + m);
        const __m128 wr = _mm_add_ps(b, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(k.rb + m), b), fev));
        _mm_storeu_ps(slot + 8, _mm_shuffle_ps(wr, wr, _MM_SHUFFLE(1, 1, 0, 0)));
        _mm_storeu_ps(slot + 12, _mm_shuffle_ps(wr, wr, _MM_SHUFFLE(3, 3, 2, 2)));
        wsr = _mm_add_ps(wsr, wr);
    }
    const float st = keep_tail_weights(k, m, slot);
    alignas(16) float wlanes[4];
    _mm_store_ps(wlanes, _mm_add_ps(wsl, wsr));
    return ((wlanes[0] + wlanes[1]) + (wlanes[2] + wlanes[3])) + st;
}

void filter_kept_sse2(const float* h, const Taps& k, const float* w, float& left, float& right) {
    __m128 l0 = _mm_setzero_ps(), l1 = _mm_setzero_ps(), r0 = _mm_setzero_ps(), r1 = _mm_setzero_ps();
    const long common = std::min(k.nl, k.nr);
    const long t = k.t;
    long m = 0;
    for (; m + 3 < common; m += 4, w += 16) {
        l0 = _mm_add_ps(l0, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t - m - 1)), _mm_loadu_ps(w)));
        l1 = _mm_add_ps(l1, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t - m - 3)), _mm_loadu_ps(w + 4)));
        r0 = _mm_add_ps(r0, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t + 1 + m)), _mm_loadu_ps(w + 8)));
        r1 = _mm_add_ps(r1, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t + 3 + m)), _mm_loadu_ps(w + 12)));
    }
    float lt = 0, rt = 0;
    add_kept_tail(h, k, m, w, lt, rt);
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_add_ps(_mm_add_ps(l0, l1), _mm_add_ps(r0, r1)));
    left = (lanes[0] + lanes[2]) + lt;
    right = (lanes[1] + lanes[3]) + rt;
}
#endif

#if defined(__x86_64__)
#define CV_RESAMPLER_AVX2 1
#define CV_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// One frame's sums before their lanes are folded: the vector accumulators'
// total (left and right interleaved, two taps apart) and the taps past the
// vector blocks.
struct SumsAvx2 {
    __m256 acc;
    float lt, rt;
};

// Eight taps a side per block: the fresh weights interpolated between two rows
// and spread over both channels with one permutation per four frames, left taps
// running backwards through the history and right taps forwards. Each
// accumulator starts from its first product rather than from 0 plus it, which
// can change only the sign of a zero sum and so no output sample. `ws` gets
// the weights' lane sums. Inlined with a constant count, the blocks unroll.
CV_AVX2_INLINE __m256 fresh_blocks_avx2(const float* h, const Taps& k, int blocks, __m256& ws) {
    ws = _mm256_setzero_ps();
    if (blocks == 0) return _mm256_setzero_ps();
    const __m256 fdv = _mm256_set1_ps(k.fd), fev = _mm256_set1_ps(k.fe);
    const __m256i back_near = _mm256_setr_epi32(3, 3, 2, 2, 1, 1, 0, 0);
    const __m256i back_far = _mm256_setr_epi32(7, 7, 6, 6, 5, 5, 4, 4);
    const __m256i fwd_near = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i fwd_far = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    const float* back = h + 2 * (k.t - 3);
    const float* fwd = h + 2 * (k.t + 1);
    // Block b's weights (wl, wr) and products (pl0, pl1, pr0, pr1).
    struct Block {
        __m256 wl, wr, pl0, pl1, pr0, pr1;
    };
    auto block = [&](int b) __attribute__((target("avx2"), always_inline)) {
        Block o;
        const __m256 a = _mm256_loadu_ps(k.la + 8 * b);
        o.wl = _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(k.lb + 8 * b), a), fdv));
        o.pl0 = _mm256_mul_ps(_mm256_loadu_ps(back - 16 * b), _mm256_permutevar8x32_ps(o.wl, back_near));
        o.pl1 = _mm256_mul_ps(_mm256_loadu_ps(back - 16 * b - 8), _mm256_permutevar8x32_ps(o.wl, back_far));
        const __m256 c = _mm256_loadu_ps(k.ra + 8 * b);
        o.wr = _mm256_add_ps(c, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(k.rb + 8 * b), c), fev));
        o.pr0 = _mm256_mul_ps(_mm256_loadu_ps(fwd + 16 * b), _mm256_permutevar8x32_ps(o.wr, fwd_near));
        o.pr1 = _mm256_mul_ps(_mm256_loadu_ps(fwd + 16 * b + 8), _mm256_permutevar8x32_ps(o.wr, fwd_far));
        return o;
    };
    const Block first = block(0);
    __m256 l0 = first.pl0, l1 = first.pl1, r0 = first.pr0, r1 = first.pr1, wsl = first.wl, wsr = first.wr;
#pragma GCC unroll 8
    for (int b = 1; b < blocks; ++b) {
        const Block o = block(b);
        l0 = _mm256_add_ps(l0, o.pl0), l1 = _mm256_add_ps(l1, o.pl1);
        r0 = _mm256_add_ps(r0, o.pr0), r1 = _mm256_add_ps(r1, o.pr1);
        wsl = _mm256_add_ps(wsl, o.wl), wsr = _mm256_add_ps(wsr, o.wr);
    }
    ws = _mm256_add_ps(wsl, wsr);
    return _mm256_add_ps(_mm256_add_ps(l0, l1), _mm256_add_ps(r0, r1));
}

// The same blocks with kept weights (the four permuted vectors per block, as
// `keep_avx2` lays them out on 32-byte boundaries).
CV_AVX2_INLINE __m256 kept_blocks_avx2(const float* h, long t, const float* w, int blocks) {
    if (blocks == 0) return _mm256_setzero_ps();
    const float* back = h + 2 * (t - 3);
    const float* fwd = h + 2 * (t + 1);
    __m256 l0 = _mm256_mul_ps(_mm256_loadu_ps(back), _mm256_load_ps(w));
    __m256 l1 = _mm256_mul_ps(_mm256_loadu_ps(back - 8), _mm256_load_ps(w + 8));
    __m256 r0 = _mm256_mul_ps(_mm256_loadu_ps(fwd), _mm256_load_ps(w + 16));
    __m256 r1 = _mm256_mul_ps(_mm256_loadu_ps(fwd + 8), _mm256_load_ps(w + 24));
#pragma GCC unroll 8
    for (int b = 1; b < blocks; ++b) {
        const float* wb = w + 32 * b;
        l0 = _mm256_add_ps(l0, _mm256_mul_ps(_mm256_loadu_ps(back - 16 * b), _mm256_load_ps(wb)));
        l1 = _mm256_add_ps(l1, _mm256_mul_ps(_mm256_loadu_ps(back - 16 * b - 8), _mm256_load_ps(wb + 8)));
        r0 = _mm256_add_ps(r0, _mm256_mul_ps(_mm256_loadu_ps(fwd + 16 * b), _mm256_load_ps(wb + 16)));
        r1 = _mm256_add_ps(r1, _mm256_mul_ps(_mm256_loadu_ps(fwd + 16 * b + 8), _mm256_load_ps(wb + 24)));
    }
    return _mm256_add_ps(_mm256_add_ps(l0, l1), _mm256_add_ps(r0, r1));
}

// The weight sum from the blocks' lane sums and the tails' total.
CV_AVX2_INLINE float weight_sum_avx2(__m256 ws, float st) {
    const __m128 ws4 = _mm_add_ps(_mm256_castps256_ps128(ws), _mm256_extractf128_ps(ws, 1));
    alignas(16) float wlanes[4];
    _mm_store_ps(wlanes, ws4);
    return ((wlanes[0] + wlanes[1]) + (wlanes[2] + wlanes[3])) + st;
}

// A whole frame of any tap counts, fresh weights: the blocks, then the taps
// past them one by one. `sum` is the weights' total.
__attribute__((target("avx2"), noinline)) SumsAvx2 sums_avx2(const float* h, const Taps& k, float& sum) {
    const int blocks = static_cast<int>(std::min(k.nl, k.nr) / 8);
    __m256 ws;
    SumsAvx2 out{fresh_blocks_avx2(h, k, blocks, ws), 0.0f, 0.0f};
    float st = 0;
    add_taps_from(h, k, 8 * blocks, out.lt, out.rt, st);
    sum = weight_sum_avx2(ws, st);
    return out;
}

// Kept weights for the filters above: the four permuted vectors per block,
// then the tails' weights. Returns the weights' total, formed as above.
__attribute__((target("avx2"))) float keep_avx2(const Taps& k, float* slot) {
    __m256 wsl = _mm256_setzero_ps(), wsr = _mm256_setzero_ps();
    const __m256 fdv = _mm256_set1_ps(k.fd), fev = _mm256_set1_ps(k.fe);
    const __m256i back_near = _mm256_setr_epi32(3, 3, 2, 2, 1, 1, 0, 0);
    const __m256i back_far = _mm256_setr_epi32(7, 7, 6, 6, 5, 5, 4, 4);
    const __m256i fwd_near = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i fwd_far = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    const long common = std::min(k.nl, k.nr);
    long m = 0;
    for (; m + 7 < common; m += 8, slot += 32) {
        const __m256 a = _mm256_loadu_ps(k.la + m);
        const __m256 wl = _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(k.lb + m), a), fdv));
        _mm256_store_ps(slot, _mm256_permutevar8x32_ps(wl, back_near));
        _mm256_store_ps(slot + 8, _mm256_permutevar8x32_ps(wl, back_far));
        wsl = _mm256_add_ps(wsl, wl);
        const __m256 b = _mm256_loadu_ps(k.ra + m);
        const __m256 wr = _mm256_add_ps(b, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(k.rb + m), b), fev));
        _mm256_store_ps(slot + 16, _mm256_permutevar8x32_ps(wr, fwd_near));
        _mm256_store_ps(slot + 24, _mm256_permutevar8x32_ps(wr, fwd_far));
        wsr = _mm256_add_ps(wsr, wr);
    }
    return weight_sum_avx2(_mm256_add_ps(wsl, wsr), keep_tail_weights(k, m, slot));
}

__attribute__((target("avx2"), noinline)) SumsAvx2 sums_kept_avx2(const float* h, const Taps& k, const float* w) {
    const int blocks = static_cast<int>(std::min(k.nl, k.nr) / 8);
    SumsAvx2 out{kept_blocks_avx2(h, k.t, w, blocks), 0.0f, 0.0f};
    add_kept_tail(h, k, 8 * blocks, w + 32 * blocks, out.lt, out.rt);
    return out;
}

// Four frames' sums folded, normalised and rounded to s16 together, in frame
// order: each value takes the same adds in the same order as one frame folded
// on its own (the halves' lanes summed, then lanes 0 + 2 and 1 + 3, then the
// tail), and the rounding is resampler_to_s16's.
CV_AVX2_INLINE __m128i fold_four_avx2(const SumsAvx2& a, const SumsAvx2& b, const SumsAvx2& c, const SumsAvx2& d,
                                      float wa, float wb, float wc, float wd) {
    const __m256 ab = _mm256_add_ps(_mm256_permute2f128_ps(a.acc, b.acc, 0x20),
                                    _mm256_permute2f128_ps(a.acc, b.acc, 0x31));
    const __m256 cd = _mm256_add_ps(_mm256_permute2f128_ps(c.acc, d.acc, 0x20),
                                    _mm256_permute2f128_ps(c.acc, d.acc, 0x31));
    // Lanes 0, 1 of frames A, C | B, D, and lanes 2, 3 likewise.
    const __m256 near = _mm256_shuffle_ps(ab, cd, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 far = _mm256_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 tails = _mm256_setr_ps(a.lt, a.rt, c.lt, c.rt, b.lt, b.rt, d.lt, d.rt);
    // What the sums are multiplied by, from the weights' totals as `normaliser`
    // forms it (lanes of missing frames divide by zero unused).
    const __m256 sums = _mm256_setr_ps(wa, wa, wc, wc, wb, wb, wd, wd), one = _mm256_set1_ps(1.0f);
    const __m256 big = _mm256_cmp_ps(sums, _mm256_set1_ps(1e-9f), _CMP_GT_OQ);
    const __m256 scales = _mm256_blendv_ps(one, _mm256_div_ps(one, sums), big);
    __m256 v = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(near, far), tails), scales);
    // Saturation first, then halves away from zero and truncation.
    v = _mm256_min_ps(_mm256_max_ps(v, _mm256_set1_ps(-32768.0f)), _mm256_set1_ps(32767.0f));
    const __m256 half = _mm256_or_ps(_mm256_and_ps(v, _mm256_set1_ps(-0.0f)), _mm256_set1_ps(0.5f));
    const __m256i values = _mm256_cvttps_epi32(_mm256_add_ps(v, half));
    const __m256i ordered = _mm256_permute4x64_epi64(values, _MM_SHUFFLE(3, 1, 2, 0));
    return _mm_packs_epi32(_mm256_castsi256_si128(ordered), _mm256_extracti128_si256(ordered, 1));
}
#endif

#if !defined(__SSE2__)
void filter_scalar(const float* h, const Taps& k, float& left, float& right, float& sum) {
    left = right = sum = 0;
    add_taps_from(h, k, 0, left, right, sum);
}
#endif

std::atomic<bool> g_wide_allowed{true};
std::atomic<bool> g_cache_allowed{true};

// What the output loop needs of the converter.
struct Stream {
    const float* h;
    double position, step, w, limit;
    const float* by_phase;
    size_t row_len;
    int16_t* out;
    size_t produced, capacity;
    // The kept weights (no slots: every frame's weights formed afresh).
    float* slots;
    uint64_t* keys;
    float* scales;
    size_t slot_len;
};

// Rounding of the loop's values, which are never negative (the history keeps
// at least one frame before the kernel's reach): the same results as the
// library's floor, trunc and ceil without a call on the baseline processor.
inline double floor_nonneg(double x) { return static_cast<double>(static_cast<int64_t>(x)); }
inline double ceil_nonneg(double x) {
    const double f = floor_nonneg(x);
    return f < x ? f + 1 : f;
}

// The output loop, inlined into each instruction-set variant with its filter.

using FilterFn = void (*)(const float*, const Taps&, float&, float&, float&);
using KeepFn = float (*)(const Taps&, float*);
using KeptFilterFn = void (*)(const float*, const Taps&, const float*, float&, float&);

// The slot of a tap set, or null for a tap set not seen lately. Its key holds
// everything the weights are formed from: both rows, both fractions and the tap
// counts. A key is written on its first sighting and its weights kept on its
// second, so tap sets that never come back (a drifting position's) cost no
// stores. `scale` gets what the sums are multiplied by, or with Normalised
// false the weights' total (then normalised four frames at a time).
template <KeepFn Keep, bool Normalised = true>
__attribute__((always_inline)) inline const float* kept_weights(Stream& s, const Taps& k, uint64_t k1, uint64_t k2,
                                                                float& scale) {
    const size_t i = ((k1 ^ (k2 * 0x9E3779B97F4A7C15ull)) * 0xD6E8FEB86659FD93ull) >> (64 - 6);
    static_assert(kSlots == 64);
    float* slot = s.slots + i * s.slot_len;
    if (s.keys[2 * i] != k1 || s.keys[2 * i + 1] != k2) {
        s.keys[2 * i] = k1;
        s.keys[2 * i + 1] = k2;
        s.scales[i] = 0.0f;  // seen once, nothing kept
        return nullptr;
    }
    if (s.scales[i] == 0.0f) {
        const float sum = Keep(k, slot);
        s.scales[i] = Normalised ? normaliser(sum) : sum;
    }
    scale = s.scales[i];
    return slot;
}

// The key's two words: both fractions' bits, then both rows and tap counts.
inline uint64_t fractions_key(const Taps& k) {
    return std::bit_cast<uint32_t>(k.fd) | uint64_t{std::bit_cast<uint32_t>(k.fe)} << 32;
}
inline uint64_t rows_key(const Taps& k, size_t jd, size_t je) {
    return jd | je << 16 | uint64_t(k.nl) << 32 | uint64_t(k.nr) << 48;
}

// A tap set and its rows' indices, planned ahead of the filtering.
struct Plan {
    Taps k;
    size_t jd, je;
};
constexpr int kPlanned = 32;

template <FilterFn Filter, KeepFn Keep, KeptFilterFn KeptFilter>
__attribute__((always_inline)) inline void produce(Stream& s) {
    auto row = [&s](size_t j) { return s.by_phase + (j % kPhases) * s.row_len + j / kPhases; };
    double position = s.position;
    // The positions of a run of frames first, then their filters: the position
    // arithmetic is then off each frame's own chain of dependent steps.
    Plan plans[kPlanned];
    while (position < s.limit && s.produced + 2 <= s.capacity) {
        int n = 0;
        for (; n < kPlanned && position < s.limit && s.produced + 2 * (n + 1) <= s.capacity; ++n) {
            const double tpos = floor_nonneg(position);
            const long t = static_cast<long>(tpos);
            const double d = position - tpos;
            const long first = static_cast<long>(ceil_nonneg(position - s.w));
            const long last = static_cast<long>(floor_nonneg(position + s.w));
            const double ud = kPhases * d, ue = kPhases * (1 - d);
            const double jd = floor_nonneg(ud), je = floor_nonneg(ue);
            Taps& k = plans[n].k;
            k.t = t;
            k.nl = t - first + 1;
            k.nr = last - t;
            k.fd = static_cast<float>(ud - jd);
            k.fe = static_cast<float>(ue - je);
            plans[n].jd = static_cast<size_t>(jd);
            plans[n].je = static_cast<size_t>(je);
            k.la = row(plans[n].jd);
            k.lb = k.la + s.row_len;
            k.ra = row(plans[n].je);
            k.rb = k.ra + s.row_len;
            position += s.step;
        }
        for (int p = 0; p < n; ++p) {
            const Taps& k = plans[p].k;
            float left, right;
            bool kept = false;
            if constexpr (Keep != nullptr) {
                if (s.slots) {
                    float scale;
                    const uint64_t k1 = fractions_key(k), k2 = rows_key(k, plans[p].jd, plans[p].je);
                    if (const float* w = kept_weights<Keep>(s, k, k1, k2, scale)) {
                        KeptFilter(s.h, k, w, left, right);
                        left *= scale;
                        right *= scale;
                        kept = true;
                    }
                }
            }
            if (!kept) {
                float sum;
                Filter(s.h, k, left, right, sum);
                left *= normaliser(sum);
                right *= normaliser(sum);
            }
            s.out[s.produced++] = resampler_to_s16(left);
            s.out[s.produced++] = resampler_to_s16(right);
        }
    }
    s.position = position;
}

#if defined(__SSE2__)
void produce_baseline(Stream& s) { produce<filter_sse2, keep_sse2, filter_kept_sse2>(s); }
#else
void produce_baseline(Stream& s) { produce<filter_scalar, nullptr, nullptr>(s); }
#endif
#if defined(CV_RESAMPLER_AVX2)
// Four frames' tap counts, rows and fractions, worked out together with the
// same double arithmetic as the baseline's frame by frame.
struct PlanFour {
    alignas(16) int32_t t[4], nl[4], nr[4], jd[4], je[4];
    alignas(16) float fd[4], fe[4];
    // Each frame's key words for the kept weights.
    alignas(16) uint64_t k1[4], k2[4];
};

CV_AVX2_INLINE void plan_four(__m256d pos, double w, PlanFour& plan) {
    constexpr int kTrunc = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;
    const __m256d wv = _mm256_set1_pd(w);
    const __m256d tpos = _mm256_round_pd(pos, kTrunc);
    const __m256d d = _mm256_sub_pd(pos, tpos);
    const __m256d first = _mm256_round_pd(_mm256_sub_pd(pos, wv), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
    const __m256d last = _mm256_round_pd(_mm256_add_pd(pos, wv), kTrunc);
    const __m256d phases = _mm256_set1_pd(kPhases);
    const __m256d ud = _mm256_mul_pd(phases, d);
    const __m256d ue = _mm256_mul_pd(phases, _mm256_sub_pd(_mm256_set1_pd(1.0), d));
    const __m256d jd = _mm256_round_pd(ud, kTrunc), je = _mm256_round_pd(ue, kTrunc);
    const __m128i t = _mm256_cvttpd_epi32(tpos);
    const __m128i nl = _mm_add_epi32(_mm_sub_epi32(t, _mm256_cvttpd_epi32(first)), _mm_set1_epi32(1));
    const __m128i nr = _mm_sub_epi32(_mm256_cvttpd_epi32(last), t);
    const __m128i jdi = _mm256_cvttpd_epi32(jd), jei = _mm256_cvttpd_epi32(je);
    const __m128 fd = _mm256_cvtpd_ps(_mm256_sub_pd(ud, jd)), fe = _mm256_cvtpd_ps(_mm256_sub_pd(ue, je));
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.t), t);
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.nl), nl);
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.nr), nr);
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.jd), jdi);
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.je), jei);
    _mm_store_ps(plan.fd, fd);
    _mm_store_ps(plan.fe, fe);
    _mm_store_ps(reinterpret_cast<float*>(plan.k1), _mm_unpacklo_ps(fd, fe));
    _mm_store_ps(reinterpret_cast<float*>(plan.k1 + 2), _mm_unpackhi_ps(fd, fe));
    const __m128i rows = _mm_or_si128(jdi, _mm_slli_epi32(jei, 16)), counts = _mm_or_si128(nl, _mm_slli_epi32(nr, 16));
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.k2), _mm_unpacklo_epi32(rows, counts));
    _mm_store_si128(reinterpret_cast<__m128i*>(plan.k2 + 2), _mm_unpackhi_epi32(rows, counts));
}

// The output loop for processors with AVX2: four frames at a time, their
// positions planned together, each filtered on its own (kept weights or fresh
// ones), then folded, normalised and rounded together. Runs of up to eight
// batches are planned ahead of their filters.
__attribute__((target("avx2"))) void produce_avx2(Stream& s) {
    // Every upward pair's usual tap set: four blocks a side and no tail (an
    // output frame landing exactly on a source frame takes one more left tap).
    constexpr long kUnrolledTaps = 32;
    auto row = [&s](size_t j) { return s.by_phase + (j % kPhases) * s.row_len + j / kPhases; };
    double position = s.position;
    constexpr int kBatches = 8;
    PlanFour plans[kBatches];
    int counts[kBatches];
    while (position < s.limit && s.produced + 2 <= s.capacity) {
        int batches = 0;
        size_t room = s.produced;
        while (batches < kBatches && position < s.limit && room + 2 <= s.capacity) {
            // The same chain of additions as frame by frame; positions past
            // the end are planned but not filtered.
            const double p1 = position + s.step, p2 = p1 + s.step, p3 = p2 + s.step, p4 = p3 + s.step;
            int n = 1;
            if (p1 < s.limit && room + 4 <= s.capacity) n = 2;
            if (n == 2 && p2 < s.limit && room + 6 <= s.capacity) n = 3;
            if (n == 3 && p3 < s.limit && room + 8 <= s.capacity) n = 4;
            plan_four(_mm256_setr_pd(position, p1, p2, p3), s.w, plans[batches]);
            counts[batches++] = n;
            position = n == 4 ? p4 : n == 3 ? p3 : n == 2 ? p2 : p1;
            room += 2 * n;
        }
        for (int batch = 0; batch < batches; ++batch) {
            const PlanFour& plan = plans[batch];
            const int n = counts[batch];
            // Each frame on its own, inlined four times so that its sums stay
            // in registers until the fold.
            auto filter_one = [&](int f, SumsAvx2& sums, float& total)
                                  __attribute__((target("avx2"), always_inline)) {
                if (f >= n) {
                    sums = SumsAvx2{_mm256_setzero_ps(), 0.0f, 0.0f};
                    total = 0.0f;
                    return;
                }
                Taps k;
                k.t = plan.t[f];
                k.nl = plan.nl[f];
                k.nr = plan.nr[f];
                k.fd = plan.fd[f];
                k.fe = plan.fe[f];
                k.la = row(static_cast<uint32_t>(plan.jd[f]));
                k.lb = k.la + s.row_len;
                k.ra = row(static_cast<uint32_t>(plan.je[f]));
                k.rb = k.ra + s.row_len;
                const bool unrolled = k.nl == kUnrolledTaps && k.nr == kUnrolledTaps;
                const float* w =
                    s.slots ? kept_weights<keep_avx2, false>(s, k, plan.k1[f], plan.k2[f], total) : nullptr;
                if (w && unrolled) {
                    sums = SumsAvx2{kept_blocks_avx2(s.h, k.t, w, kUnrolledTaps / 8), 0.0f, 0.0f};
                } else if (w) {
                    sums = sums_kept_avx2(s.h, k, w);
                } else if (unrolled) {
                    __m256 ws;
                    sums = SumsAvx2{fresh_blocks_avx2(s.h, k, kUnrolledTaps / 8, ws), 0.0f, 0.0f};
                    total = weight_sum_avx2(ws, 0.0f);
                } else {
                    float sum;
                    sums = sums_avx2(s.h, k, sum);
                    total = sum;
                }
            };
            SumsAvx2 s0, s1, s2, s3;
            float w0, w1, w2, w3;
            filter_one(0, s0, w0);
            filter_one(1, s1, w1);
            filter_one(2, s2, w2);
            filter_one(3, s3, w3);
            const __m128i values = fold_four_avx2(s0, s1, s2, s3, w0, w1, w2, w3);
            if (n == 4) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(s.out + s.produced), values);
            } else {
                alignas(16) int16_t four[8];
                _mm_store_si128(reinterpret_cast<__m128i*>(four), values);
                std::memcpy(s.out + s.produced, four, sizeof(int16_t) * 2 * n);
            }
            s.produced += 2 * n;
        }
    }
    s.position = position;
}
#endif

using ProduceFn = void (*)(Stream&);

ProduceFn best_produce() {
#if defined(CV_RESAMPLER_AVX2)
    if (__builtin_cpu_supports("avx2")) return produce_avx2;
#endif
    return produce_baseline;
}

}  // namespace

void resampler_allow_wide_vectors(bool allowed) { g_wide_allowed.store(allowed); }
void resampler_allow_weight_cache(bool allowed) { g_cache_allowed.store(allowed); }

void AudioResampler::convert(const int16_t* samples, size_t count, std::vector<int16_t>& out) {
    out.clear();
    if (!enabled_) {
        out.assign(samples, samples + count);
        return;
    }
    static const ProduceFn best = best_produce();
    const ProduceFn produce_fn = g_wide_allowed.load(std::memory_order_relaxed) ? best : produce_baseline;

    const size_t old = history_.size();
    history_.resize(old + count);
    for (size_t i = 0; i < count; ++i) history_[old + i] = static_cast<float>(samples[i]);

    Stream s;
    s.h = history_.data();
    s.position = position_;
    s.step = step_;
    s.w = half_width_;
    s.limit = double(history_.size() / 2) - half_width_ - 1;
    s.by_phase = by_phase_.data();
    s.row_len = row_len_;
    s.produced = 0;
    s.slots = nullptr;
    s.keys = nullptr;
    s.scales = nullptr;
    s.slot_len = slot_len_;
    if (!cached_weights_.empty() && g_cache_allowed.load(std::memory_order_relaxed)) {
        // Each instruction set lays its weights out in its own way.
        const void* filler = reinterpret_cast<const void*>(produce_fn);
        if (cache_filled_by_ != filler) {
            std::fill(cached_keys_.begin(), cached_keys_.end(), ~uint64_t{0});
            cache_filled_by_ = filler;
        }
        float* base = cached_weights_.data();
        s.slots = base + ((64 - reinterpret_cast<uintptr_t>(base) % 64) % 64) / sizeof(float);
        s.keys = cached_keys_.data();
        s.scales = weight_scales_.data();
    }
    // Room for every frame the history allows, in as few rounds as it takes;
    // none while the history is still short of the kernel's reach (a first
    // buffer of fewer frames than that must not size the output from a
    // negative count).
    while (s.position < s.limit) {
        s.capacity = out.size() + 2 * (static_cast<size_t>((s.limit - s.position) / step_) + 4);
        out.resize(s.capacity);
        s.out = out.data();
        produce_fn(s);
    }
    out.resize(s.produced);
    position_ = s.position;

    const double m = std::floor(position_ - half_width_);
    if (m >= 2) {
        const size_t drop = static_cast<size_t>(m) - 1;
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(2 * drop));
        position_ -= double(drop);
    }
}

}  // namespace cv
