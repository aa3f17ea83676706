// The demo bytes of the game state record: the requested demo state, the demo
// mode, variant and number. Each setter takes the low byte of a0 and refuses a
// value above its range with 0.
#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game {

namespace {
using gs::at;

// The low byte of a0, stored when it is not above `highest`.
void store_in_range(uint8_t* rdram, vuderu_context* ctx, uint32_t offset, uint32_t highest) {
    const uint32_t v = arg0(ctx) & 0xFF;
    if (v > highest) return set_v0(ctx, 0);
    store_u8(rdram, at(offset), static_cast<uint8_t>(v));
    set_v0(ctx, 1);
}
}  // namespace

void get_demo_request(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, at(gs::demo_request)));
}
void set_demo_request(uint8_t* rdram, vuderu_context* ctx) {
    store_in_range(rdram, ctx, gs::demo_request, 4);
}
void get_demo_mode(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::demo_mode))); }
void set_demo_mode(uint8_t* rdram, vuderu_context* ctx) { store_in_range(rdram, ctx, gs::demo_mode, 4); }
void get_demo_variant(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::demo_variant))); }
void set_demo_variant(uint8_t* rdram, vuderu_context* ctx) { store_in_range(rdram, ctx, gs::demo_variant, 1); }
void get_demo_number(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::demo_number))); }
void set_demo_number(uint8_t* rdram, vuderu_context* ctx) { store_in_range(rdram, ctx, gs::demo_number, 3); }

}  // namespace game
