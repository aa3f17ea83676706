// The side count panel, element by element: the title, the icon and the
// side's emblem, each glowing as it comes (colour 2 lit by the sine of the
// frame for eight frames), then the large pips, and the small pips added and
// glowing one by one.
#include <cmath>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/encounter_module/module_records.h"
#include "game/support/report_name.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kCounts = 0x8017DD7C;  // the mode record's side counts, player then opponent
constexpr uint32_t kNextPip = 0x90, kParts = 0xAB;
constexpr uint32_t kFirstPip = 3;         // after the title, the icon and the emblem
constexpr uint32_t kGlowFrames = 8, kGlowColour = 0x0C;
constexpr uint32_t kTitle = 8, kIcon = 9, kLargePip = 10, kSmallPip = 11;

uint32_t side_count(uint8_t* rdram, uint32_t panel) {
    return load_u8(rdram, kCounts + (load_u8(rdram, panel + display::side_byte) != 0 ? 1 : 0));
}
// Colour 2 of a gathered element; an element not made is left alone (reported once).
void grey(uint8_t* rdram, uint32_t part, uint32_t level) {
    if (!present_or_skip(part, "side_panel_glow", vram::side_panel_init, "a panel element", 0x34)) return;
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

// Element `type` of the panel image set (index for the pips) at the panel's
// anchor, its counter on the emulated stack.
void add_element(uint8_t* rdram, vuderu_context* ctx, uint32_t panel, uint32_t type, uint32_t index = 0) {
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_panel_image_part, {panel, 50, 80, load_u8(rdram, panel + display::side_byte), type, frame.addr(0), index});
}
void gather_count(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    store_u8(rdram, panel + kParts, static_cast<uint8_t>(call(rdram, ctx, gv::object_gather_parts, panel)));
}

// The next small pip (+0x90), added and gathered.
void add_next_small_pip(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    const uint32_t i = load_u8(rdram, panel + kNextPip);
    store_u8(rdram, panel + kNextPip, static_cast<uint8_t>(i + 1));
    add_element(rdram, ctx, panel, kSmallPip, i);
    gather_count(rdram, ctx, panel);
}

// The next small pip when the count has one left: true when added.
bool add_small_pip(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    if (load_u8(rdram, panel + kNextPip) >= side_count(rdram, panel) % 10) return false;
    add_next_small_pip(rdram, ctx, panel);
    return true;
}

void next(uint8_t* rdram, vuderu_context* ctx, uint32_t panel, uint32_t state) {
    store_u16(rdram, panel + display::count, 0);
    call(rdram, ctx, gv::object_set_state, panel, state);
}
}  // namespace

// a0 panel: the title.
void side_panel_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    add_element(rdram, ctx, panel, kTitle);
    call(rdram, ctx, gv::object_gather_parts, panel);
    next(rdram, ctx, panel, vram::side_panel_title_pulse_state);
}

// a0 panel, a1 gathered parts: the title glows; then the icon.
void side_panel_title_pulse_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), parts = arg1(ctx);
    if (!glow(rdram, ctx, panel, parts, 0, 1)) return;
    add_element(rdram, ctx, panel, kIcon);
    call(rdram, ctx, gv::object_gather_parts, panel);
    next(rdram, ctx, panel, vram::side_panel_icon_pulse_state);
}

// a0 panel, a1 gathered parts: the icon glows.
void side_panel_icon_pulse_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), parts = arg1(ctx);
    if (glow(rdram, ctx, panel, parts, 1, 2)) next(rdram, ctx, panel, vram::side_panel_wait_state);
}

// a0 panel: nine frames, then the side's emblem (its type the side byte).
void side_panel_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    const int32_t t = load_s16(rdram, panel + display::count);
    store_u16(rdram, panel + display::count, static_cast<uint16_t>(t + 1));
    if (t <= 8) return;
    add_element(rdram, ctx, panel, load_u8(rdram, panel + display::side_byte));
    call(rdram, ctx, gv::object_gather_parts, panel);
    next(rdram, ctx, panel, vram::side_panel_count_state);
}

// a0 panel, a1 gathered parts: the emblem glows; then a large pip per ten of
// the side's count, or without tens the first small pip.
void side_panel_count_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), parts = arg1(ctx);
    if (!glow(rdram, ctx, panel, parts, 2, 3)) return;
    if (side_count(rdram, panel) / 10 == 0) {
        add_next_small_pip(rdram, ctx, panel);
        return next(rdram, ctx, panel, vram::side_panel_units_state);
    }
    for (uint32_t k = 0; k < side_count(rdram, panel) / 10; ++k) add_element(rdram, ctx, panel, kLargePip, k);
    gather_count(rdram, ctx, panel);
    next(rdram, ctx, panel, vram::side_panel_tens_state);
}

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
