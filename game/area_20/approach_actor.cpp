// The approach event's kind-48 actor: placed at (-70.0, -200.0, -540.0), it
// waits for flag 115, talks through five messages with two camera shots (the
// lines are rows of the talk form), changes its collision box, turns 182 a
// frame while blending until the blend is over at a heading of 0x2400 or
// more, plays 60 more frames, sets flag 115 again and destroys itself.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace approach_actor {
constexpr uint32_t kBlendRef = 0x80253488, kLastRef = 0x80253494;
}  // namespace approach_actor

// The last line over: view C2, the exit's flag bits and collision box.
void func_8024ADE0_1130C20(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0 || !message_idle(rdram, ctx)) return;
    staged_view(rdram, ctx, o, steps::approach::kActorC2);
    store_u32(rdram, o + 0x2C, load_u32(rdram, o + 0x2C) | 0x3E0);
    const uint8_t box[5] = {2, 15, 2, 0, 0};
    for (uint32_t i = 0; i < 5; ++i) store_u8(rdram, o + 0x4C + i, box[i]);
    store_u32(rdram, o + 0x54, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024AF34_1130D74);
}

// The turn: 182 a frame (plain s16 sums) before the blend; on with the blend
// over and the heading at 0x2400 or more, set to 0x400.
void func_8024AF34_1130D74(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = load_u32(rdram, am::kGatheredParts);
    const uint32_t s = part != 0 ? load_u32(rdram, part + kernel::part::state) : 0;
    if (s != 0) store_u16(rdram, s + 0x12, static_cast<uint16_t>(load_u16(rdram, s + 0x12) + 182));
    if (blend_to(rdram, ctx, o, approach_actor::kBlendRef, 20) == 0) return;
    if (s == 0 || load_s16(rdram, s + 0x12) < 0x2400) return;
    set_reference(rdram, ctx, approach_actor::kLastRef);
    store_u16(rdram, s + 0x12, 0x400);
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024B024_1130E64);
}

// 60 more frames; on the one reading 60 flag 115 and the destroy.
void func_8024B024_1130E64(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    if (count_step(rdram, o) != 60) return;
    call(rdram, ctx, gv::event_flag_set, 115);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_20
