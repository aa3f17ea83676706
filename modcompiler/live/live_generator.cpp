#include "modcompiler/live/live_generator.h"

#include "common/log.h"
#include "modcompiler/live/host_pool.h"
#include "modcompiler/live/live_generator_counters.h"
#include "modcompiler/plan/loop_weights.h"
#include "modcompiler/translate/translate_impl.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace N64Vuderu {

using namespace asmjit;

namespace {

// The initial target of every call slot: a call that was never linked.
void unlinked_call(uint8_t*, vuderu_context*) {
    cvlog::log(cvlog::Mods, "Generated code called an import or game routine that was never linked\n");
    std::abort();
}

}  // namespace

LiveGenerator::LiveGenerator(size_t function_count, const LiveGeneratorInputs& inputs)
    : inputs_(inputs), func_labels_(function_count), body_labels_(function_count), func_started_(function_count, false) {}

LiveGenerator::~LiveGenerator() { recycle_register_flow(std::move(flow_)); }

void LiveGenerator::at_instruction(uint32_t address) { index_ = (address - vram_) / 4; }

const CountedLoop* LiveGenerator::counted_loop_at(size_t index) const {
    if (!flow_.exact) return nullptr;
    for (const CountedLoop& loop : counted_loops_)
        if (loop.head == index) return &loop;
    return nullptr;
}

std::string LiveGenerator::note_name() const {
    return fn_.name.empty() || fn_.name.starts_with("mod_func_") ? fmt::format("func_{:08X}", vram_) : fn_.name;
}

void LiveGenerator::refuse(const char* why) {
    if (!errored_)
        note_failure(fmt::format("unsupported at 0x{:08X} in {}: {}", vram_ + 4 * static_cast<uint32_t>(index_),
                                 note_name(), why));
    errored_ = true;
}

void LiveGenerator::refuse_flow(const char* why) {
    if (!errored_)
        note_failure(fmt::format("unsupported control flow at 0x{:08X} in {}: {}",
                                 vram_ + 4 * static_cast<uint32_t>(index_), note_name(), why));
    errored_ = true;
}

// The value of a set-on-compare compared at its branch (or the constant it holds on
// one side of the branch): into its pinned register, else into its context slot
// (the branch has written the cached registers back).
void LiveGenerator::settle_set(int constant) {
    if (pending_set_ == 0) return;
    pending_set_ = 0;
    x86::Assembler& a = emitter_.a();
    const int n = flags_reg_;
    const x86::Gp host = pinned_slot_[n] >= 0 ? slots_[pinned_slot_[n]].host : x86::Gp(x86::rax);
    if (constant >= 0) {
        a.mov(host.r32(), constant);
    } else {
        a.set(flags_cond_, x86::al);
        a.movzx(host.r32(), x86::al);
    }
    if (pinned_slot_[n] >= 0) {
        slots_[pinned_slot_[n]].dirty = true;
        slots_[pinned_slot_[n]].narrow = false;
    } else
        a.mov(Emitter::gpr(n), x86::rax);
}

// The pool of the function being started, and the planned registers pinned in it.
void LiveGenerator::start_registers() {
    pinned_slot_.fill(-1);
    written_.fill(false);
    changed_ = 0;
    hi_taken_ = lo_taken_ = cond_taken_ = jump_index_taken_ = false;
    keep_hi_ = keep_lo_ = true;
    next_victim_ = 0;
    const bool planned = plan_.valid && plan_.function_index == fn_.index;
    fpr_host_.fill(-1);
    fpr_written_ = fpr_single_ = 0;
    fprs_loaded_ = false;
    if (planned) {
        fpr_host_ = plan_.fpr_host;
        fpr_written_ = plan_.fpr_written;
        fpr_single_ = plan_.fpr_single;
    }
    // A body that callers were told takes registers must be generated with that plan.
    if (fn_.index < conventions_.size() &&
        (conventions_[fn_.index].passed != 0 || conventions_[fn_.index].returned != 0) &&
        (!planned || plan_.passed != conventions_[fn_.index].passed ||
         plan_.returned != conventions_[fn_.index].returned || plan_.left != conventions_[fn_.index].left))
        refuse_flow("the function was planned for its callers with other registers than its body takes");
    recycle_register_flow(std::move(flow_));  // the last function's: its arrays serve the next plans
    flow_ = planned ? std::move(plan_.flow) : RegisterFlow{};
    hi_lo_after_call_ = planned ? std::move(plan_.hi_lo_after_call) : std::vector<uint8_t>{};
    fused_mult_ = planned ? std::move(plan_.fused_mult) : std::vector<int32_t>{};
    loop_heads_ = planned ? std::move(plan_.loop_heads) : std::vector<uint32_t>{};
    byte_loops_ = planned ? std::move(plan_.byte_loops) : std::vector<ByteLoop>{};
    counted_loops_ = planned ? std::move(plan_.counted_loops) : std::vector<CountedLoop>{};
    flag_branches_ = planned ? std::move(plan_.flag_branches) : std::vector<uint32_t>{};
    folded_ = planned ? std::move(plan_.folded) : std::vector<std::optional<int64_t>>{};
    unread_ = planned ? std::move(plan_.unread) : std::vector<bool>{};
    reloc_pairs_ = planned ? std::move(plan_.reloc_pairs) : std::vector<uint32_t>{};
    unmade_ = planned ? std::move(plan_.unmade) : std::vector<bool>{};
    fused_ = planned ? std::move(plan_.fused) : std::vector<int16_t>{};
    rotated_ = planned ? std::move(plan_.rotated) : std::vector<int16_t>{};
    carries_ = planned ? std::move(plan_.carries) : std::vector<int8_t>{};
    carry_end_ = UINT32_MAX;
    multiplied_ = planned ? std::move(plan_.multiplied) : std::vector<int64_t>{};
    masked_ = planned ? std::move(plan_.masked) : std::vector<uint32_t>{};
    redirected_at_ = SIZE_MAX;
    constant_register_ = planned ? std::move(plan_.constant_register) : std::vector<int8_t>{};
    constant_value_ = planned ? std::move(plan_.constant_value) : std::vector<int64_t>{};
    reloc_unread_ = planned ? std::move(plan_.reloc_unread) : std::vector<bool>{};
    reloc_luis_.clear();
    pending_set_ = 0;
    std::sort(loop_heads_.begin(), loop_heads_.end());
    vram_ = plan_.vram;
    index_ = 0;
    fn_.passed = planned ? plan_.passed : 0;
    fn_.left = planned ? plan_.left : 0;
    fn_.host_free = planned && plan_.host_free;
    fn_.no_ram = planned && plan_.no_ram;
    fn_.own_entry = planned && plan_.own_entry && fn_.host_free && fn_.passed == 0 && fn_.left == 0;
    if (planned) {
        slots_ = plan_slots(plan_);
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].pinned) continue;
            const int n = slots_[i].reg;
            pinned_slot_[n] = static_cast<int8_t>(i);
            written_[n] = plan_.written[n];
            if (slots_[i].host == reg::jump_index) jump_index_taken_ = true;
            if (slots_[i].host == reg::hi) hi_taken_ = true;
            if (slots_[i].host == reg::lo) lo_taken_ = true;
            if (slots_[i].host == reg::cond) cond_taken_ = true;
            note_host(slots_[i].host);
        }
        // The callee-saved registers holding the function's own values across its calls.
        locals_ = 0;
        if (plan_.uses_cond) locals_ |= Emitter::kSavedCond;
        if (plan_.uses_hi) locals_ |= Emitter::kSavedHi;
        if (plan_.uses_lo) locals_ |= Emitter::kSavedLo;
        keep_hi_ = plan_.uses_hi;
        keep_lo_ = plan_.uses_lo;
        if (plan_.uses_jump_table) locals_ |= Emitter::kSavedJumpIndex;
        changed_ |= locals_;
    } else {
        slots_.clear();
        for (const x86::Gp& r : kPoolRegisters) slots_.push_back({r});
        locals_ = Emitter::kAllSaved;
        changed_ = Emitter::kAllSaved;
    }
    plan_ = RegisterPlan{};
}

