// Code file 12's table: the rows of its listing.
#include "game/encounter_extras/colour_sequences.h"
#include "game/encounter_extras/command_bot.h"
#include "game/encounter_extras/encounter_extras.h"
#include "game/kind_modules/kind_frame.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::encounter_extras {

using kind_modules::standard_entry;

#define GAME_LISTING "game/encounter_extras/encounter_extras_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS encounter_extras_routines
#include "game/support/listing_rows.inc"

}  // namespace game::encounter_extras
