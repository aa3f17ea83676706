#pragma once
// How the transforms of one group the game declares are matched and
// interpolated between frames. Record 0 of every workload is the default group.
#include <cstdint>

namespace VE64 {

struct TransformGroup {
    uint32_t id = 0xFFFFFFFF;
    uint8_t flag = 1, pos = 2, rot = 2, sca = 2, skew = 2, persp = 2, vert = 0, tc = 0, tile = 2, lookat = 2,
            order = 1, aspect = 0, edit = 0;
    uint8_t padding[3] = {};
    bool operator==(const TransformGroup& o) const;
};
static_assert(sizeof(TransformGroup) == 20);

}  // namespace VE64
