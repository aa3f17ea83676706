#include "modcompiler/plan/register_flow.h"

#include <array>

namespace N64Vuderu {

namespace {

// Which of an instruction's two register fields it reads (rs, rt), as the live
// generator translates it. The fields may name one register twice.
struct ReadFields {
    bool rs = false, rt = false;
};

ReadFields read_fields(const Instruction& ins) {
    switch (ins.opcode()) {
    case 0x00:  // SPECIAL: unused fields are zero
        if (ins.id() != InstrId::cpu_jr || ins.rs() != 31) return {true, true};
        return {};
    case 0x01: return {true, false};  // REGIMM
    case 0x02:
    case 0x03: return {};  // j, jal
    case 0x10: return {false, ins.rs() == 4};  // COP0: mtc0
    case 0x11: return {false, ins.rs() >= 4 && ins.rs() <= 6};  // COP1: mtc1, dmtc1, ctc1
    case 0x31:
    case 0x35:
    case 0x39:
    case 0x3D: return {true, false};  // lwc1, ldc1, swc1, sdc1: rt is a float register
    case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:  // immediate forms
    case 0x18: case 0x19:                                                                    // daddi, daddiu
    case 0x20: case 0x21: case 0x23: case 0x24: case 0x25: case 0x27: case 0x37:            // loads but the merging ones
        return {true, false};
    default: return {true, true};  // stores, the merging loads, the branches and anything else: both
    }
}

}  // namespace

uint32_t register_reads(const Instruction& ins) {
    const ReadFields f = read_fields(ins);
    return ((f.rs ? 1u << ins.rs() : 0u) | (f.rt ? 1u << ins.rt() : 0u)) & ~1u;
}

uint32_t register_writes(const Instruction& ins) {
    if (ins.is_link()) return 0;
    uint32_t m = 0;
    if (ins.writes_rd()) m |= 1u << ins.rd();
    if (ins.writes_rt()) m |= 1u << ins.rt();
    return m & ~1u;
}

namespace {

using Successors = std::vector<std::array<size_t, 2>>;

// The registers an instruction reads only in their low 32 bits (its result does
// not depend on their upper halves): the 32-bit additions and shifts, the
// multiply and divide, address bases and the values of word and smaller stores.
// A register that both fields name is read only in its low half when both fields
// read only low halves (srav of a register by itself reads the shifted value in
// full, sd of a register to an address made from itself stores it in full).
uint32_t low_reads(const Instruction& x) {
    using enum InstrId;
    bool rs_low = false, rt_low = false;
    switch (x.id()) {
    case cpu_addu: case cpu_add: case cpu_subu: case cpu_sub: case cpu_negu:
    case cpu_mult: case cpu_multu: case cpu_div: case cpu_divu:
    case cpu_sw: case cpu_sh: case cpu_sb: case cpu_swl: case cpu_swr:
    case cpu_sllv: case cpu_srlv:
        rs_low = rt_low = true;
        break;
    case cpu_addiu: case cpu_addi: case cpu_andi:
    case cpu_lw: case cpu_lwu: case cpu_lh: case cpu_lhu: case cpu_lb: case cpu_lbu: case cpu_ld:
    case cpu_lwl: case cpu_lwr: case cpu_ldl: case cpu_ldr:
    case cpu_lwc1: case cpu_ldc1: case cpu_swc1: case cpu_sdc1:
    case cpu_sd: case cpu_sdl: case cpu_sdr:
    case cpu_srav: case cpu_dsllv: case cpu_dsrlv: case cpu_dsrav:
        rs_low = true;  // the base, or the count of a variable shift
        break;
    case cpu_sll: case cpu_srl: rt_low = true; break;
    default: break;
    }
    const ReadFields f = read_fields(x);
    uint32_t low = 0, full = 0;
    if (f.rs) (rs_low ? low : full) |= 1u << x.rs();
    if (f.rt) (rt_low ? low : full) |= 1u << x.rt();
    return low & ~full & ~1u;
}

// By instruction: an mflo or mfhi whose HI or LO a 32-bit multiply or divide of the
// same straight run wrote (no label, branch, jump or trap between): it moves a
// sign-extended 32-bit half.
std::vector<bool> word_moves(const std::vector<Instruction>& ins, const std::vector<bool>& target) {
    using enum InstrId;
    std::vector<bool> moves(ins.size(), false);
    for (size_t i = 0; i < ins.size(); ++i) {
        const InstrId id = ins[i].id();
        if (id != cpu_mflo && id != cpu_mfhi) continue;
        for (size_t k = i; k > 0 && i - k < 16 && !target[k]; --k) {
            const Instruction& x = ins[k - 1];
            const InstrId w = x.id();
            if (x.is_branch() || x.is_jump() || w == cpu_syscall || w == cpu_break) break;
            if (w == cpu_mult || w == cpu_multu || w == cpu_div || w == cpu_divu) {
                moves[i] = true;
                break;
            }
            if (w == cpu_dmult || w == cpu_dmultu || w == cpu_ddiv || w == cpu_ddivu ||
                w == (id == cpu_mflo ? cpu_mtlo : cpu_mthi))
                break;
        }
    }
    return moves;
}

// What makes the value an instruction writes a sign-extended 32-bit one: the
// registers that must hold such values before it (none: it always is one; `moved`:
// see word_moves), or kNeverWord. Made once per instruction, for the passes below.
constexpr uint64_t kNeverWord = uint64_t{1} << 32;

uint64_t word_rule(const Instruction& x, bool moved) {
    using enum InstrId;
    if (moved) return 0;
    switch (x.id()) {
    case cpu_addu: case cpu_addiu: case cpu_add: case cpu_addi:
    case cpu_subu: case cpu_sub: case cpu_negu:
    case cpu_sll: case cpu_srl: case cpu_sra:
    case cpu_sllv: case cpu_srlv: case cpu_srav:
    case cpu_lw: case cpu_lh: case cpu_lhu: case cpu_lb: case cpu_lbu:
    case cpu_lui: case cpu_slt: case cpu_sltu: case cpu_slti:
    case cpu_sltiu: case cpu_andi: return 0;
    case cpu_and: case cpu_or: case cpu_xor: case cpu_nor: return ((1u << x.rs()) | (1u << x.rt())) & ~1u;
    case cpu_ori: case cpu_xori: return (1u << x.rs()) & ~1u;  // the zero register is a word
    default: return kNeverWord;
    }
}

// Whether the value is a sign-extended 32-bit one, given its rule and the registers
// holding such values before it.
bool gives_word(uint64_t rule, uint32_t words_before) {
    return rule != kNeverWord && (words_before & static_cast<uint32_t>(rule)) == static_cast<uint32_t>(rule);
}

// Per instruction, made once per analysis: its word rule, and the registers it reads
// in full (not only their low halves).
struct WordFacts {
    std::vector<uint64_t> rules;
    std::vector<uint32_t> full_reads;
};

// Written since the last write-back (forward, from the registers passed in at
// entry) and live (backward: a write-back reads what may have been written, the
// reading after a call makes every register current again).
void follow_writes_and_lives(const Successors& succ, const std::vector<RegisterFlow::Sync>& sync,
                             uint32_t entry_written, RegisterFlow& flow) {
    using Sync = RegisterFlow::Sync;
    const size_t n = succ.size();
    const auto written_out = [&](size_t i) {
        if (sync[i] == Sync::Call) return i < flow.call_written.size() ? flow.call_written[i] : 0u;
        return sync[i] != Sync::None ? 0 : flow.written_in[i] | flow.writes[i];
    };
    flow.written_in.assign(n, 0);
    flow.written_in[0] = entry_written & ~1u & ~flow.joins[0];
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t out = written_out(i);
            for (size_t s : succ[i]) {
                if (s >= n) continue;
                const uint32_t in = flow.written_in[s] | (out & ~flow.joins[s]);
                if (in != flow.written_in[s]) {
                    flow.written_in[s] = in;
                    changed = true;
                }
            }
        }
    }
    flow.live_in.assign(n, 0);
    flow.live_out.assign(n, 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = n; i-- > 0;) {
            uint32_t out = 0;
            for (size_t s : succ[i])
                if (s < n) out |= flow.live_in[s] | (flow.joins[s] & written_out(i));
            const uint32_t written = flow.written_in[i] | flow.writes[i];
            const uint32_t before_sync =
                sync[i] == Sync::None ? out : sync[i] == Sync::Exit ? written | flow.returned : written;
            const uint32_t in = flow.reads[i] | (before_sync & ~flow.writes[i]);
            if (in != flow.live_in[i] || out != flow.live_out[i]) {
                flow.live_in[i] = in;
                flow.live_out[i] = out;
                changed = true;
            }
        }
    }
}

