#pragma once
// The forms of the player's field services (rows of player_handlers_c_routines.def). The
// listing's routines live in `actions`, apart from the handler addresses of
// player_field.h that share their names.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field_player::actions {

// No arguments: v0 = the byte at game state + `offset`.
void game_state_byte_get(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);

}  // namespace game::field_player::actions
