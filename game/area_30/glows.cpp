// The pulsing glows: one part whose alpha follows a sine of 102.4 frames
// between 1 and 255 for the life of the object.
#include "game/area_30/glows.h"

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_30::glow {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

// Leaving early does not change the state, so the set-up is tried again on a later run. The parts
// are made only once the wait is over, which avoids creating them twice.
void glow_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const GlowSetUp* row) {
    const uint32_t o = arg0(ctx);
    if (row->waits_for_player) {
        if (load_u32(rdram, gs::at(gs::player_object)) == 0) return;
    } else if (call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) == 0) {
        return;
    }
    am::template_parts(rdram, ctx, o, 0x80000C00);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, row->kind, row->entry);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "glow_setup", at.vram)) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x100);
        store_u32(rdram, c + 0x30, row->data);
        // Full alpha holds until the first pulse, which writes 128 because the sine of 0 is 0.
        store_u8(rdram, c + 0x4B, 255);
    }
    store_u16(rdram, o + 0x3C, 0);
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void glow_pulse(uint8_t* rdram, vuderu_context* ctx, Site at) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint16_t c = load_u16(rdram, o + 0x3C);
    // Each frame adds 80 of the 0x2000 units in a turn, and the mask drops whole turns: c = 103
    // gives 8240, which becomes 48. A wrap of the 16-bit counter is seamless, since 65536 * 80 is
    // exactly 640 turns.
    call(rdram, ctx, gv::angle_sin, (c * 80u) & 0x1FF0);
    const float s = ctx->f0.fl;
    // A sine from -1 to 1 maps to 1 through 255, so the byte cannot overflow.
    if (const uint32_t p = am::module_compact(rdram, o, parts, 0, "glow_pulse", at.vram))
        store_u8(rdram, p + 0x4B, static_cast<uint8_t>(mips::trunc_uw(s * 127.0f + 128.0f)));
    store_u16(rdram, o + 0x3C, static_cast<uint16_t>(c + 1));
}

}  // namespace game::area_30::glow
