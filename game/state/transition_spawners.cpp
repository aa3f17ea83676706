// Spawners of small object groups from the main segment's object templates: the
// eight prepared objects at a position and scale, the five panel objects of the
// slide transition and the two object pairs of the snapshot and strip
// transitions; and the selector that starts an area change's leaving effect.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kPrepared = 0x80175BA0;  // eight templates, 20 bytes apart
constexpr uint32_t kPanelGroup = 0x80178C10, kPairA = 0x80178CB4, kPairB = 0x80178CC8;
constexpr uint32_t kEffectClass = 3;
constexpr uint32_t kDisplayHold = 0x80089354;

uint32_t spawn_in_class(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t t, uint32_t cls) {
    return call_args(rdram, ctx, vram::spawn_object_in_class,
                     {owner, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                      load_u32(rdram, t + 12), load_u32(rdram, t + 16), cls});
}

// Two objects of the template: the first in mode a1, the second in mode 2.
void spawn_pair(uint8_t* rdram, vuderu_context* ctx, uint32_t t) {
    const uint32_t owner = arg0(ctx), mode = arg1(ctx);
    if (mode > 1) return set_v0(ctx, 0);
    uint32_t o = 0;
    for (uint32_t m : {mode, 2u}) {
        o = spawn_in_class(rdram, ctx, owner, t, kEffectClass);
        if (o != 0) store_u8(rdram, o + 0x90, static_cast<uint8_t>(m));
    }
    set_v0(ctx, o);
}
}  // namespace

// a0 owner, a1 x, a2 y, a3 z, arg5 scale (float bits), arg6 index: prepared
// object `index` (class 6 for 3 and 7, else 4) at the position and scale, or 0.
void func_8012A0F0_10228C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), x = arg1(ctx), y = arg2(ctx), z = arg3(ctx);
    const uint32_t scale = stack_arg(rdram, ctx, 4), index = stack_arg(rdram, ctx, 5);
    if (index >= 8) return set_v0(ctx, 0);
    const uint32_t t = kPrepared + 20 * index, cls = index == 3 || index == 7 ? 6 : 4;
    const uint32_t o = call_args(rdram, ctx, vram::spawn_object_with_compact_part,
                                 {owner, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                  load_u32(rdram, t + 12), load_u32(rdram, t + 16), cls, x, y, z});
    if (o == 0) return set_v0(ctx, 0);
    call(rdram, ctx, vram::part_set_priority, load_u32(rdram, o + 0x24), 0x80000300);
    call(rdram, ctx, vram::set_first_part_triple, o, scale);
    set_v0(ctx, o);
}

// a0 owner, a1 mode 0 or 1: five panel objects in directions 0-4 (+0x98),
// reporting done (+0x92 = 0) only in mode 1; v0 the last creation's result.
void spawn_effect_group(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), mode = arg1(ctx);
    if (mode > 1) return set_v0(ctx, 0);
    uint32_t o = 0;
    for (uint16_t direction = 0; direction < 5; ++direction) {
        o = spawn_in_class(rdram, ctx, owner, kPanelGroup, kEffectClass);
        if (o == 0) continue;
        store_u16(rdram, o + 0x92, mode == 0 ? 1 : 0);
        store_u16(rdram, o + 0x98, direction);
    }
    set_v0(ctx, o);
}

// a0 owner, a1 mode 0 or 1: the snapshot pair; v0 the second object.
void spawn_effect_pair_a(uint8_t* rdram, vuderu_context* ctx) { spawn_pair(rdram, ctx, kPairA); }

// a0 owner, a1 mode 0 or 1: the strip pair; v0 the second object.
void spawn_effect_pair_b(uint8_t* rdram, vuderu_context* ctx) { spawn_pair(rdram, ctx, kPairB); }

// a0 owner: the leaving effect the last area-change request chose (+0x166):
// v0 1 when one was started.
void start_transition_effect(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const uint8_t selector = load_u8(rdram, at(gs::leaving_effect));
    switch (selector) {
        case 0:
            store_u16(rdram, kDisplayHold, 0);
            return set_v0(ctx, 0);
        case 1:
        case 2: {
            store_u16(rdram, kDisplayHold, 0);
            store_u8(rdram, at(gs::transition_running), 0);
            store_u8(rdram, at(gs::fade_control), 0);
            const uint32_t level = selector == 1 ? 0 : 255;
            call_args(rdram, ctx, vram::screen_fade_begin, {owner, level, level, level, 15, 0, 1, 0});
            return set_v0(ctx, 1);
        }
        case 3:
        case 4:
        case 5: {
            store_u16(rdram, kDisplayHold, 0);
            const uint32_t spawner = selector == 3   ? vram::spawn_effect_group
                                     : selector == 4 ? vram::spawn_effect_pair_a
                                                     : vram::spawn_effect_pair_b;
            call(rdram, ctx, spawner, owner, 1);
            return set_v0(ctx, 1);
        }
        case 6:
            store_u16(rdram, kDisplayHold, 2);
            return set_v0(ctx, 0);
        default:
            return set_v0(ctx, 0);
    }
}

}  // namespace game
