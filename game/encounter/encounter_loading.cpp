// What the field asks of the plug-in host while it runs: whether the host's
// loading byte is set.
#include "game/support/routine.h"

namespace game::encounter {

namespace {
constexpr uint32_t kLoadingByte = 0x8023E3B4;  // code file 11's variable
}  // namespace

// v0 1 while the loading byte is nonzero, else 0.
void encounter_loading_busy(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, kLoadingByte) != 0 ? 1 : 0);
}

}  // namespace game::encounter
