// Scripted actors: kind actors of the area modules that run one animation
// command at a time through the handler table at 0x801832F0, with accessors
// that refuse until the actor's model is ready.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/shared/shared_forms.h"
#include "game/state/actor_parts.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace actor_cmd {
constexpr uint32_t kTemplate = 0x80183300;  // five words
constexpr uint32_t kHandlers = 0x801832F0;  // a word per command
constexpr uint32_t kSpawnOwner = 0x801BBC2C;
constexpr uint32_t kActorClass = 1;
// Actor object fields.
constexpr uint32_t kRemoveFrames = 0x3C, kVector = 0x40, kModelHeader = 0x5C, kReleaseRoutine = 0x8C;
constexpr uint32_t kFlags = 0x90, kCommand = 0x91, kKind = 0x92, kFrames = 0x94, kReference = 0x98;
constexpr uint32_t kNotReady = 1, kStartPending = 2;
constexpr uint32_t kRefused16 = 0xFFFF;

bool ready(uint8_t* rdram, vuderu_context* ctx, uint32_t actor) {
    return call(rdram, ctx, vram::actor_is_ready, actor) != 0;
}

// The root part's state record (object +0x24, part +0x2C); a missing one is
// reported and the access refused.
uint32_t root_state(uint8_t* rdram, uint32_t actor, const char* routine) {
    const uint32_t part = load_u32(rdram, actor + 0x24);
    const uint32_t state = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    if (state == 0) game_report("%s: actor 0x%08X has no root part with a state record", routine, actor);
    return state;
}
}  // namespace actor_cmd

// Object routine, the template's first state: a kind actor of the actor's kind
// made on the object itself (mode 0, side 3), ready state next.
void actor_start_state(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    call(rdram, ctx, vram::object_set_freezable, actor);
    call_args(rdram, ctx, vram::create_kind_actor_default,
              {actor, load_u16(rdram, actor + kKind), 0, 3, vram::actor_ready_state});
}

// Object routine: the model is built: the actor at the origin, ready and idle,
// every part's render-mode word with bit 0x100; then the command state.
void actor_ready_state(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    if (const uint32_t root = root_state(rdram, actor, GAME_REPORT_NAME(actor_ready_state)); root != 0)
        for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, root + 0x04 + 4 * k, 0);
    store_u8(rdram, actor + kFlags, 0);
    store_u8(rdram, actor + kCommand, 0);
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, actor + kVector + 4 * k, 0.0f);
    const uint32_t count = actor_parts::bounded_count(
        load_u16(rdram, load_u32(rdram, actor + kModelHeader) + 0x0C), parts, GAME_REPORT_NAME(actor_ready_state));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t state = load_u32(rdram, load_u32(rdram, parts + 4 * i) + 0x2C);
        store_u32(rdram, state + 0x24, load_u32(rdram, state + 0x24) | 0x100);
    }
    call(rdram, ctx, vram::object_set_state, actor, vram::actor_command_state);
}

// Object routine: the command's handler, if the table has one; a handler that
// answers 0 ends the command.
void actor_command_state(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    const uint32_t handler = load_u32(rdram, kHandlers + 4 * load_u8(rdram, actor + kCommand));
    if (handler != 0 && call(rdram, ctx, handler, actor, parts) == 0) store_u8(rdram, actor + kCommand, 0);
}

// Object routine after `actor_remove`: destroyed on its 31st run.
void actor_remove_state(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    const uint32_t n = load_u16(rdram, actor + kRemoveFrames);
    store_u16(rdram, actor + kRemoveFrames, static_cast<uint16_t>(n + 1));
    if (n >= 30) call(rdram, ctx, vram::object_destroy, actor);
}

