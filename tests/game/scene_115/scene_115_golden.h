#pragma once
// Scene 115's member-1 rise as MIPS computes it (tests/game/oracle/scene_115_oracle.c): from a
// start of -3.7, s = float(us / 1e6), y = start + (s / 5.0) x 178.0 in single precision; the
// column scroll's y - 1.0 after the wrap when (int)y < -1169 (wrap, y, result).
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

// scrolls: wrap, y, y after the call (the NaN row's result is NaN; its payload is the host's)
inline constexpr uint32_t kScrolls[][3] = {
    {0x44924000u, 0xC4923000u, 0xC4925000u}, {0x44924000u, 0xC4923CCDu, 0xC4925CCDu}, {0x44924000u, 0xC4923FFFu, 0xC4925FFFu},
    {0x44924000u, 0xC4924000u, 0x44922000u}, {0x44924000u, 0xC4925000u, 0x44922000u}, {0x44924000u, 0x7FC00000u, 0x7FBFFFFFu},
    {0x42C83333u, 0xC4923000u, 0xC4925000u}, {0x42C83333u, 0xC4923CCDu, 0xC4925CCDu}, {0x42C83333u, 0xC4923FFFu, 0xC4925FFFu},
    {0x42C83333u, 0xC4924000u, 0x42C63333u}, {0x42C83333u, 0xC4925000u, 0x42C63333u}, {0x42C83333u, 0x7FC00000u, 0x7FBFFFFFu},
};

}  // namespace scene_115_golden
