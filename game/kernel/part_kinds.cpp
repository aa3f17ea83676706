#include "game/kernel/part_kinds.h"

#include <atomic>

namespace game::kernel {

namespace {
bool present(uint32_t kind, uint32_t vram, bool draw) {
    if (vuderu::overlays::find_function(vram) != nullptr) [[likely]]
        return true;
    static std::atomic<uint32_t> reported[2][14];
    if (reported[draw][kind].exchange(1) == 0)
        game_report("part kind %u: %s routine 0x%08X is not written yet; its parts are passed over", kind,
                    draw ? "draw" : "set-up", vram);
    return false;
}
}  // namespace

bool call_kind_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part, uint32_t params) {
    const uint32_t vram = kPartKinds[kind].setup;
    if (!present(kind, vram, false)) return false;
    call(rdram, ctx, vram, part, params);
    return true;
}

bool call_kind_draw(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part) {
    const uint32_t vram = kPartKinds[kind].draw;
    if (!present(kind, vram, true)) return false;
    call(rdram, ctx, vram, part);
    return true;
}

}  // namespace game::kernel
