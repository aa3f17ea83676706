// Objects: 180-byte records from a pool, linked into one tree of sibling lists
// sorted by descending priority, and the per-frame pass over that tree.
#include "game/kernel/tree_walk.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

namespace game {

using namespace kernel;

namespace {

// Takes the head of a free list (linked through +0), or 0.
uint32_t take_free(uint8_t* rdram, uint32_t head_word) {
    const uint32_t record = load_u32(rdram, head_word);
    if (record != 0) store_u32(rdram, head_word, load_u32(rdram, record));
    return record;
}

// Heap block for a pool; an allocation that fails is reported and ends the process
// (the pool would otherwise be chained at address 0).
uint32_t pool_alloc(uint8_t* rdram, vuderu_context* ctx, uint32_t bytes, const char* what) {
    const uint32_t block = call(rdram, ctx, vram::heap_alloc, bytes);
    if (block == 0) game_fatal("%s: the heap has no room for %s (%u bytes)", GAME_REPORT_NAME(objects_init), what, bytes);
    return block;
}

void chain_records(uint8_t* rdram, uint32_t first, uint32_t count, uint32_t size) {
    for (uint32_t i = 0; i < count; ++i)
        store_u32(rdram, first + i * size, i + 1 < count ? first + (i + 1) * size : 0);
}

bool routine_runs(uint32_t word) { return word != 0 && (word & 0x00800000u) == 0; }
}  // namespace

// a0 objects, a1 parts, a2 matrices per frame, a3 part state records, fifth
// argument compact records: builds every pool from the heap.
void objects_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t no = arg0(ctx) & 0xFFFF, np = arg1(ctx) & 0xFFFF, nm = arg2(ctx) & 0xFFFF;
    const uint32_t ns = arg3(ctx) & 0xFFFF, nc = stack_arg(rdram, ctx, 4) & 0xFFFF;
    store_u8(rdram, kPassStop, 1);

    const uint32_t objects = pool_alloc(rdram, ctx, no * obj::size, "the object pool");
    chain_records(rdram, objects, no, obj::size);
    store_u32(rdram, kObjectFreeHead, no != 0 ? objects : 0);
    store_u32(rdram, kObjectsMark, kObjectsMarkValue);
    store_u16(rdram, kObjectCapacity, static_cast<uint16_t>(no));
    set_field(rdram, kObjectRoot, obj::next, 0);

    const uint32_t parts = pool_alloc(rdram, ctx, np * part::size, "the part pool");
    chain_records(rdram, parts, np, part::size);
    store_u32(rdram, kPartFreeHead, np != 0 ? parts : 0);
    set_field(rdram, kPartRoot, part::next, 0);

    store_u16(rdram, kStateCount, static_cast<uint16_t>(ns));
    store_u32(rdram, kStatePool, pool_alloc(rdram, ctx, ns * part::state_size, "the part state records"));
    store_u32(rdram, kStateInUse, pool_alloc(rdram, ctx, ns, "the part state marks"));
    call(rdram, ctx, vram::block_zero, load_u32(rdram, kStateInUse), ns);
    store_u16(rdram, kCompactCount, static_cast<uint16_t>(nc));
    store_u32(rdram, kCompactPool, pool_alloc(rdram, ctx, nc * part::compact_size, "the compact records"));
    store_u32(rdram, kCompactInUse, pool_alloc(rdram, ctx, nc, "the compact record marks"));
    call(rdram, ctx, vram::block_zero, load_u32(rdram, kCompactInUse), nc);

    store_u32(rdram, kMatrixBuffer0, pool_alloc(rdram, ctx, nm * 64, "the matrices of frame 0"));
    store_u32(rdram, kMatrixBuffer1, pool_alloc(rdram, ctx, nm * 64, "the matrices of frame 1"));
    store_u16(rdram, kMatricesPerFrame, static_cast<uint16_t>(nm));
}

