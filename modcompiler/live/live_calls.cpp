// The live generator's returns and calls: to other bodies of the mod, through
// slots to imports and game routines, through the lookup and through a register.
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

void LiveGenerator::emit_return(const Context&, size_t func_index) {
    sync_out(false, 0, fn_.left);
    if (const auto hook = inputs_.return_func_hooks.find(func_index); hook != inputs_.return_func_hooks.end())
        emit_run_hook(hook->second);
    // A frame without saved registers returns where it is (no jump to a shared epilogue).
    if (!emitter_.saves_registers())
        emitter_.return_inline(fn_.steps, fn_.body_start);
    else
        emitter_.a().jmp(fn_.epilogue);
}

void LiveGenerator::emit_lookup_call(uint32_t target_vram) {
    sync_out();
    x86::Assembler& a = emitter_.a();
    if (!inputs_.get_function) {
        refuse("a call through the function lookup without get_function");
        return;
    }
    a.mov(x86::edi, target_vram);
    call_host(reinterpret_cast<const void*>(inputs_.get_function));
    emitter_.load_rdram_argument(x86::rdi);
    a.mov(x86::rsi, reg::ctx);
    a.call(x86::rax);
    sync_in();
}

void LiveGenerator::emit_register_call(int reg) {
    sync_out();
    x86::Assembler& a = emitter_.a();
    if (!inputs_.get_function) {
        refuse("a call through a register without get_function");
        return;
    }
    if (reg == 0)
        a.xor_(x86::edi, x86::edi);
    else
        a.mov(x86::edi, Emitter::gpr32(reg));
    call_host(reinterpret_cast<const void*>(inputs_.get_function));
    emitter_.load_rdram_argument(x86::rdi);
    a.mov(x86::rsi, reg::ctx);
    a.call(x86::rax);
    sync_in();
}

void LiveGenerator::emit_reference_call(const Context&, uint16_t section_index, size_t symbol_index,
                                        uint32_t target_section_offset) {
    sync_out();
    x86::Assembler& a = emitter_.a();
    Label slot;
    if (section_index == SectionImport) {
        auto found = import_slots_.find(symbol_index);
        if (found == import_slots_.end()) found = import_slots_.emplace(symbol_index, a.newLabel()).first;
        slot = found->second;
    } else if (section_index == SectionEvent) {
        refuse("a call of an event symbol");  // events are raised through emit_trigger_event
        return;
    } else {
        slot = a.newLabel();
        reference_slots_.emplace_back((uint64_t{target_section_offset} << 32) | section_index, slot);
    }
    emitter_.load_rdram_argument(x86::rdi);
    a.mov(x86::rsi, reg::ctx);
    a.call(x86::qword_ptr(slot));
    fn_.calls = true;
    sync_in();
}

void LiveGenerator::emit_function_call(const Context& context, size_t function_index) {
    if (function_index >= func_labels_.size()) {
        sync_out();
        refuse("a call of a function outside the output");
        return;
    }
    call_within(context, function_index);
}

