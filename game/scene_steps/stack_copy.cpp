// A service called with a stack copy of module data (stack_copy.h).
#include "game/scene_steps/stack_copy.h"

#include "game/support/routine.h"

namespace game::steps {

void act(uint8_t* rdram, vuderu_context* ctx, const CopyCall& a) {
    StackFrame frame(ctx, a.copy.bytes);
    for (uint32_t w = 0; w < a.copy.bytes; w += 4) store_u32(rdram, frame.addr(w), load_u32(rdram, a.copy.from + w));
    if (a.counted)
        call(rdram, ctx, a.service, a.count, frame.addr());
    else
        call(rdram, ctx, a.service, frame.addr());
}

}  // namespace game::steps