// Word registers: every write gives a sign-extended 32-bit value, and the value is
// one (written since the last reading from the context on every path) wherever it
// is written back, and wherever it is read in full unless it has not been written
// since it was read (then it is whole in its host register). A register read from
// the context (at entry, after a call) may so hold any 64-bit value: the context
// still holds it whole. Where paths join that wrote it and did not (a loop's guard
// and its exit reaching one return), the writing paths falling through write it
// back there (`joins`), so it is current in the context past the join.
uint32_t word_registers(const std::vector<Instruction>& ins, const Successors& succ,
                     const std::vector<RegisterFlow::Sync>& sync, uint32_t entry_written,
                     const WordFacts& facts, RegisterFlow& flow) {
    using Sync = RegisterFlow::Sync;
    const size_t n = ins.size();
    // Registers holding a sign-extended 32-bit value on every path to each point:
    // none at entry and after a call, each write deciding for its output.
    const auto after = [&](size_t i, uint32_t before) {
        const uint32_t w = flow.writes[i];
        return w == 0 ? before : gives_word(facts.rules[i], before) ? before | w : before & ~w;
    };
    std::vector<uint32_t> word_in(n, ~0u);
    word_in[0] = 1u;  // the zero register
    thread_local std::vector<bool> reached;  // kept between calls (one per function planned)
    reached.assign(n, false);
    reached[0] = true;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            if (!reached[i]) continue;
            const uint32_t out = sync[i] == Sync::Call ? 1u : after(i, word_in[i]);
            for (size_t s : succ[i]) {
                if (s >= n) continue;
                const uint32_t in = reached[s] ? word_in[s] & out : out;
                if (!reached[s] || in != word_in[s]) {
                    reached[s] = true;
                    word_in[s] = in;
                    changed = true;
                }
            }
        }
    }
    // Every write gives a word; every full read reads one or a value not written since
    // it was read from the context (whole in its host register); none arrives in a
    // host register.
    uint32_t words = ~1u & ~entry_written;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t w = flow.writes[i];
        if (w != 0 && !gives_word(facts.rules[i], word_in[i])) words &= ~w;
        words &= ~(facts.full_reads[i] & ~word_in[i] & flow.written_in[i]);
    }
    const auto unwritten_back = [&] {  // written back where the value may not be a word
        uint32_t bad = 0;
        for (size_t i = 0; i < n; ++i)
            if (sync[i] != Sync::None) bad |= (flow.written_in[i] | flow.writes[i]) & ~after(i, word_in[i]);
        return bad;
    };
    const uint32_t mixed = words & unwritten_back();
    if (mixed != 0) {
        std::vector<std::vector<size_t>> preds(n);
        for (size_t i = 0; i < n; ++i)
            for (size_t s : succ[i])
                if (s < n) preds[s].push_back(i);
        // A join where the value is a word on the paths that wrote it and untouched on
        // the others: written back on the writing paths when they fall through into it.
        const auto written_out = [&](size_t i) {
            if (sync[i] == Sync::Call) return i < flow.call_written.size() ? flow.call_written[i] : 0u;
            return sync[i] != Sync::None ? 0 : flow.written_in[i] | flow.writes[i];
        };
        for (size_t s = 1; s < n; ++s) {
            uint32_t fix = mixed & flow.written_in[s] & ~word_in[s];
            if (fix == 0 || preds[s].size() < 2) continue;
            for (size_t p : preds[s]) {
                const uint32_t wo = written_out(p) & fix;
                if (wo == 0) continue;
                // A fall-through: the instruction before, which is no delay slot of a jump,
                // a likely branch or a branch to this same point.
                bool falls = p + 1 == s;
                if (falls && p > 0 && (ins[p - 1].is_branch() || ins[p - 1].is_jump())) {
                    const Instruction& b = ins[p - 1];
                    falls = b.is_branch() && !b.is_likely() && b.id() != InstrId::cpu_b && !b.is_link() &&
                            b.branch_target() != ins[s].address();
                }
                if (!falls || p + 1 >= n) {
                    fix &= ~wo;
                    continue;
                }
                fix &= ~(wo & ~after(p, word_in[p]));
            }
            flow.joins[s] |= fix;
        }
        follow_writes_and_lives(succ, sync, entry_written, flow);
        words &= ~unwritten_back();
        // Only word registers are written back at joins (the others need not be).
        for (uint32_t& j : flow.joins) j &= words;
        follow_writes_and_lives(succ, sync, entry_written, flow);
    }
    flow.word_in = std::move(word_in);
    return words;
}

