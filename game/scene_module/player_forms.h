#pragma once
// The forms of the family rows of module_player_routines.def.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::scene_module {

// The two drop landings: footsteps from a frame on by a rule, then (health 0)
// the defeat or the next animation and state.
struct DropLanding {
    uint16_t footstep_frame;
    uint16_t sounds[3];
    uint32_t footstep_mode;
    uint32_t next_animation;
    uint32_t next_state;
};
void drop_landing_state(uint8_t* rdram, vuderu_context* ctx, Site at, const DropLanding& row);

}  // namespace game::scene_module
