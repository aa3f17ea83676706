// Code file 10's surface actions, aiming stance and lift: the rows of
// player_stance_lift_routines.def.
#include "game/field_player/field_player.h"
#include "game/field_player/lift.h"
#include "game/vram/field_player.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_player::actions {

#define GAME_LISTING "game/field_player/player_stance_lift_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS stance_lift_rows
#include "game/support/listing_rows.inc"

}  // namespace game::field_player::actions

namespace game::field_player {
std::span<const RoutineRow> player_stance_lift_routines() { return actions::stance_lift_rows(); }
}  // namespace game::field_player
