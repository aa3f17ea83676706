// Parts: 52-byte records owned by an object and placed in the draw tree (sibling
// lists sorted by descending priority), with their state records.
#include "game/kernel/part_kinds.h"
#include "game/kernel/tree_walk.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"

namespace game {

using namespace kernel;

namespace {

void push_free(uint8_t* rdram, uint32_t p) {
    set_field(rdram, p, part::next, load_u32(rdram, kPartFreeHead));
    store_u32(rdram, kPartFreeHead, p);
}

// The first free record of a pool, marked in use, or 0.
uint32_t take_record(uint8_t* rdram, uint32_t count_word, uint32_t pool_word, uint32_t in_use_word, uint32_t size) {
    const uint32_t count = load_u16(rdram, count_word);
    const uint32_t in_use = load_u32(rdram, in_use_word);
    for (uint32_t i = 0; i < count; ++i) {
        if (load_u8(rdram, in_use + i) == 0) {
            store_u8(rdram, in_use + i, 1);
            return load_u32(rdram, pool_word) + i * size;
        }
    }
    return 0;
}

void release_record(uint8_t* rdram, uint32_t record, uint32_t pool_word, uint32_t in_use_word, uint32_t size) {
    const uint32_t index = (record - load_u32(rdram, pool_word)) / size;
    store_u8(rdram, load_u32(rdram, in_use_word) + index, 0);
}

// Steps 2 to 4 of creation: state record, owner list, set-up. False (the part back
// in the pool) when no state record is free.
bool finish_part(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t owner, uint32_t tmpl) {
    if (call(rdram, ctx, vram::part_state_alloc, p, load_u16(rdram, tmpl + 0x0A)) == 0) {
        call(rdram, ctx, vram::part_unlink, p);
        push_free(rdram, p);
        return false;
    }
    call(rdram, ctx, vram::object_attach_part, owner, p);
    call(rdram, ctx, vram::func_800065EC_71EC, p, tmpl);  // the part's set-up
    return true;
}

void create_at(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t tmpl, uint32_t priority) {
    const uint32_t p = call(rdram, ctx, vram::part_alloc_sorted, kPartRoot, priority);
    if (p == 0 || !finish_part(rdram, ctx, p, owner, tmpl)) return set_v0(ctx, 0);
    set_field(rdram, p, part::parent, 0);
    set_v0(ctx, p);
}
}  // namespace

// a0 owner, a1 template: a new top-level part, or 0.
void part_create(uint8_t* rdram, vuderu_context* ctx) {
    create_at(rdram, ctx, arg0(ctx), arg1(ctx), load_u32(rdram, arg1(ctx) + 4));
}
// a0 owner, a1 template, a2 priority that places it (its priority word keeps the template's).
void part_create_at_priority(uint8_t* rdram, vuderu_context* ctx) {
    create_at(rdram, ctx, arg0(ctx), arg1(ctx), arg2(ctx));
}
void part_create_b(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::part_create, arg0(ctx), arg1(ctx)); }
void part_create_at_priority_b(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::part_create_at_priority, arg0(ctx), arg1(ctx), arg2(ctx));
}

// a0 owner, a1 parent part, a2 template: a new child of the parent, or 0.
void part_create_child(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), parent = arg1(ctx), tmpl = arg2(ctx);
    const uint32_t first = field(rdram, parent, part::child);
    uint32_t p;
    if (first != 0) {
        p = call(rdram, ctx, vram::part_alloc_sorted, first, load_u32(rdram, tmpl + 4));
    } else {
        p = load_u32(rdram, kPartFreeHead);
        if (p != 0) {
            store_u32(rdram, kPartFreeHead, field(rdram, p, part::next));
            set_field(rdram, p, part::next, 0);
            set_field(rdram, p, part::prev, 0);
            set_field(rdram, p, part::child, 0);
            set_field(rdram, p, part::parent, parent);
            set_field(rdram, p, part::owner, owner);
            set_field(rdram, parent, part::child, p);
        }
    }
    if (p == 0 || !finish_part(rdram, ctx, p, owner, tmpl)) return set_v0(ctx, 0);
    set_v0(ctx, p);
}