// Whether the live generator makes the value an instruction writes whole as it
// goes (the loads of halves and bytes extend, a set-on-compare is 0 or 1, a lui or
// an immediate of the zero register is a constant). A word load may stay its low
// half, as the 32-bit operations' values do.
bool whole_result(const Instruction& x) {
    using enum InstrId;
    switch (x.id()) {
    case cpu_lh: case cpu_lhu: case cpu_lb: case cpu_lbu:
    case cpu_lui: case cpu_slt: case cpu_sltu: case cpu_slti: case cpu_sltiu: return true;
    case cpu_addiu: case cpu_addi: case cpu_ori: case cpu_xori: return x.rs() == 0;
    default: return false;
    }
}

// Values that may stay low halves (RegisterFlow::narrow_defs, narrow_in): a write
// giving a sign-extended 32-bit value is one when no path from it reaches, before
// the register is written again or the context is read again, a read in full or a
// write-back where the register may hold another value (a join with a path that
// did not write it). Those reads and write-backs make the upper half from bit 31.
void narrow_values(const std::vector<Instruction>& ins, const Successors& succ,
                   const std::vector<RegisterFlow::Sync>& sync, const WordFacts& facts, RegisterFlow& flow) {
    using Sync = RegisterFlow::Sync;
    const size_t n = ins.size();
    // Kept between calls (one per function planned).
    thread_local std::vector<uint32_t> word_after, gives, bad_in, bad_after;
    word_after.resize(n);
    gives.resize(n);
    const std::vector<uint32_t>& full = facts.full_reads;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t w = flow.writes[i];
        gives[i] = w != 0 && gives_word(facts.rules[i], flow.word_in[i]) && !whole_result(ins[i]) ? w : 0;
        word_after[i] = (flow.word_in[i] & ~w) | gives[i];
    }
    // Backward: registers whose value past the instruction may reach such a read or
    // write-back.
    bad_in.assign(n, 0);
    bad_after.assign(n, 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = n; i-- > 0;) {
            uint32_t after = 0;
            if (sync[i] != Sync::None)
                after = ~word_after[i];
            else
                for (size_t s : succ[i])
                    if (s < n) after |= bad_in[s];
            const uint32_t in = (full[i] & ~flow.word_in[i]) | (after & ~flow.writes[i]);
            if (in != bad_in[i] || after != bad_after[i]) {
                bad_in[i] = in;
                bad_after[i] = after;
                changed = true;
            }
        }
    }
    flow.narrow_defs.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        flow.narrow_defs[i] = (whole_result(ins[i]) ? 0 : flow.writes[i] & flow.words) | (gives[i] & ~flow.words & ~bad_after[i]);
    // Forward: where a narrow write may reach (a call's write-back makes every value
    // whole; so does a join's).
    flow.narrow_in.assign(n, 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            if (sync[i] != Sync::None) continue;
            const uint32_t out = (flow.narrow_in[i] & ~flow.writes[i]) | flow.narrow_defs[i];
            for (size_t s : succ[i]) {
                if (s >= n) continue;
                const uint32_t in = flow.narrow_in[s] | (out & ~flow.joins[s]);
                if (in != flow.narrow_in[s]) {
                    flow.narrow_in[s] = in;
                    changed = true;
                }
            }
        }
    }
}

