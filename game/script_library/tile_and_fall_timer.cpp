// The texture scroll of the file's tiled display list and the fall timer's stop.
#include "game/script_library/effect_forms.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;

// a0 four words {s, t, w2, w3}: copied to the tile record, then s * 4, t * 4, 0x80, 0x80;
// the tile command keeps the low 12 bits of each offset (a wrap every 1024 texels).
void effect_tile_offset_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t from = arg0(ctx);
    copy_floats(rdram, kTileRecord, from, 4);
    const uint32_t s4 = load_u32(rdram, from) * 4, t4 = load_u32(rdram, from + 4) * 4;
    store_u32(rdram, kTileRecord, s4);
    store_u32(rdram, kTileRecord + 4, t4);
    store_u32(rdram, kTileRecord + 8, 0x80);
    store_u32(rdram, kTileRecord + 12, 0x80);
    store_u32(rdram, kTileCommand, 0xF2000000u | ((s4 & 0xFFF) << 12) | (t4 & 0xFFF));
    store_u32(rdram, kTileCommand + 4, 0x00080080);
}

void fall_timer_stop(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::actor_timer_stop, 3, 8000);
    store_u32(rdram, kFallMarker, 0);
}

}  // namespace game::script_library
