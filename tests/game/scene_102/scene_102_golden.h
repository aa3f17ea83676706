#pragma once
// Scene 102's cut 1 motions on MIPS (tests/game/oracle/scene_102_oracle.c, run
// with tools/mips-oracle): member 0's walk z from 85.0 and member 6's slide x
// at timer readings in microseconds (1,000,000 a second), single precision.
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

}  // namespace scene_102_golden
