// The default kind module's table (code file 58): the rows of its listing.
#include "game/kind_modules/approach_cycle.h"
#include "game/kind_modules/kind_frame.h"
#include "game/kind_modules/kind_modules.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::kind_modules::default_module {

#define GAME_LISTING "game/kind_modules/default_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS default_routines
#include "game/support/listing_rows.inc"

}  // namespace game::kind_modules::default_module
