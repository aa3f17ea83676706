#pragma once
// Depth-first walks over the object and draw trees (both records keep next at +0
// and first child at +8), with pending siblings on a 100-word stack in RDRAM.
#include "game/kernel/kernel_vram.h"
#include "game/support/routine.h"

namespace game::kernel {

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

}  // namespace game::kernel
