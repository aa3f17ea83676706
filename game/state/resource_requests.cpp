// Objects' requests for game files while an area runs: one loader step of a
// file, a file for an owner, an object's kind (its two files), and the release
// of a kind's files a few frames after its object went away. One owner at a
// time holds the loader, and a frame streams at most 0x3000 bytes.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/loader_record.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kBytesThisFrame = 0x8008D580;
constexpr uint32_t kFrameBudget = 0x3000;
constexpr uint32_t kStepSize = 0x3000;
constexpr uint32_t kKindTable = 0x80171CEC;
constexpr uint32_t kReleaseTemplate = 0x80164E80;
constexpr uint32_t kReleaseClass = 3;
constexpr int16_t kReleaseDelay = 5;
constexpr uint32_t kKindResident = 0x8000;

uint32_t kind_files(uint8_t* rdram, uint32_t kind) {
    return load_u32(rdram, load_u32(rdram, kKindTable + 4 * (kind & 0xFFFF)));
}

// The owner rule: another owner refuses; the caller's own claim is given up.
bool owner_admits(uint8_t* rdram, uint32_t caller) {
    const uint32_t owner = load_u32(rdram, at(gs::resource_owner));
    if (owner != 0 && owner != caller) return false;
    if (owner == caller) store_u32(rdram, at(gs::resource_owner), 0);
    return true;
}

// The frame rule: nothing after a wait in this frame or past the byte budget.
bool frame_admits(uint8_t* rdram) {
    if (load_u8(rdram, at(gs::resource_waited)) != 0) return false;
    if (load_u32(rdram, kBytesThisFrame) > kFrameBudget) {
        store_u8(rdram, at(gs::resource_waited), 1);
        return false;
    }
    return true;
}

// A step that did not complete: the frame waits and the caller holds the loader.
void wait_as_owner(uint8_t* rdram, uint32_t caller) {
    store_u8(rdram, at(gs::resource_waited), 1);
    store_u32(rdram, at(gs::resource_owner), caller);
}

bool file_step(uint8_t* rdram, vuderu_context* ctx, uint32_t file) {
    return call(rdram, ctx, vram::load_resource_file_step, file, kStepSize) == 1;
}

// The kind's two files for the object, then its resident bit.
uint32_t load_kind(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t release, uint32_t value,
                   uint32_t kind) {
    if (!owner_admits(rdram, object)) return 0;
    if (kind != 0 && !frame_admits(rdram)) return 0;
    store_u16(rdram, object + 0x72, static_cast<uint16_t>(value));
    if (kind == 0) {
        store_u32(rdram, object + 0x8C, release);
        store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | kKindResident);
        return 1;
    }
    const uint32_t files = kind_files(rdram, kind);
    if (load_u32(rdram, object + 0x8C) == 0) {
        const uint32_t a = load_u16(rdram, files);
        if (a != 0 && !file_step(rdram, ctx, a)) return wait_as_owner(rdram, object), 0;
        store_u32(rdram, object + 0x8C, release);
    }
    const uint32_t b = load_u16(rdram, files + 2);
    if (b != 0 && !file_step(rdram, ctx, b)) return wait_as_owner(rdram, object), 0;
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | kKindResident);
    return 1;
}
}  // namespace

// a0 file, a1 step size: 1 once the file is resident (a resident file gains a
// reference), 0 while it streams.
void load_resource_file_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t file = arg0(ctx) & 0xFFFF, step = arg1(ctx);
    if (load_u8(rdram, loader_record::kAsync) == 0) call(rdram, ctx, vram::resource_loader_begin, step);
    const uint32_t r = call(rdram, ctx, vram::resource_load_poll, file);
    if (r == 0) return set_v0(ctx, 0);
    if (r == 2) call(rdram, ctx, vram::file_reference_retain, file);
    call(rdram, ctx, vram::resource_loader_reset);
    set_v0(ctx, 1);
}

// v0 the frame-wait byte of the last frame.
void resource_wait_last_frame(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, at(gs::resource_waited_last)));
}

// v0 the kind-release byte of the last frame.
void kind_release_seen(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, at(gs::kind_release_last)));
}

