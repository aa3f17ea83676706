#pragma once
// How the transforms of one group the game declares are matched and
// interpolated between frames. Record 0 of every workload is the default group.
#include <cstdint>

namespace VE64 {

// Component modes (position ... perspective): 0 off, 1 on, 2 automatic.
struct TransformGroup {
    int32_t id = -1;  // -1 the default group, 0 never interpolated, else the game's id
    uint8_t decompose = 1;
    uint8_t positionMode = 2, rotationMode = 2, scaleMode = 2, skewMode = 2, perspectiveMode = 2;
    uint8_t vertexMode = 0;
    uint8_t texcoordMode = 0;  // 2: only while the positions are unchanged
    uint8_t tileMode = 2;      // 2: only tiles whose texture hash is unchanged
    uint8_t lookAtMode = 2;
    uint8_t matchByDrawCall = 1;
    uint8_t aspectMode = 0;    // projections: 0 automatic, 2 always corrected, else never
    uint8_t editable = 0;
    uint8_t padding[3] = {};
    bool operator==(const TransformGroup& o) const;
};
static_assert(sizeof(TransformGroup) == 20);

// The default group's settings: those of a draw call whose group is past the
// workload's list.
inline constexpr TransformGroup kDefaultGroup{};

}  // namespace VE64
