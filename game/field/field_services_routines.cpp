// Code file 10's field service library: the rows of field_services_routines.def.
#include "game/field/field.h"
#include "game/field/field_sounds.h"
#include "game/field_player/lift.h"
#include "game/vram/field.h"
#include "game/vram/sound.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field {

#define GAME_LISTING "game/field/field_services_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_services_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field
