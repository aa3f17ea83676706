// Class parents and spawning: every object an area creates while it runs belongs
// to a class 0-255 whose parent object the area set-up records in the game state
// record; some classes have a limit. The spawners take the five words of an
// object template by value and create the object under its class parent.
#include "common/log.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/spawned_object.h"
#include "game/state/state_forms.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;
namespace obj = kernel::obj;
namespace part = kernel::part;

constexpr uint32_t kFullPartTemplate = 0x80164F30;
constexpr uint32_t kCompactPartTemplate = 0x80164F40;
using spawned::kGravity;
constexpr uint32_t kFlags2 = spawned::flags2, kClass = spawned::class_byte, kGravityByte = spawned::gravity;

struct ClassRow {
    uint32_t parent;  // game state offset
    int32_t limit;    // the class is full when more objects than this exist
};
constexpr int32_t kLimitAtClass4 = -1;  // the limit is the s32 at +0x22C
constexpr ClassRow kClasses[9] = {
    {gs::parent_class0, 999},   {gs::parent_class1, 999},   {gs::parent_class27, 999},
    {gs::parent_class346, 999}, {gs::parent_class346, kLimitAtClass4}, {0, 0},  // class 5: the caller
    {gs::parent_class346, 30},  {gs::parent_class27, 48},   {gs::parent_area, 999},
};

// The object's first part's state record: the full one, or the compact one when
// the part has none. 0 when the object has no part.
uint32_t first_part_state(uint8_t* rdram, uint32_t object) {
    const uint32_t p = load_u32(rdram, object + obj::first_part);
    if (p == 0) return 0;
    const uint32_t full = load_u32(rdram, p + part::state);
    return full != 0 ? full : load_u32(rdram, p + part::compact);
}

// The template words a1, a2, a3 go to their home slots at the entry sp + 4, where
// they join arguments 5 and 6 at sp + 0x10: the template's address is sp + 4.
uint32_t home_template(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = sp(ctx);
    store_u32(rdram, s + 0x04, arg1(ctx));
    store_u32(rdram, s + 0x08, arg2(ctx));
    store_u32(rdram, s + 0x0C, arg3(ctx));
    return s + 0x04;
}

// Steps 1 and 2 of every spawner: the new object under the class parent, or 0.
uint32_t create_in_class(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t tmpl, uint32_t cls) {
    const uint32_t parent = call(rdram, ctx, vram::object_list_for_class, owner, cls);
    if (parent == 0) return 0;
    return call(rdram, ctx, vram::object_create_child, parent, tmpl);
}

// The spawners with a part: a0 caller's object, a1..arg6 the template, arg7 the
// class, arg8..arg10 the part's position.
void spawn_with_part(uint8_t* rdram, vuderu_context* ctx, uint32_t part_template, bool compact, const char* name,
                     uint32_t vram) {
    const uint32_t owner = arg0(ctx), tmpl = home_template(rdram, ctx);
    const uint32_t cls = stack_arg(rdram, ctx, 6) & 0xFF;
    const uint32_t x = stack_arg(rdram, ctx, 7), y = stack_arg(rdram, ctx, 8), z = stack_arg(rdram, ctx, 9);
    StackFrame frame(ctx, 0);
    const uint32_t o = create_in_class(rdram, ctx, owner, tmpl, cls);
    if (o == 0) return set_v0(ctx, 0);
    if (call(rdram, ctx, vram::part_create_b, o, part_template) == 0) {
        call(rdram, ctx, vram::object_destroy, o);
        return set_v0(ctx, 0);
    }
    const uint32_t p = load_u32(rdram, o + obj::first_part);
    const uint32_t state = load_u32(rdram, p + (compact ? part::compact : part::state));
    if (state == 0) {
        // The part template made a part of the other record kind: there is no
        // record to place. The object goes again, as when no part was made.
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s (0x%08X): part of template 0x%08X has no %s state record; spawn refused",
                       name, vram, part_template, compact ? "compact" : "full");
        call(rdram, ctx, vram::object_destroy, o);
        return set_v0(ctx, 0);
    }
    store_u32(rdram, state + 0x04, x);
    store_u32(rdram, state + 0x08, y);
    store_u32(rdram, state + 0x0C, z);
    store_u32(rdram, o + kFlags2, load_u32(rdram, o + kFlags2) | 1);
    store_u8(rdram, o + kGravityByte, kGravity);
    store_u8(rdram, o + kClass, static_cast<uint8_t>(cls));
    set_v0(ctx, o);
}

}  // namespace

// a0 the caller's object, a1 class: the class's parent, or 0 when the class is
// full or has no parent.
void object_list_for_class(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), cls = arg1(ctx) & 0xFF;
    if (cls > 8) return set_v0(ctx, load_u32(rdram, at(gs::parent_area)));
    if (cls == 5) return set_v0(ctx, owner);
    const ClassRow& row = kClasses[cls];
    const uint32_t parent = load_u32(rdram, at(row.parent));
    if (parent == 0) return set_v0(ctx, 0);
    const int32_t limit = row.limit == kLimitAtClass4 ? load_s32(rdram, at(gs::class4_limit)) : row.limit;
    int32_t count = 0;
    for (uint32_t o = load_u32(rdram, parent + obj::child); o != 0; o = load_u32(rdram, o + obj::next))
        if (load_u8(rdram, o + kClass) == cls) ++count;
    set_v0(ctx, count > limit ? 0 : parent);
}

// a0 the caller's object, a1..arg6 the five template words, arg7 the class: the
// new object, or 0.
void spawn_object_in_class(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), tmpl = home_template(rdram, ctx);
    const uint32_t cls = stack_arg(rdram, ctx, 6) & 0xFF;
    StackFrame frame(ctx, 0);
    const uint32_t o = create_in_class(rdram, ctx, owner, tmpl, cls);
    if (o == 0) return set_v0(ctx, 0);
    store_u8(rdram, o + kClass, static_cast<uint8_t>(cls));
    store_u8(rdram, o + kGravityByte, kGravity);
    store_u32(rdram, o + kFlags2, 0);
    set_v0(ctx, o);
}

void spawn_object_with_part(uint8_t* rdram, vuderu_context* ctx) {
    spawn_with_part(rdram, ctx, kFullPartTemplate, false, "spawn_object_with_part", vram::spawn_object_with_part);
}

void spawn_object_with_compact_part(uint8_t* rdram, vuderu_context* ctx) {
    spawn_with_part(rdram, ctx, kCompactPartTemplate, true, "spawn_object_with_compact_part",
                    vram::spawn_object_with_compact_part);
}

// a0 object, a1 a float's bits: the scale x, y, z of its first part.
void set_first_part_triple(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), scale = arg1(ctx);
    const uint32_t state = first_part_state(rdram, o);
    if (state == 0) {
        // No part, or a part without a record: the scale would be written at
        // the bottom of the address space.
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s: object 0x%08X has no part state; nothing set", GAME_REPORT_NAME(set_first_part_triple),
                       o);
        return;
    }
    store_u32(rdram, state + 0x18, scale);
    store_u32(rdram, state + 0x1C, scale);
    store_u32(rdram, state + 0x20, scale);
}

void object_destroy_self(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::object_destroy, arg0(ctx)); }

// The empty object routine (several copies): it keeps its two arguments in its
// home slots.
void object_idle(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, sp(ctx), arg0(ctx));
    store_u32(rdram, sp(ctx) + 4, arg1(ctx));
}

}  // namespace game