int LiveGenerator::cache_slot(int n, bool load) {
    int free_slot = -1;
    std::vector<int> unpinned;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].pinned) continue;
        if (slots_[i].reg == n) return static_cast<int>(i);
        if (slots_[i].reg < 0 && free_slot < 0) free_slot = static_cast<int>(i);
        unpinned.push_back(static_cast<int>(i));
    }
    if (unpinned.empty()) return -1;
    int slot = free_slot;
    if (slot < 0) {
        slot = unpinned[next_victim_++ % unpinned.size()];
        if (slots_[slot].dirty) emitter_.a().mov(Emitter::gpr(slots_[slot].reg), slots_[slot].host);
    }
    slots_[slot].reg = n;
    slots_[slot].dirty = false;
    note_host(slots_[slot].host);
    if (load) emitter_.a().mov(slots_[slot].host, Emitter::gpr(n));
    return slot;
}

void LiveGenerator::read_gpr(const x86::Gp& dst, int n) {
    if (n == 0) {
        emitter_.a().xor_(dst.r32(), dst.r32());
        return;
    }
    const int pinned = pinned_slot_[n];
    const int slot = pinned >= 0 ? pinned : cache_slot(n, true);
    if (slot < 0)
        emitter_.a().mov(dst, Emitter::gpr(n));
    else if (narrow(n) && word_here(n) && zext_here(n)) {  // whole into dst: the host register stays zero-extended
        emitter_.a().movsxd(dst, slots_[slot].host.r32());
    } else if (narrow(n) && word_here(n)) {  // made whole in place: later reads and the write-back need not
        emitter_.a().movsxd(slots_[slot].host, slots_[slot].host.r32());
        slots_[slot].narrow = false;
        if (slots_[slot].host != dst) emitter_.a().mov(dst, slots_[slot].host);
    } else if (slots_[slot].host != dst)
        emitter_.a().mov(dst, slots_[slot].host);
}

void LiveGenerator::write_gpr(int n, const x86::Gp& src, bool whole, bool zext) {
    if (n == 0) return;
    const int pinned = pinned_slot_[n];
    const int slot = pinned >= 0 ? pinned : cache_slot(n, false);
    if (slot < 0) {
        emitter_.a().mov(Emitter::gpr(n), src);
        return;
    }
    const x86::Gp host = slots_[slot].host;
    if (host != src) emitter_.a().mov(host, src);
    // Written through when the plan did not see the write (so no label forgets it).
    const bool unplanned =
        !written_[n] || (flow_.exact && (index_ >= flow_.writes.size() || !((flow_.writes[index_] >> n) & 1)));
    if (pinned >= 0 && unplanned) {  // written through
        if (narrow_def(n)) emitter_.a().movsxd(host, host.r32());
        emitter_.a().mov(Emitter::gpr(n), host);
        slots_[slot].narrow = false;
        zext = false;
    } else {
        slots_[slot].dirty = true;
        slots_[slot].narrow = pinned >= 0 && !whole && narrow_def(n);
    }
    // A value the plan has zero-extended past here (a narrow one: its low half is all
    // that counts) that the operation did not make so.
    if (pinned >= 0 && zext_def(n) && !zext && !nonneg_def(n)) {
        emitter_.a().mov(host.r32(), host.r32());
        slots_[slot].narrow = true;
    }
}

