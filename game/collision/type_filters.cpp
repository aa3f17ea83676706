// The type filters the collision queries consult for every triangle whose box
// touches the segment, and the entries that install one before their query.
#include "game/collision/collision_forms.h"
#include "game/collision/collision_mesh.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "runtime/rdram.h"

namespace game {

using collision::kTypeFilter;

void collision_filter_accept_all(uint8_t*, vuderu_context* ctx) { set_v0(ctx, 1); }

void list_type_filter(uint8_t* rdram, vuderu_context* ctx, uint32_t list) {
    if (load_u8(rdram, list) == 0xFF) {
        set_v0(ctx, 1);
        return;
    }
    const uint8_t t = static_cast<uint8_t>(arg0(ctx) & 0xFF & 0x3F);
    // A list without its 0xFF stops at the end of RDRAM.
    for (uint32_t a = list; a - vuderu::kRdramVramBase < vuderu::kRdramSize; ++a) {
        const uint8_t b = load_u8(rdram, a);
        if (b == t) {
            set_v0(ctx, 0);
            return;
        }
        if (b == 0xFF) break;
    }
    set_v0(ctx, 1);
}

void segment_query_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t filter) {
    store_u32(rdram, kTypeFilter, filter);
    call_args(rdram, ctx, vram::segment_hit_test_core,
              {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5)});
}

// a0 mode, a1..a3 start, three stack words end: the any-hit query with the
// sixth list's filter; v0 = 1 when the segment is blocked.
void segment_any_hit(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kTypeFilter, vram::collision_filter_list5);
    call_args(rdram, ctx, vram::segment_any_hit_core,
              {arg0(ctx) & 0xFF, arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5),
               stack_arg(rdram, ctx, 6)});
}

// f12, f14, a2 a point: the point query with every type counting.
void point_hit_test(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kTypeFilter, vram::collision_filter_accept_all);
    call(rdram, ctx, vram::point_hit_test_core);
}

}  // namespace game