// a0 owner, a1 file, a2 nonzero: the loader's alternative reader. v0 1 when
// the file is resident, 0 when refused or still loading.
void request_resource_file(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), file = arg1(ctx) & 0xFFFF;
    if (!owner_admits(rdram, owner) || !frame_admits(rdram)) return set_v0(ctx, 0);
    if ((arg2(ctx) & 0xFF) != 0) store_u8(rdram, loader_record::kToCodeBuffer, 1);
    const bool done = file_step(rdram, ctx, file);
    store_u8(rdram, loader_record::kToCodeBuffer, 0);
    if (!done) wait_as_owner(rdram, owner);
    set_v0(ctx, done ? 1 : 0);
}

// a0 object, a1 release routine, a2 group mask, a3 kind: v0 1 once the kind's
// files are resident. The kind is stored even when refused.
void load_object_kind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), kind = arg3(ctx) & 0xFFFF;
    store_u16(rdram, object + 0x36, static_cast<uint16_t>(kind));
    set_v0(ctx, load_kind(rdram, ctx, object, arg1(ctx), arg2(ctx) & 0xFFFF, kind));
}

// a0 object, a1 release routine: its kind by its spawn record's mask; 1 at
// once when the record asks for none.
void request_kind_resources(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t record = load_u32(rdram, object + 0x38);
    if (record == 0)
        game_fatal("%s: object 0x%08X has no spawn record", GAME_REPORT_NAME(request_kind_resources), object);
    const uint32_t mask = load_u16(rdram, record + 0x1E);
    if (mask == 0) return set_v0(ctx, 1);
    set_v0(ctx, load_kind(rdram, ctx, object, arg1(ctx), mask, load_u16(rdram, object + 0x36)));
}

// a0 file: one reference fewer; the file goes with its last one.
void release_file_reference(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::file_reference_release, arg0(ctx) & 0xFFFF);
}

// a0 object: it goes, and a release object frees its kind's files later.
namespace {
// The release of an object of a kind: the claim held, the object destroyed
// (after its actor slot is freed, for an actor), and when it had a kind, a
// class-3 object that releases the kind's files some frames later. When that
// object cannot be made, the files stay referenced.
void release_kind(uint8_t* rdram, vuderu_context* ctx, bool actor) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, at(gs::kind_release), 1);
    const uint32_t kind = load_u16(rdram, object + 0x36);
    if (actor) call(rdram, ctx, vram::release_actor_slot, object);
    call(rdram, ctx, vram::object_destroy, object);
    if (kind == 0) return;
    const uint32_t t = kReleaseTemplate;
    const uint32_t o = call_args(rdram, ctx, vram::spawn_object_in_class,
                                 {object, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                  load_u32(rdram, t + 12), load_u32(rdram, t + 16), kReleaseClass});
    if (o == 0) return;
    store_u16(rdram, o + 0x36, static_cast<uint16_t>(kind));
    store_u16(rdram, o + 0x90, static_cast<uint16_t>(kReleaseDelay));
}
}  // namespace

void kind_release_routine(uint8_t* rdram, vuderu_context* ctx) { release_kind(rdram, ctx, false); }
void release_kind_actor(uint8_t* rdram, vuderu_context* ctx) { release_kind(rdram, ctx, true); }

// a0 object, every frame: once the object's kind files are resident, `next`.
void wait_kind_files_then(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::request_kind_resources, object, vram::kind_release_routine) != 0)
        call(rdram, ctx, vram::object_set_state, object, next);
}

// a0 the release object: five frames of countdown, then the kind's files are
// released and the object goes.
void kind_release_delay_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, at(gs::kind_release), 1);
    const uint16_t count = load_u16(rdram, object + 0x90);
    if (count != 0) return store_u16(rdram, object + 0x90, static_cast<uint16_t>(count - 1));
    store_u16(rdram, object + 0x90, 0xFFFF);
    const uint32_t files = kind_files(rdram, load_u16(rdram, object + 0x36));
    for (uint32_t f : {load_u16(rdram, files), load_u16(rdram, files + 2)})
        if (f != 0) call(rdram, ctx, vram::release_file_reference, f);
    call(rdram, ctx, vram::object_destroy, object);
}

}  // namespace game