void LiveGenerator::flush(uint32_t live) {
    for (HostSlot& slot : slots_) {
        if (slot.pinned) continue;
        if (slot.reg >= 0 && slot.dirty && ((live >> slot.reg) & 1)) emitter_.a().mov(Emitter::gpr(slot.reg), slot.host);
        slot.reg = -1;
        slot.dirty = false;
    }
}

void LiveGenerator::fpr_store(int n) {
    fpr_single(n) ? emitter_.a().movss(Emitter::fpr32(n), fpr_xmm(n)) : emitter_.a().movsd(Emitter::fpr64(n), fpr_xmm(n));
}

void LiveGenerator::fpr_write_back() {
    if (!fprs_loaded_) return;
    for (int n = 0; n < 32; n += 2)
        if (fpr_pinned(n) && ((fpr_written_ >> n) & 1)) fpr_store(n);
}

void LiveGenerator::fpr_load() {
    for (int n = 0; n < 32; n += 2)
        if (fpr_pinned(n)) emitter_.a().movsd(fpr_xmm(n), Emitter::fpr64(n));
    fprs_loaded_ = true;
}

void LiveGenerator::sync_out(bool host_call, uint32_t passed, uint32_t left) {
    // Every xmm register is the caller's: host calls and bodies alike may change them.
    fpr_write_back();
    flush();
    for (HostSlot& slot : slots_) {
        if (!slot.pinned) continue;
        if ((left >> slot.reg) & 1) {  // whole in its host register; the caller writes it back
            if (slot.dirty && slot.narrow) emitter_.a().movsxd(slot.host, slot.host.r32());
            slot.dirty = slot.narrow = false;
        } else if ((passed >> slot.reg) & 1) {  // whole in its host register; the callee writes it back
            if (slot.narrow) emitter_.a().movsxd(slot.host, slot.host.r32());
            slot.dirty = slot.narrow = false;
        } else if (slot.dirty && !(host_call && callee_saved(slot.host))) {
            if (slot.narrow) emitter_.a().movsxd(slot.host, slot.host.r32());  // its upper half
            emitter_.a().mov(Emitter::gpr(slot.reg), slot.host);
            slot.dirty = slot.narrow = false;
        }
    }
}

void LiveGenerator::sync_in(bool host_call, uint32_t in_host) {
    // After a call the plan names the registers read again; anywhere else all are.
    uint32_t live = ~0u;
    if (!host_call && flow_.exact && index_ < flow_.sync.size() && flow_.sync[index_] == RegisterFlow::Sync::Call)
        live = flow_.live_out[index_];
    reload(live & ~in_host, host_call);
    if (fprs_loaded_) fpr_load();
}

void LiveGenerator::reload(uint32_t live, bool host_call) {
    for (HostSlot& slot : slots_)
        if (slot.pinned && !(host_call && callee_saved(slot.host)) && ((live >> slot.reg) & 1)) {
            emitter_.a().mov(slot.host, Emitter::gpr(slot.reg));
            slot.narrow = false;
        }
}

void LiveGenerator::mark_written(uint32_t may_be_written, uint32_t may_be_narrow) {
    for (HostSlot& slot : slots_)
        if (slot.pinned) {
            slot.dirty = flow_.exact ? ((may_be_written >> slot.reg) & 1) != 0 : written_[slot.reg];
            slot.narrow = ((may_be_narrow >> slot.reg) & 1) != 0;
        }
}

void LiveGenerator::joined(size_t index) {
    // Past the end only the return of a last call arrives, with the context written back.
    mark_written(index < flow_.written_in.size() ? flow_.written_in[index] : 0,
                 index < flow_.narrow_in.size() ? flow_.narrow_in[index] : 0);
}

void LiveGenerator::joined_after_branch() {
    const size_t b = fn_.branch_index;
    mark_written(b < flow_.written_in.size() ? flow_.written_in[b] | flow_.writes[b] : 0,
                 b < flow_.narrow_in.size() ? (flow_.narrow_in[b] & ~flow_.writes[b]) | flow_.narrow_defs[b] : 0);
}

// The stores that write registers a body left in host registers back to the context.
std::vector<std::pair<x86::Gp, int32_t>> LiveGenerator::left_stores(uint32_t left,
                                                                    const std::function<x86::Gp(int)>& host) {
    std::vector<std::pair<x86::Gp, int32_t>> stores;
    for (int r = 1; r < 32; ++r)
        if ((left >> r) & 1) stores.emplace_back(host(r), kGprOffset + 8 * r);
    return stores;
}

Label LiveGenerator::function_label(size_t index) {
    if (!func_labels_[index].isValid()) func_labels_[index] = emitter_.a().newLabel();
    return func_labels_[index];
}

Label LiveGenerator::loading_label(size_t index) {
    if (loading_labels_.size() < func_labels_.size()) loading_labels_.resize(func_labels_.size());
    if (!loading_labels_[index].isValid()) loading_labels_[index] = emitter_.a().newLabel();
    return loading_labels_[index];
}

Label LiveGenerator::body_label(size_t index) {
    if (!body_labels_[index].isValid()) body_labels_[index] = emitter_.a().newLabel();
    return body_labels_[index];
}

