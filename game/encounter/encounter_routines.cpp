// The plug-in host's table (code file 11): the rows of its listing.
#include "game/encounter/encounter.h"

#include "game/encounter/command_menu.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter_module/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::encounter {

#define GAME_LISTING "game/encounter/encounter_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS encounter_routines
#include "game/support/listing_rows.inc"

}  // namespace game::encounter
