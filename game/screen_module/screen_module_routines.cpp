// Code file 24's table: the rows of its listing.
#include "game/screen_module/screen_module.h"

#include "game/screen_module/screen_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"

namespace game::screen_module {

#define GAME_LISTING "game/screen_module/screen_module_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS screen_module_routines
#include "game/support/listing_rows.inc"

}  // namespace game::screen_module
