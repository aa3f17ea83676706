// The kind-248 actor's shared steps: its variant, its attachment point 6 and
// the vertical countdown state its rise and its sinking are rows of.
#include "game/area_10/kind_248.h"

#include "game/kernel/kernel_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/state_vram.h"

namespace game::area_10::kind_248 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

uint32_t variant(uint8_t* rdram, uint32_t object) {
    return load_u32(rdram, load_u32(rdram, object + am::obj::placement) + 0x10) >> 24;
}

std::array<float, 3> point6(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    StackFrame out(ctx, 12);
    call(rdram, ctx, gv::model_point_world_position, out.addr(), am::kGatheredParts,
         load_u32(rdram, object + am::kModelHeader), kAttachPoint);
    return {load_f32(rdram, out.addr()), load_f32(rdram, out.addr(4)), load_f32(rdram, out.addr(8))};
}

void vertical_leg(uint8_t* rdram, vuderu_context* ctx, const VerticalLeg* leg) {
    const uint32_t o = arg0(ctx);
    if (leg->animate_first) am::animate(rdram, ctx, o);
    if (const uint32_t s = am::first_part_state(rdram, o, leg->name, leg->vram)) {
        const double step = leg->step_at != 0 ? load_f64(rdram, leg->step_at) : leg->step;
        store_f32(rdram, s + 0x08, static_cast<float>(static_cast<double>(load_f32(rdram, s + 0x08)) + step));
    }
    if (!leg->animate_first) am::animate(rdram, ctx, o);
    if (!am::countdown_done(rdram, o + kCountdown)) return;
    am::start_blend(rdram, o);
    if (leg->sound != 0) call(rdram, ctx, gv::sound_play_twin, leg->sound);
    call(rdram, ctx, gv::object_set_state, o, leg->next);
}

}  // namespace game::area_10::kind_248
