// Model part trees: a model built from a list of part templates, the walks that
// store play flags, a reference or a speed into a subtree, the blend-time reset
// and the model's play-flag setters.
#include "game/dlist/animation.h"
#include "game/dlist/dlist_forms.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

#include <vector>

namespace game {

namespace {
using namespace anim;

constexpr uint32_t kNext = 0x00, kChild = 0x08;
// More visits than the parts 8 MB could hold: a walk that gets there is going
// round a cycle of damaged links.
constexpr uint32_t kMaxVisits = 0x40000;

// The walk the game makes recursively through first children: p, then every
// child subtree, then (when asked) p's following siblings and their subtrees.
// Pending siblings wait on a host stack of RDRAM addresses.
template <typename Apply>
void walk_subtree(uint8_t* rdram, const char* routine, uint32_t p, bool siblings, Apply apply) {
    struct Pending {
        uint32_t part;
        bool siblings;
    };
    std::vector<Pending> pending;
    uint32_t visits = 0;
    for (;;) {
        if (++visits > kMaxVisits) game_fatal("%s: the part tree under 0x%08X does not end (a cycle of links)", routine, p);
        apply(load_u32(rdram, p + kPartState));
        const uint32_t next = siblings ? load_u32(rdram, p + kNext) : 0;
        const uint32_t child = load_u32(rdram, p + kChild);
        if (child != 0) {
            if (next != 0) pending.push_back({next, true});
            p = child;
            siblings = true;
        } else if (next != 0) {
            p = next;
        } else if (!pending.empty()) {
            p = pending.back().part;
            siblings = pending.back().siblings;
            pending.pop_back();
        } else {
            return;
        }
    }
}
}  // namespace

// a0 owner object, a1 model part list: the root and every entry under its
// parent; v0 = 0, or 1 once a creation failed (the parts made stay).
void model_build_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), list = arg1(ctx);
    StackFrame frame(ctx, 400);  // the created parts, 100 entries
    const uint32_t table = frame.addr();
    const uint32_t root = call(rdram, ctx, vram::part_create, owner, load_u32(rdram, list + 4));
    if (root == 0) return set_v0(ctx, 1);
    store_u32(rdram, table, root);
    const uint32_t entries = load_u16(rdram, list);
    for (uint32_t e = 1; e < entries; ++e) {
        const uint32_t parent = load_u32(rdram, table + 4 * load_u16(rdram, list + 8 * e));
        const uint32_t part = call(rdram, ctx, vram::part_create_child, owner, parent, load_u32(rdram, list + 8 * e + 4));
        store_u32(rdram, table + 4 * e, part);
        if (part == 0) return set_v0(ctx, 1);
    }
    set_v0(ctx, 0);
}

// a0 part, a1 bits, a2 mode (1 set, 2 clear, 3 toggle, else assign), a3 include
// the following siblings: the play flags of the subtree.
void part_set_state_flags(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t bits = static_cast<uint16_t>(arg1(ctx));
    const uint8_t mode = static_cast<uint8_t>(arg2(ctx));
    walk_subtree(rdram, GAME_REPORT_NAME(part_set_state_flags), arg0(ctx), (arg3(ctx) & 0xFF) != 0, [&](uint32_t st) {
        const uint16_t f = load_u16(rdram, st + state::flags);
        const uint16_t v = mode == 1 ? (f | bits) : mode == 2 ? (f & ~bits) : mode == 3 ? (f ^ bits) : bits;
        store_u16(rdram, st + state::flags, static_cast<uint16_t>(v));
    });
}

// a0 part, a1-a3 a reference, fifth argument include the following siblings.
void part_tree_set_anim_ref(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r0 = arg1(ctx), r1 = arg2(ctx), r2 = arg3(ctx);
    const bool siblings = (stack_arg(rdram, ctx, 4) & 0xFF) != 0;
    walk_subtree(rdram, GAME_REPORT_NAME(part_tree_set_anim_ref), arg0(ctx), siblings, [&](uint32_t st) {
        store_u32(rdram, st + state::reference, r0);
        store_u32(rdram, st + state::reference + 4, r1);
        store_u32(rdram, st + state::reference + 8, r2);
    });
}

// a0 part, a1 speed (float bits), a2 include the following siblings.
void part_tree_set_anim_speed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t speed = arg1(ctx);
    walk_subtree(rdram, GAME_REPORT_NAME(part_tree_set_anim_speed), arg0(ctx), (arg2(ctx) & 0xFF) != 0,
                 [&](uint32_t st) { store_u32(rdram, st + state::speed, speed); });
}

// a0 part table, a1 model header: every part's blend time 0, the reset byte armed.
void model_anim_reset_time(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), model = arg1(ctx);
    const uint32_t count = load_u16(rdram, model + model::part_count);
    for (uint32_t i = 0; i < count; ++i)
        store_f32(rdram, load_u32(rdram, load_u32(rdram, table + 4 * i) + kPartState) + state::blend_time, 0.0f);
    store_u8(rdram, model + model::reset, 1);
}

// a0 part table (its root part), a1 address of the model's play flags: when the
// flags meet the row's test they become (flags AND NOT clear) OR set, and the
// tree under the root part gets the row's calls; v0 = 1 / 0 for rows with a result.
void anim_flag_setter(uint8_t* rdram, vuderu_context* ctx, FlagSetter s) {
    constexpr uint32_t kSet = 1, kClear = 2;
    const uint32_t root = load_u32(rdram, arg0(ctx)), flags_addr = arg1(ctx);
    const uint16_t f = load_u16(rdram, flags_addr);
    if (((f & s.test) != 0) != s.when_set) {
        if (s.gives_result) set_v0(ctx, 0);
        return;
    }
    store_u16(rdram, flags_addr, static_cast<uint16_t>((f & ~s.model_clear) | s.model_set));
    if (s.tree_clear != 0) call(rdram, ctx, vram::part_set_state_flags, root, s.tree_clear, kClear, 0u);
    if (s.tree_set != 0) call(rdram, ctx, vram::part_set_state_flags, root, s.tree_set, kSet, 0u);
    if (s.gives_result) set_v0(ctx, 1);
}

}  // namespace game
