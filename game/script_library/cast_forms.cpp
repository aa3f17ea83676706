// The cast controllers' common machine: the roles every controller function
// plays, each run with its controller's row of cast_controllers.h.
#include "game/script_library/cast_forms.h"

#include "game/records/kernel_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/script_library.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::script_library {

namespace cast_machine {
namespace gv = ::game::vram;
// kModelHeader and kFirstPart are offsets in the actor object, while kRestart is an offset in the
// model header that kModelHeader leads to. A zero word at kFirstPart is how cast_wait and
// cast_attach tell that the model isn't built yet.
constexpr uint32_t kModelHeader = 0x5C, kRestart = 0x76, kFirstPart = 0x24;
// Same number as kModelHeader but in another record. The three words end at 0x68, the size
// cast_gathered_state asks of a state record.
constexpr uint32_t kCurrentAnim = 0x5C;  // a part state's current animation (three words)

// Entries are four-byte pointers, so index 12 is read at table + 0x30. The result may be 0;
// callers test it before use.
uint32_t gathered_part(uint8_t* rdram, uint32_t table, uint32_t index) { return load_u32(rdram, table + 4 * index); }

void copy_words(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t n) {
    for (uint32_t k = 0; k < 4 * n; k += 4) store_u32(rdram, to + k, load_u32(rdram, from + k));
}

// The entry setter of the +0x40 or +0x44 word.
void set_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t kind, uint32_t entry, uint8_t word) {
    // Any value other than kEntry44 selects the +0x40 setter.
    call(rdram, ctx, word == kEntry44 ? gv::set_root_part_entry_pointer2 : gv::set_root_part_entry_pointer, object,
         kind, entry);
}

// The actor word's object, or 0 (reported) when the controller has none yet.
uint32_t actor_of(uint8_t* rdram, const Controller& k, Site at) {
    // A row without an actor word gives 0 here, which is reported the same way as a word that
    // still holds 0.
    const uint32_t actor = k.actor != 0 ? load_u32(rdram, k.actor) : 0;
    return present_or_skip(actor, kCastName, at.vram, "the controller's actor", 0xB4) ? actor : 0;
}

// The request applied to the gathered parts (the model header's restart byte
// set, the request word cleared).
void apply_request(uint8_t* rdram, vuderu_context* ctx, const Controller& k, uint32_t object, uint32_t model,
                   uint32_t request) {
    // The vector setters work on the shared table at kGatheredParts, so it has to hold this
    // object's parts before any of them runs.
    call(rdram, ctx, gv::object_gather_parts, object);
    // The request word holds the address of a three-word record, not the vector itself; the words
    // are passed on as raw bits.
    const uint32_t w0 = load_u32(rdram, request), w1 = load_u32(rdram, request + 4), w2 = load_u32(rdram, request + 8);
    switch (k.apply) {
    case Apply::vector_18: call(rdram, ctx, gv::set_parts_vector_18, kernel::kGatheredParts, w0, w1, w2); break;
    case Apply::vector_24: call(rdram, ctx, gv::set_parts_vector_24, kernel::kGatheredParts, w0, w1, w2); break;
    case Apply::vector_masked:
        call_args(rdram, ctx, gv::set_parts_vector, {kernel::kGatheredParts, w0, w1, w2, k.apply_mask});
        break;
    }
    store_u8(rdram, model + kRestart, 1);
    // Clearing the controller's word, not the record it pointed to, makes each request apply once
    // and lets cast_anim_done look at the finished word again.
    store_u32(rdram, k.request, 0);
}

// The plain animation step: the finished word and the copies.
void plain_step(uint8_t* rdram, vuderu_context* ctx, const Controller& k, uint32_t table, uint32_t model, Site at) {
    const uint32_t ended = call(rdram, ctx, gv::model_animate, table, model);
    // Written on every plain step but not during a blend, so the word keeps its older value then;
    // cast_anim_done tests the transition first for that reason.
    store_u32(rdram, k.finished, ended != 0 ? 1 : 0);
    if (k.current != 0) {
        const uint32_t part1 = gathered_part(rdram, table, 1);
        if (present_or_skip(part1, kCastName, at.vram, "gathered part 1", kernel::part::state + 4)) {
            const uint32_t state = load_u32(rdram, part1 + kernel::part::state);
            if (present_or_skip(state, kCastName, at.vram, "part 1's state record", kCurrentAnim + 12))
                copy_words(rdram, k.current, state + kCurrentAnim, 3);
        }
    }
    // The source is one fixed address whichever controller runs, so each controller takes its own
    // copy during its own step.
    copy_words(rdram, k.position, cast_uses::kRootPosition, 3);
    // From here on, an address of 0 in the row means the controller keeps no such copy and the
    // store or call is left out.
    if (k.part_table != 0) store_u32(rdram, k.part_table, table);
    if (k.point15 != 0) call(rdram, ctx, gv::model_point_world_position, k.point15, table, model, 15u);
    if (k.point18 != 0) call(rdram, ctx, gv::model_point_world_position, k.point18, table, model, 18u);
}

