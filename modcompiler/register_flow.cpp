#include "modcompiler/register_flow.h"

#include <array>

namespace N64Vuderu {

uint32_t register_reads(const Instruction& ins) {
    uint32_t m = 0;
    const auto add = [&](uint32_t r) { m |= 1u << r; };
    const uint32_t op = ins.opcode();
    switch (op) {
    case 0x00:  // SPECIAL: unused fields are zero
        if (ins.id() != InstrId::cpu_jr || ins.rs() != 31) {
            add(ins.rs());
            add(ins.rt());
        }
        break;
    case 0x01: add(ins.rs()); break;  // REGIMM
    case 0x02:
    case 0x03: break;  // j, jal
    case 0x10:         // COP0: mtc0
        if (ins.rs() == 4) add(ins.rt());
        break;
    case 0x11:  // COP1: mtc1, dmtc1, ctc1
        if (ins.rs() >= 4 && ins.rs() <= 6) add(ins.rt());
        break;
    case 0x31:
    case 0x35:
    case 0x39:
    case 0x3D: add(ins.rs()); break;  // lwc1, ldc1, swc1, sdc1: rt is a float register
    case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:  // immediate forms
    case 0x18: case 0x19:                                                                    // daddi, daddiu
    case 0x20: case 0x21: case 0x23: case 0x24: case 0x25: case 0x27: case 0x37:            // loads but the merging ones
        add(ins.rs());
        break;
    default:  // stores, the merging loads, the branches and anything else: both
        add(ins.rs());
        add(ins.rt());
        break;
    }
    return m & ~1u;
}

uint32_t register_writes(const Instruction& ins) {
    if (ins.is_link()) return 0;
    uint32_t m = 0;
    if (ins.writes_rd()) m |= 1u << ins.rd();
    if (ins.writes_rt()) m |= 1u << ins.rt();
    return m & ~1u;
}

RegisterFlow analyze_register_flow(const Function& f, const std::vector<Instruction>& ins, uint32_t entry_written) {
    using Sync = RegisterFlow::Sync;
    RegisterFlow flow;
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
    // Written since the last write-back: forward, from the registers passed in at entry.
    flow.written_in.assign(n, 0);
    flow.written_in[0] = entry_written & ~1u;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t out = sync[i] != Sync::None ? 0 : flow.written_in[i] | flow.writes[i];
            for (size_t s : succ[i])
                if (s < n && (flow.written_in[s] | out) != flow.written_in[s]) {
                    flow.written_in[s] |= out;
                    changed = true;
                }
        }
    }
    // Live: backward. A write-back reads what may have been written; the reading
    // after a call makes every register current again.
    flow.live_in.assign(n, 0);
    flow.live_out.assign(n, 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = n; i-- > 0;) {
            uint32_t out = 0;
            for (size_t s : succ[i])
                if (s < n) out |= flow.live_in[s];
            const uint32_t written = flow.written_in[i] | flow.writes[i];
            const uint32_t before_sync = sync[i] == Sync::None ? out : written;
            const uint32_t in = flow.reads[i] | (before_sync & ~flow.writes[i]);
            if (in != flow.live_in[i] || out != flow.live_out[i]) {
                flow.live_in[i] = in;
                flow.live_out[i] = out;
                changed = true;
            }
        }
    }
    // Word registers: from those never read from the context while live, drop the
    // ones with a write that does not give a sign-extended 32-bit value.
    uint32_t words = ~flow.live_in[0] & ~1u;
    for (size_t i = 0; i < n; ++i)
        if (sync[i] == Sync::Call) words &= ~flow.live_out[i];
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            if ((flow.writes[i] & words) == 0) continue;
            const Instruction& x = ins[i];
            const auto word = [&](uint32_t r) { return r == 0 || ((words >> r) & 1) != 0; };
            bool gives_word = false;
            switch (x.id()) {
            case InstrId::cpu_addu: case InstrId::cpu_addiu: case InstrId::cpu_add: case InstrId::cpu_addi:
            case InstrId::cpu_subu: case InstrId::cpu_sub: case InstrId::cpu_negu:
            case InstrId::cpu_sll: case InstrId::cpu_srl: case InstrId::cpu_sra:
            case InstrId::cpu_sllv: case InstrId::cpu_srlv: case InstrId::cpu_srav:
            case InstrId::cpu_lw: case InstrId::cpu_lh: case InstrId::cpu_lhu: case InstrId::cpu_lb: case InstrId::cpu_lbu:
            case InstrId::cpu_lui: case InstrId::cpu_slt: case InstrId::cpu_sltu: case InstrId::cpu_slti:
            case InstrId::cpu_sltiu: case InstrId::cpu_andi: gives_word = true; break;
            case InstrId::cpu_and: case InstrId::cpu_or: case InstrId::cpu_xor: case InstrId::cpu_nor:
                gives_word = word(x.rs()) && word(x.rt());
                break;
            case InstrId::cpu_ori: case InstrId::cpu_xori: gives_word = word(x.rs()); break;
            default: break;
            }
            if (!gives_word) {
                words &= ~flow.writes[i];
                changed = true;
            }
        }
    }
    flow.words = words;
    flow.sync = std::move(sync);
    flow.exact = true;
    return flow;
}

}  // namespace N64Vuderu
