#include "port/audio_resampler.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numbers>

#include "common/log.h"

namespace cv {
namespace {

constexpr int kPhases = 256;
constexpr double kBeta = 8.6;
constexpr double kCutoff = 0.455;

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
    cvlog::log(cvlog::General, "resampling %u -> %u Hz in the port (%d taps, %.1f source samples of kernel)", in_rate,
               out_rate, 64, 2 * w);
}

namespace {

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
#endif

#if defined(__x86_64__)
#define CV_RESAMPLER_AVX2 1
// Eight taps a side per step; the weights spread over both channels with one
// permutation per four frames.
__attribute__((target("avx2"))) void filter_avx2(const float* h, const Taps& k, float& left, float& right,
                                                 float& sum) {
    __m256 l0 = _mm256_setzero_ps(), l1 = _mm256_setzero_ps(), r0 = _mm256_setzero_ps(), r1 = _mm256_setzero_ps();
    __m256 wsl = _mm256_setzero_ps(), wsr = _mm256_setzero_ps();
    const __m256 fdv = _mm256_set1_ps(k.fd), fev = _mm256_set1_ps(k.fe);
    // Left taps run backwards through the history, right taps forwards.
    const __m256i back_near = _mm256_setr_epi32(3, 3, 2, 2, 1, 1, 0, 0);
    const __m256i back_far = _mm256_setr_epi32(7, 7, 6, 6, 5, 5, 4, 4);
    const __m256i fwd_near = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i fwd_far = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    const long common = std::min(k.nl, k.nr);
    const long t = k.t;
    long m = 0;
    for (; m + 7 < common; m += 8) {
        const __m256 a = _mm256_loadu_ps(k.la + m);
        const __m256 wl = _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(k.lb + m), a), fdv));
        l0 = _mm256_add_ps(l0, _mm256_mul_ps(_mm256_loadu_ps(h + 2 * (t - m - 3)), _mm256_permutevar8x32_ps(wl, back_near)));
        l1 = _mm256_add_ps(l1, _mm256_mul_ps(_mm256_loadu_ps(h + 2 * (t - m - 7)), _mm256_permutevar8x32_ps(wl, back_far)));
        wsl = _mm256_add_ps(wsl, wl);
        const __m256 b = _mm256_loadu_ps(k.ra + m);
        const __m256 wr = _mm256_add_ps(b, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(k.rb + m), b), fev));
        r0 = _mm256_add_ps(r0, _mm256_mul_ps(_mm256_loadu_ps(h + 2 * (t + 1 + m)), _mm256_permutevar8x32_ps(wr, fwd_near)));
        r1 = _mm256_add_ps(r1, _mm256_mul_ps(_mm256_loadu_ps(h + 2 * (t + 5 + m)), _mm256_permutevar8x32_ps(wr, fwd_far)));
        wsr = _mm256_add_ps(wsr, wr);
    }
    float lt = 0, rt = 0, st = 0;
    add_taps_from(h, k, m, lt, rt, st);
    const __m256 acc = _mm256_add_ps(_mm256_add_ps(l0, l1), _mm256_add_ps(r0, r1));
    const __m128 acc4 = _mm_add_ps(_mm256_castps256_ps128(acc), _mm256_extractf128_ps(acc, 1));
    const __m256 ws = _mm256_add_ps(wsl, wsr);
    const __m128 ws4 = _mm_add_ps(_mm256_castps256_ps128(ws), _mm256_extractf128_ps(ws, 1));
    alignas(16) float lanes[4], wlanes[4];
    _mm_store_ps(lanes, acc4);
    _mm_store_ps(wlanes, ws4);
    left = (lanes[0] + lanes[2]) + lt;
    right = (lanes[1] + lanes[3]) + rt;
    sum = ((wlanes[0] + wlanes[1]) + (wlanes[2] + wlanes[3])) + st;
}
#endif

#if !defined(__SSE2__)
void filter_scalar(const float* h, const Taps& k, float& left, float& right, float& sum) {
    left = right = sum = 0;
    add_taps_from(h, k, 0, left, right, sum);
}
#endif

std::atomic<bool> g_wide_allowed{true};

// What the output loop needs of the converter.
struct Stream {
    const float* h;
    double position, step, w, limit;
    const float* by_phase;
    size_t row_len;
    int16_t* out;
    size_t produced, capacity;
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
template <void (*Filter)(const float*, const Taps&, float&, float&, float&)>
__attribute__((always_inline)) inline void produce(Stream& s) {
    auto row = [&s](size_t j) { return s.by_phase + (j % kPhases) * s.row_len + j / kPhases; };
    double position = s.position;
    while (position < s.limit && s.produced + 2 <= s.capacity) {
        const double tpos = floor_nonneg(position);
        const long t = static_cast<long>(tpos);
        const double d = position - tpos;
        const long first = static_cast<long>(ceil_nonneg(position - s.w));
        const long last = static_cast<long>(floor_nonneg(position + s.w));
        const double ud = kPhases * d, ue = kPhases * (1 - d);
        const double jd = floor_nonneg(ud), je = floor_nonneg(ue);
        Taps k;
        k.t = t;
        k.nl = t - first + 1;
        k.nr = last - t;
        k.fd = static_cast<float>(ud - jd);
        k.fe = static_cast<float>(ue - je);
        k.la = row(static_cast<size_t>(jd));
        k.lb = k.la + s.row_len;
        k.ra = row(static_cast<size_t>(je));
        k.rb = k.ra + s.row_len;
        float left, right, sum;
        Filter(s.h, k, left, right, sum);
        if (sum > 1e-9f) {
            const float norm = 1.0f / sum;
            left *= norm;
            right *= norm;
        }
        s.out[s.produced++] = resampler_to_s16(left);
        s.out[s.produced++] = resampler_to_s16(right);
        position += s.step;
    }
    s.position = position;
}

#if defined(__SSE2__)
void produce_baseline(Stream& s) { produce<filter_sse2>(s); }
#else
void produce_baseline(Stream& s) { produce<filter_scalar>(s); }
#endif
#if defined(CV_RESAMPLER_AVX2)
__attribute__((target("avx2"))) void produce_avx2(Stream& s) { produce<filter_avx2>(s); }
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
    // Room for every frame the history allows, in as few rounds as it takes.
    for (;;) {
        s.capacity = out.size() + 2 * (static_cast<size_t>((s.limit - s.position) / step_) + 4);
        out.resize(s.capacity);
        s.out = out.data();
        produce_fn(s);
        if (!(s.position < s.limit)) break;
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
