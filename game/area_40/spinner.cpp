// The spinner display of areas 40-49: eleven parts of the object's own kind,
// five turning at fixed rates, colour bytes following an up counter, a down
// counter and a phase angle; it never changes state after its set-up.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace spinner {
namespace {
// Builds an eleven-part object from one table and then recolours and turns its parts on each call
// of a single state routine. spinner_init creates the parts in row order, gathers them, dresses
// each by its row number, zeroes the words the animation runs on and hands the object to
// spinner_animate. That routine derives its colours from three 16-bit words on the object, at
// +0x92, +0x94 and +0x96, and steps them for the next call. A part whose compact cannot be found
// is left out while the rest go on.
constexpr uint32_t kChild = 0x80258C34, kFactor = 0x8025CD30;
constexpr uint32_t kWord90 = 0x90, kPhase = 0x92, kUp = 0x94, kDown = 0x96, kWord98 = 0x98;
constexpr uint32_t kBlue = 0x0000FFFF;
struct SpinnerPart {
    uint32_t priority, render, list;
    bool coloured;
    uint8_t colour[4];
    uint16_t entry;            // of the object's own kind
    uint16_t asset_kind, asset_entry;  // into +0x40, none when the kind is 0
    bool blue;                 // colour 2 0, 0, 255, 255
};
constexpr SpinnerPart kParts[11] = {
    {0x80000000, 0x4000, 0xC0258C48, false, {}, 2, 0x2F8, 12, true},
    {0x80000600, 0x4100, 0xC0258CE8, true, {255, 255, 180, 128}, 3, 0x301, 4, true},
    {0x80000600, 0x4100, 0xC0258CE8, true, {255, 150, 0, 76}, 5, 0x301, 6, true},
    {0x80000600, 0x4100, 0xC0258CE8, true, {255, 100, 100, 204}, 7, 0x301, 4, true},
    {0x80000600, 0x4100, 0xC0258CE8, true, {255, 0, 255, 204}, 8, 0x301, 9, true},
    {0x80000C00, 0x4000, 0xC0258C48, false, {}, 10, 0x301, 11, true},
    {0x80000600, 0x4100, 0xC0258CE8, true, {255, 200, 0, 180}, 12, 0x301, 9, true},
    {0x80000C00, 0, 0, false, {}, 13, 0, 0, false},  // its list stored after the animation
    {0x80000C00, 0x4000, 0xC0258C48, false, {}, 15, 0x301, 16, true},
    {0x80000C00, 0x4000, 0xC0258C48, false, {}, 17, 0x2F8, 13, true},
    {0x80000C00, 0x4000, 0xC0258C48, false, {}, 18, 0x2F8, 13, true},
};
constexpr uint32_t kPart7List = 0xC017AD28;

// A value as a byte the way the spinner's conversions store it: truncated
// toward zero, a negative result as -1, the low byte kept.
uint8_t conv(double v) {
    // For example 300.7 becomes 300 and keeps 44, -3.7 becomes -3 and is stored as 255, while -0.5
    // truncates to 0 and stays 0.
    const int32_t t = mips::trunc_w(v);
    return static_cast<uint8_t>(t < 0 ? -1 : t);
}
uint8_t conv(float v) {
    const int32_t t = mips::trunc_w(v);
    return static_cast<uint8_t>(t < 0 ? -1 : t);
}
// The mask makes 0x2000 units one full turn and also brings a negative sum back into range:
// heading 3 turned by -9 gives -6, stored as 8186.
void turn(uint8_t* rdram, uint32_t c, int32_t by) {
    store_u16(rdram, c + am::compact::heading,
              static_cast<uint16_t>((load_s16(rdram, c + am::compact::heading) + by) & 0x1FFF));
}
}  // namespace
}  // namespace spinner

