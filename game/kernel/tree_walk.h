#pragma once
// Depth-first walks over the object and draw trees (both records keep next at +0
// and first child at +8), with pending siblings on a 100-word stack in RDRAM.
#include "game/records/kernel_records.h"
#include "game/support/routine.h"

namespace game::kernel {

// A word of a record.
inline uint32_t field(uint8_t* rdram, uint32_t record, uint32_t offset) { return load_u32(rdram, record + offset); }
inline void set_field(uint8_t* rdram, uint32_t record, uint32_t offset, uint32_t v) {
    store_u32(rdram, record + offset, v);
}

// Links record N among the siblings of reference R by priority (objects and parts
// share next +0, prev +4, child +8, parent +0xC; the priority word is at
// `priority`): N goes before R when R's priority is lower, else after the last
// following sibling whose priority is not below N's. Returns the record N went
// after, or 0 when it went before R.
inline uint32_t insert_sorted(uint8_t* rdram, uint32_t r, uint32_t n, uint32_t priority) {
    constexpr uint32_t kNext = 0x0, kPrev = 0x4, kChild = 0x8, kParent = 0xC;
    const uint32_t np = field(rdram, n, priority);
    const uint32_t parent = field(rdram, r, kParent);
    set_field(rdram, n, kParent, parent);
    if (field(rdram, r, priority) < np) {
        const uint32_t prev = field(rdram, r, kPrev);
        set_field(rdram, n, kNext, r);
        set_field(rdram, n, kPrev, prev);
        set_field(rdram, r, kPrev, n);
        if (prev != 0) set_field(rdram, prev, kNext, n);
        if (parent != 0 && field(rdram, parent, kChild) == r) set_field(rdram, parent, kChild, n);
        return 0;
    }
    uint32_t last = r;
    for (uint32_t s = field(rdram, r, kNext); s != 0 && field(rdram, s, priority) >= np; s = field(rdram, s, kNext))
        last = s;
    const uint32_t after = field(rdram, last, kNext);
    set_field(rdram, n, kNext, after);
    set_field(rdram, n, kPrev, last);
    set_field(rdram, last, kNext, n);
    if (after != 0) set_field(rdram, after, kPrev, n);
    return last;
}

// Takes record R out of its sibling list (same shared links as above): its
// neighbours point past it and a parent whose first child it was takes the next
// one; R's own links stay as they are.
inline void unlink_from_siblings(uint8_t* rdram, uint32_t r) {
    constexpr uint32_t kNext = 0x0, kPrev = 0x4, kChild = 0x8, kParent = 0xC;
    const uint32_t prev = field(rdram, r, kPrev), next = field(rdram, r, kNext);
    if (prev != 0) set_field(rdram, prev, kNext, next);
    if (next != 0) set_field(rdram, next, kPrev, prev);
    const uint32_t parent = field(rdram, r, kParent);
    if (parent != 0 && field(rdram, parent, kChild) == r) set_field(rdram, parent, kChild, next);
}

// The view part of a layer: the first top-level part among the views (the parts
// of priority 0xFFFFFFFE and 0xFFFFFFFF that lead the top-level list) whose kind
// is below 6, whose layer mask has the bit and that is `visible`; 0 for none.
template <typename Visible>
uint32_t layer_view(uint8_t* rdram, uint32_t bit, Visible visible) {
    for (uint32_t p = field(rdram, kPartRoot, part::next); p != 0 && field(rdram, p, part::priority) >= 0xFFFFFFFEu;
         p = field(rdram, p, part::next)) {
        if (load_u16(rdram, p + part::kind) < 6 && (load_u16(rdram, p + part::layers) & bit) != 0 && visible(p))
            return p;
    }
    return 0;
}

class TraversalStack {
public:
    TraversalStack(uint8_t* rdram, uint32_t base, const char* routine)
        : rdram_(rdram), base_(base), routine_(routine) {}
    void push(uint32_t record) {
        if (depth_ == kStackWords) table_overflow(routine_, base_, kStackWords);
        store_u32(rdram_, base_ + 4 * depth_++, record);
    }
    bool empty() const { return depth_ == 0; }
    uint32_t pop() { return load_u32(rdram_, base_ + 4 * --depth_); }

private:
    uint8_t* rdram_;
    uint32_t base_;
    const char* routine_;
    uint32_t depth_ = 0;
};

// Visits `start`, its descendants, then its following siblings and theirs: a
// record, its children, then its next sibling. A record's links are read before
// it is visited, so the visit may free it. Stops at the first record for which
// `visit` returns true and returns it; 0 when the walk ends.
template <typename Visit>
uint32_t walk_depth_first(uint8_t* rdram, TraversalStack& stack, uint32_t start, Visit visit) {
    for (uint32_t node = start; node != 0;) {
        const uint32_t child = load_u32(rdram, node + 0x8);
        const uint32_t next = load_u32(rdram, node + 0x0);
        if (visit(node)) return node;
        if (child != 0) {
            if (next != 0) stack.push(next);
            node = child;
        } else if (next != 0) {
            node = next;
        } else {
            node = stack.empty() ? 0 : stack.pop();
        }
    }
    return 0;
}

// Frees `first`, its descendants and its following siblings with theirs, depth
// first, each through the game's free routine at `free_routine`.
inline void free_depth_first(uint8_t* rdram, vuderu_context* ctx, uint32_t stack_base, const char* routine,
                             uint32_t first, uint32_t free_routine) {
    TraversalStack stack(rdram, stack_base, routine);
    walk_depth_first(rdram, stack, first, [&](uint32_t record) {
        call(rdram, ctx, free_routine, record);
        return false;
    });
}

}  // namespace game::kernel
