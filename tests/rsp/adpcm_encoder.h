#pragma once
// A small ADPCM encoder for tests: one second-order predictor, closed-loop
// choice of scale and codes per 9-byte frame, decoding as the microcode does
// with K4 = 32 and K5 = 2048.
#include <cstdint>
#include <vector>

namespace asptest {

struct AdpcmBook {
    int16_t book1[8];  // weights of the sample two back
    int16_t book2[8];  // weights of the last sample (and the impulse response)
};

// The codebook of the predictor y[n] = a1 y[n-1] + a2 y[n-2].
AdpcmBook make_book(double a1, double a2);

// Encodes whole frames of 16 samples (the input is padded with zeros).
std::vector<uint8_t> adpcm_encode(const AdpcmBook& book, const std::vector<int16_t>& samples);

}  // namespace asptest
