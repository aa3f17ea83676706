// The message box's idle test; the rest of the message system comes with the
// text system.
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kMessageSource = 0x8008EE78;  // word: the message being shown, 0 for none
}

// 1 when no message is being shown, else 0.
void message_is_idle(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, kMessageSource) == 0 ? 1 : 0); }

}  // namespace game