// Command 1: the reference set on every part when the start is pending, then
// one animation step; v0 0 once it has ended.
void actor_play_handler(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    const uint32_t flags = load_u8(rdram, actor + kFlags);
    if (flags & kStartPending) {
        call_args(rdram, ctx, vram::set_parts_vector,
                  {parts, load_u32(rdram, actor + kReference), load_u32(rdram, actor + kReference + 4),
                   load_u32(rdram, actor + kReference + 8), 0x00FFFFFF});
        store_u8(rdram, actor + kFlags, load_u8(rdram, actor + kFlags) & ~kStartPending);
    }
    if (call(rdram, ctx, vram::model_animate, parts, load_u32(rdram, actor + kModelHeader)) != 0) {
        store_u8(rdram, actor + kCommand, 0);
        return set_v0(ctx, 0);
    }
    set_v0(ctx, 1);
}

void actor_blend(uint8_t* rdram, vuderu_context* ctx, bool then_play) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    const uint32_t done = call_args(rdram, ctx, vram::model_animate_blend,
                                    {parts, load_u32(rdram, actor + kModelHeader), load_u32(rdram, actor + kReference),
                                     load_u32(rdram, actor + kReference + 4), load_u32(rdram, actor + kReference + 8),
                                     load_u16(rdram, actor + kFrames)});
    if (done == 0) return set_v0(ctx, 1);
    if (!then_play) {
        store_u8(rdram, actor + kCommand, 0);
        return set_v0(ctx, 0);
    }
    store_u8(rdram, actor + kCommand, 1);
    store_u8(rdram, actor + kFlags, load_u8(rdram, actor + kFlags) | kStartPending);
    set_v0(ctx, 1);
}

// a0 kind: a class-1 actor from the actor template, not ready yet; v0 it or 0.
void actor_spawn(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t kind = arg0(ctx) & 0xFFFF;
    uint32_t t[5];
    for (uint32_t k = 0; k < 5; ++k) t[k] = load_u32(rdram, kTemplate + 4 * k);
    const uint32_t actor = call_args(rdram, ctx, vram::spawn_object_in_class,
                                     {load_u32(rdram, kSpawnOwner), t[0], t[1], t[2], t[3], t[4], kActorClass});
    if (actor == 0) return set_v0(ctx, 0);
    call(rdram, ctx, vram::object_mark_actor, actor);
    store_u8(rdram, actor + kFlags, kNotReady);
    store_u8(rdram, actor + kCommand, 0);
    store_u32(rdram, actor + 0x2C, load_u32(rdram, actor + 0x2C) | 0x20);
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, actor + kVector + 4 * k, 0.0f);
    store_u16(rdram, actor + kKind, static_cast<uint16_t>(kind));
    set_v0(ctx, actor);
}

// a0 actor: the removal state installed; v0 1, or 0 for no actor.
void actor_remove(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    if (actor == 0 || call(rdram, ctx, vram::object_is_actor, actor) == 0) return set_v0(ctx, 0);
    store_u16(rdram, actor + kRemoveFrames, 0);
    call(rdram, ctx, vram::object_set_state, actor, vram::actor_remove_state);
    set_v0(ctx, 1);
}

void actor_command(uint8_t* rdram, vuderu_context* ctx, ActorCommand how) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), reference = arg1(ctx), frames = arg2(ctx);
    if (!ready(rdram, ctx, actor)) return set_v0(ctx, 0);
    store_u8(rdram, actor + kCommand, static_cast<uint8_t>(how.command));
    if (how.pending) store_u8(rdram, actor + kFlags, load_u8(rdram, actor + kFlags) | kStartPending);
    if (how.reference)
        for (uint32_t k = 0; k < 3; ++k)
            store_u32(rdram, actor + kReference + 4 * k, load_u32(rdram, reference + 4 * k));
    if (how.frames) store_u16(rdram, actor + kFrames, static_cast<uint16_t>(frames));
    set_v0(ctx, 1);
}

void actor_vector_access(uint8_t* rdram, vuderu_context* ctx, ActorVector which, ActorAccess op) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    if (!ready(rdram, ctx, actor)) return set_v0(ctx, 0);
    uint32_t at = actor + kVector;
    if (which == ActorVector::root) {
        at = root_state(rdram, actor, "actor position");
        if (at == 0) return set_v0(ctx, 0);
        at += 0x04;
    }
    const uint32_t words[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t field = at + 4 * k;
        if (op == ActorAccess::set) store_u32(rdram, field, words[k]);
        if (op == ActorAccess::get) store_u32(rdram, words[0] + 4 * k, load_u32(rdram, field));
        if (op == ActorAccess::add) store_f32(rdram, field, load_f32(rdram, field) + std::bit_cast<float>(words[k]));
    }
    set_v0(ctx, 1);
}