// The address is tested before the load, so a row that lacks the word counts as "not set" and
// address 0 is never read.
bool word_set(uint8_t* rdram, uint32_t word) { return word != 0 && load_u32(rdram, word) != 0; }

// One of the steps that follow the animation.
void run_step(uint8_t* rdram, vuderu_context* ctx, const Controller& k, Step s, uint32_t object, Site at) {
    const Attachment& a = k.attachment;
    switch (s) {
    case Step::end: break;
    case Step::fade:
        if (word_set(rdram, k.fade.word)) call(rdram, ctx, k.fade.step, object);
        break;
    case Step::loop:
    case Step::loop2: {
        // Both loop steps share this code; Step::loop takes row 0 and Step::loop2 row 1, each with
        // its own run word and step function.
        const Loop& l = k.loops[s == Step::loop ? 0 : 1];
        if (word_set(rdram, l.word)) call(rdram, ctx, l.step, object);
        break;
    }
    case Step::attachment:
    case Step::attachment_k45: {
        if (!word_set(rdram, a.flag)) break;
        const uint32_t part = load_u32(rdram, a.part);
        if (!present_or_skip(part, kCastName, at.vram, "the attachment part", kernel::part::size)) break;
        // Only the low byte of the visibility word reaches the part: 1 shows it, but 0x100 would
        // store 0.
        store_u8(rdram, part + kernel::part::visible, static_cast<uint8_t>(load_u32(rdram, a.visibility)));
        if (s == Step::attachment_k45) {
            const uint32_t state = load_u32(rdram, part + kernel::part::state);
            if (present_or_skip(state, kCastName, at.vram, "the attachment's state record", 0x50))
                k45_attachment_frame(rdram, state);
        }
        break;
    }
    case Step::item_k41:
    case Step::item_k45: {
        if (!word_set(rdram, k.item)) break;
        // Kind 41 gathers the parts again here, while kind 45 reads the shared table as the
        // preceding work left it.
        if (s == Step::item_k41) call(rdram, ctx, gv::object_gather_parts, object);
        const uint32_t state = cast_gathered_state(rdram, s == Step::item_k41 ? 12 : 9, at);
        if (state != 0) show_kind_model(rdram, state, s == Step::item_k41 ? 55 : 56, 0);
        break;
    }
    case Step::action:
        // The call is made only while the action word is set. A nonzero result clears the word, so
        // the action isn't polled again until something sets it anew.
        if (word_set(rdram, k.action) && call(rdram, ctx, gv::func_80129554_1021D24, object, 0xFFu, k.action_wait) != 0)
            store_u32(rdram, k.action, 0);
        break;
    // No word_set test guards this step, so a row that lists it needs an index word, the one
    // cast_create fills.
    case Step::animator: call(rdram, ctx, vram::part_animator_tick, load_u32(rdram, k.animator.index_word)); break;
    case Step::bobbing:
        if (word_set(rdram, k.bobbing)) call(rdram, ctx, cast_uses::kBobMotionStep, object);
        break;
    }
}
}  // namespace cast_machine

using namespace cast_machine;

// Reads the shared gathered table, so the right actor's parts must have been gathered beforehand.
// A return of 0 means there is nothing to write to.
uint32_t cast_gathered_state(uint8_t* rdram, uint32_t index, Site at) {
    const uint32_t part = gathered_part(rdram, kernel::kGatheredParts, index);
    if (!present_or_skip(part, kCastName, at.vram, "a gathered part", kernel::part::size)) return 0;
    const uint32_t state = load_u32(rdram, part + kernel::part::state);
    return present_or_skip(state, kCastName, at.vram, "a gathered part's state record", 0x68) ? state : 0;
}

