// A kind's asset entry as a RAM address, and the one-frame steps of a model's
// blended change of animation.
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kBlendCounter = 0x78;  // u16 of the model header

// The blend core at `core` with the step's arguments (and `extra` after the
// frame count); v0 = 1 while the blend goes on.
void blend_step(uint8_t* rdram, vuderu_context* ctx, uint32_t core, bool with_extra) {
    const uint32_t table = arg0(ctx), model = arg1(ctx), r0 = arg2(ctx), r1 = arg3(ctx);
    const uint32_t r2 = stack_arg(rdram, ctx, 4), frames = stack_arg(rdram, ctx, 5) & 0xFFFF;
    if (load_u16(rdram, model + kBlendCounter) == 0) return set_v0(ctx, 0);
    const uint32_t done = with_extra
                              ? call_args(rdram, ctx, core, {table, model, r0, r1, r2, frames, stack_arg(rdram, ctx, 6)})
                              : call_args(rdram, ctx, core, {table, model, r0, r1, r2, frames});
    if (done != 0) {
        store_u16(rdram, model + kBlendCounter, 0);
        return set_v0(ctx, 0);
    }
    set_v0(ctx, 1);
}
}  // namespace

// a0 kind, a1 entry index: the entry's address inside the kind's file A.
void kind_entry_pointer(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx);
    const uint32_t reference = kinds::entry(rdram, kind, arg1(ctx));
    set_v0(ctx, call(rdram, ctx, vram::resource_resolve, kinds::file_a(rdram, kind), reference));
}

// a0 part table, a1 model header, a2, a3 and the fifth argument the target
// reference, sixth the frame count: v0 = 1 while the blend goes on.
void model_blend_step(uint8_t* rdram, vuderu_context* ctx) { blend_step(rdram, ctx, vram::model_animate_blend, false); }
// The same through the masked blend core, the seventh argument its mask.
void model_blend_step_ex(uint8_t* rdram, vuderu_context* ctx) {
    blend_step(rdram, ctx, vram::model_animate_blend_masked, true);
}

}  // namespace game
