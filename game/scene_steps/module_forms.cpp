// The recurring module routines' bodies (module_forms.h).
#include "game/scene_steps/module_forms.h"

#include "game/scene_steps/step_services.h"
#include "game/support/routine.h"

namespace game::steps {

namespace sv = ::game::step_services;

void emitter_set_point(uint8_t* rdram, vuderu_context* ctx, Emitter e) {
    store_f32(rdram, e.point, ctx->f12.fl);
    store_f32(rdram, e.point + 4, ctx->f14.fl);
    store_u32(rdram, e.point + 8, arg2(ctx));
    store_u32(rdram, e.point + 0x10, arg3(ctx));
    store_u32(rdram, e.point + 0x14, stack_arg(rdram, ctx, 4));
    store_u32(rdram, e.point + 0x18, stack_arg(rdram, ctx, 5));
    store_u32(rdram, e.counter, 0);
    store_u32(rdram, e.enabled, 1);
}

void emitter_tick(uint8_t* rdram, vuderu_context* ctx, Emitter e) {
    if (load_u32(rdram, e.enabled) != 0 && load_u32(rdram, e.counter) == 0) {
        const uint32_t parameter = load_u32(rdram, e.parameter);
        ctx->f12.fl = load_f32(rdram, e.point);
        ctx->f14.fl = load_f32(rdram, e.point + 4);
        call_args(rdram, ctx, sv::lib::spawn_point_effect,
                  {arg0(ctx), arg1(ctx), load_u32(rdram, e.point + 8), parameter, parameter, 36});
    }
    const uint32_t counter = load_u32(rdram, e.counter) + 1;
    store_u32(rdram, e.counter, counter > 150 ? 0 : counter);
}

void emitter_enable(uint8_t* rdram, vuderu_context* ctx, Emitter e) { store_u32(rdram, e.enabled, arg0(ctx)); }

}  // namespace game::steps
