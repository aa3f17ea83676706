// The SDK math routines' table: the rows of their listing.
#include "game/boot_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define GAME_LISTING "game/sdk_math/sdk_math_routines.def"
#define GAME_LISTING_FILE kBootSegment
#define GAME_LISTING_ROWS sdk_math_routines
#include "game/support/listing_rows.inc"

}  // namespace game