// The RDRAM base and context registers are set for the body. A callee's passed
// registers go in its host registers when all of those are this function's own
// pool registers (saved here, or the caller's, and read again after the call);
// written ones pinned here to the same host register are not written back (the
// callee writes them back), the others are read from the context after the write-back.
void LiveGenerator::call_within(const Context& context, size_t function_index) {
    x86::Assembler& a = emitter_.a();
    if (function_index < own_entries_.size() && own_entries_[function_index]) {
        sync_out();
        return refuse_flow("a call of a function made its own entry (no function was seen calling it)");
    }
    const Convention& callee = convention(context, function_index, true);
    uint32_t pool = 0;
    for (const HostSlot& slot : slots_) pool |= 1u << slot.host.id();
    bool pass = callee.passed != 0;
    for (int r = 1; r < 32 && pass; ++r)
        if ((callee.passed >> r) & 1) pass = callee.host[r] >= 0 && ((pool >> callee.host[r]) & 1);
    // The host registers the call gives back to this function's own HI, LO, condition
    // flag or jump index (saved around it).
    const uint32_t locals = kept_across_call();
    uint32_t restored = 0;
    if (locals & Emitter::kSavedCond) restored |= 1u << reg::cond.id();
    if (locals & Emitter::kSavedHi) restored |= 1u << reg::hi.id();
    if (locals & Emitter::kSavedLo) restored |= 1u << reg::lo.id();
    if (locals & Emitter::kSavedJumpIndex) restored |= 1u << reg::jump_index.id();
    // The callee's left registers: taken as written where they are pinned here and the
    // plan counts them written by this call (moved from the callee's host registers
    // when pinned to others, but not from one given back to this function), else
    // written back at once.
    // (Only an exact plan tracks them as written from there: without one a label
    // forgets any register the function does not write itself.)
    const uint32_t expected = flow_.exact && index_ < flow_.call_written.size() ? flow_.call_written[index_] : 0;
    uint32_t accepted = 0, taken = 0;
    for (int r = 1; r < 32; ++r) {
        if (!((callee.left & expected) >> r & 1) || pinned_slot_[r] < 0) continue;
        const uint32_t from = uint32_t(callee.host[r]);
        if (slots_[pinned_slot_[r]].host.id() == from)
            accepted |= 1u << r;
        else if (!((restored >> from) & 1))
            taken |= 1u << r;
    }
    const std::vector<std::pair<x86::Gp, int32_t>> stores =
        left_stores(callee.left & ~accepted & ~taken, [&](int r) { return x86::gpq(uint32_t(callee.host[r])); });
    if (!pass) {
        sync_out();
        emitter_.call_keeping(fn_.steps, fn_.body_start, locals,
                              callee.passed ? loading_label(function_index) : body_label(function_index), stores);
    } else {
        // Kept: the ones written since the last write-back (their host register holds
        // the value; a clean one's may be stale after a call, its context slot is not).
        // Moved: such ones pinned here to another host register, moved into the
        // callee's (the callee writes them back, as it does the kept ones).
        uint32_t kept = 0, moved = 0;
        std::vector<std::pair<x86::Gp, x86::Gp>> moves;
        for (const HostSlot& slot : slots_)
            if (slot.pinned && slot.dirty && ((callee.passed >> slot.reg) & 1)) {
                const x86::Gp to = x86::gpq(uint32_t(callee.host[slot.reg]));
                (slot.host.id() == to.id() ? kept : moved) |= 1u << slot.reg;
                if (slot.host.id() != to.id()) moves.emplace_back(to, slot.host.r64());
            }
        sync_out(false, kept | moved);
        move_in_parallel(moves);
        for (int r = 1; r < 32; ++r)
            if (((callee.passed & ~kept & ~moved) >> r) & 1)
                a.mov(x86::gpq(uint32_t(callee.host[r])), Emitter::gpr(r));
        emitter_.call_keeping(fn_.steps, fn_.body_start, locals, body_label(function_index), stores);
    }
    called_functions_.push_back(function_index);
    fn_.calls = true;
    changed_ = Emitter::kAllSaved;  // bodies change r12-r15 freely
    for (int r = 1; r < 32; ++r)
        if (((accepted | taken) >> r) & 1) {
            slots_[pinned_slot_[r]].dirty = true;
            slots_[pinned_slot_[r]].narrow = false;
        }
    // The callee's returned registers pinned here to the same host registers hold their
    // values; those read again here (the ones taken as written among them) and pinned
    // to others are moved from the callee's (not from a register given back to this
    // function).
    uint32_t in_host = 0;
    const uint32_t live = flow_.exact && index_ < flow_.sync.size() && flow_.sync[index_] == RegisterFlow::Sync::Call
                              ? flow_.live_out[index_]
                              : ~0u;
    std::vector<std::pair<x86::Gp, x86::Gp>> moves;
    for (HostSlot& slot : slots_) {
        if (!slot.pinned || !((callee.returned >> slot.reg) & 1)) continue;
        const uint32_t from = uint32_t(callee.host[slot.reg]);
        if (slot.host.id() == from) {
            in_host |= 1u << slot.reg;
        } else if (((live >> slot.reg) & 1) && !((restored >> from) & 1)) {
            moves.emplace_back(slot.host.r64(), x86::gpq(from));
            slot.narrow = false;
            in_host |= 1u << slot.reg;
        }
    }
    move_in_parallel(moves);
    sync_in(false, in_host);
}

// Moves each source into its destination as if all at once (the destinations differ,
// as do the sources): a move whose destination no other move still reads goes first,
// a cycle is broken by an exchange.
void LiveGenerator::move_in_parallel(std::vector<std::pair<x86::Gp, x86::Gp>>& moves) {
    x86::Assembler& a = emitter_.a();
    std::erase_if(moves, [](const auto& m) { return m.first.id() == m.second.id(); });
    while (!moves.empty()) {
        bool done = false;
        for (size_t i = 0; i < moves.size() && !done; ++i) {
            const uint32_t to = moves[i].first.id();
            if (std::none_of(moves.begin(), moves.end(), [&](const auto& m) { return m.second.id() == to; })) {
                a.mov(moves[i].first, moves[i].second);
                moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i));
                done = true;
            }
        }
        if (done) continue;
        // Only cycles are left: the first move's destination gets its value by an
        // exchange, and the move that read that destination reads the exchanged source.
        const auto [to, from] = moves.front();
        a.xchg(to, from);
        moves.erase(moves.begin());
        for (auto& m : moves)
            if (m.second.id() == to.id()) m.second = from;
        std::erase_if(moves, [](const auto& m) { return m.first.id() == m.second.id(); });
    }
}

uint32_t LiveGenerator::kept_across_call() const {
    uint32_t kept = locals_;
    if (index_ < hi_lo_after_call_.size()) {
        if (!(hi_lo_after_call_[index_] & 1)) kept &= ~Emitter::kSavedHi;
        if (!(hi_lo_after_call_[index_] & 2)) kept &= ~Emitter::kSavedLo;
    }
    return kept;
}

}  // namespace N64Vuderu