// What follows from the registers passed in at entry, the returned ones and the
// calls' written ones, over the control flow found (successors, syncs, reads, writes).
void follow_registers(const std::vector<Instruction>& ins, uint32_t entry_written, RegisterFlow& flow) {
    const size_t n = ins.size();
    // No registers written back where paths join, until the word registers name some.
    flow.joins.assign(n, 0);
    follow_writes_and_lives(flow.successors, flow.sync, entry_written, flow);
    thread_local WordFacts facts;  // kept between calls (one per function planned)
    facts.rules.resize(n);
    facts.full_reads.resize(n);
    for (size_t i = 0; i < n; ++i) {
        facts.rules[i] = word_rule(ins[i], flow.moved[i]);
        facts.full_reads[i] = flow.reads[i] & ~low_reads(ins[i]);
    }
    flow.words = word_registers(ins, flow.successors, flow.sync, entry_written, facts, flow);
    narrow_values(ins, flow.successors, flow.sync, facts, flow);
}

// Flows handed back (recycle_register_flow), whose arrays the next analyses take.
thread_local std::vector<RegisterFlow> spare_flows;

// A flow as a new one, with the emptied arrays of a spare one where there is one.
RegisterFlow fresh_flow() {
    RegisterFlow flow;
    if (spare_flows.empty()) return flow;
    RegisterFlow& spare = spare_flows.back();
    for (std::vector<uint32_t> RegisterFlow::* const masks :
         {&RegisterFlow::reads, &RegisterFlow::writes, &RegisterFlow::live_in, &RegisterFlow::live_out,
          &RegisterFlow::written_in, &RegisterFlow::joins, &RegisterFlow::narrow_defs, &RegisterFlow::narrow_in,
          &RegisterFlow::zext_in, &RegisterFlow::zext_out, &RegisterFlow::zext_defs, &RegisterFlow::nonneg_defs,
          &RegisterFlow::zext_fall}) {
        (spare.*masks).clear();
        (flow.*masks).swap(spare.*masks);
    }
    spare_flows.pop_back();
    return flow;
}

}  // namespace

