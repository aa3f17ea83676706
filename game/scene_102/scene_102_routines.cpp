// Scene 102's module table: the rows of its listing.
#include "game/scene_102/scene_102.h"

#include "game/scene_102/cut1_camera.h"
#include "game/scene_102/cut1_cast.h"
#include "game/scene_102/cut1_conductor.h"
#include "game/scene_102/cut1_fades.h"
#include "game/scene_102/cut1_members.h"
#include "game/scene_102/cut1_stage.h"
#include "game/scene_102/cut2_camera.h"
#include "game/scene_102/cut2_cast.h"
#include "game/scene_102/cut2_conductor.h"
#include "game/scene_102/cut2_members.h"
#include "game/scene_102/cut2_members_3_to_5.h"
#include "game/scene_102/cut2_sound_cues.h"
#include "game/scene_102/cut2_stage.h"
#include "game/scene_102/cut3_cast.h"
#include "game/scene_102/cut3_stage.h"
#include "game/scene_102/cut4_camera_stage.h"
#include "game/scene_102/cut4_cast_fade.h"
#include "game/scene_102/cut5_burst_cast.h"
#include "game/scene_102/cut5_dialogue.h"
#include "game/scene_102/cut5_members_1_to_3.h"
#include "game/scene_102/cut5_members_4_to_6.h"
#include "game/scene_102/cut5_stage.h"
#include "game/scene_102/cut6_bursts.h"
#include "game/scene_102/cut6_camera.h"
#include "game/scene_102/cut6_cast.h"
#include "game/scene_102/cut6_closing.h"
#include "game/scene_102/cut6_lights.h"
#include "game/scene_102/cut6_model.h"
#include "game/scene_102/cut6_parts.h"
#include "game/scene_102/cut6_sinking.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_102 {

// The listing is shared: scene_102_vram.h expands the same .def through listing_vram.inc, so an
// edited row changes both this table and the address constants. The setting must stand before the
// include of listing_rows.inc, which reads it.
#define GAME_LISTING "game/scene_102/scene_102_routines.def"
// Passes the module's code file number, 28, from scene_102.h, so that the number is written in one
// place.
#define GAME_LISTING_FILE kFile
// Names the function the expansion supplies. It must match the declaration in scene_102.h, or
// callers of that declaration find no definition.
#define GAME_LISTING_ROWS scene_102_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_102