void actor_heading_access(uint8_t* rdram, vuderu_context* ctx, ActorAccess op) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    const uint32_t refused = op == ActorAccess::get ? kRefused16 : 0;
    if (!ready(rdram, ctx, actor)) return set_v0(ctx, refused);
    const uint32_t root = root_state(rdram, actor, "actor heading");
    if (root == 0) return set_v0(ctx, refused);
    const uint32_t heading = load_u16(rdram, root + 0x12);
    if (op == ActorAccess::get) return set_v0(ctx, heading);
    const uint32_t value = op == ActorAccess::set ? arg1(ctx) : (heading + arg1(ctx)) & 0x1FFF;
    store_u16(rdram, root + 0x12, static_cast<uint16_t>(value));
    set_v0(ctx, 1);
}

void actor_part_access(uint8_t* rdram, vuderu_context* ctx, ActorPartField field) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), index = arg1(ctx) & 0xFF, value = arg2(ctx);
    const uint32_t refused = field.set ? 0 : kRefused16;
    if (!ready(rdram, ctx, actor)) return set_v0(ctx, refused);
    if (index >= load_u16(rdram, load_u32(rdram, actor + kModelHeader) + 0x0C)) return set_v0(ctx, refused);
    call(rdram, ctx, vram::object_gather_parts, actor);
    const uint32_t state = load_u32(rdram, load_u32(rdram, kernel::kGatheredParts + 4 * index) + 0x2C) + field.offset;
    uint32_t result = 1;
    if (field.set) {
        if (field.bytes == 1) store_u8(rdram, state, static_cast<uint8_t>(value));
        else store_u32(rdram, state, value);
    } else {
        result = field.bytes == 1 ? load_u8(rdram, state) : load_u32(rdram, state);
    }
    // The table again holds the parts of the object whose routine runs.
    const uint32_t current = load_u32(rdram, kernel::kPassCurrent);
    if (current != 0) call(rdram, ctx, vram::object_gather_parts, current);
    set_v0(ctx, result);
}

// v0 the part count, 0xFFFF when not ready.
void actor_get_part_count(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    if (!ready(rdram, ctx, actor)) return set_v0(ctx, kRefused16);
    set_v0(ctx, load_u16(rdram, load_u32(rdram, actor + kModelHeader) + 0x0C));
}

// v0 1 while not ready or running a command (a null actor is busy).
void actor_is_busy(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    if (!ready(rdram, ctx, actor)) return set_v0(ctx, 1);
    set_v0(ctx, load_u8(rdram, actor + kCommand) != 0 ? 1 : 0);
}

void actor_is_ready(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx);
    const bool is = actor != 0 && call(rdram, ctx, vram::object_is_actor, actor) == 1 &&
                    (load_u8(rdram, actor + kFlags) & kNotReady) == 0;
    set_v0(ctx, is ? 1 : 0);
}

// a0 actor, a1 object: released by `release_kind_object` with a1's +0x72.
void actor_attach_release(uint8_t* rdram, vuderu_context* ctx) {
    using namespace actor_cmd;
    const uint32_t actor = arg0(ctx), other = arg1(ctx);
    if (actor == 0 || call(rdram, ctx, vram::object_is_actor, actor) == 0) return set_v0(ctx, 0);
    store_u32(rdram, actor + 0x2C, load_u32(rdram, actor + 0x2C) | 0x8000);
    store_u32(rdram, actor + kReleaseRoutine, vram::kind_release_routine);
    if (other != 0) store_u16(rdram, actor + 0x72, load_u16(rdram, other + 0x72));
    else game_report("%s: no object to copy +0x72 from", GAME_REPORT_NAME(actor_attach_release));
    set_v0(ctx, 1);
}

}  // namespace game
