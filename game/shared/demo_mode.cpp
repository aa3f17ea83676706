// The demo-state bytes of the game state record that the kernel's pad reading
// asks for. (The demo drivers themselves belong with the rest of the demo
// playback.)
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kDemoMode = 0x801BBD5B;     // u8, game state +0x16B; 2 while a demo plays
constexpr uint32_t kDemoVariant = 0x801BBD5C;  // u8, game state +0x16C
}  // namespace

void get_demo_mode(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kDemoMode)); }
void get_demo_variant(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kDemoVariant)); }

}  // namespace game