void LiveGenerator::emit_function_start(const std::string& function_name, size_t func_index) {
    x86::Assembler& a = emitter_.a();
    if (fn_.open || func_index >= func_labels_.size() || func_started_[func_index]) {
        refuse("a function started twice or inside another");
        return;
    }
    fn_ = FunctionState{};
    fn_.open = true;
    fn_.name = function_name;
    fn_.index = func_index;
    start_registers();
    flags_end_ = UINT32_MAX;
    a.align(AlignMode::kCode, 16);
    fn_.start = emitter_.offset();
    func_started_[func_index] = true;
    fn_.epilogue = a.newLabel();
    fn_.body_start = fn_.start;
    if (own_entries_.size() < func_labels_.size()) own_entries_.resize(func_labels_.size(), false);
    own_entries_[func_index] = fn_.own_entry;
    if (fn_.own_entry) {  // the entry itself: no stub calls it
        a.bind(function_label(func_index));
        emitter_.entry_prologue(fn_.steps, fn_.body_start, !fn_.no_ram);
    } else {
        a.bind(body_label(func_index));
        emitter_.prologue(fn_.steps, fn_.body_start, 0, !fn_.host_free);
    }
    fn_.core = a.newLabel();
    a.bind(fn_.core);
    live_generator_counters().functions.fetch_add(1, std::memory_order_relaxed);
    if (const auto hook = inputs_.entry_func_hooks.find(func_index); hook != inputs_.entry_func_hooks.end())
        emit_run_hook(hook->second);
    reload((flow_.exact ? flow_.live_in[0] : ~0u) & ~fn_.passed, false);
    fpr_load();
    // Passed registers are not in the context yet: written back as the plan's writes are.
    if (fn_.passed) joined(0);
}

void LiveGenerator::emit_run_hook(size_t slot) {
    sync_out();
    if (!inputs_.run_hook) {
        refuse("a hook without run_hook");
        return;
    }
    x86::Assembler& a = emitter_.a();
    emitter_.load_rdram_argument(x86::rdi);
    a.mov(x86::rsi, reg::ctx);
    a.mov(x86::rdx, static_cast<uint64_t>(slot));
    call_host(reinterpret_cast<const void*>(inputs_.run_hook));
}

void LiveGenerator::emit_function_end() {
    x86::Assembler& a = emitter_.a();
    if (!fn_.open) {
        refuse_flow("the end of a function that was not started");
        return;
    }
    if (fn_.likely_end_pending) {  // a likely branch without a delay slot ends the function
        flush();
        a.bind(fn_.likely_end);
        joined_after_branch();
        fn_.likely_end_pending = false;
    }
    // A goto to a label that never came.
    for (const auto& [name, named] : fn_.labels)
        if (!named.bound) refuse_flow("a jump to a label that the function never places");
    if (fn_.branch_open) refuse_flow("a branch left open at the end of the function");
    for (const auto& [branch, exit] : byte_loop_exits_)
        if (exit.isValid()) refuse_flow("a byte loop whose exit the function never reaches");
    byte_loop_exits_.clear();
    // Jump tables: every target label must exist in this function.
    for (auto& [table, names] : fn_.tables) {
        PendingTable pending{table, {}};
        for (const std::string& name : names) {
            const auto found = fn_.labels.find(name);
            if (found == fn_.labels.end() || !found->second.bound) {
                refuse_flow("a jump table entry that names no label of the function");
                break;
            }
            pending.targets.push_back(found->second.label);
        }
        if (pending.targets.size() == names.size()) tables_.push_back(std::move(pending));
    }
    sync_out(false, 0, fn_.left);
    if (errored()) {
        fn_ = FunctionState{};
        return;
    }
    a.jmp(fn_.epilogue);  // code that runs off the end returns
    for (const SwitchError& error : fn_.switch_errors) {
        a.bind(error.stub);
        // The jump comes straight from the dispatch: the pinned registers hold the values.
        joined(0);
        sync_out();
        a.lea(x86::rdi, x86::ptr(data_label_for_string(fn_.name)));
        a.mov(x86::esi, error.jr_vram);
        a.mov(x86::edx, error.table_vram);
        call_host(reinterpret_cast<const void*>(inputs_.switch_error));
        a.jmp(fn_.epilogue);
    }
    a.bind(fn_.epilogue);
    emitter_.epilogue(fn_.steps, fn_.body_start);
    FunctionFrame frame;
    frame.start = fn_.body_start;
    frame.size = emitter_.offset() - fn_.body_start;
    frame.steps = std::move(fn_.steps);
    frames_.push_back(std::move(frame));
    // The loading entry, after the body (whose place stays that of a body without
    // one): the body's frame, its passed registers read from the context.
    if (fn_.passed) {
        a.align(AlignMode::kCode, 16);
        const uint32_t loading_start = emitter_.offset();
        a.bind(loading_label(fn_.index));
        std::vector<FrameStep> loading_steps;
        emitter_.prologue(loading_steps, loading_start, 0, !fn_.host_free);
        reload(fn_.passed, false);
        a.jmp(fn_.core);
        frames_.push_back({loading_start, emitter_.offset() - loading_start, std::move(loading_steps)});
    }
    if (fn_.own_entry) {
        // Nothing saved r12-r15 for it: a body that changed one must not run.
        if (changed_ != 0) refuse_flow("a body that is its own entry changed a callee-saved register");
        fn_ = FunctionState{};
        return;
    }
    // The entry, after the body: it saves what the body was seen to change.
    a.align(AlignMode::kCode, 16);
    const uint32_t entry_start = emitter_.offset();
    a.bind(function_label(fn_.index));
    std::vector<FrameStep> entry_steps;
    // A body without 16-byte alignment that calls out all the same calls on the stack
    // as its entry leaves it: an even number of saved registers keeps that aligned.
    if (fn_.host_free && fn_.calls && std::popcount(changed_) % 2 != 0)
        changed_ |= ~changed_ & (changed_ + 1) & Emitter::kAllSaved;
    emitter_.entry_stub(entry_steps, entry_start, fn_.passed ? loading_label(fn_.index) : body_label(fn_.index),
                        left_stores(fn_.left, [&](int r) { return slots_[pinned_slot_[r]].host; }), changed_,
                        !fn_.host_free, !(fn_.no_ram && !fn_.calls));
    frames_.push_back({entry_start, emitter_.offset() - entry_start, std::move(entry_steps)});
    fn_ = FunctionState{};
}

