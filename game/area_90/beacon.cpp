// The beacon: seven parts at (240.0, -616.0, -49.0), five rings rising and
// wrapping in their band until the second signal, then gone at once.
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_90 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace cm = ::game::area_modules::common;

namespace {
// Builds a seven-part object and then keeps its rings moving until it is told to stop. The build
// state creates and gathers the parts, dresses them, stores 20 in the countdown and hands over to
// a fade-in state. The ring state lifts parts 0 to 4 a little per call and, once it finds the
// countdown nonzero, hands over to a fade-out state. Both find parts by gathered index, so the
// order rings, disc, cap must hold.
constexpr uint32_t kS0 = 0x80252520, kS1 = 0x80252524, kS2 = 0x80252528, kBottom = 0x80252540, kTop = 0x80252544;
constexpr uint16_t kKind = 9;
constexpr uint32_t kRings = 5, kDisc = 5, kCap = 6;
constexpr float kAtX = 240.0f, kAtY = -616.0f, kAtZ = -49.0f;

struct Look {
    uint32_t render_bits, list;
    uint8_t c1[4];
    float y;
    uint32_t sx, sy, sz;  // module floats (0: 0.0)
};
// Render bits are ORed in, so those the part already has survive. The scales are given as
// addresses of module floats, and address 0 yields 0.0 without a load.
void dress(uint8_t* rdram, uint32_t c, const Look& l) {
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | l.render_bits);
    store_u32(rdram, c + 0x30, l.list | 0x40000000);
    for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, l.c1[k]);
    store_f32(rdram, c + 0x04, kAtX);
    store_f32(rdram, c + 0x08, l.y);
    store_f32(rdram, c + 0x0C, kAtZ);
    const auto f = [&](uint32_t at) { return at != 0 ? load_f32(rdram, at) : 0.0f; };
    store_f32(rdram, c + 0x18, f(l.sx));
    store_f32(rdram, c + 0x1C, f(l.sy));
    store_f32(rdram, c + 0x20, f(l.sz));
}
uint32_t compact(uint8_t* rdram, uint32_t o, uint32_t i, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, name, at);
}
}  // namespace

void file22_beacon_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const char* name = "file22_beacon_build";
    const uint32_t self = vram::file22_beacon_build;
    call(rdram, ctx, gv::object_set_freezable, o);
    for (uint32_t i = 0; i < 7; ++i) call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    // Gathering follows all seven creations because the lookups below go through the gathered
    // table by index.
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < kRings; ++i) {
        call(rdram, ctx, gv::set_part_animation, o, i, kKind, 1);
        if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, name, self))
            call(rdram, ctx, gv::part_set_priority, p, 0x80000500);
        // Rings start 3.0 apart, from -613.0 for i = 0 to -601.0 for i = 4; at 0.125 per call a
        // ring covers one gap in 24 calls.
        if (const uint32_t c = compact(rdram, o, i, name, self))
            dress(rdram, c, {0x100, 0x8024BBD8, {0, 255, 0, 64}, -613.0f + 3.0f * static_cast<float>(i), kS1, kS0, kS1});
    }
    call(rdram, ctx, gv::set_part_animation, o, kDisc, kKind, 3);
    call_args(rdram, ctx, gv::set_model_animation_ex, {o, kKind, 0, f32_bits(1.0f), 1, 5});
    if (const uint32_t c = compact(rdram, o, kDisc, name, self)) {
        // The zero middle scale makes the disc flat.
        dress(rdram, c, {0x300, 0x8024BC28, {0, 255, 0, 128}, kAtY, kS2, 0, kS2});
        const uint8_t c2[3] = {0, 255, 0};
        for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, c + 0x4C + k, c2[k]);
    }
    call(rdram, ctx, gv::set_part_animation, o, kCap, kKind, 4);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, kCap, name, self))
        call(rdram, ctx, gv::part_set_priority, p, 0x80000A0A);
    // Alpha starts at 0, so the cap stays unseen until the state installed below fades it in.
    if (const uint32_t c = compact(rdram, o, kCap, name, self))
        dress(rdram, c, {0x100, 0x8024BC88, {255, 255, 255, 0}, kAtY, kS0, kS0, kS0});
    call(rdram, ctx, gv::sound_play_twin, 563);
    store_u16(rdram, o + cm::kCountdown, 20);
    call(rdram, ctx, gv::object_set_state, o, vram::state_part6_fade_in_802413B8);
}

void file22_beacon_rings(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint32_t i = 0; i < kRings; ++i)
        if (const uint32_t c = compact(rdram, o, i, "file22_beacon_rings", vram::file22_beacon_rings)) {
            // A ring reaching the top restarts exactly at the bottom; any overshoot is dropped.
            const float y = load_f32(rdram, c + 0x08) + 0.125f;
            store_f32(rdram, c + 0x08, y >= load_f32(rdram, kTop) ? load_f32(rdram, kBottom) : y);
        }
    // Here a nonzero countdown is the stop signal, so the 20 stored by the build must have run
    // down to zero before this state is entered.
    if (load_u16(rdram, o + cm::kCountdown) == 0) return;
    // Byte +0x4B is the alpha of the first colour, so the rings vanish in this very call while
    // parts 5 and 6 are left to the fade-out state.
    for (uint32_t i = 0; i < kRings; ++i)
        if (const uint32_t c = compact(rdram, o, i, "file22_beacon_rings", vram::file22_beacon_rings)) store_u8(rdram, c + 0x4B, 0);
    if (const uint32_t slot2 = load_u32(rdram, cm::cast_slot(2))) store_u16(rdram, slot2 + cm::kCountdown, 1);
    store_u16(rdram, o + cm::kCountdown, 20);
    call(rdram, ctx, gv::sound_play_twin, 1615);
    call(rdram, ctx, gv::object_set_state, o, vram::state_parts56_fade_out_8024162C);
}

}  // namespace game::area_90
