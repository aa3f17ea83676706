// Scene 101's module table: the rows of its listing.
#include "game/scene_101/scene_101.h"

#include "game/scene_101/cut1_camera.h"
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_conductor.h"
#include "game/scene_101/cut1_fades.h"
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut1_set_pieces.h"
#include "game/scene_101/cut1_stage.h"
#include "game/scene_101/cut2_stage.h"
#include "game/scene_101/cut2_timing.h"
#include "game/scene_101/cut3_camera.h"
#include "game/scene_101/cut3_conductor.h"
#include "game/scene_101/cut3_member2.h"
#include "game/scene_101/cut3_member3_fade.h"
#include "game/scene_101/cut3_stage.h"
#include "game/scene_101/cut4_lights.h"
#include "game/scene_101/cut4_cast.h"
#include "game/scene_101/cut4_fade_messages.h"
#include "game/scene_101/cut4_member2.h"
#include "game/scene_101/cut4_stage.h"
#include "game/scene_101/cut4_timing.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_101 {

// These names are set before the include because listing_rows.inc is driven by them.
// scene_101_vram.h expands the same .def, so a routine's row and its address constant come from
// one entry.
#define GAME_LISTING "game/scene_101/scene_101_routines.def"
// kFile and the script names resolve unqualified because the include sits inside this namespace.
#define GAME_LISTING_FILE kFile
// Must stay the name that scene_101.h declares, since callers link against that function.
#define GAME_LISTING_ROWS scene_101_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_101
