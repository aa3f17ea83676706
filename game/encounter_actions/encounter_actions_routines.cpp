// Code file 57's action routines: the rows of their listing.
#include "game/encounter_actions/encounter_actions.h"

#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::encounter_actions {

#define GAME_LISTING "game/encounter_actions/encounter_actions_routines.def"
#define GAME_LISTING_FILE ::game::encounter_module::kFile
#define GAME_LISTING_ROWS encounter_actions_routines
#include "game/support/listing_rows.inc"

}  // namespace game::encounter_actions
