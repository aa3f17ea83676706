// Display-list overrides of a kind actor's model parts: the render modes of the
// selected parts (model description word i not negative) saved at 0x801BEC98,
// overridden and restored; display lists attached to parts by index.
#include "game/shared/shared_callees.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/shared.h"

namespace game {

namespace part_dlist {
constexpr uint32_t kSavedModes = 0x801BEC98;
constexpr uint32_t kAttachTable = 0x801816B0, kDefaultAttached = 0x8017B768, kAttachedBit = 0x40000000;
constexpr uint32_t kRenderMode = 0x24, kDisplayList = 0x30, kAttached = 0x34;

uint32_t state_of(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + 0x2C); }

// Each part of the object's own list with its index, and whether it is
// selected by the model description of its actor slot record.
template <typename F>
void each_selected(uint8_t* rdram, uint32_t object, F f) {
    const uint32_t description = load_u32(rdram, load_u32(rdram, object + 0x5C) + 0x04);
    uint32_t i = 0;
    for (uint32_t part = load_u32(rdram, object + 0x24); part != 0; part = load_u32(rdram, part + 0x10), ++i)
        if (static_cast<int32_t>(load_u32(rdram, description + 4 * i)) >= 0) f(part, i);
}

// Parts p and q of the object's list: attached display lists.
void attach(uint8_t* rdram, uint32_t object, uint32_t p, uint32_t p_list, uint32_t q) {
    uint32_t i = 0;
    for (uint32_t part = load_u32(rdram, object + 0x24); part != 0; part = load_u32(rdram, part + 0x10), ++i) {
        if (i == p) store_u32(rdram, state_of(rdram, part) + kAttached, p_list | kAttachedBit);
        if (i == q) store_u32(rdram, state_of(rdram, part) + kAttached, kDefaultAttached | kAttachedBit);
    }
}
}  // namespace part_dlist

void save_part_render_modes(uint8_t* rdram, vuderu_context* ctx) {
    using namespace part_dlist;
    each_selected(rdram, arg0(ctx), [&](uint32_t part, uint32_t i) {
        store_u32(rdram, kSavedModes + 4 * i, load_u32(rdram, state_of(rdram, part) + kRenderMode));
    });
}

// The saved render modes back, each part's display list for its mode (part 1's
// with bit 0x40000000), then the parts' first colour opaque white.
void restore_part_display_lists(uint8_t* rdram, vuderu_context* ctx) {
    using namespace part_dlist;
    const uint32_t object = arg0(ctx);
    each_selected(rdram, object, [&](uint32_t part, uint32_t i) {
        const uint32_t state = state_of(rdram, part);
        store_u32(rdram, state + kRenderMode, load_u32(rdram, kSavedModes + 4 * i));
        const uint32_t list = call(rdram, ctx, vram::part_mode_display_list, part);
        store_u32(rdram, state + kDisplayList, i == 1 ? list | kAttachedBit : list);
    });
    call_args(rdram, ctx, vram::set_object_parts_color1, {object, 255, 255, 255, 255});
}

void override_part_display_lists(uint8_t* rdram, vuderu_context* ctx) {
    using namespace part_dlist;
    const uint32_t list = arg1(ctx);
    each_selected(rdram, arg0(ctx), [&](uint32_t part, uint32_t) {
        const uint32_t state = state_of(rdram, part);
        store_u32(rdram, state + kRenderMode, load_u32(rdram, state + kRenderMode) | 0x100);
        store_u32(rdram, state + kDisplayList, list);
    });
}

// a0 object (0 refused), a1 selector, a2 part p, a3 part q.
void attach_part_display_lists(uint8_t* rdram, vuderu_context* ctx) {
    using namespace part_dlist;
    const uint32_t object = arg0(ctx);
    if (object == 0) return set_v0(ctx, 0);
    attach(rdram, object, arg2(ctx) & 0xFF, load_u32(rdram, kAttachTable + 4 * (arg1(ctx) & 0xFF)), arg3(ctx) & 0xFF);
    set_v0(ctx, 1);
}

// a0 actor (0 refused), a1 selector: the first and the last part.
void attach_end_part_display_lists(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (object == 0) return set_v0(ctx, 0);
    const uint32_t last = (load_u16(rdram, load_u32(rdram, object + 0x5C) + 0x0C) - 1) & 0xFF;
    set_v0(ctx, call(rdram, ctx, vram::attach_part_display_lists, object, arg1(ctx) & 0xFF, 0, last) != 0 ? 1 : 0);
}

// a0 object (0 refused), a1, a2 parts: the default attached display list.
void attach_default_display_lists(uint8_t* rdram, vuderu_context* ctx) {
    using namespace part_dlist;
    const uint32_t object = arg0(ctx);
    if (object == 0) return set_v0(ctx, 0);
    attach(rdram, object, arg1(ctx) & 0xFF, kDefaultAttached, arg2(ctx) & 0xFF);
    set_v0(ctx, 1);
}

void clear_parts_state_34(uint8_t* rdram, vuderu_context* ctx) {
    using namespace part_dlist;
    const uint32_t object = arg0(ctx);
    if (object == 0) return set_v0(ctx, 0);
    for (uint32_t part = load_u32(rdram, object + 0x24); part != 0; part = load_u32(rdram, part + 0x10))
        store_u32(rdram, state_of(rdram, part) + kAttached, 0);
    set_v0(ctx, 1);
}

}  // namespace game
