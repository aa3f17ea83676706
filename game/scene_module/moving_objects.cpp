// The moving objects: the spawner field code calls, the empty routine, the
// first state that runs the type's start handler and the per-frame state that
// runs its frame handler and moves the object by its velocity.
#include "game/records/kernel_records.h"
#include "game/scene_module/module_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace {
namespace gv = ::game::vram;
constexpr int32_t kFreeFloor = 32;  // the spawner leaves this many objects free
constexpr uint32_t kClass = 4;

// The handler word of `table` for the object's type. A type above 33 reads the
// words behind the table, in the module's data, as the game does; a word that
// names no routine ends with the lookup's report when it is called.
uint32_t handler_of(uint8_t* rdram, uint32_t table, uint32_t object) {
    return load_u32(rdram, table + 4 * load_u8(rdram, object + moving::type));
}
}  // namespace

void object_routine_nop(uint8_t*, vuderu_context*) {}

// f12 x, f14 y, a2 z, a3 vx, stack vy, vz, type: a class-4 moving object; v0 1, or 0
// when too few objects are free or the class refuses it.
void spawn_moving_object_class4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = ctx->f12.u32l, y = ctx->f14.u32l;  // copied bit for bit
    const uint32_t z = arg2(ctx), vx = arg3(ctx);
    const uint32_t vy = stack_arg(rdram, ctx, 4), vz = stack_arg(rdram, ctx, 5), type = stack_arg(rdram, ctx, 6);
    if (static_cast<int32_t>(call(rdram, ctx, gv::objects_free_count)) <= kFreeFloor) return set_v0(ctx, 0);
    uint32_t t[5];
    for (uint32_t i = 0; i < 5; ++i) t[i] = load_u32(rdram, kMovingTemplate + 4 * i);
    const uint32_t o = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, kSpawnWord), t[0], t[1], t[2], t[3], t[4], kClass});
    if (o == 0) return set_v0(ctx, 0);
    store_u32(rdram, o + moving::pos_x, x);
    store_u32(rdram, o + moving::pos_y, y);
    store_u32(rdram, o + moving::pos_z, z);
    store_u32(rdram, o + moving::vel_x, vx);
    store_u32(rdram, o + moving::vel_y, vy);
    store_u32(rdram, o + moving::vel_z, vz);
    store_u16(rdram, o + moving::counter, 0);
    store_u16(rdram, o + moving::angle, 0);
    store_u16(rdram, o + moving::field_a2, 0);
    store_u16(rdram, o + moving::field_a4, 0);
    store_u8(rdram, o + moving::type, static_cast<uint8_t>(type));
    set_v0(ctx, 1);
}

// a0 object, a1 gathered parts: freezable, the type's start handler, then the run state.
void moving_object_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (const uint32_t h = handler_of(rdram, kStartHandlers, o); h != 0) call(rdram, ctx, h, o, parts);
    call(rdram, ctx, gv::object_set_state, o, vram::moving_object_run);
}

// a0 object, a1 gathered parts: freezable while the pause bit is set, the type's
// frame handler, then the velocity added, unless the handler ended the object.
void moving_object_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const bool paused = (load_u16(rdram, kPlayerState) & player_state::kPaused) != 0;
    call(rdram, ctx, paused ? gv::object_set_freezable : gv::object_clear_freezable, o);
    const bool in_pass = load_u32(rdram, kernel::kPassCurrent) == o;
    if (const uint32_t h = handler_of(rdram, kFrameHandlers, o); h != 0) call(rdram, ctx, h, o, parts);
    if (in_pass && load_u32(rdram, kernel::kPassCurrent) != o) return;  // the handler ended it
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, o + moving::pos_x + 4 * i,
                  load_f32(rdram, o + moving::pos_x + 4 * i) + load_f32(rdram, o + moving::vel_x + 4 * i));
}

}  // namespace game::scene_module
