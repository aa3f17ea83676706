// The game state services' table in the main segment: the rows of its listing.
#include "game/boot_section.h"
#include "game/main_section.h"
#include "game/state/placed_forms.h"
#include "game/state/state_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/shared.h"

namespace game {

#define GAME_LISTING "game/state/state_routines.def"
#define GAME_LISTING_FILE kMainFile
#define GAME_LISTING_ROWS state_routines
#include "game/support/listing_rows.inc"

}  // namespace game
