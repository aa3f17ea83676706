#pragma once
// Code file 21's kind-actor creators: the form their rows share.
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::area_80 {

// Each frame until the kind's files are resident (release routine
// release_kind_actor): then freezable when the row says so, actor routines A
// and C, the object made the kind actor of its placement's kind (flags 2,
// side 4) that runs `ready`, and the twin sound `sound` when nonzero.
struct KindCreator {
    bool freezable;
    uint32_t ready;
    uint16_t sound;
};
void kind_actor_setup(uint8_t* rdram, vuderu_context* ctx, KindCreator row);

}  // namespace game::area_80
