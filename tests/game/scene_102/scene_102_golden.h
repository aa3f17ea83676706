#pragma once
// Scene 102's cut 1 motions on MIPS (tests/game/oracle/scene_102_oracle.c, run
// with tools/mips-oracle): member 0's walk z from 85.0 and member 6's slide x
// at timer readings in microseconds (1,000,000 a second), single precision;
// cut 2's drop from 21.0 (the product and sum in double), the swing's heading
// and the sink's y.
#include <cstdint>

namespace scene_102_golden {

struct Motion {
    uint64_t us;
    uint32_t walk_z, slide_x;
};
inline constexpr Motion kMotions[] = {
    {0, 0x42AA0000u, 0xC1100000u},
    {333333, 0x429F0001u, 0xC0C00006u},
    {1234567, 0x42814261u, 0x40071C50u},
    {1999999, 0x42500004u, 0x410FFFF8u},
};

struct Cut2Motion {
    uint64_t drop_us;
    uint32_t drop_y;
    uint64_t swing_us;
    int16_t heading;
    uint64_t sink_us;
    uint32_t sink_y;
};
inline constexpr Cut2Motion kCut2Motions[] = {
    {0, 0x41A80000u, 0, 0, 0, 0x80000000u},
    {123457, 0x417D0972u, 1234567, 1685, 777777, 0xC13ED08Cu},
    {333333, 0x40E0001Fu, 2999999, 4095, 1499999, 0xC1B7FFF8u},
    {499999, 0x38328000u, 1500000, 2048, 750000, 0xC1380000u},
};

}  // namespace scene_102_golden
