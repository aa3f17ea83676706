// The demo bytes of the game state record: the requested demo state, the demo
// mode, variant and number. Each setter refuses a value above its range with 0.
#include "game/state/game_state.h"
#include "game/support/routine.h"

namespace game {

namespace {
using gs::at;

void store_in_range(uint8_t* rdram, vuderu_context* ctx, uint32_t offset, uint32_t highest) {
    const uint32_t v = arg0(ctx);
    if (v > highest) return set_v0(ctx, 0);
    store_u8(rdram, at(offset), static_cast<uint8_t>(v));
    set_v0(ctx, 1);
}
}  // namespace

void get_requested_demo_state(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, at(gs::requested_demo_state)));
}
void set_requested_demo_state(uint8_t* rdram, vuderu_context* ctx) {
    store_in_range(rdram, ctx, gs::requested_demo_state, 4);
}
void set_demo_mode(uint8_t* rdram, vuderu_context* ctx) { store_in_range(rdram, ctx, gs::demo_mode, 4); }
void set_demo_variant(uint8_t* rdram, vuderu_context* ctx) { store_in_range(rdram, ctx, gs::demo_variant, 1); }
void func_80151C34_104A404(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::demo_number))); }
void set_demo_number(uint8_t* rdram, vuderu_context* ctx) { store_in_range(rdram, ctx, gs::demo_number, 3); }

}  // namespace game
