// The flag barrier of areas 30-39: a translucent part and a collision shape
// (kind 926's entry 6). Flag 189 switches the shape on and fades the part in
// to 128; flag 190 fades it out by 4 a frame, switches the shape off and ends
// it. With flag 190 set at its start it does nothing at all.
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_30.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint16_t kBarrierKind = 926;
constexpr uint32_t kShown = 189, kGone = 190;
bool barrier_flag(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
void barrier_shape(uint8_t* rdram, uint32_t o, bool on) {
    const uint32_t f = load_u32(rdram, o + am::obj::flags);
    store_u32(rdram, o + am::obj::flags, on ? f | 0x800 : f & ~0x800u);
}
}  // namespace

void flag_barrier_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) == 0) return;
    if (call(rdram, ctx, field_control::vram::player_ready) == 0) return;
    if (barrier_flag(rdram, ctx, kGone)) {
        call(rdram, ctx, gv::object_set_state, o, vram::flag_barrier_done);
        return;
    }
    am::template_parts(rdram, ctx, o, 0x80000400);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, kBarrierKind, 5);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "flag_barrier_init", vram::flag_barrier_init)) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x100);
        store_u32(rdram, c + 0x30, 0xC017B608);
        constexpr uint8_t kColour[4] = {0, 254, 255, 0};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x48 + i, kColour[i]);
    }
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, kBarrierKind, 6));
    for (uint32_t k = 0; k < 6; k += 2) store_u16(rdram, o + 0x84 + k, 0);
    store_u16(rdram, o + 0x3C, 0);
    for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, o + 0x78 + k, 0.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_barrier_wait);
}

void flag_barrier_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!barrier_flag(rdram, ctx, kShown)) return;
    barrier_shape(rdram, o, true);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_barrier_fade);
}

// The first gathered part: in to 128 by 4 while flag 190 is clear (only
// while the alpha reads 127 or less), out by 4 once it is set, then done.
void flag_barrier_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::module_compact(rdram, o, arg1(ctx), 0, "flag_barrier_fade", vram::flag_barrier_fade);
    const uint8_t a = c != 0 ? load_u8(rdram, c + 0x4B) : 0;
    if (barrier_flag(rdram, ctx, kGone)) {
        if (a == 0) {
            barrier_shape(rdram, o, false);
            call(rdram, ctx, gv::object_set_state, o, vram::flag_barrier_done);
        } else {
            store_u8(rdram, c + 0x4B, static_cast<uint8_t>(a - 4));
        }
        return;
    }
    if (c != 0 && static_cast<int8_t>(a) >= 0) store_u8(rdram, c + 0x4B, static_cast<uint8_t>(a + 4));
}

}  // namespace game::area_30