// a0 part: frees it and all its descendants.
void part_destroy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint32_t first = field(rdram, p, part::child);
    call(rdram, ctx, vram::part_free, p);
    free_depth_first(rdram, ctx, kPartStack, "part_destroy", first, vram::part_free);
}

// a0 part, a1 template: a new part in the old one's place of the owner's list.
void part_replace(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t old = arg0(ctx), tmpl = arg1(ctx);
    const uint32_t owner_prev = field(rdram, old, part::owner_prev);
    const uint32_t owner_next = field(rdram, old, part::owner_next);
    const uint32_t owner = field(rdram, old, part::owner);
    const uint32_t parent = field(rdram, old, part::parent);
    call(rdram, ctx, vram::part_destroy, old);
    const uint32_t p = parent != 0 ? call(rdram, ctx, vram::part_create_child, owner, parent, tmpl)
                                   : call(rdram, ctx, vram::part_create, owner, tmpl);
    if (p == 0) return set_v0(ctx, 0);  // the old part is gone; nothing takes its place
    // Out of the end of the owner's list...
    const uint32_t last_prev = field(rdram, p, part::owner_prev);
    const uint32_t last_next = field(rdram, p, part::owner_next);
    if (last_prev != 0)
        set_field(rdram, last_prev, part::owner_next, last_next);
    else
        set_field(rdram, owner, 0x24, last_next);
    if (last_next != 0) set_field(rdram, last_next, part::owner_prev, last_prev);
    // ...into the old part's place.
    set_field(rdram, p, part::owner_prev, owner_prev);
    set_field(rdram, p, part::owner_next, owner_next);
    if (owner_prev != 0)
        set_field(rdram, owner_prev, part::owner_next, p);
    else
        set_field(rdram, owner, 0x24, p);
    if (owner_next != 0) set_field(rdram, owner_next, part::owner_prev, p);
    set_v0(ctx, p);
}

// a0 object: its parts in owner-list order into the gathered-part table; v0 = their number.
void object_gather_parts(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t n = 0;
    for (uint32_t p = field(rdram, arg0(ctx), 0x24); p != 0; p = field(rdram, p, part::owner_next)) {
        if (n == kStackWords) table_overflow("object_gather_parts", kGatheredParts, kStackWords);
        store_u32(rdram, kGatheredParts + 4 * n++, p);
    }
    set_v0(ctx, n);
}

// a0 id, a1 start: the first part with that id, depth first, or 0.
void part_find_from(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = static_cast<uint16_t>(arg0(ctx));
    TraversalStack stack(rdram, kPartStack, "part_find_from");
    set_v0(ctx, walk_depth_first(rdram, stack, arg1(ctx),
                                 [&](uint32_t record) { return load_u16(rdram, record + part::id) == id; }));
}
void part_find(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::part_find_from, arg0(ctx), kPartRoot); }

// a0 part, a1 priority: moves it among its siblings (nothing without siblings).
void part_set_priority(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), priority = arg1(ctx);
    if (field(rdram, p, part::prev) == 0 && field(rdram, p, part::next) == 0) return;
    call(rdram, ctx, vram::part_unlink, p);
    set_field(rdram, p, part::priority, priority);
    const uint32_t parent = field(rdram, p, part::parent);
    call(rdram, ctx, vram::part_insert_sorted, parent != 0 ? field(rdram, parent, part::child) : kPartRoot, p);
}

// a0 object, a1 part: the part goes to the end of the object's list.
void object_attach_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), p = arg1(ctx);
    uint32_t last = field(rdram, o, 0x24);
    if (last == 0) {
        set_field(rdram, o, 0x24, p);
        set_field(rdram, p, part::owner_prev, 0);
    } else {
        while (field(rdram, last, part::owner_next) != 0) last = field(rdram, last, part::owner_next);
        set_field(rdram, last, part::owner_next, p);
        set_field(rdram, p, part::owner_prev, last);
    }
    set_field(rdram, p, part::owner_next, 0);
    set_field(rdram, p, part::owner, o);
}

