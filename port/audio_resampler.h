#pragma once
// The port's own resampler from the game's output rate to the audio device's:
// a windowed sinc (Kaiser, beta 8.6) over 64 source frames of kernel, tabulated
// at 256 phases per source frame and interpolated linearly between phases,
// weights normalised to unity gain at DC. Stereo, interleaved s16 in and out;
// the stream continues from one call to the next.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cv {

class AudioResampler {
public:
    // (Re)initialises for a new pair of rates, dropping any unconsumed input.
    // Equal rates (or either 0) disable resampling: convert then copies.
    void setup(uint32_t in_rate, uint32_t out_rate);
    uint32_t in_rate() const { return in_rate_; }

    // Converts `count` interleaved values (count / 2 frames) into `out`, which is
    // cleared first.
    void convert(const int16_t* samples, size_t count, std::vector<int16_t>& out);

    bool enabled() const { return enabled_; }
    double step() const { return step_; }
    double half_width() const { return half_width_; }
    const std::vector<float>& kernel() const { return kernel_; }

private:
    // The kernel entries j, j + 256, j + 512, ... (j from 0 to 256) as one row.
    const float* row(size_t j) const { return by_phase_.data() + (j % 256) * row_len_ + j / 256; }

    bool enabled_ = false;
    uint32_t in_rate_ = 0;
    uint32_t out_rate_ = 0;
    double step_ = 1.0;
    double half_width_ = 32.0;
    std::vector<float> kernel_;
    // The kernel by phase: row p holds the entries p, p + 256, p + 512, ...
    // (rows 0 to 256, `row_len_` entries each), so a tap set is contiguous.
    std::vector<float> by_phase_;
    size_t row_len_ = 0;
    std::vector<float> history_;  // interleaved left/right
    double position_ = 0;
    // Recent tap sets' weights in the order the filter reads them, for rate
    // pairs whose output frames fall on a few phases only (32 -> 48 kHz: three).
    // Slot i answers the key in keys_[2i], keys_[2i + 1]; `weight_scales_` holds
    // what its sums are multiplied by. Empty when the phases do not repeat soon.
    std::vector<float> cached_weights_;
    std::vector<uint64_t> cached_keys_;
    std::vector<float> weight_scales_;
    size_t slot_len_ = 0;
    const void* cache_filled_by_ = nullptr;
};

// Lets the converter use the widest vectors the processor has (the default);
// off, it keeps to the baseline's. For tests and benchmarks comparing the two.
void resampler_allow_wide_vectors(bool allowed);

// Lets the converter keep the weights of phases that repeat (the default); off,
// it forms every frame's weights afresh. For tests and benchmarks.
void resampler_allow_weight_cache(bool allowed);

// Rounds a filtered value to s16: saturating, halves away from zero.
int16_t resampler_to_s16(float v);

}  // namespace cv
