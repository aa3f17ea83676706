// The side count panel's last states: the large pips glow, then the small
// pips are added and glow one by one, each element as the panel's others
// (colour 2 lit by the sine of the frame for eight frames).
#include <cmath>

#include "game/core/core_vram.h"
#include "game/encounter_module/encounter_module_vram.h"
#include "game/encounter_module/module_records.h"
#include "game/kernel/kernel_vram.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kCounts = 0x8017DD7C;  // the mode record's side counts, player then opponent
constexpr uint32_t kNextPip = 0x90, kParts = 0xAB;
constexpr uint32_t kFirstPip = 3;         // after the title, the icon and the emblem
constexpr uint32_t kGlowFrames = 8, kGlowColour = 0x0C;
constexpr uint32_t kSmallPip = 11;

uint32_t side_count(uint8_t* rdram, uint32_t panel) {
    return load_u8(rdram, kCounts + (load_u8(rdram, panel + display::side_byte) != 0 ? 1 : 0));
}
void grey(uint8_t* rdram, uint32_t part, uint32_t level) {
    const uint32_t compact = load_u32(rdram, part + 0x30);
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, compact + kGlowColour + i, static_cast<uint8_t>(level));
}

// One glow frame of parts first .. end - 1: true once the eight frames are over
// (the parts dark again).
bool glow(uint8_t* rdram, vuderu_context* ctx, uint32_t panel, uint32_t parts, uint32_t first, uint32_t end) {
    const int32_t t = load_s16(rdram, panel + display::count);
    if (t >= static_cast<int32_t>(kGlowFrames)) {
        for (uint32_t k = first; k < end; ++k) grey(rdram, load_u32(rdram, parts + 4 * k), 0);
        return true;
    }
    call(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(t * 512));
    const uint32_t level = static_cast<uint32_t>(mips::trunc_w(255.0f * std::fabs(ctx->f0.fl)));
    for (uint32_t k = first; k < end; ++k) grey(rdram, load_u32(rdram, parts + 4 * k), level);
    store_u16(rdram, panel + display::count, static_cast<uint16_t>(t + 1));
    return false;
}

// The next small pip when the count has one left: added, gathered, counted; true when added.
bool add_small_pip(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    const uint32_t i = load_u8(rdram, panel + kNextPip);
    if (i >= side_count(rdram, panel) % 10) return false;
    store_u8(rdram, panel + kNextPip, static_cast<uint8_t>(i + 1));
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_panel_image_part,
              {panel, 50, 80, load_u8(rdram, panel + display::side_byte), kSmallPip, frame.addr(0), i});
    store_u8(rdram, panel + kParts, static_cast<uint8_t>(call(rdram, ctx, gv::object_gather_parts, panel)));
    return true;
}

void next(uint8_t* rdram, vuderu_context* ctx, uint32_t panel, uint32_t state) {
    store_u16(rdram, panel + display::count, 0);
    call(rdram, ctx, gv::object_set_state, panel, state);
}
}  // namespace

// a0 panel, a1 gathered parts: the large pips glow; then the first small pip
// (when the count has units) and its glow, or the end.
void side_panel_tens_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), parts = arg1(ctx);
    if (!glow(rdram, ctx, panel, parts, kFirstPip, load_u8(rdram, panel + kParts))) return;
    next(rdram, ctx, panel, add_small_pip(rdram, ctx, panel) ? vram::side_panel_units_state : vram::side_panel_end_state);
}

// a0 panel, a1 gathered parts: the newest small pip glows; then the next one,
// or the end after the last.
void side_panel_units_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), parts = arg1(ctx);
    const uint32_t n = load_u8(rdram, panel + kParts);
    if (!glow(rdram, ctx, panel, parts, n - 1, n)) return;
    if (add_small_pip(rdram, ctx, panel)) return store_u16(rdram, panel + display::count, 0);
    next(rdram, ctx, panel, vram::side_panel_end_state);
}

}  // namespace game::encounter_module
