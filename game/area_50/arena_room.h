#pragma once
// The forms of the arena's room objects (arena_room.cpp).
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_50 {

// The floor's stages 1-3: on `stage` exactly, the kind-971 model `entry` and
// the next stage's routine.
struct FloorStage {
    uint8_t stage;
    uint16_t entry;
    uint32_t next;
};
void floor_stage(uint8_t* rdram, vuderu_context* ctx, const FloorStage* row);
inline constexpr FloorStage kFloorStage1{1, 7, 0x8024490C}, kFloorStage2{2, 8, 0x8024495C}, kFloorStage3{3, 9, 0x802449AC};

}  // namespace game::area_50
