// The demo-state bytes of the game state record that the kernel's pad reading
// asks for. (The main segment's table takes these rows when it is built; the
// demo drivers themselves belong with the rest of the demo playback.)
#include "game/shared/shared_routines.h"
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kDemoMode = 0x801BBD5B;     // u8, game state +0x16B; 2 while a demo plays
constexpr uint32_t kDemoVariant = 0x801BBD5C;  // u8, game state +0x16C
}  // namespace

void get_demo_mode(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kDemoMode)); }
void get_demo_variant(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kDemoVariant)); }

namespace {
const RoutineRow kRows[] = {
    {0x80151BC4, get_demo_mode, 0},
    {0x80151BFC, get_demo_variant, 0},
};
}  // namespace

std::span<const RoutineRow> shared_demo_routines() { return kRows; }

}  // namespace game
