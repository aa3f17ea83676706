// Code file 56's the item entry and its window, the moving objects and their handlers: the rows of module_objects_routines.def.
#include "game/scene_module/scene_module.h"

#include "game/scene_module/emitter_rows.h"
#include "game/scene_module/module_records.h"
#include "game/scene_module/part_handlers.h"
#include "game/scene_module/start_rows.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_module {

#define GAME_LISTING "game/scene_module/module_objects_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS module_objects_routines
#include "game/support/listing_rows.inc"

}  // namespace game::scene_module