// The per-frame pass: routines A, state and C of every object, depth first.
void objects_run(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kPassStop, 0);
    uint32_t current = field(rdram, kObjectRoot, obj::next);
    store_u32(rdram, kPassCurrent, current);
    if (current == 0) return;
    TraversalStack stack(rdram, kPassStack, "objects_run");
    for (;;) {
        store_u32(rdram, kPassNext, field(rdram, current, obj::next));
        call(rdram, ctx, vram::object_gather_parts, current);
        const uint32_t running = load_u32(rdram, kPassCurrent);
        const bool frozen = call(rdram, ctx, vram::freeze_active) != 0 &&
                            call(rdram, ctx, vram::object_is_freezable, running) != 0;
        if (!frozen) {
            for (uint32_t offset : {obj::routine_a, obj::state, obj::routine_c}) {
                const uint32_t routine = field(rdram, running, offset);
                if (routine_runs(routine)) call(rdram, ctx, routine, running, kGatheredParts);
                if (load_u32(rdram, kPassCurrent) != running) break;
            }
        }
        const uint32_t c = load_u32(rdram, kPassCurrent);
        const uint32_t pass_next = load_u32(rdram, kPassNext);
        uint32_t next;
        if (c != 0 && field(rdram, c, obj::child) != 0) {
            if (pass_next != 0) stack.push(pass_next);
            next = field(rdram, c, obj::child);
        } else {
            next = pass_next;
            if (next == 0 && !stack.empty()) next = stack.pop();
        }
        store_u32(rdram, kPassCurrent, next);
        if (next == 0 || load_u8(rdram, kPassStop) != 0) return;
        current = next;
    }
}

// a0 template: a new top-level object, or 0.
void object_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t tmpl = arg0(ctx);
    const uint32_t o = call(rdram, ctx, vram::object_alloc_sorted, kObjectRoot, load_u32(rdram, tmpl + 4));
    if (o != 0) call(rdram, ctx, vram::object_init_from_template, o, tmpl);
    set_v0(ctx, o);
}

// a0 parent, a1 template: a new child of the parent, or 0.
void object_create_child(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parent = arg0(ctx), tmpl = arg1(ctx);
    const uint32_t first = field(rdram, parent, obj::child);
    uint32_t o;
    if (first != 0) {
        o = call(rdram, ctx, vram::object_alloc_sorted, first, load_u32(rdram, tmpl + 4));
    } else {
        o = take_free(rdram, kObjectFreeHead);
        if (o != 0) {
            set_field(rdram, o, obj::next, 0);
            set_field(rdram, o, obj::prev, 0);
            set_field(rdram, o, obj::child, 0);
            set_field(rdram, o, obj::parent, parent);
            set_field(rdram, parent, obj::child, o);
        }
    }
    if (o != 0) call(rdram, ctx, vram::object_init_from_template, o, tmpl);
    set_v0(ctx, o);
}

// a0 object: destroys it, its descendants and all their parts.
void object_destroy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, kPassCurrent) == o) store_u32(rdram, kPassCurrent, 0);
    call(rdram, ctx, vram::object_free, o);
    const uint32_t first = field(rdram, o, obj::child);
    set_field(rdram, o, obj::child, 0);
    free_depth_first(rdram, ctx, kObjectStack, "object_destroy", first, vram::object_free);
}

// a0 object, a1 template: the object destroyed and a new one made under the same parent.
void object_replace(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), tmpl = arg1(ctx);
    const uint32_t parent = field(rdram, o, obj::parent);
    call(rdram, ctx, vram::object_destroy, o);
    if (parent != 0)
        call(rdram, ctx, vram::object_create_child, parent, tmpl);
    else
        call(rdram, ctx, vram::object_create, tmpl);
}

// a0 type word, a1 start: the first object with that type word, depth first, or 0.
void object_find_from(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t type = arg0(ctx);
    TraversalStack stack(rdram, kObjectStack, "object_find_from");
    set_v0(ctx, walk_depth_first(rdram, stack, arg1(ctx),
                                 [&](uint32_t record) { return field(rdram, record, obj::type) == type; }));
}
void object_find(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::object_find_from, arg0(ctx), kObjectRoot);
}

void object_set_state(uint8_t* rdram, vuderu_context* ctx) { set_field(rdram, arg0(ctx), obj::state, arg1(ctx)); }
void object_set_routine_a(uint8_t* rdram, vuderu_context* ctx) {
    set_field(rdram, arg0(ctx), obj::routine_a, arg1(ctx));
}
void object_set_routine_c(uint8_t* rdram, vuderu_context* ctx) {
    set_field(rdram, arg0(ctx), obj::routine_c, arg1(ctx));
}