void spinner_init(uint8_t* rdram, vuderu_context* ctx) {
    namespace sp = spinner;
    const uint32_t o = arg0(ctx);
    {
        // The template is copied to a scratch frame so that its word at +4 can be replaced for
        // each part without altering the shared original.
        StackFrame frame(ctx, 0x10);
        const uint32_t t = frame.addr();
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, t + i, load_u32(rdram, am::kPartTemplate + i));
        for (const sp::SpinnerPart& p : sp::kParts) {
            store_u32(rdram, t + 4, p.priority);
            call(rdram, ctx, gv::part_create, o, t);
        }
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 11; ++i) {
        const sp::SpinnerPart& p = sp::kParts[i];
        const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, "spinner_init", vram::spinner_init);
        // Row 7 has no list, so both its render bits and its list are skipped here; for the others
        // the bits are added to those already set.
        if (c != 0 && p.list != 0) {
            store_u32(rdram, c + 0x30, p.list);
            store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | p.render);
        }
        if (c != 0 && p.coloured)
            for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, p.colour[k]);
        // This goes by object and index, not by compact, so it runs even when the compact is
        // missing.
        call(rdram, ctx, gv::set_part_animation_own_kind, o, i, p.entry);
        if (c == 0) continue;
        if (p.asset_kind != 0) call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, p.asset_kind, p.asset_entry);
        if (p.blue) store_u32(rdram, c + 0x4C, sp::kBlue);
        if (i == 7) store_u32(rdram, c + 0x30, sp::kPart7List);
    }
    for (uint32_t f : {sp::kWord90, sp::kPhase, sp::kUp, sp::kDown}) store_u16(rdram, o + f, 0);
    store_u16(rdram, o + sp::kWord98, 92);
    call(rdram, ctx, gv::object_create_child, o, sp::kChild);
    call(rdram, ctx, gv::object_set_state, o, vram::spinner_animate);
}

void spinner_animate(uint8_t* rdram, vuderu_context* ctx) {
    namespace sp = spinner;
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    uint32_t c[11];
    for (uint32_t i = 0; i < 11; ++i) c[i] = am::module_compact(rdram, o, parts, i, "spinner_animate", vram::spinner_animate);
    // The words are read once, so every part in this call sees the same values even though they
    // are stepped at the end.
    const uint16_t d = load_u16(rdram, o + sp::kDown), u = load_u16(rdram, o + sp::kUp);
    const uint16_t g = load_u16(rdram, o + sp::kPhase);
    const auto put = [&](uint32_t i, uint32_t at, uint8_t v) {
        if (c[i] != 0) store_u8(rdram, c[i] + at, v);
    };
    const auto spin = [&](uint32_t i, int32_t by) {
        if (c[i] != 0) sp::turn(rdram, c[i], by);
    };
    put(0, 0x4C, static_cast<uint8_t>(d));
    put(1, 0x4C, sp::conv(load_f64(rdram, sp::kFactor) * d));
    spin(2, 1);
    spin(3, -9);
    // As the down counter runs 65535, 65534, 65533 the byte goes 254, 253, 251: it falls by 1 and
    // 2 in turn.
    put(3, 0x4D, sp::conv(1.5 * d));
    put(4, 0x4D, sp::conv(static_cast<double>(d)));
    spin(5, 4);
    // Half the up counter moves the byte one step every two calls, so a count of 5 still gives 2.
    put(5, 0x4C, sp::conv(0.5 * u));
    spin(6, -5);
    put(6, 0x4D, sp::conv(0.5 * u));
    spin(7, 11);
    put(8, 0x4D, static_cast<uint8_t>(d));
    put(9, 0x4C, static_cast<uint8_t>(d));
    const float s = am::float_result(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(static_cast<int16_t>(g)));
    // Centres the wave on 128: a sine of 0 gives 128 and one of 0.5 gives 192.
    put(10, 0x4D, sp::conv(s * 128.0f + 128.0f));
    // At 22 units a call the wave repeats after about 372 calls; 8184 is followed by 14, so the
    // phase carries over smoothly.
    store_u16(rdram, o + sp::kPhase, static_cast<uint16_t>((g + 22) & 0x1FFF));
    store_u16(rdram, o + sp::kUp, static_cast<uint16_t>(u + 1));
    // The first call uses 0 and leaves 65535 here. Wrapping at 16 bits causes no jump in the plain
    // byte or the 1.5 multiple, since 65536 and 98304 are both multiples of 256.
    store_u16(rdram, o + sp::kDown, static_cast<uint16_t>(d - 1));
}

}  // namespace game::area_40
