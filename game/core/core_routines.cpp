// The core services' table: the rows of their listing.
#include "game/boot_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define GAME_LISTING "game/core/core_routines.def"
#define GAME_LISTING_FILE kBootSegment
#define GAME_LISTING_ROWS core_routines
#include "game/support/listing_rows.inc"

}  // namespace game
