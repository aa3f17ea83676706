#include "port/audio_resampler.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdio>
#include <numbers>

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
        std::fprintf(stderr, "[cv] no resampling needed (%u Hz both sides)\n", in_rate);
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
    std::fprintf(stderr, "[cv] resampling %u -> %u Hz in the port (%d taps, %.1f source samples of kernel)\n", in_rate,
                 out_rate, 64, 2 * w);
}

void AudioResampler::convert(const int16_t* samples, size_t count, std::vector<int16_t>& out) {
    out.clear();
    if (!enabled_) {
        out.assign(samples, samples + count);
        return;
    }
    history_.reserve(history_.size() + count);
    for (size_t i = 0; i < count; ++i) history_.push_back(static_cast<float>(samples[i]));
    out.reserve(static_cast<size_t>(double(count) / step_) + 4);

    const double w = half_width_;
    const double frames = double(history_.size() / 2);
    const double limit = frames - w - 1;
    const float* h = history_.data();
    while (position_ < limit) {
        const double tpos = std::trunc(position_);
        const long t = static_cast<long>(tpos);
        const double d = position_ - tpos;
        // Taps at and before the position, then after it.
        const long first = static_cast<long>(std::ceil(position_ - w));
        const long last = static_cast<long>(std::trunc(position_ + w));
        const long nl = t - first + 1, nr = last - t;
        const double ud = kPhases * d, ue = kPhases * (1 - d);
        const double jd = std::floor(ud), je = std::floor(ue);
        const float fd = static_cast<float>(ud - jd), fe = static_cast<float>(ue - je);
        const float* la = row(static_cast<size_t>(jd));
        const float* lb = la + row_len_;
        const float* ra = row(static_cast<size_t>(je));
        const float* rb = ra + row_len_;
        float left = 0, right = 0, sum = 0;
        long m = 0;
#if defined(__SSE2__)
        // Four taps at a time: their weights in one register, then two taps
        // with both channels of a frame pair per register.
        __m128 acc0 = _mm_setzero_ps(), acc1 = _mm_setzero_ps(), ws = _mm_setzero_ps();
        const __m128 fdv = _mm_set1_ps(fd), fev = _mm_set1_ps(fe);
        for (; m + 3 < nl; m += 4) {
            const __m128 a = _mm_loadu_ps(la + m);
            const __m128 wv = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(lb + m), a), fdv));
            acc0 = _mm_add_ps(acc0, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t - m - 1)), _mm_shuffle_ps(wv, wv, _MM_SHUFFLE(0, 0, 1, 1))));
            acc1 = _mm_add_ps(acc1, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t - m - 3)), _mm_shuffle_ps(wv, wv, _MM_SHUFFLE(2, 2, 3, 3))));
            ws = _mm_add_ps(ws, wv);
        }
#endif
        for (; m < nl; ++m) {
            const float wt = la[m] + (lb[m] - la[m]) * fd;
            left += wt * h[2 * (t - m)];
            right += wt * h[2 * (t - m) + 1];
            sum += wt;
        }
        m = 0;
#if defined(__SSE2__)
        for (; m + 3 < nr; m += 4) {
            const __m128 a = _mm_loadu_ps(ra + m);
            const __m128 wv = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(rb + m), a), fev));
            acc0 = _mm_add_ps(acc0, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t + 1 + m)), _mm_shuffle_ps(wv, wv, _MM_SHUFFLE(1, 1, 0, 0))));
            acc1 = _mm_add_ps(acc1, _mm_mul_ps(_mm_loadu_ps(h + 2 * (t + 3 + m)), _mm_shuffle_ps(wv, wv, _MM_SHUFFLE(3, 3, 2, 2))));
            ws = _mm_add_ps(ws, wv);
        }
#endif
        for (; m < nr; ++m) {
            const float wt = ra[m] + (rb[m] - ra[m]) * fe;
            left += wt * h[2 * (t + 1 + m)];
            right += wt * h[2 * (t + 1 + m) + 1];
            sum += wt;
        }
#if defined(__SSE2__)
        alignas(16) float lanes[4], wlanes[4];
        _mm_store_ps(lanes, _mm_add_ps(acc0, acc1));
        _mm_store_ps(wlanes, ws);
        left += lanes[0] + lanes[2];
        right += lanes[1] + lanes[3];
        sum += (wlanes[0] + wlanes[1]) + (wlanes[2] + wlanes[3]);
#endif
        if (sum > 1e-9f) {
            const float norm = 1.0f / sum;
            left *= norm;
            right *= norm;
        }
        out.push_back(resampler_to_s16(left));
        out.push_back(resampler_to_s16(right));
        position_ += step_;
    }
    const double m = std::floor(position_ - w);
    if (m >= 2) {
        const size_t drop = static_cast<size_t>(m) - 1;
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(2 * drop));
        position_ -= double(drop);
    }
}

}  // namespace cv