void recycle_register_flow(RegisterFlow&& flow) {
    if (spare_flows.size() < 4 && flow.reads.capacity() != 0) spare_flows.push_back(std::move(flow));
}

RegisterFlow analyze_register_flow(const Function& f, const std::vector<Instruction>& ins, uint32_t entry_written,
                                   uint32_t returned, std::vector<uint32_t> call_written) {
    using Sync = RegisterFlow::Sync;
    RegisterFlow flow = fresh_flow();
    flow.returned = returned & ~1u;
    flow.call_written = std::move(call_written);
    const size_t n = ins.size();
    if (n == 0 || !f.inserted_code.empty()) return flow;
    const uint32_t end = f.vram + 4 * static_cast<uint32_t>(n);
    const auto index_of = [&](uint32_t address) { return static_cast<size_t>((address - f.vram) / 4); };
    std::vector<bool> target(n, false);  // named by a label
    for (const Instruction& i : ins)
        if ((i.is_branch() || i.id() == InstrId::cpu_j) && i.branch_target() >= f.vram && i.branch_target() < end)
            target[index_of(i.branch_target())] = true;

    // Up to two successors; `n` stands for nothing.
    std::vector<std::array<size_t, 2>> succ(n, {n, n});
    std::vector<Sync> sync(n, Sync::None);
    const auto next = [&](size_t k, size_t i) {
        if (k < n)
            succ[i][0] = k;
        else
            sync[i] = Sync::Exit;  // code that runs off the end returns
    };
    for (size_t i = 0; i < n; ++i) next(i + 1, i);
    for (size_t i = 0; i < n; ++i) {
        const Instruction& x = ins[i];
        const InstrId id = x.id();
        if (x.opcode() == 0x10) return flow;  // COP0
        if (id == InstrId::cpu_syscall) {
            sync[i] = Sync::Exit;
            succ[i] = {n, n};
            continue;
        }
        if (id == InstrId::cpu_break) {
            sync[i] = Sync::Call;
            continue;
        }
        if (!x.is_branch() && !x.is_jump()) continue;
        // A delay slot: no branch itself, named by no label.
        if (i + 1 >= n) return flow;
        const Instruction& slot = ins[i + 1];
        if (slot.is_branch() || slot.is_jump() || slot.id() == InstrId::cpu_syscall || slot.id() == InstrId::cpu_break ||
            target[i + 1])
            return flow;
        const size_t d = i + 1;
        succ[i] = {d, n};
        if (id == InstrId::cpu_jal || id == InstrId::cpu_jalr) {
            sync[d] = Sync::Call;
        } else if (id == InstrId::cpu_jr) {
            if (x.rs() != 31) return flow;  // a jump table or an indirect tail call
            sync[d] = Sync::Exit;
            succ[d] = {n, n};
        } else if (x.is_link()) {
            return flow;  // branch-and-link
        } else {
            const uint32_t target = x.branch_target();
            const bool inside = target >= f.vram && target < end;
            if (id == InstrId::cpu_j || id == InstrId::cpu_b) {
                if (target == x.address()) return flow;  // waits for ever
                if (inside) {
                    succ[d] = {index_of(target), n};
                    sync[d] = Sync::None;
                } else {  // a tail call
                    sync[d] = Sync::Exit;
                    succ[d] = {n, n};
                }
            } else {
                if (!inside || i + 2 >= n) return flow;
                // The delay slot may fall through (a branch not taken, or the skipped copy).
                succ[d] = {index_of(target), i + 2};
                if (x.is_likely()) succ[i] = {d, i + 2};
            }
        }
        ++i;
    }

    flow.reads.resize(n);
    flow.writes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        flow.reads[i] = register_reads(ins[i]);
        flow.writes[i] = register_writes(ins[i]);
    }
    flow.sync = std::move(sync);
    flow.successors = std::move(succ);
    flow.moved = word_moves(ins, target);
    follow_registers(ins, entry_written, flow);
    flow.exact = true;
    return flow;
}