Label LiveGenerator::data_label_for_string(const std::string& text) {
    const Label label = emitter_.a().newLabel();
    strings_.emplace_back(label, text);
    return label;
}


void LiveGenerator::emit_named_call(const std::string&) { refuse("a call by name"); }

Label LiveGenerator::goto_label(const std::string& target) {
    FunctionState::NamedLabel& named = fn_.labels[target];
    if (!named.label.isValid()) named.label = emitter_.a().newLabel();
    return named.label;
}

void LiveGenerator::emit_goto(const std::string& target) {
    // The jump over a likely branch's delay slot: the branch's end is bound at its target.
    if (fn_.likely_end_pending && target.starts_with("skip_")) return;
    flush();
    // What the target takes zero-extended and this path does not bring so.
    if (target.starts_with("L_") && index_ < flow_.zext_out.size()) {
        const uint32_t address = static_cast<uint32_t>(std::strtoul(target.c_str() + 2, nullptr, 16));
        const size_t point = (address - vram_) / 4;
        if (address >= vram_ && point < flow_.zext_in.size()) zero_extend(flow_.zext_in[point] & ~flow_.zext_out[index_]);
    }
    emitter_.a().jmp(goto_label(target));
}

void LiveGenerator::zero_extend(uint32_t registers) {
    for (HostSlot& slot : slots_)
        if (slot.pinned && ((registers >> slot.reg) & 1)) {
            emitter_.a().mov(slot.host.r32(), slot.host.r32());
            slot.narrow = true;
        }
}

void LiveGenerator::emit_label(const std::string& label_name) {
    // L_<address> names an instruction; the others follow the delay slot just translated.
    const bool at_address = label_name.starts_with("L_");
    const uint32_t address = at_address ? static_cast<uint32_t>(std::strtoul(label_name.c_str() + 2, nullptr, 16)) : 0;
    const size_t point = !at_address ? index_ + 1 : address < vram_ ? 0 : (address - vram_) / 4;
    // The path falling through writes back what the code past the label may read, and
    // what this join writes back (not in its live-in): a cached register the path wrote
    // and the other paths into the label did not is current in the context past it.
    flush(flow_.exact && point < flow_.live_in.size()
              ? flow_.live_in[point] | (point < flow_.joins.size() ? flow_.joins[point] : 0u)
              : ~0u);
    FunctionState::NamedLabel& named = fn_.labels[label_name];  // stays in place as others are added
    if (!named.label.isValid()) named.label = emitter_.a().newLabel();
    if (named.bound) return;  // the first label of a name stays
    // Word registers this join writes back: the path falling through wrote them.
    if (point < flow_.joins.size() && flow_.joins[point] != 0)
        for (HostSlot& slot : slots_)
            if (slot.pinned && slot.dirty && ((flow_.joins[point] >> slot.reg) & 1)) {
                if (slot.narrow) emitter_.a().movsxd(slot.host, slot.host.r32());
                emitter_.a().mov(Emitter::gpr(slot.reg), slot.host);
                slot.dirty = slot.narrow = false;
            }
    // Registers the label takes zero-extended that the paths falling into it may not bring so.
    if (at_address && point < flow_.zext_fall.size()) zero_extend(flow_.zext_fall[point]);
    // Loop heads start a 64-byte line: the processor fetches and caches decoded code
    // by such lines, and a small loop's speed hung on how many of them it crossed, so
    // on where the code before it ended (16-byte heads moved a loop's time by 20%).
    // A counted loop's head is no loop head: its passes follow one another.
    const bool counted = at_address && counted_loop_at(point);
    if (at_address && !counted)
        for (const ByteLoop& loop : byte_loops_)
            if (loop.head == point && byte_loop_fits(loop)) emit_byte_loop(loop, named.label);
    if (at_address && !counted && std::binary_search(loop_heads_.begin(), loop_heads_.end(), address))
        emitter_.a().align(AlignMode::kCode, kLoopHeadAlignment);
    emitter_.a().bind(named.label);
    if (fn_.likely_end_pending && label_name.starts_with("skip_")) {
        emitter_.a().bind(fn_.likely_end);
        fn_.likely_end_pending = false;
    }
    joined(point);
    flags_end_ = UINT32_MAX;
    named.bound = true;
    live_generator_counters().labels.fetch_add(1, std::memory_order_relaxed);
}

// The index register is captured where the table's address is computed (its
// value before the addition), as the C form captures it; the jr dispatches on it.
void LiveGenerator::emit_jump_table_index(const JumpTable& jtbl, int reg) {
    if (jump_index_taken_) return refuse_flow("a jump table in a function planned without one");  // the plan saw no jump table
    read_gpr(reg::jump_index, reg);
    fn_.index_captured = true;
    fn_.captured_jr = jtbl.jr_vram;
}

void LiveGenerator::emit_switch(const Context&, const JumpTable& jtbl, int) {
    x86::Assembler& a = emitter_.a();
    if (!fn_.index_captured || fn_.captured_jr != jtbl.jr_vram || !inputs_.switch_error) {
        refuse_flow("a jump table whose index was not captured");
        return;
    }
    flush();
    std::vector<std::string> names;
    names.reserve(jtbl.entries.size());
    for (uint32_t target : jtbl.entries) names.push_back(fmt::format("L_{:08X}", target));
    const Label table = a.newLabel();
    const Label stub = a.newLabel();
    fn_.tables.emplace_back(table, std::move(names));
    fn_.switch_errors.push_back({stub, jtbl.jr_vram, jtbl.vram});
    a.mov(x86::rax, reg::jump_index);
    a.shr(x86::rax, 2);
    a.cmp(x86::rax, static_cast<uint32_t>(jtbl.entries.size()));
    a.jae(stub);
    a.lea(x86::rcx, x86::ptr(table));
    a.jmp(x86::qword_ptr(x86::rcx, x86::rax, 3));
}

