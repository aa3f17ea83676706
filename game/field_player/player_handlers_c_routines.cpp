// Code file 10's player handlers and services: the rows of player_handlers_c_routines.def,
// declared in `actions` apart from the handler addresses that share their names.
#include "game/field_player/field_player.h"
#include "game/field_player/player_services.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_player::actions {

#define GAME_LISTING "game/field_player/player_handlers_c_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS listing_rows
#include "game/support/listing_rows.inc"

}  // namespace game::field_player::actions

namespace game::field_player {
std::span<const RoutineRow> player_handlers_c_routines() { return actions::listing_rows(); }
}  // namespace game::field_player
