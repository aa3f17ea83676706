// Pseudo-random noise seeds: a few rounds of the Tiny Encryption Algorithm over two
// words under one fixed key. The key is shared by every program that dithers or
// adds noise, and by the CPU's copy in renderer/shaders/noise_key.h.
const uint kRandKey0 = 0xA341316Cu;
const uint kRandKey1 = 0xC8013EA4u;
const uint kRandKey2 = 0xAD90777Du;
const uint kRandKey3 = 0x7E95761Eu;

uint initRand(uint val0, uint val1, uint backoff) {
    uint y = val0;
    uint z = val1;
    uint sum = 0u;
    for (uint n = 0u; n < backoff; n++) {
        sum += 0x9E3779B9u;
        y += ((z << 4) + kRandKey0) ^ (z + sum) ^ ((z >> 5) + kRandKey1);
        z += ((y << 4) + kRandKey2) ^ (y + sum) ^ ((y >> 5) + kRandKey3);
    }
    return y;
}

// The linear congruential step that follows a seed.
uint nextRand(uint s) {
    return s * 1664525u + 1013904223u;
}
