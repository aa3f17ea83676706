// The kind module of kind 323's table (code file 87): the rows of its listing.
#include "game/kind_modules/kind_frame.h"
#include "game/kind_modules/kind_modules.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::kind_modules::kind323 {

#define GAME_LISTING "game/kind_modules/kind323_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS kind323_routines
#include "game/support/listing_rows.inc"

}  // namespace game::kind_modules::kind323
