// Code file 56's the pause sub-screens, text column, waiter, talk, townspeople and gifts: the rows of module_screens_routines.def.
#include "game/scene_module/scene_module.h"

#include "game/scene_module/module_records.h"
#include "game/scene_module/screen_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_module {

#define GAME_LISTING "game/scene_module/module_screens_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS module_screens_routines
#include "game/support/listing_rows.inc"

}  // namespace game::scene_module
