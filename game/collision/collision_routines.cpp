// The collision, camera and geometry core's table in the main segment: the rows of its listing.
#include "game/boot_section.h"
#include "game/collision/collision_forms.h"
#include "game/main_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define GAME_LISTING "game/collision/collision_routines.def"
#define GAME_LISTING_FILE kMainFile
#define GAME_LISTING_ROWS collision_routines
#include "game/support/listing_rows.inc"

}  // namespace game