// Two lookups lead to the entry: the kind table gives the header, and the header's word at +4
// gives the entry list. For kind 87, entry 6, that is the pointer at kKindTable + 348, then the
// word at list + 24. Neither pointer is tested, so the kind must already be loaded.
void show_kind_model(uint8_t* rdram, uint32_t state, uint32_t kind, uint32_t entry) {
    const uint32_t header = load_u32(rdram, cast_uses::kKindTable + 4 * kind);
    store_u32(rdram, state + 0x28, load_u32(rdram, load_u32(rdram, header + 4) + 4 * entry));
    store_u16(rdram, state + 0x00, load_u16(rdram, header));
    store_u16(rdram, state + 0x2C, load_u16(rdram, header + 2));
}

void cast_create(uint8_t* rdram, vuderu_context* ctx, Cast c) {
    const Controller& k = controller(c);
    const uint32_t object = arg0(ctx);
    if (k.actor != 0) store_u32(rdram, k.actor, object);
    store_u32(rdram, k.request, 0);
    store_u32(rdram, k.transition, 0);
    // Starting at 1 makes cast_anim_done answer "done" before the first animation step, since
    // request and transition are both 0.
    store_u32(rdram, k.finished, 1);
    for (uint32_t w : k.cleared)
        if (w != 0) store_u32(rdram, w, 0);
    const Animator& an = k.animator;
    if (an.index_word != 0) {
        // The returned index is kept because the animator step and cast_k322_set_pose address the
        // animator by it.
        const uint32_t index = call_args(
            rdram, ctx, vram::part_animator_add,
            {object, an.kinds[0], an.entries[0], an.kinds[1], an.entries[1], an.kinds[2], an.entries[2], an.kinds[3],
             an.entries[3], an.setter, an.sequence, an.variant});
        store_u32(rdram, an.index_word, index);
    }
    // Read after the clears above, so a kind47_word that was also listed in k.cleared would always
    // select k.kind.
    const uint32_t kind = word_set(rdram, k.kind47_word) ? 47 : k.kind;
    call_args(rdram, ctx, gv::create_kind_actor_default, {object, kind, 0, 4, k.wait});
    if (k.clears_axis) store_u16(rdram, cast_uses::kAxisHalf, 0);
}

void cast_wait(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c) {
    const Controller& k = controller(c);
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, object + kFirstPart) == 0) {
        // Installing its own address again makes this state a poll: it comes back here until the
        // first part exists.
        call(rdram, ctx, gv::object_set_state, object, at.vram);
        return;
    }
    if (k.root_entry != kNone) set_entry(rdram, ctx, object, k.root_kind, static_cast<uint32_t>(k.root_entry), kEntry40);
    if (k.root_entry2 != kNone)
        set_entry(rdram, ctx, object, k.root_kind, static_cast<uint32_t>(k.root_entry2), kEntry44);
    if (word_set(rdram, k.wait_items)) {
        call(rdram, ctx, gv::object_gather_parts, object);
        // Part 12 shows entry 6 and part 9 entry 7 of kind 87. A missing part skips only its own
        // model.
        for (const auto& [part, entry] : {std::pair{12u, 6u}, std::pair{9u, 7u}})
            if (const uint32_t state = cast_gathered_state(rdram, part, at); state != 0)
                show_kind_model(rdram, state, 87, entry);
    }
    // A row without an attach state goes straight to the update.
    call(rdram, ctx, gv::object_set_state, object, k.attach != 0 ? k.attach : k.update);
}

void cast_attach(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c) {
    const Controller& k = controller(c);
    const Attachment& a = k.attachment;
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    if (load_u32(rdram, object + kFirstPart) == 0) {
        call(rdram, ctx, gv::object_set_state, object, at.vram);
        return;
    }
    // The flag decides only here whether a part is made. If it is set later, the part word is
    // still 0 and run_step reports it and skips the attachment.
    if (load_u32(rdram, a.flag) == 0) {
        store_u32(rdram, a.part, 0);
        store_u32(rdram, a.visibility, 0);
    } else {
        const uint32_t parent = gathered_part(rdram, table, a.parent);
        const uint32_t part = present_or_skip(parent, kCastName, at.vram, "the attachment's parent part", kernel::part::size)
                                  ? call(rdram, ctx, gv::part_create_child, object, parent, a.part_template)
                                  : 0;
        // Stored even when it is 0, so a pointer from an earlier run can't survive for the update
        // to use.
        store_u32(rdram, a.part, part);
        const uint32_t state = part != 0 ? load_u32(rdram, part + kernel::part::state) : 0;
        if (present_or_skip(part, kCastName, at.vram, "the attachment part", kernel::part::size) &&
            present_or_skip(state, kCastName, at.vram, "the attachment's state record", 0x50)) {
            show_kind_model(rdram, state, a.kind, a.entry);
            for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) store_f32(rdram, state + off, 0.0f);
            store_u16(rdram, state + 0x12, 0);
            for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) store_f32(rdram, state + off, a.scale);
            // Kind 45 replaces the word at +0x24 outright, while the others keep its existing
            // bits: 0x300 becomes 0x40315.
            if (a.k45_extras)
                k45_attachment_setup(rdram, state);
            else
                store_u32(rdram, state + 0x24, load_u32(rdram, state + 0x24) | 0x40015);
            store_u8(rdram, part + kernel::part::visible, static_cast<uint8_t>(load_u32(rdram, a.visibility)));
        }
    }
    // Reached on every path past the model test, so a missing attachment doesn't keep the
    // controller from updating.
    call(rdram, ctx, gv::object_set_state, object, k.update);
}

