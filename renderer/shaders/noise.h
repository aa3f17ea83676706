#pragma once
// The GPU's noise seed on the CPU: the same key and rounds as `initRand` in
// renderer/shaders/programs/random.glsl, which every dithering or noise program
// includes. Change both together.
#include <cstdint>

namespace VE64 {

inline constexpr uint32_t kRandKey[4] = {0xA341316Cu, 0xC8013EA4u, 0xAD90777Du, 0x7E95761Eu};

// `backoff` rounds of the Tiny Encryption Algorithm over (val0, val1); the first word.
constexpr uint32_t initRand(uint32_t val0, uint32_t val1, uint32_t backoff) {
    uint32_t y = val0, z = val1, sum = 0;
    for (uint32_t n = 0; n < backoff; n++) {
        sum += 0x9E3779B9u;
        y += ((z << 4) + kRandKey[0]) ^ (z + sum) ^ ((z >> 5) + kRandKey[1]);
        z += ((y << 4) + kRandKey[2]) ^ (y + sum) ^ ((y >> 5) + kRandKey[3]);
    }
    return y;
}

// The linear congruential step that follows a seed.
constexpr uint32_t nextRand(uint32_t s) { return s * 1664525u + 1013904223u; }

}  // namespace VE64
