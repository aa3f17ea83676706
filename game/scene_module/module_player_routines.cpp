// Code file 56's player sequences (the hits, interaction, posture spot,
// markers, sparks and pickup): the rows of module_player_routines.def.
#include "game/scene_module/scene_module.h"

#include "game/scene_module/module_records.h"
#include "game/scene_module/player_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/scene_module.h"

namespace game::scene_module {

namespace {
// The drop landings of poses 1 and 2 (a) and of poses 0 and 3 (b).
constexpr DropLanding kDropLandingA{21, {776, 777, 778}, 0, 0x190001A, vram::roll_over_state};
constexpr DropLanding kDropLandingB{10, {780, 781, 782}, 1, 0x1900077, vram::get_up_state};
}  // namespace

#define GAME_LISTING "game/scene_module/module_player_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS module_player_routines
#include "game/support/listing_rows.inc"

}  // namespace game::scene_module