void cast_update(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c) {
    const Controller& k = controller(c);
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    // Frozen returns before any state is set or anything is animated, and the steps are skipped
    // too.
    if (word_set(rdram, k.frozen)) return;
    // A nonzero result holds the actor: this state is installed again and neither the request, the
    // animation nor the steps run.
    if (call(rdram, ctx, vram::cast_anims_enabled) != 0) {
        call(rdram, ctx, gv::object_set_state, object, at.vram);
        return;
    }
    const uint32_t model = load_u32(rdram, object + kModelHeader);
    if (!present_or_skip(model, kCastName, at.vram, "the actor's model header", 0xE0)) return;
    // Applied before the animation, so the new vector already counts in this same update.
    if (const uint32_t request = load_u32(rdram, k.request); request != 0)
        apply_request(rdram, ctx, k, object, model, request);
    if (const uint32_t t = load_u32(rdram, k.transition); t != 0) {
        // The length is passed twice, as float bits and truncated to an integer: 12.75 goes in as
        // 0x414C0000 and as 12.
        const uint32_t length = load_u32(rdram, t + 8);
        if (call_args(rdram, ctx, gv::model_animate_blend,
                      {table, model, load_u32(rdram, t), load_u32(rdram, t + 4), length,
                       mips::trunc_uw(std::bit_cast<float>(length))}) != 0)
            store_u32(rdram, k.transition, 0);
    } else {
        plain_step(rdram, ctx, k, table, model, at);
    }
    // Runs after a blend as well as after a plain step. Step::end does nothing by itself and
    // doesn't leave the loop.
    for (Step s : k.steps) run_step(rdram, ctx, k, s, object, at);
}

void cast_transition_pending(uint8_t* rdram, vuderu_context* ctx, Cast c) {
    set_v0(ctx, load_u32(rdram, controller(c).transition) != 0 ? 1 : 0);
}

void cast_anim_done(uint8_t* rdram, vuderu_context* ctx, Cast c) {
    const Controller& k = controller(c);
    // A pending request makes the finished word stale, as it still describes the previous
    // animation; rows with done_ignores_request accept that value.
    if (load_u32(rdram, k.transition) != 0 || (!k.done_ignores_request && load_u32(rdram, k.request) != 0))
        return set_v0(ctx, 0);
    set_v0(ctx, load_u32(rdram, k.finished));
}

void cast_current_anim_is(uint8_t* rdram, vuderu_context* ctx, Cast c) {
    // This copy is refreshed only by plain_step, so during a blend the answer concerns the
    // animation before it. Only the low half of a1 counts: 0x10003 matches 3.
    const uint32_t copy = controller(c).current;
    set_v0(ctx, load_u32(rdram, copy) == arg0(ctx) && load_u16(rdram, copy + 4) == (arg1(ctx) & 0xFFFF) ? 1 : 0);
}

void cast_set_anim_loop(uint8_t* rdram, vuderu_context* ctx, Cast c, uint32_t loop) {
    const Controller& k = controller(c);
    const Loop& l = k.loops[loop];
    const uint32_t run = arg0(ctx);
    if (run == 0) {
        // The loop is stopped before the actor is looked up, so a missing actor costs only the
        // stop entry.
        store_u32(rdram, l.word, 0);
        const int8_t stop = word_set(rdram, l.alt_word) ? l.alt_stop : l.stop;
        if (stop == kNone) return;
        if (const uint32_t actor = actor_of(rdram, k, Site{kFile, l.set}); actor != 0)
            set_entry(rdram, ctx, actor, l.entry_kind, static_cast<uint32_t>(stop), l.entry_word);
        return;
    }
    store_u32(rdram, l.word, run);
    store_u32(rdram, l.kind_word, l.kind_value);
    call(rdram, ctx, vram::scene_clock_elapsed_us);
    // The 64-bit clock result must be taken straight after the call, before another call replaces
    // it.
    store_u64_pair(rdram, l.start, result64(ctx));
    store_u32(rdram, l.index, 0);
}

