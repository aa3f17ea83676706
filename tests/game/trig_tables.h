#pragma once
// The angle tables as the trigonometry routines expect them, built by their
// rules (a quarter wave of sines, arctangents of m / 2048 in angle units) and
// planted at the game addresses, with small thresholds of our own.
#include <cmath>
#include <cstdint>

#include "tests/game/game_fixture.h"

namespace gametest {

inline float table_sine(uint32_t i) { return static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)); }
inline int16_t table_atan(uint32_t m) {
    return static_cast<int16_t>(std::lround(std::atan(m / 2048.0) * 8192.0 / (2.0 * M_PI)));
}

inline void plant_trig_tables(RdramImage& mem) {
    for (uint32_t i = 0; i <= 2048; ++i) mem.f32(0x80044930 + 4 * i, table_sine(i));
    for (uint32_t m = 0; m <= 2048; ++m) mem.u16(0x80046934 + 2 * m, static_cast<uint16_t>(table_atan(m)));
    const double thresholds[] = {1e-7, 1e-6, 1e-7, 1e-6};
    for (int k = 0; k < 4; ++k) {
        uint64_t bits;
        std::memcpy(&bits, &thresholds[k], 8);
        mem.u32(0x8004D020 + 8 * k, static_cast<uint32_t>(bits >> 32)).u32(0x8004D024 + 8 * k, static_cast<uint32_t>(bits));
    }
}

}  // namespace gametest
