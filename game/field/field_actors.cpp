// Field actors: the class-7 objects the actor-entry table stands for. They are
// made at a position with a kind and a variant, started and finished by the
// field's interactions (each change marked in their entry), and removed, leaving
// a class-3 object of their kind behind.
#include "game/field/field_actor.h"
#include "game/field/field_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/state/state_vram.h"
#include "game/support/routine.h"

namespace game::field {

namespace {
namespace fa = field_actor;

constexpr uint32_t kActorTemplate = 0x80217710, kActorTemplate2 = 0x80217738, kRemainsTemplate = 0x80217724;
constexpr uint32_t kStartRoutines = 0x80217948;  // word per variant
constexpr uint32_t kEntryStarted = 0x04, kEntryRunning = 0x08;

// An object of the class from the five template words at `tmpl`, or 0.
uint32_t spawn(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl, uint32_t cls) {
    return call_args(rdram, ctx, ::game::vram::spawn_object_in_class,
                     {0, load_u32(rdram, tmpl), load_u32(rdram, tmpl + 4), load_u32(rdram, tmpl + 8),
                      load_u32(rdram, tmpl + 12), load_u32(rdram, tmpl + 16), cls});
}

// f12, f14, a2 position, a3 heading, arg5 entry, arg6 kind, arg7 variant.
void create(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl, uint16_t flags) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const uint32_t z = arg2(ctx), heading = arg3(ctx);
    const uint32_t entry = stack_arg(rdram, ctx, 4), kind = stack_arg(rdram, ctx, 5),
                   variant = stack_arg(rdram, ctx, 6);
    const uint32_t o = spawn(rdram, ctx, tmpl, 7);
    if (o != 0) {
        store_f32(rdram, o + fa::x, x);
        store_f32(rdram, o + fa::y, y);
        store_u32(rdram, o + fa::z, z);
        store_u16(rdram, o + fa::heading, static_cast<uint16_t>(heading));
        store_u8(rdram, o + fa::state, 0);
        store_u8(rdram, o + fa::kind, static_cast<uint8_t>(kind));
        store_u16(rdram, o + fa::variant, static_cast<uint16_t>(variant));
        store_u32(rdram, o + fa::entry, entry);
        store_u16(rdram, o + fa::flags, flags);
        for (uint32_t f = 0x40; f <= 0x48; f += 4) store_f32(rdram, o + f, 0.0f);
    }
    set_v0(ctx, o);
}

bool second_kind(uint8_t* rdram, uint32_t actor) { return (load_u16(rdram, actor + fa::flags) & fa::kSecondKind) != 0; }

void mark_entry(uint8_t* rdram, uint32_t actor, uint8_t set, uint8_t clear) {
    const uint32_t entry = load_u32(rdram, actor + fa::entry);
    if (entry == 0) return;  // an actor made without an entry: nothing to mark
    store_u8(rdram, entry, static_cast<uint8_t>((load_u8(rdram, entry) | set) & ~clear));
}
}  // namespace

void field_actor_create(uint8_t* rdram, vuderu_context* ctx) { create(rdram, ctx, kActorTemplate, 0); }
void field_actor_create_2(uint8_t* rdram, vuderu_context* ctx) { create(rdram, ctx, kActorTemplate2, fa::kSecondKind); }

// a0 field actor of the second kind, idle: started; its variant's start routine
// runs. v0 1 when it started.
void field_actor_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    if (!second_kind(rdram, actor) || load_u8(rdram, actor + fa::state) != 0) return set_v0(ctx, 0);
    store_u8(rdram, actor + fa::state, 1);
    store_u16(rdram, actor + fa::timer, 0);
    mark_entry(rdram, actor, kEntryStarted | kEntryRunning, 0);
    const uint32_t routine = load_u32(rdram, kStartRoutines + 4 * load_u16(rdram, actor + fa::variant));
    if (routine != 0) call(rdram, ctx, routine, actor);
    set_v0(ctx, 1);
}

// a0 field actor of the second kind whose interaction is done: finished.
void field_actor_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    if (!second_kind(rdram, actor) || load_u8(rdram, actor + fa::state) != 2) return set_v0(ctx, 0);
    store_u8(rdram, actor + fa::state, 3);
    store_u16(rdram, actor + fa::timer, 0);
    mark_entry(rdram, actor, kEntryStarted, kEntryRunning);
    set_v0(ctx, 1);
}

// a0 field actor: destroyed; a class-3 object of its kind takes its place.
void field_actor_remove(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    if (actor == 0) return set_v0(ctx, 0);
    const uint8_t kind = load_u8(rdram, actor + fa::kind);
    call(rdram, ctx, ::game::vram::object_destroy, actor);
    const uint32_t remains = spawn(rdram, ctx, kRemainsTemplate, 3);
    if (remains != 0) store_u8(rdram, remains + fa::kind, kind);
    set_v0(ctx, 1);
}

}  // namespace game::field