// a0 object, a1 priority: moves it among its siblings (nothing without siblings).
void object_set_priority(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), priority = arg1(ctx);
    if (field(rdram, o, obj::prev) == 0 && field(rdram, o, obj::next) == 0) return;
    const uint32_t remembered = load_u32(rdram, kPassNext) == o ? field(rdram, o, obj::prev) : 0;
    call(rdram, ctx, vram::object_unlink, o);
    set_field(rdram, o, obj::priority, priority);
    const uint32_t parent = field(rdram, o, obj::parent);
    call(rdram, ctx, vram::object_insert_sorted, parent != 0 ? field(rdram, parent, obj::child) : kObjectRoot, o);
    if (remembered != 0) store_u32(rdram, kPassNext, field(rdram, remembered, obj::next));
}

// a0 reference sibling, a1 priority: a record from the free list placed among
// the reference's siblings, or 0.
void object_alloc_sorted(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t reference = arg0(ctx), priority = arg1(ctx);
    const uint32_t o = take_free(rdram, kObjectFreeHead);
    if (o != 0) {
        set_field(rdram, o, obj::priority, priority);
        set_field(rdram, o, obj::child, 0);
        call(rdram, ctx, vram::object_insert_sorted, reference, o);
    }
    set_v0(ctx, o);
}

// a0 reference R, a1 record N: N before R when R's priority is lower, else after
// the last following sibling whose priority is not below N's.
void object_insert_sorted(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t last = insert_sorted(rdram, arg0(ctx), arg1(ctx), obj::priority);
    if (last != 0 && last == load_u32(rdram, kPassCurrent)) store_u32(rdram, kPassNext, arg1(ctx));
}

// a0 object: unlinked, returned to the free list, its parts destroyed.
void object_free(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, kPassNext) == o) store_u32(rdram, kPassNext, field(rdram, o, obj::next));
    call(rdram, ctx, vram::object_unlink, o);
    set_field(rdram, o, obj::next, load_u32(rdram, kObjectFreeHead));
    store_u32(rdram, kObjectFreeHead, o);
    for (uint32_t p = field(rdram, o, obj::first_part); p != 0; p = field(rdram, o, obj::first_part))
        call(rdram, ctx, vram::part_destroy, p);
}

// a0 record: taken out of its sibling list; its own links stay.
void object_unlink(uint8_t* rdram, vuderu_context* ctx) { unlink_from_siblings(rdram, arg0(ctx)); }

// a0 object, a1 template: the five template words, no parts, cleared user area and flags.
void object_init_from_template(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), tmpl = arg1(ctx);
    for (uint32_t i = 0; i < 5; ++i) set_field(rdram, o, obj::type + 4 * i, load_u32(rdram, tmpl + 4 * i));
    set_field(rdram, o, obj::first_part, 0);
    call(rdram, ctx, vram::block_zero, o + obj::user, obj::user_size);
    store_u16(rdram, o + obj::flags, 0);
}

namespace {
bool objects_ready(uint8_t* rdram) { return load_u32(rdram, kObjectsMark) == kObjectsMarkValue; }
}  // namespace

void objects_capacity(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, objects_ready(rdram) ? load_u16(rdram, kObjectCapacity) : 0);
}
void objects_in_use(uint8_t* rdram, vuderu_context* ctx) {
    if (!objects_ready(rdram)) return set_v0(ctx, 0);
    const uint32_t free = call(rdram, ctx, vram::object_free_list_length);
    set_v0(ctx, (load_u16(rdram, kObjectCapacity) - free) & 0xFFFF);
}
void objects_free_count(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, objects_ready(rdram) ? call(rdram, ctx, vram::object_free_list_length) : 0);
}
void object_free_list_length(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t n = 0;
    for (uint32_t o = load_u32(rdram, kObjectFreeHead); o != 0; o = field(rdram, o, obj::next)) ++n;
    set_v0(ctx, n & 0xFFFF);
}

}  // namespace game
