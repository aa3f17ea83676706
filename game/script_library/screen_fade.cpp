// The screen fade object's two drawing states: the fade's globals taken into the
// object, then each frame a full-screen rectangle whose colour moves from colour 1
// to colour 2 over the length, held at colour 2 once reached.
#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/state.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace {
// One command through the fade's write pointer.
void fade_command(uint8_t* rdram, uint32_t w0, uint32_t w1) {
    // The pointer lives in RDRAM and moves 8 bytes per command, so call order is list order.
    const uint32_t at = load_u32(rdram, kFadeWritePointer);
    store_u32(rdram, at, w0);
    store_u32(rdram, at + 4, w1);
    store_u32(rdram, kFadeWritePointer, at + 8);
}
// c1 + float(c2 - c1) * c / n, truncated (a length of 0 gives colour 1).
int32_t fade_component(uint8_t c1, uint8_t c2, uint16_t c, uint16_t n) {
    // Guards the division below.
    if (n == 0) return c1;
    // From 0 to 255 at step 5 of 10 the offset 127.5 becomes 127; from 255 to 0 it becomes -127,
    // giving 128.
    return c1 + mips::trunc_w(static_cast<float>(c2 - c1) * static_cast<float>(c) / static_cast<float>(n));
}
}  // namespace

// The object keeps its own copy of colours, counter and length, so later changes to the globals
// reach a fade only through a restart.
void screen_fade_load_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    copy_floats(rdram, o + 0x90, kFadeColours, 2);
    store_u16(rdram, o + 0x98, load_u16(rdram, kFadeCounter));
    store_u16(rdram, o + 0x9C, load_u16(rdram, kFadeLength));
    call(rdram, ctx, gv::object_set_state, o, vram::screen_fade_draw_state);
}

void screen_fade_draw_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Tested before the restart word, so an inactive fade is destroyed even when a restart is
    // pending.
    if (load_u32(rdram, kFadeActive) == 0) {
        store_u32(rdram, kFadeActive, 0);
        store_u32(rdram, kFadeRunning, 0);
        store_u32(rdram, kFadeRestart, 0);
        destroy_effect(rdram, ctx, o);
        return;
    }
    // The word is cleared before the state change, so one request reloads once; this call builds
    // no list.
    if (load_u32(rdram, kFadeRestart) != 0) {
        store_u32(rdram, kFadeRestart, 0);
        call(rdram, ctx, gv::object_set_state, o, vram::screen_fade_load_state);
        return;
    }
    const uint16_t c = load_u16(rdram, o + 0x98), n = load_u16(rdram, o + 0x9C);
    // Strictly less: the step where counter equals length is still drawn and lands exactly on
    // colour 2. After that the list stays as last built.
    if (n < c) {
        store_u32(rdram, kFadeRunning, 0);
        return;
    }
    // Each drawn step rebuilds the list from its start.
    store_u32(rdram, kFadeWritePointer, kFadeList);
    fade_command(rdram, 0xE3000C00, 0);
    fade_command(rdram, 0xE3000F00, 0);
    fade_command(rdram, 0xE3001201, 0);
    fade_command(rdram, 0xE3001402, 0x00000C00);
    fade_command(rdram, 0xE3001001, 0);
    // The option is asked for only in high resolution, and it changes only this one command.
    const bool high = call(rdram, ctx, gv::is_high_resolution) != 0;
    if (!high) fade_command(rdram, 0xED040020, 0x004C03A0);
    else if (call(rdram, ctx, gv::high_resolution_option_set) == 0) fade_command(rdram, 0xED080040, 0x00980740);
    else fade_command(rdram, 0xED080168, 0x00980618);
    fade_command(rdram, 0xE7000000, 0);
    fade_command(rdram, 0xFCFFFFFF, 0xFFFDF6FB);
    fade_command(rdram, 0xE200001C, 0x00504240);
    int32_t v[4];
    for (uint32_t k = 0; k < 4; ++k) v[k] = fade_component(load_u8(rdram, o + 0x90 + k), load_u8(rdram, o + 0x94 + k), c, n);
    // Component 0 fills the top byte; the masks keep the others within their own bytes.
    fade_command(rdram, 0xFA000000,
                 (static_cast<uint32_t>(v[0]) << 24) | ((static_cast<uint32_t>(v[1]) & 0xFF) << 16) |
                     ((static_cast<uint32_t>(v[2]) & 0xFF) << 8) | (static_cast<uint32_t>(v[3]) & 0xFF));
    fade_command(rdram, high ? 0xF6A00780 : 0xF65003C0, 0);
    fade_command(rdram, 0xDF000000, 0);
    // Only the object's counter advances, not the global it was loaded from.
    store_u16(rdram, o + 0x98, static_cast<uint16_t>(c + 1));
}

}  // namespace game::script_library
