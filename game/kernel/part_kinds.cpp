#include "game/kernel/part_kinds.h"

#include <atomic>

namespace game::kernel {

bool call_kind_routine(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t vram, const char* what,
                       uint32_t a0, uint32_t a1) {
    vuderu_func* routine = vuderu::overlays::find_function(vram);
    if (routine == nullptr) [[unlikely]] {
        static std::atomic<uint32_t> reported[2][14];
        const bool draw = what[0] == 'd';
        if (reported[draw][kind].exchange(1) == 0)
            game_report("part kind %u: %s routine 0x%08X is not written yet; its parts are passed over", kind, what,
                        vram);
        return false;
    }
    ctx->r4 = sext(a0);
    ctx->r5 = sext(a1);
    get_function(static_cast<int32_t>(vram))(rdram, ctx);  // through the lookup, as every call
    return true;
}

}  // namespace game::kernel