RegisterFlow analyze_register_flow_again(const std::vector<Instruction>& ins, RegisterFlow flow,
                                         uint32_t entry_written, uint32_t returned,
                                         std::vector<uint32_t> call_written) {
    flow.returned = returned & ~1u;
    flow.call_written = std::move(call_written);
    if (flow.exact) follow_registers(ins, entry_written, flow);
    return flow;
}

namespace {

// A value from 0 to 2^31 - 1 whatever the operands: its sign extension is its zero
// extension, in any form the generator makes it.
bool nonneg_result(const Instruction& x) {
    using enum InstrId;
    switch (x.id()) {
    case cpu_lbu: case cpu_lhu: case cpu_slt: case cpu_sltu: case cpu_slti: case cpu_sltiu: case cpu_andi: return true;
    case cpu_srl: return x.sa() != 0;
    case cpu_lui: return x.imm16() < 0x8000;
    case cpu_ori: case cpu_xori: return x.rs() == 0;
    case cpu_addiu: return x.rs() == 0 && x.imm16() < 0x8000;
    default: return false;
    }
}

}  // namespace

void analyze_zero_extension(const std::vector<Instruction>& ins, RegisterFlow& flow,
                            const std::vector<uint32_t>& kill_in, const std::vector<uint32_t>& kill_after,
                            const std::vector<bool>& fixed_jumps) {
    using Sync = RegisterFlow::Sync;
    const size_t n = ins.size();
    if (!flow.exact || flow.successors.size() != n || flow.narrow_defs.size() != n || n == 0) {
        flow.zext_in.assign(n, 0);
        flow.zext_out.assign(n, 0);
        flow.zext_defs.assign(n, 0);
        flow.nonneg_defs.assign(n, 0);
        flow.zext_fall.assign(n, 0);
        return;
    }
    // By instruction: what its successors' ways may make zero-extended (`made`, one
    // mask per successor), whether each falls into its label (bit k of `falls`),
    // whether it is a label, and what the paths falling into it bring (`fall_meet`).
    // Generation runs this for every function, so the buffer is kept between calls.
    struct Point {
        uint32_t made[2];
        uint32_t fall_meet;
        uint8_t falls;
        uint8_t label;
    };
    thread_local std::vector<Point> scratch;
    scratch.assign(n, Point{{0, 0}, ~0u, 0, 0});
    Point* const pt = scratch.data();
    const uint32_t vram = ins[0].address(), end = vram + 4 * static_cast<uint32_t>(n);
    for (const Instruction& x : ins)
        if ((x.is_branch() || x.id() == InstrId::cpu_j) && x.branch_target() >= vram && x.branch_target() < end)
            pt[(x.branch_target() - vram) / 4].label = 1;
    flow.zext_defs.resize(n);
    flow.nonneg_defs.resize(n);
    bool back = false;  // an edge to an earlier point (or the same): more than one pass
    for (size_t p = 0; p < n; ++p) {
        const uint32_t writes = flow.writes[p];
        flow.nonneg_defs[p] = writes != 0 && nonneg_result(ins[p]) ? writes : 0;
        flow.zext_defs[p] = writes & (flow.narrow_defs[p] | flow.nonneg_defs[p]);
        // A jump: from a branch's delay slot to its target.
        const bool slot = p >= 1 && (ins[p - 1].is_branch() || ins[p - 1].is_jump());
        const uint32_t target = slot ? ins[p - 1].branch_target() : 0;
        Point& e = pt[p];
        for (size_t k = 0; k < 2; ++k) {
            const size_t s = flow.successors[p][k];
            if (s >= n) continue;
            back |= s <= p;
            const bool jump = slot && target == vram + 4 * static_cast<uint32_t>(s);
            if (!jump || s == p + 1) e.falls |= static_cast<uint8_t>(1u << k);
            // Where the generator may make a live register zero-extended on the way: into
            // a label, falling through or by a jump of its own.
            const bool fixed = jump && p < fixed_jumps.size() && fixed_jumps[p];
            if (pt[s].label && !fixed) e.made[k] = flow.narrow_in[s] & flow.live_in[s];
        }
    }
    const auto killed_in = [&](size_t i) { return (i < kill_in.size() ? kill_in[i] : 0u) | flow.joins[i]; };
    const auto out_of = [&](size_t i) -> uint32_t {
        if (flow.sync[i] != Sync::None) return 0;  // read again from the context (or gone)
        const uint32_t kill = i < kill_after.size() ? kill_after[i] : 0u;
        return ((flow.zext_in[i] & ~flow.writes[i]) | flow.zext_defs[i]) & ~kill;
    };
    // A must-analysis from the top (all zero-extended) down; nothing at entry. Without
    // an edge back, one pass in order sees every point after all its predecessors.
    flow.zext_in.assign(n, ~0u);
    flow.zext_in[0] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t out = out_of(i);
            for (size_t k = 0; k < 2; ++k) {
                const size_t s = flow.successors[i][k];
                if (s >= n || s == 0) continue;
                const uint32_t in = flow.zext_in[s] & ((out | pt[i].made[k]) & ~killed_in(s));
                if (in != flow.zext_in[s]) {
                    flow.zext_in[s] = in;
                    changed = true;
                }
            }
        }
        if (!back) break;
    }
    // What the paths falling into each label lack.
    flow.zext_out.resize(n);
    for (size_t p = 0; p < n; ++p) {
        const uint32_t out = out_of(p);
        flow.zext_out[p] = out;
        for (size_t k = 0; k < 2; ++k) {
            const size_t s = flow.successors[p][k];
            if (s < n && pt[s].label && ((pt[p].falls >> k) & 1)) pt[s].fall_meet &= out;
        }
    }
    flow.zext_fall.resize(n);
    for (size_t s = 0; s < n; ++s) flow.zext_fall[s] = pt[s].label ? flow.zext_in[s] & ~pt[s].fall_meet : 0;
}

}  // namespace N64Vuderu
