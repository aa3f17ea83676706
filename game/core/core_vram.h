#pragma once
// Game addresses of the core services (heap, resource table, angles, flags, images) that game code calls.
#include <cstdint>

#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/core/core_routines.def"
#undef ROUTINE
#undef FAMILY
inline constexpr uint32_t sdk_cache_routine_a = 0x800306C0;
inline constexpr uint32_t sdk_cache_routine_b = 0x80030640;
}  // namespace game::vram
