// The kind module of kind 252's table (code file 82): the rows of its listing.
#include "game/kind_modules/kind_frame.h"
#include "game/kind_modules/kind_modules.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::kind_modules::kind252 {

#define GAME_LISTING "game/kind_modules/kind252_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS kind252_routines
#include "game/support/listing_rows.inc"

}  // namespace game::kind_modules::kind252
