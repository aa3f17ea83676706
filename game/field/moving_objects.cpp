// Moving field objects: placed from a room's placement record or spawned with a
// position, velocity and parameters; a type byte selects, from code file 10's
// tables, a set-up routine, a movement routine and a type record. Also the drop
// a placed object leaves, and the release routines objects carry at +0x8C.
#include "game/field/class_spawn.h"
#include "game/field/moving_objects.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace mo = moving_object;

constexpr uint32_t kSpawnTemplate = 0x802172A4;  // five words, class 1
constexpr uint32_t kEndWaitFrames = 30;
constexpr uint32_t kMinFreeObjects = 25;

uint32_t type_word(uint8_t* rdram, uint32_t table, uint32_t object) {
    return load_u32(rdram, table + 4 * load_u8(rdram, object + mo::type));
}

// The end of a moving object: the end wait for an object of a kind, at once for
// one without.
void end_object(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    if (load_u16(rdram, object + mo::kind) != 0)
        call(rdram, ctx, ::game::vram::object_set_state, object, vram::moving_object_end);
    else
        call(rdram, ctx, ::game::vram::object_destroy, object);
}

// The event flag of a placement word and flag halfword: the halfword, else bits 8-15.
uint32_t placement_flag(uint32_t word, uint32_t flag) { return flag != 0 ? flag : (word >> 8) & 0xFF; }
}  // namespace

// f12, f14, a2 position; a3, arg5, arg6 velocity; arg7 parameter A, arg8
// heading, arg9 parameter B, arg10 type, arg11 parameter byte, arg12 word: v0
// a class-1 moving object, or 0 when the class is full.
void spawn_moving_object_class1(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const uint32_t z = arg2(ctx), vx = arg3(ctx);
    uint32_t args[8];  // arguments 5 to 12
    for (unsigned i = 0; i < 8; ++i) args[i] = stack_arg(rdram, ctx, 4 + i);
    const uint32_t o = spawn_in_class(rdram, ctx, load_u32(rdram, gs::at(gs::parent_area)), kSpawnTemplate, 1);
    if (o != 0) {
        store_u8(rdram, o + mo::marker, 2);
        store_u8(rdram, o + mo::type, static_cast<uint8_t>(args[5]));
        store_f32(rdram, o + mo::x, x);
        store_f32(rdram, o + mo::y, y);
        store_u32(rdram, o + mo::z, z);
        store_u32(rdram, o + mo::vx, vx);
        store_u32(rdram, o + mo::vy, args[0]);
        store_u32(rdram, o + mo::vz, args[1]);
        store_u16(rdram, o + mo::param_a, static_cast<uint16_t>(args[2]));
        store_u16(rdram, o + mo::heading, static_cast<uint16_t>(args[3]));
        store_u16(rdram, o + mo::param_b, static_cast<uint16_t>(args[4]));
        store_u16(rdram, o + mo::counter, 0);
        store_u16(rdram, o + mo::cleared_92, 0);
        store_u16(rdram, o + mo::cleared_a6, 0);
        store_u8(rdram, o + mo::param_byte, static_cast<uint8_t>(args[6]));
        store_u32(rdram, o + mo::param_word, args[7]);
    }
    set_v0(ctx, o);
}

// a0 placed object: once its kind's files are resident, its fields from the
// placement record (or the end wait when its skip flag is already set).
void moving_object_placed_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, ::game::vram::request_kind_resources, o, ::game::vram::kind_release_routine) == 0) return;
    const uint32_t r = load_u32(rdram, o + mo::placement);
    const uint32_t w = load_u32(rdram, r + mo::place_word);
    const uint32_t f = placement_flag(w, load_u16(rdram, r + mo::place_flag));
    if ((w & mo::kSkipWhenFlagged) != 0 && f != 0 && call(rdram, ctx, ::game::vram::event_flag_test, f) != 0)
        return call(rdram, ctx, ::game::vram::object_set_state, o, vram::moving_object_end), void();
    store_u8(rdram, o + mo::marker, 2);
    store_u8(rdram, o + mo::type, static_cast<uint8_t>(w >> 24));
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, o + mo::x + 4 * i, static_cast<float>(static_cast<double>(load_s16(rdram, r + 6 + 2 * i)) / 10.0));
    store_u16(rdram, o + mo::param_a, 0);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + mo::vx + 4 * i, 0.0f);
    store_u16(rdram, o + mo::param_b, 0);
    store_u16(rdram, o + mo::counter, 0);
    store_u16(rdram, o + mo::cleared_92, 0);
    store_u16(rdram, o + mo::cleared_a6, 0);
    store_u16(rdram, o + mo::heading, load_u16(rdram, r + 0x0C));
    store_u8(rdram, o + mo::param_byte, static_cast<uint8_t>(w >> 16));
    store_u32(rdram, o + mo::param_word, load_u32(rdram, r + mo::place_param));
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::moving_object_type_init);
}

