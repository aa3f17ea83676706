// The objects scenes 109 and 115 steer through words: the effect pair, the
// three-part model with its keyed blend, and its running state.
#include <initializer_list>

#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace {
// The objects of the templates in turn under the support object; when all are made the
// active and mode words = 1 and v0 1, else v0 0 at the first that cannot be made (those
// made before it stay).
void spawn_steered(uint8_t* rdram, vuderu_context* ctx, std::initializer_list<uint32_t> templates, uint32_t active,
                   uint32_t mode) {
    for (uint32_t t : templates) {
        if (call(rdram, ctx, gv::object_create_child, load_u32(rdram, kSupportObjectWord), t) == 0) {
            set_v0(ctx, 0);
            return;
        }
    }
    store_u32(rdram, active, 1);
    store_u32(rdram, mode, 1);
    set_v0(ctx, 1);
}
}  // namespace

void spawn_effect_pair(uint8_t* rdram, vuderu_context* ctx) {
    spawn_steered(rdram, ctx, {0x801DA61C, 0x801DA630}, kPairActive, kPairMode);
}

void spawn_triple_model(uint8_t* rdram, vuderu_context* ctx) {
    spawn_steered(rdram, ctx, {0x801DA64C}, kTripleActive, kTripleMode);
}

void triple_model_blend_timer_start(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::actor_timer_start, kTripleTimerActor, kTripleTimerId);
}

// f12 t0, f14 t1, a2 keyed set A, a3 keyed set B: 1 once t1 has passed (timer stopped);
// between t0 and t1 the three records blended at (seconds - t0) / (t1 - t0).
void triple_model_blend_step(uint8_t* rdram, vuderu_context* ctx) {
    const float t0 = ctx->f12.fl, t1 = ctx->f14.fl;
    const uint32_t a = arg2(ctx), b = arg3(ctx);
    if (call(rdram, ctx, vram::actor_timer_passed, kTripleTimerActor, kTripleTimerId, f32_bits(t1)) != 0) {
        call(rdram, ctx, vram::actor_timer_stop, kTripleTimerActor, kTripleTimerId);
        set_v0(ctx, 1);
        return;
    }
    if (call(rdram, ctx, vram::actor_timer_passed, kTripleTimerActor, kTripleTimerId, f32_bits(t0)) == 0) {
        set_v0(ctx, 0);
        return;
    }
    call(rdram, ctx, vram::actor_timer_elapsed_us, kTripleTimerActor, kTripleTimerId);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sdk::ull_to_d, hi, lo);
    const float s = static_cast<float>(ctx->f0.d / load_f64(rdram, kTripleSecondsScale) - static_cast<double>(t0)) / (t1 - t0);
    for (uint32_t i = 0; i < 3; ++i)
        call(rdram, ctx, vram::lerp_nine_floats, kTripleRecords + 0x24 * i, a + 0x24 * i, b + 0x24 * i, f32_bits(s));
    set_v0(ctx, 0);
}

// The three parts follow the transform records (shown or hidden by the mode word); ended
// once the active word is 0.
void triple_model_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::triple_model_run_state);
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint8_t visible = load_u32(rdram, kTripleMode) != 0 ? 1 : 0;
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t part = load_u32(rdram, table + 4 * i);
        const uint32_t r = effect_record(rdram, part, at, "triple_model_run_state");
        if (r == 0) continue;
        store_u8(rdram, part + kVisible, visible);
        const uint32_t t = kTripleRecords + 0x24 * i;
        copy_floats(rdram, r + rec::x, t + 0x18, 3);
        angles_from_degrees(rdram, r, t + 0x0C);
        copy_floats(rdram, r + rec::scale_x, t, 3);
    }
    if (load_u32(rdram, kTripleActive) == 0) destroy_effect(rdram, ctx, o);
}

}  // namespace game::script_library
