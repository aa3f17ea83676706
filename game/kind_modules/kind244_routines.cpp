// The kind module of kind 244's table (code file 77): the rows of its listing.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/kind_modules/kind_modules.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::kind_modules::kind244 {

#define GAME_LISTING "game/kind_modules/kind244_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS kind244_routines
#include "game/support/listing_rows.inc"

}  // namespace game::kind_modules::kind244
