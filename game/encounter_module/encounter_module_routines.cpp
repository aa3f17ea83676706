// Code file 57's encounter module table: the rows of its listing.
#include "game/encounter_module/encounter_module.h"

#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::encounter_module {

#define GAME_LISTING "game/encounter_module/encounter_module_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS encounter_module_routines
#include "game/support/listing_rows.inc"

}  // namespace game::encounter_module
