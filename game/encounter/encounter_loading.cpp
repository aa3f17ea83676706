// What the field and the encounter module ask of the plug-in host: whether a
// confirmed command is under way (the command running byte).
#include "game/encounter/encounter_records.h"

namespace game::encounter {

// v0 1 while the command running byte is nonzero, else 0.
void encounter_loading_busy(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, kCommandRunning) != 0 ? 1 : 0);
}

}  // namespace game::encounter