// a0 reference sibling, a1 priority: a part from the free list placed among the
// reference's siblings, or 0.
void part_alloc_sorted(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t reference = arg0(ctx), priority = arg1(ctx);
    const uint32_t p = load_u32(rdram, kPartFreeHead);
    if (p != 0) {
        store_u32(rdram, kPartFreeHead, field(rdram, p, part::next));
        set_field(rdram, p, part::priority, priority);
        set_field(rdram, p, part::child, 0);
        set_field(rdram, p, part::draw_word, 0);
        call(rdram, ctx, vram::part_insert_sorted, reference, p);
    }
    set_v0(ctx, p);
}

// a0 reference R, a1 part N: sorted insertion as for objects.
void part_insert_sorted(uint8_t* rdram, vuderu_context* ctx) {
    insert_sorted(rdram, arg0(ctx), arg1(ctx), part::priority);
}

// a0 part: out of the draw tree and its owner's list, back to the pool with its state record.
void part_free(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    call(rdram, ctx, vram::part_unlink, p);
    const uint32_t owner_prev = field(rdram, p, part::owner_prev);
    const uint32_t owner_next = field(rdram, p, part::owner_next);
    if (owner_prev != 0)
        set_field(rdram, owner_prev, part::owner_next, owner_next);
    else
        set_field(rdram, field(rdram, p, part::owner), 0x24, owner_next);
    if (owner_next != 0) set_field(rdram, owner_next, part::owner_prev, owner_prev);
    push_free(rdram, p);
    set_field(rdram, p, part::draw_word, 0);
    if (const uint32_t record = field(rdram, p, part::state); record != 0)
        release_record(rdram, record, kStatePool, kStateInUse, part::state_size);
    if (const uint32_t record = field(rdram, p, part::compact); record != 0)
        release_record(rdram, record, kCompactPool, kCompactInUse, part::compact_size);
    set_field(rdram, p, part::state, 0);
    set_field(rdram, p, part::compact, 0);
}

// a0 part: taken out of its sibling list; its own links stay.
void part_unlink(uint8_t* rdram, vuderu_context* ctx) { unlink_from_siblings(rdram, arg0(ctx)); }

// Part set-up: a0 part, a1 template: kind, id, priority, layer mask, then the
// kind's set-up routine with the template's parameter block; v0 = 0.
void func_800065EC_71EC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), tmpl = arg1(ctx);
    const uint16_t kind = load_u16(rdram, tmpl + 0x0A);
    store_u16(rdram, p + part::kind, kind);
    store_u16(rdram, p + part::id, static_cast<uint16_t>(load_u32(rdram, tmpl)));
    set_field(rdram, p, part::priority, load_u32(rdram, tmpl + 4));
    store_u16(rdram, p + part::layers, load_u16(rdram, tmpl + 8));
    if (is_part_kind(kind))
        call_kind_setup(rdram, ctx, kind, p, load_u32(rdram, tmpl + 0x0C));
    set_v0(ctx, 0);
}

// a0 part, a1 kind: a compact record for kinds 12 and 13, else a part state record; v0 = it, or 0.
void part_state_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint16_t kind = static_cast<uint16_t>(arg1(ctx));
    const bool compact = kind == 12 || kind == 13;
    const uint32_t record =
        call(rdram, ctx, compact ? vram::part_state_take_compact : vram::part_state_take_full);
    set_field(rdram, p, compact ? part::compact : part::state, record);
    set_field(rdram, p, compact ? part::state : part::compact, 0);
    store_u16(rdram, p + part::kind, kind);
    set_v0(ctx, record);
}
void part_state_take_compact(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, take_record(rdram, kCompactCount, kCompactPool, kCompactInUse, part::compact_size));
}
void part_state_take_full(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, take_record(rdram, kStateCount, kStatePool, kStateInUse, part::state_size));
}

}  // namespace game