void LiveGenerator::emit_case(int, const std::string&) {}
void LiveGenerator::emit_switch_error(uint32_t, uint32_t) {}
void LiveGenerator::emit_switch_close() {}
void LiveGenerator::emit_check_fr(int) {}
void LiveGenerator::emit_check_nan(int, bool) {}
void LiveGenerator::emit_comment(const std::string&) {}

bool LiveGenerator::branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx,
                                     x86::CondCode& taken) {
    x86::Assembler& a = emitter_.a();
    using U = UnaryOpType;
    const auto& ops = op.operands.operand_operations;
    const auto& kinds = op.operands.operands;
    auto is_u32l = [](Operand o) { return o == Operand::FdU32L || o == Operand::FsU32L || o == Operand::FtU32L; };
    if (fn_.branch_open || (ops[0] != U::None && ops[0] != U::ToS64) || ops[1] != U::None || is_u32l(kinds[0]) ||
        is_u32l(kinds[1]) || ctx.reloc_type != 0) {
        refuse_flow("a branch inside another branch, or on operands it does not compare");
        return false;
    }
    const bool is_signed = ops[0] == U::ToS64;
    // Registers are compared where they live (pinned or cached); a comparison with
    // zero is a test. Both paths join at the end of the block, so the cached ones are
    // written back after the comparison (the stores leave the flags alone).
    auto is_gpr = [](Operand o) { return o == Operand::Rd || o == Operand::Rs || o == Operand::Rt; };
    auto gpr_of = [&](Operand o) { return o == Operand::Rd ? ctx.rd : o == Operand::Rs ? ctx.rs : ctx.rt; };
    // Word registers (sign-extended 32-bit values) compare as their low halves.
    const bool against_zero_early = kinds[1] == Operand::Zero || (is_gpr(kinds[1]) && gpr_of(kinds[1]) == 0);
    const bool words = is_gpr(kinds[0]) && word_here(gpr_of(kinds[0])) &&
                       (against_zero_early || (is_gpr(kinds[1]) && word_here(gpr_of(kinds[1]))));
    auto source = [&](Operand o, const x86::Gp& scratch, x86::Gp& out) {
        if (is_gpr(o)) {
            out = gpr_source(gpr_of(o), scratch, words);
            return true;
        }
        out = scratch;
        return load_int(scratch, o, ctx);
    };
    const bool against_zero = kinds[1] == Operand::Zero || (is_gpr(kinds[1]) && gpr_of(kinds[1]) == 0);
    // The branch that alone reads a set-on-compare compares in its place.
    if (pending_set_ != 0) {
        if (!against_zero || !is_gpr(kinds[0]) || gpr_of(kinds[0]) != flags_reg_ ||
            (op.comparison != BinaryOpType::Equal && op.comparison != BinaryOpType::NotEqual)) {
            refuse_flow("a branch on a set-on-compare in another form than beqz/bnez");
            return false;
        }
        flush(live_after());
        flags_cond_ = emit_compare(*pending_op_, pending_ctx_);
        taken = op.comparison == BinaryOpType::NotEqual ? flags_cond_ : x86::negateCond(flags_cond_);
        return true;
    }
    // beqz/bnez right after the set-on-compare of the same register: jump on its flags
    // (nonzero, the condition true, is the set-on-compare's condition).
    if (against_zero && is_gpr(kinds[0]) && gpr_of(kinds[0]) == flags_reg_ && emitter_.offset() == flags_end_ &&
        (op.comparison == BinaryOpType::Equal || op.comparison == BinaryOpType::NotEqual)) {
        flush(live_after());
        taken = op.comparison == BinaryOpType::NotEqual ? flags_cond_ : x86::negateCond(flags_cond_);
        return true;
    }
    x86::Gp lhs, rhs;
    if (!source(kinds[0], x86::rax, lhs) || (!against_zero && !source(kinds[1], x86::rcx, rhs))) {
        refuse_flow("a branch on operands it cannot read");
        return false;
    }
    if (words)
        against_zero ? a.test(lhs.r32(), lhs.r32()) : a.cmp(lhs.r32(), rhs.r32());
    else
        against_zero ? a.test(lhs, lhs) : a.cmp(lhs, rhs);
    flush(live_after());
    switch (op.comparison) {
    case BinaryOpType::Equal: taken = x86::CondCode::kE; break;
    case BinaryOpType::NotEqual: taken = x86::CondCode::kNE; break;
    case BinaryOpType::Less: taken = is_signed ? x86::CondCode::kL : x86::CondCode::kB; break;
    case BinaryOpType::LessEq: taken = is_signed ? x86::CondCode::kLE : x86::CondCode::kBE; break;
    case BinaryOpType::Greater: taken = is_signed ? x86::CondCode::kG : x86::CondCode::kA; break;
    case BinaryOpType::GreaterEq: taken = is_signed ? x86::CondCode::kGE : x86::CondCode::kAE; break;
    default: refuse_flow("a branch on an unknown comparison"); return false;
    }
    return true;
}

