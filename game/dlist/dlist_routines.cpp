// The display-list builder's table: the rows of its listing.
#include "game/boot_section.h"
#include "game/dlist/dlist_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define GAME_LISTING "game/dlist/dlist_routines.def"
#define GAME_LISTING_FILE kBootSegment
#define GAME_LISTING_ROWS dlist_routines
#include "game/support/listing_rows.inc"

}  // namespace game
