#pragma once
// The forms of the moving objects' update routines that are rows of
// moving_object_updates_routines.def.
#include <cstdint>

#include "game/support/family.h"

namespace game::field_objects::update {

// The fading sprite: part 0's alpha falls by `step` each frame and the sprite
// ends below `end`. `cancel`: ends at once while the game state's cancel byte
// is set. `growth`: the address of the double its scale x and y grow by (0
// none). `follow`: the sprite is placed at the object first.
void fading_sprite(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t cancel, uint32_t growth, uint32_t follow,
                   uint32_t step, uint32_t end);

}  // namespace game::field_objects::update
