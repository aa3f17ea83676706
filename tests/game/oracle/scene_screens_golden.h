#pragma once
// Results of tests/game/oracle/scene_screens_oracle.c (run on the MIPS oracle).
#include <cstdint>

namespace gametest {

// The cursor glide from row 0 (y 75) to the header (y 40), and from the header back to row 3 (y 165).
inline constexpr int16_t kGlideDown[] = {57, 48, 44, 42, 41, 40};
inline constexpr int16_t kGlideBack[] = {102, 133, 149, 157, 161, 163, 164, 165};

// The gift's flight from (12.5, 230.25) at size 1.5 (shrink 1.08, grow 1.06, the
// player at (160.0, 121.75)): x, y and size bits after the frames with counter c.
struct FlightPoint {
    uint32_t c, x, y, size;
};
inline constexpr FlightPoint kGiftFlight[] = {{0, 0x42070000, 0x4357399A, 0x3FB1C71C},
                                              {19, 0x43472A3A, 0x42C488A5, 0x3EA4C5E5},
                                              {50, 0x43472A3A, 0x42C488A5, 0x3EA4C5E5},
                                              {71, 0x4324490F, 0x42EE5C6B, 0x3F8C0A03}};

}  // namespace gametest
