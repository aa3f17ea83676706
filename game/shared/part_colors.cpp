// Part colours by number from the colour table, raw colour bytes, and the sine
// pulses of colours and alpha whose phases callers share by slot.
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/shared/screen_forms.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace panel;

// The colour of colour number n's channel c.
uint8_t table_channel(uint8_t* rdram, uint32_t n, uint32_t c) { return load_u8(rdram, kColorTable + 4 * (n & 0xFF) + c); }

// The compact record's first (which 0) or second colour of a kind-12 or kind-13
// part, or 0 for any other kind.
uint32_t compact_color(uint8_t* rdram, uint32_t part, uint32_t which) {
    const uint16_t kind = load_u16(rdram, part + kPartKind);
    if (kind == 12) return load_u32(rdram, part + kPartCompact) + compact::k12_color1 + 4 * which;
    if (kind == 13) return load_u32(rdram, part + kPartCompact) + compact::k13_color1 + 4 * which;
    return 0;
}

// The phase of slot `slot` advanced by the s16 step, stored twice (as s16, then
// in 13 bits), and the blend factor (sin + 1) / 2 at it.
struct Pulse {
    int16_t phase;
    float t;
};
Pulse advance(uint8_t* rdram, vuderu_context* ctx, uint32_t step, uint32_t slot) {
    const uint32_t at = kPulsePhases + 2 * (slot & 0xFF);
    store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + static_cast<uint16_t>(step)));
    store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) & 0x1FFF));
    const int16_t p = load_s16(rdram, at);
    call(rdram, ctx, vram::angle_sin, static_cast<uint32_t>(p));
    const float s = ctx->f0.fl;
    const float t = static_cast<float>((static_cast<double>(s) + 1.0) * 0.5);
    return {load_s16(rdram, at), t};
}

// R, G, B of `dest` blended from colour `from` to colour `to` by t (unless
// `from` is the keep number).
void blend(uint8_t* rdram, uint32_t dest, uint32_t from, uint32_t to, float t) {
    if ((from & 0xFF) == kKeepColor) return;
    for (uint32_t c = 0; c < 3; ++c) {
        const int32_t a = table_channel(rdram, from, c), b = table_channel(rdram, to, c);
        const float v = static_cast<float>(b - a) * t + static_cast<float>(a);
        store_u8(rdram, dest + c, static_cast<uint8_t>(mips::trunc_w(v)));
    }
}
}  // namespace

void set_part_color_number(uint8_t* rdram, vuderu_context* ctx, uint32_t which) {
    const uint32_t dest = compact_color(rdram, arg0(ctx), which);
    if (dest == 0) return;
    for (uint32_t c = 0; c < 4; ++c) store_u8(rdram, dest + c, table_channel(rdram, arg1(ctx), c));
}

void set_part_colors(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), second = arg2(ctx);
    call(rdram, ctx, vram::set_part_color1, part, arg1(ctx));
    call(rdram, ctx, vram::set_part_color2, part, second);
}

// The last gathered part of the object; an object without parts changes nothing.
void set_last_part_colors(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), first = arg1(ctx) & 0xFF, second = arg2(ctx) & 0xFF;
    const uint32_t n = call(rdram, ctx, vram::object_gather_parts, object);
    if ((n & 0xFF) == 0) return;
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * ((n - 1) & 0xFF));
    call(rdram, ctx, vram::set_part_colors, part, first, second);
}

void set_color_pulse_phases(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < 5; ++i) store_u16(rdram, kPulsePhases + 2 * i, static_cast<uint16_t>(arg0(ctx)));
}

// a0 part, a1 step, a2 slot, a3/arg5 first colour from/to, arg6/arg7 second.
void pulse_part_colors(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), from1 = arg3(ctx);
    const uint32_t to1 = stack_arg(rdram, ctx, 4), from2 = stack_arg(rdram, ctx, 5), to2 = stack_arg(rdram, ctx, 6);
    const Pulse p = advance(rdram, ctx, arg1(ctx), arg2(ctx));
    if (const uint32_t dest = compact_color(rdram, part, 0); dest != 0) {
        blend(rdram, dest, from1, to1, p.t);
        blend(rdram, compact_color(rdram, part, 1), from2, to2, p.t);
    }
    set_v0(ctx, static_cast<uint32_t>(static_cast<int32_t>(p.phase)));
}

// a0 part, a1 step, a2 slot: the first colour's alpha from the pulse.
void pulse_part_alpha(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx);
    const Pulse p = advance(rdram, ctx, arg1(ctx), arg2(ctx));
    const uint8_t alpha = static_cast<uint8_t>(mips::trunc_w(p.t * 255.0f));
    if (const uint32_t dest = compact_color(rdram, part, 0); dest != 0) store_u8(rdram, dest + 3, alpha);
    set_v0(ctx, static_cast<uint32_t>(static_cast<int32_t>(p.phase)));
}

// a0 part, a1..a3 R, G, B, arg5 A: at +0x48 + offset of the full record, or of
// the compact one when the part has none.
void set_part_state_color(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    const uint32_t part = arg0(ctx);
    const uint32_t full = load_u32(rdram, part + kPartState);
    const uint32_t dest = (full != 0 ? full : load_u32(rdram, part + kPartCompact)) + offset;
    store_u8(rdram, dest + 0, static_cast<uint8_t>(arg1(ctx)));
    store_u8(rdram, dest + 1, static_cast<uint8_t>(arg2(ctx)));
    store_u8(rdram, dest + 2, static_cast<uint8_t>(arg3(ctx)));
    store_u8(rdram, dest + 3, static_cast<uint8_t>(stack_arg(rdram, ctx, 4)));
}

void set_object_parts_color1(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), r = arg1(ctx), g = arg2(ctx), b = arg3(ctx);
    const uint32_t a = stack_arg(rdram, ctx, 4);
    for (uint32_t part = load_u32(rdram, object + kObjectFirstPart); part != 0;
         part = load_u32(rdram, part + kPartNext))
        call_args(rdram, ctx, vram::set_part_state_color1, {part, r, g, b, a});
}

}  // namespace game
