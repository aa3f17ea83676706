// The field interface's table (code file 9): the rows of its listing.
#include "game/field_control/field_control.h"
#include "game/field_control/player_sequences.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_control {

#define GAME_LISTING "game/field_control/field_control_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_control_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_control
