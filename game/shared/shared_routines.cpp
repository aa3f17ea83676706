// The main segment's shared services' table: the rows of their listing.
#include "game/boot_section.h"
#include "game/main_section.h"
#include "game/shared/shared_callees.h"
#include "game/shared/shared_forms.h"
#include "game/shared/screen_forms.h"
#include "game/vram/shared.h"
#include "game/state/state_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define GAME_LISTING "game/shared/shared_routines.def"
#define GAME_LISTING_FILE kMainFile
#define GAME_LISTING_ROWS shared_routines
#include "game/support/listing_rows.inc"

}  // namespace game
