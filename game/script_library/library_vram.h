#pragma once
// Game addresses of code file 25 (the script library): the routines of its three
// listings, then the file's routines that are not written yet, which the
// written ones and the scene steps call through the lookup.
#include "game/support/listing.h"

namespace game::script_library::vram {
#define GAME_LISTING "game/script_library/library_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/script_library/effect_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/script_library/cast_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/script_library/effect_objects_routines.def"
#include "game/support/listing_vram.inc"

// ---- the file's routines not written yet ------------------------------------------
// The director, its cuts and exits.
// Actor records and commands.
// Clock, timers and pause.
// Hand-over: signals, checkpoints, step waits, phases.
// The light manager.
}  // namespace game::script_library::vram