// a0 object, a1 part table: the type's level byte and set-up routine, then the
// movement state. A spawned object goes at once while fewer than 25 objects are free.
void moving_object_type_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (load_u32(rdram, o + mo::placement) == 0 &&
        static_cast<int32_t>(call(rdram, ctx, ::game::vram::objects_free_count)) < static_cast<int32_t>(kMinFreeObjects))
        return call(rdram, ctx, ::game::vram::object_destroy, o), void();
    call(rdram, ctx, ::game::vram::object_set_freezable, o);
    const uint32_t rec = type_word(rdram, mo::kTypeRecords, o);
    if (rec != 0) store_u8(rdram, o + mo::level_byte, load_u8(rdram, rec + load_u8(rdram, gs::at(gs::level))));
    const uint32_t init = type_word(rdram, mo::kInitRoutines, o);
    if (init != 0) call(rdram, ctx, init, o, parts);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::moving_object_move_step);
}

// a0 object, a1 part table, every frame: the type's movement routine; the object
// ends when it answers 0 or leaves the bounds, and advances by its velocity
// unless the listed selection holds the field.
void moving_object_move_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t move = type_word(rdram, mo::kMoveRoutines, o);
    if (move == 0) return;
    if (call(rdram, ctx, move, o, parts) == 0) return end_object(rdram, ctx, o);
    ctx->f12.fl = load_f32(rdram, o + mo::x);
    ctx->f14.fl = load_f32(rdram, o + mo::y);
    if (call(rdram, ctx, vram::point_out_of_bounds, 0, 0, load_u32(rdram, o + mo::z)) == 1) return end_object(rdram, ctx, o);
    if (call(rdram, ctx, ::game::vram::listed_engaged_active) != 0) return;
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, o + mo::x + 4 * i, load_f32(rdram, o + mo::x + 4 * i) + load_f32(rdram, o + mo::vx + 4 * i));
}

// a0 object: the end wait starts.
void moving_object_end(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, arg0(ctx) + mo::counter, 0);
    call(rdram, ctx, ::game::vram::object_set_state, arg0(ctx), vram::moving_object_end_wait);
}

// a0 object: after 30 frames, once the resource code is not waiting, the
// object's release state (its other routines cleared).
void moving_object_end_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + mo::counter);
    store_u16(rdram, o + mo::counter, static_cast<uint16_t>(c + 1));
    if (c < kEndWaitFrames || load_u8(rdram, gs::at(gs::resource_waited)) != 0) return;
    store_u32(rdram, o + kernel::obj::routine_a, 0);
    store_u32(rdram, o + kernel::obj::routine_c, 0);
    call(rdram, ctx, ::game::vram::object_set_state, o, ::game::vram::kind_release_routine);
}

// a0 placed object: its drop (an actor entry of the drop type at its position)
// below the level limit, once only when asked; the drop's event flag is set
// whether or not a drop was made.
void object_spawn_drop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = load_u32(rdram, o + mo::placement);
    if (r == 0) return;
    const uint32_t w = load_u32(rdram, r + mo::place_word);
    uint32_t f = load_u16(rdram, r + mo::place_flag);
    uint32_t limit = (w >> 8) & 0xFF;
    if (limit == 0 || f == 0) limit = 3;
    f = placement_flag(w, f);
    const uint32_t type = w & 0xFF;
    const bool spent = f != 0 && call(rdram, ctx, ::game::vram::event_flag_test, f) != 0 && (w & mo::kOnceOnly) != 0;
    if (type != 0 && !spent && load_u8(rdram, gs::at(gs::level)) < limit) {
        const uint32_t id = load_u16(rdram, r + mo::place_drop_id);
        ctx->f12.fl = load_f32(rdram, o + mo::x);
        ctx->f14.fl = load_f32(rdram, o + mo::y);
        const uint32_t made = call_args(rdram, ctx, ::game::vram::register_field_actor,
                                        {0, 0, load_u32(rdram, o + mo::z),
                                         static_cast<uint32_t>(load_s16(rdram, o + mo::heading)), id, type,
                                         id != 0 ? 0u : 3u});
        if (id == 0) call(rdram, ctx, ::game::vram::actor_entry_set_flag4, made);
    }
    if (f != 0) call(rdram, ctx, ::game::vram::event_flag_set, f);
}

// a0 object, a1 object: a0 registered in a1's resource group, released by destruction.
void object_attach_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, o + 0x2C, load_u32(rdram, o + 0x2C) | 0x8000);
    store_u32(rdram, o + 0x8C, vram::object_release_destroy);
    const uint16_t group = load_u16(rdram, arg1(ctx) + 0x72);
    store_u16(rdram, o + 0x72, group);
    set_v0(ctx, group);
}

void object_release_destroy(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, ::game::vram::object_destroy, arg0(ctx)); }

// a0 object, a1 part table: its first part leaves the display registry, then
// the object's release state.
void object_release_unregister(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, ::game::vram::display_slot_unregister, load_u32(rdram, arg1(ctx)));
    call(rdram, ctx, ::game::vram::object_set_state, o, ::game::vram::kind_release_routine);
}

}  // namespace game::field
