// The kind module of kind 246's table (code file 65): the rows of its listing.
#include "game/kind_modules/charge_cycle.h"
#include "game/kind_modules/kind_frame.h"
#include "game/kind_modules/kind_modules.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::kind_modules::kind246 {

#define GAME_LISTING "game/kind_modules/kind246_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS kind246_routines
#include "game/support/listing_rows.inc"

}  // namespace game::kind_modules::kind246
