#pragma once
// Game addresses of the SDK routines that the runtime or the port supplies in
// place of the game's code (sdk_replaced.def), as `sdk::name`.
#include <cstdint>

#include "game/support/listing.h"

namespace game::sdk {
#define REPLACED GAME_VRAM_CONSTANT
#define PORT_REPLACED GAME_VRAM_CONSTANT
#include "game/sdk/sdk_replaced.def"
#undef REPLACED
#undef PORT_REPLACED
}  // namespace game::sdk