void cast_loop_step(uint8_t* rdram, vuderu_context* ctx, Cast c, uint32_t loop) {
    const Loop& l = controller(c).loops[loop];
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::scene_clock_elapsed_us);
    const uint64_t elapsed = result64(ctx) - load_u64_pair(rdram, l.start);
    // The 64-bit difference travels as two words, high half first, and the double comes back in
    // f0, read on the next line.
    call(rdram, ctx, sdk::ull_to_d, static_cast<uint32_t>(elapsed >> 32), static_cast<uint32_t>(elapsed));
    const double t = ctx->f0.d / load_f64(rdram, l.scale);
    uint32_t i = load_u32(rdram, l.index);
    // Table rows are eight bytes, a float time and a selector. With a scale of 1000 and 1500
    // elapsed, t is 1.5: a row time of 2.0 waits, one of 1.0 acts. One call handles one row, so a
    // late loop catches up a row per call.
    if (t < static_cast<double>(load_f32(rdram, l.table + 8 * i))) return;
    const auto& entries = word_set(rdram, l.alt_word) ? l.alt_entries : l.entries;
    const int32_t selector = load_s32(rdram, l.table + 8 * i + 4);
    // A selector outside 0 to 2 leaves kNone: no entry is set, but the index still moves on, which
    // allows a row that only waits.
    int8_t entry = kNone;
    if (selector == 1)
        entry = entries[1];
    else if (selector == 0)
        entry = entries[0];
    else if (selector == 2)
        entry = entries[2];
    if (entry != kNone) set_entry(rdram, ctx, object, l.entry_kind, static_cast<uint32_t>(entry), l.entry_word);
    store_u32(rdram, l.index, ++i);
    // Row times count from the start of a pass, so the clock start is renewed at the wrap. With
    // four steps, index 3 becomes 4, the start is reset and 0 is stored.
    if (i >= l.steps) {
        call(rdram, ctx, vram::scene_clock_elapsed_us);
        store_u64_pair(rdram, l.start, result64(ctx));
    }
    store_u32(rdram, l.index, i % l.steps);
}

void cast_fade_start(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c) {
    const Controller& k = controller(c);
    // Alphas are cut to a byte, so 0x1FF becomes 0xFF. Stack arguments count from zero, which
    // makes index 4 the fifth.
    const uint32_t run = arg0(ctx), id = arg1(ctx), duration = arg2(ctx), start = arg3(ctx) & 0xFF;
    const uint32_t end = stack_arg(rdram, ctx, 4) & 0xFF, word6 = stack_arg(rdram, ctx, 5),
                   word7 = stack_arg(rdram, ctx, 6);
    if (run != 0) {
        if (const uint32_t actor = actor_of(rdram, k, at); actor != 0) {
            const FadeForm f = k.fade.form;
            call(rdram, ctx, gv::object_gather_parts, actor);
            // The row's form settles two arguments: only form C passes 1 for the sixth, and only
            // form B passes word7 on; the others pass 0.
            call_args(rdram, ctx, vram::model_fade_start,
                      {actor, id, duration, start, end, f == FadeForm::C ? 1u : 0u, word6,
                       f == FadeForm::B ? word7 : 0u});
        }
    }
    // Set from the run flag alone, so it becomes 1 even when the actor was missing and no fade was
    // started.
    store_u32(rdram, k.fade.word, run != 0 ? 1 : 0);
}

void cast_fade_step(uint8_t* rdram, vuderu_context* ctx, Cast c) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, gv::object_gather_parts, object);
    // A nonzero result from model_fade_step ends the fade: the word drops to 0, run_step stops
    // calling, and cast_fade_done answers 1.
    store_u32(rdram, controller(c).fade.word, call(rdram, ctx, vram::model_fade_step, object) == 0 ? 1 : 0);
}

void cast_fade_done(uint8_t* rdram, vuderu_context* ctx, Cast c) {
    // Also 1 when no fade was ever started, as long as the word is 0.
    set_v0(ctx, load_u32(rdram, controller(c).fade.word) == 0 ? 1 : 0);
}

}  // namespace game::script_library
