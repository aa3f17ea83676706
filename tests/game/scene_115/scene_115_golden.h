#pragma once
// Scene 115's member-1 rise as MIPS computes it (tests/game/oracle/scene_115_oracle.c): from a
// start of -3.7, s = float(us / 1e6), y = start + (s / 5.0) x 178.0 in single precision.
#include <cstdint>

namespace scene_115_golden {

inline constexpr float kRiseStart = -3.7f;
struct Rise {
    uint64_t us;
    uint32_t bits;
};
inline constexpr Rise kRise[] = {
    {1, 0xC06CCC38u}, {1'234'567, 0x42210099u}, {2'500'000, 0x42AA999Au}, {3'333'333, 0x42E5EEEEu}, {4'999'999, 0x432E4CCBu},
};

}  // namespace scene_115_golden