void LiveGenerator::emit_branch_open(const ConditionalBranchOp& op, const InstructionContext& ctx) {
    x86::CondCode taken;
    if (!branch_condition(op, ctx, taken)) return;
    settle_set();
    fn_.branch_end = emitter_.a().newLabel();
    emitter_.a().j(x86::negateCond(taken), fn_.branch_end);
    fn_.branch_open = true;
    fn_.branch_index = index_;
    fn_.branch_likely = op.likely;
}

void LiveGenerator::emit_branch_goto(const ConditionalBranchOp& op, const InstructionContext& ctx,
                                     const std::string& target) {
    x86::CondCode taken;
    if (!branch_condition(op, ctx, taken)) return;
    // A set-on-compare read only here: its value is made on the side that reads it
    // (the taken side before the jump, the other as the constant it then holds).
    const uint32_t branch = pending_set_;
    bool after = false;
    if (branch != 0) {
        // Live there, or written back at that join by the path falling into it (a
        // join's write-backs are not in its live-in).
        const auto live_at = [&](size_t i) {
            return i >= flow_.live_in.size() || ((flow_.live_in[i] >> flags_reg_) & 1) ||
                   (i < flow_.joins.size() && ((flow_.joins[i] >> flags_reg_) & 1));
        };
        const uint32_t to = static_cast<uint32_t>(std::strtoul(target.c_str() + 2, nullptr, 16));
        if (!target.starts_with("L_") || to < vram_ || live_at((to - vram_) / 4))
            settle_set();
        else if (!live_at(branch + 2))
            pending_set_ = 0;
        else
            after = true;
    }
    // As a goto: the pinned registers hold their values at every label.
    const x86::CondCode cond = flags_cond_;
    emitter_.a().j(taken, goto_label(target));
    // A byte loop's groups that end at its last pass go on here, as the loop does
    // (the delay slot, translated last, is the instruction at hand).
    for (auto& [branch, exit] : byte_loop_exits_)
        if (branch + 1 == index_ && exit.isValid()) {
            emitter_.a().bind(exit);
            exit = Label();
        }
    if (after) settle_set(taken == cond ? 0 : 1);  // bnez not taken: 0; beqz not taken: 1
}

void LiveGenerator::emit_branch_close() {
    if (!fn_.branch_open) {
        refuse_flow("a branch closed that was not open");
        return;
    }
    flush();
    if (fn_.branch_likely && !fn_.likely_end_pending) {
        fn_.likely_end = fn_.branch_end;
        fn_.likely_end_pending = true;
        fn_.branch_open = false;
        return;
    }
    emitter_.a().bind(fn_.branch_end);
    joined_after_branch();
    flags_end_ = UINT32_MAX;
    fn_.branch_open = false;
}

void LiveGenerator::emit_cop0_status_read(int reg) {
    if (reg == 0) return;
    sync_out();
    if (!inputs_.cop0_status_read) return refuse("a read of the COP0 status without a handler");
    emitter_.a().mov(x86::rdi, reg::ctx);
    call_host(reinterpret_cast<const void*>(inputs_.cop0_status_read));
    sync_in();
    write_gpr(reg, x86::rax);
}

void LiveGenerator::emit_cop0_status_write(int reg) {
    sync_out();
    if (!inputs_.cop0_status_write) return refuse("a write of the COP0 status without a handler");
    x86::Assembler& a = emitter_.a();
    a.mov(x86::rdi, reg::ctx);
    if (reg == 0)
        a.xor_(x86::esi, x86::esi);
    else
        a.mov(x86::esi, Emitter::gpr32(reg));
    call_host(reinterpret_cast<const void*>(inputs_.cop0_status_write));
    sync_in();
}

void LiveGenerator::emit_cop1_cs_read(int reg) {
    if (reg == 0) return;
    if (!inputs_.get_cop1_cs) return refuse("a read of FCSR without get_cop1_cs");
    sync_out(true);
    call_host(reinterpret_cast<const void*>(inputs_.get_cop1_cs));
    sync_in(true);
    emitter_.a().movsxd(x86::rax, x86::eax);
    write_gpr(reg, x86::rax);
}

void LiveGenerator::emit_cop1_cs_write(int reg) {
    if (!inputs_.set_cop1_cs) return refuse("a write of FCSR without set_cop1_cs");
    read_gpr(x86::rax, reg);
    sync_out(true);
    emitter_.a().mov(x86::edi, x86::eax);
    call_host(reinterpret_cast<const void*>(inputs_.set_cop1_cs));
    sync_in(true);
}

void LiveGenerator::emit_syscall(uint32_t instr_vram) {
    sync_out();
    if (!inputs_.syscall_handler) {
        cvlog::log(cvlog::Mods, "No syscall handler for the syscall at 0x%08X\n", instr_vram);
        refuse("a syscall without a syscall handler");
        return;
    }
    x86::Assembler& a = emitter_.a();
    emitter_.load_rdram_argument(x86::rdi);
    a.mov(x86::rsi, reg::ctx);
    a.mov(x86::edx, instr_vram);
    call_host(reinterpret_cast<const void*>(inputs_.syscall_handler));
    sync_in();
}

void LiveGenerator::emit_break(uint32_t instr_vram) {
    sync_out();
    if (!inputs_.do_break) return refuse("a break without do_break");
    emitter_.a().mov(x86::edi, instr_vram);
    call_host(reinterpret_cast<const void*>(inputs_.do_break));
    sync_in();
}

void LiveGenerator::emit_pause_self() {
    sync_out();
    if (!inputs_.pause_self) return refuse("a pause without pause_self");
    emitter_.load_rdram_argument(x86::rdi);
    call_host(reinterpret_cast<const void*>(inputs_.pause_self));
    sync_in();
}

