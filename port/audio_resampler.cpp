#include "port/audio_resampler.h"

#include <cmath>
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
        float left = 0, right = 0, sum = 0;

        // Taps at and before the position.
        const long first = static_cast<long>(std::ceil(position_ - w));
        const double ud = kPhases * d;
        const size_t jd = static_cast<size_t>(std::floor(ud));
        const float fd = static_cast<float>(ud - std::floor(ud));
        for (long n = t; n >= first; --n) {
            const float wt = weight(jd + static_cast<size_t>(kPhases * (t - n)), fd);
            left += wt * h[2 * n];
            right += wt * h[2 * n + 1];
            sum += wt;
        }
        // Taps after it.
        const long last = static_cast<long>(std::trunc(position_ + w));
        const double ue = kPhases * (1 - d);
        const size_t je = static_cast<size_t>(std::floor(ue));
        const float fe = static_cast<float>(ue - std::floor(ue));
        for (long n = t + 1; n <= last; ++n) {
            const float wt = weight(je + static_cast<size_t>(kPhases * (n - t - 1)), fe);
            left += wt * h[2 * n];
            right += wt * h[2 * n + 1];
            sum += wt;
        }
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