void LiveGenerator::emit_trigger_event(uint32_t event_index) {
    sync_out();
    if (!inputs_.trigger_event) return refuse("an event without trigger_event");
    x86::Assembler& a = emitter_.a();
    emitter_.load_rdram_argument(x86::rdi);
    a.mov(x86::rsi, reg::ctx);
    a.mov(x86::edx, event_index + inputs_.base_event_index);
    call_host(reinterpret_cast<const void*>(inputs_.trigger_event));
    sync_in();
}

LiveGeneratorOutput LiveGenerator::finish() {
    LiveGeneratorOutput output;
    if (errored() || fn_.open) return output;
    for (size_t index : called_functions_)
        if (!func_started_[index]) return output;
    x86::Assembler& a = emitter_.a();
    const uint32_t code_end = emitter_.offset();

    // Read-only: jump tables and the function names that switch_error reports, on
    // pages of their own when there are any (as the slots below).
    const bool has_rodata = !tables_.empty() || !strings_.empty();
    if (has_rodata) emitter_.pad_to_page();
    const uint32_t rodata_start = emitter_.offset();
    for (const PendingTable& table : tables_) {
        a.align(AlignMode::kData, 8);
        a.bind(table.table);
        for (const Label& target : table.targets) a.embedLabel(target, 8);
    }
    for (const auto& [label, text] : strings_) {
        a.bind(label);
        a.embed(text.c_str(), text.size() + 1);
    }
    // Read-write: the call-target slots.
    if (!import_slots_.empty() || !reference_slots_.empty()) emitter_.pad_to_page();
    const uint32_t slots_start = emitter_.offset();
    const uint64_t unlinked = reinterpret_cast<uint64_t>(&unlinked_call);
    for (const auto& [index, label] : import_slots_) {
        a.bind(label);
        a.embedUInt64(unlinked);
    }
    for (const auto& [key, label] : reference_slots_) {
        a.bind(label);
        a.embedUInt64(unlinked);
    }
    if (emitter_.offset() == 0) a.embedUInt64(0);  // no code at all: still one mapping
    if (errored()) return output;

    CodeHolder& code = emitter_.code();
    if (code.resolveUnresolvedLinks() != kErrorOk || code.hasUnresolvedLinks() || code.flatten() != kErrorOk)
        return output;
    const size_t size = code.codeSize();
    ExecutableMemory memory;
    if (!memory.allocate(size)) return output;
    if (code.relocateToBase(reinterpret_cast<uint64_t>(memory.data())) != kErrorOk) return output;
    // A new mapping reads as zeros: only the buffer's bytes are copied.
    if (code.copyFlattenedData(memory.data(), memory.size(), CopySectionFlags::kNone) != kErrorOk) return output;
    if (!memory.make_executable(0, code_end) ||
        (has_rodata && !memory.make_read_only(rodata_start, slots_start - rodata_start)))
        return output;

    uint8_t* base = memory.data();
    output.functions.resize(func_labels_.size(), nullptr);
    for (size_t i = 0; i < func_labels_.size(); ++i)
        if (func_started_[i])
            output.functions[i] =
                reinterpret_cast<VuderuiledFunction>(base + code.labelOffsetFromBase(func_labels_[i]));
    for (const auto& [index, label] : import_slots_)
        output.import_slots_[index] = reinterpret_cast<VuderuiledFunction*>(base + code.labelOffsetFromBase(label));
    for (const auto& [key, label] : reference_slots_) {
        output.reference_symbol_keys_.push_back(key);
        output.reference_symbol_slots_.push_back(
            reinterpret_cast<VuderuiledFunction*>(base + code.labelOffsetFromBase(label)));
    }
    for (FunctionFrame& frame : frames_) frame.start += reinterpret_cast<uint64_t>(base);
    output.unwind_ = std::make_unique<UnwindRegistration>();
    output.unwind_->register_frames(frames_);
    output.code = base;
    output.code_size = size;
    output.memory_ = std::move(memory);
    output.good = true;
    errored_ = false;
    return output;
}

void LiveGeneratorOutput::set_reference_symbol_target(size_t i, VuderuiledFunction target) {
    *reference_symbol_slots_[i] = target;
}

void LiveGeneratorOutput::set_import_target(size_t import_index, VuderuiledFunction target) {
    if (const auto found = import_slots_.find(import_index); found != import_slots_.end()) *found->second = target;
}

bool vuderuile_function_live(LiveGenerator& generator, const Context& context, size_t function_index,
                             std::ostream& output, std::span<std::vector<uint32_t>> static_funcs,
                             bool tag_references) {
    generator.plan_registers(context, function_index);
    // A refused instruction fails its function, not only the output.
    return vuderuile_function(generator, context, function_index, output, static_funcs, tag_references) &&
           !generator.errored();
}

ShimFunction::ShimFunction(void (*function)(uint8_t*, vuderu_context*, uint64_t), uint64_t value) {
    CodeHolder code;
    code.init(Environment::host());
    x86::Assembler a(&code);
    a.mov(x86::rdx, value);
    a.mov(x86::rax, reinterpret_cast<uint64_t>(function));
    a.jmp(x86::rax);  // a tail call: rdi and rsi pass through
    if (code.flatten() != kErrorOk) return;
    ExecutableMemory memory;
    if (!memory.allocate(code.codeSize())) return;
    if (code.relocateToBase(reinterpret_cast<uint64_t>(memory.data())) != kErrorOk) return;
    code.copyFlattenedData(memory.data(), memory.size(), CopySectionFlags::kPadTargetBuffer);
    if (!memory.make_executable(0, memory.size())) return;
    func_ = reinterpret_cast<VuderuiledFunction>(memory.data());
    memory_ = std::move(memory);
    live_generator_counters().trampolines.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace N64Vuderu
