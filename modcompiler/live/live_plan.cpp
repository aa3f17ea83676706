// The live generator's plan of a function: which host registers hold which MIPS
// registers, and the instruction patterns made as one host instruction.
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
// By instruction: whether a branch or jump of the function lands there.
std::vector<bool> branch_targets(const Function& f, const std::vector<Instruction>& ins) {
    const uint32_t end = f.vram + 4 * static_cast<uint32_t>(ins.size());
    std::vector<bool> target(ins.size(), false);
    for (const Instruction& x : ins)
        if ((x.is_branch() || x.id() == InstrId::cpu_j) && x.branch_target() >= f.vram && x.branch_target() < end)
            target[(x.branch_target() - f.vram) / 4] = true;
    return target;
}

// Weights of a general register field by the instruction's form: rs and rt of the
// immediate and register forms, rd of the register forms; COP1's GPR moves.
void count_fields(const Instruction& ins, uint64_t weight, std::array<uint64_t, 32>& uses,
                  std::array<bool, 32>& written) {
    const uint32_t op = ins.opcode();
    if (ins.writes_rd()) written[ins.rd()] = true;
    if (ins.writes_rt()) written[ins.rt()] = true;
    if (ins.is_link()) written[31] = true;
    if (op == 2 || op == 3) return;  // j, jal
    if (op == 0 && ins.funct() == 8 && ins.rs() == 31) return;  // jr $ra reads no register here
    if (op == 0x11) {                // COP1: mfc1, dmfc1, cfc1, mtc1, dmtc1, ctc1
        if (ins.rs() < 8) uses[ins.rt()] += weight;
        return;
    }
    if (op == 0x10) {  // COP0
        uses[ins.rt()] += weight;
        return;
    }
    uses[ins.rs()] += weight;
    if (op == 0x31 || op == 0x35 || op == 0x39 || op == 0x3D) return;  // lwc1, ldc1, swc1, sdc1: rt is a float register
    uses[ins.rt()] += weight;
    if (op == 0) uses[ins.rd()] += weight;
}

// The float registers an instruction reads and writes (bit n for register n), and
// those it reads or writes as 64 bits (`wide`: doubles, longs, ldc1, sdc1, dmtc1,
// dmfc1); false for a COP1 form not known here (then the function keeps no float
// register in an xmm register). `syncs`: it calls out or reads the context (a call,
// a jump out through a register, a trap, a host helper, cfc1 and ctc1): pinned float
// registers are written back before it and loaded after.
bool float_fields(const Instruction& x, uint32_t& reads, uint32_t& writes, uint32_t& wide, bool& syncs) {
    const uint32_t op = x.opcode(), ft = x.rt(), fs = x.rd(), fd = x.sa();
    reads = writes = wide = 0;
    syncs = x.is_link() || op == 0x10 || (op == 0 && (x.funct() == 8 || x.funct() == 12 || x.funct() == 13));
    switch (op) {
    case 0x31: writes = 1u << ft; return true;  // lwc1
    case 0x35: writes = wide = 1u << ft; return true;  // ldc1
    case 0x39: reads = 1u << ft; return true;  // swc1
    case 0x3D: reads = wide = 1u << ft; return true;  // sdc1
    case 0x11: break;
    case 0x13: return false;  // COP1X
    default: return true;
    }
    const uint32_t fmt = x.rs(), funct = x.funct();
    if (fmt == 0 || fmt == 1) {  // mfc1, dmfc1
        reads = 1u << fs;
        if (fmt == 1) wide = reads;
        return true;
    }
    if (fmt == 4 || fmt == 5) {  // mtc1, dmtc1
        writes = 1u << fs;
        if (fmt == 5) wide = writes;
        return true;
    }
    if (fmt == 2 || fmt == 6) {  // cfc1, ctc1: the rounding mode through host functions
        syncs = true;
        return true;
    }
    if (fmt == 8) return true;  // bc1f, bc1t
    if (fmt != 16 && fmt != 17 && fmt != 20 && fmt != 21) return false;
    const bool wide_source = fmt == 17 || fmt == 21;  // D, L
    if (funct >= 48) {  // compares
        reads = 1u << fs | 1u << ft;
        if (wide_source) wide = reads;
        return true;
    }
    if (funct > 15 && funct != 32 && funct != 33 && funct != 36 && funct != 37) return false;
    reads = 1u << fs | (funct <= 3 ? 1u << ft : 0);
    writes = 1u << fd;
    if (wide_source) wide = reads;
    // The result: a double or a long (cvt.d, cvt.l, the .l roundings), a single or a
    // word (cvt.s, cvt.w, the .w roundings), else of the operation's own format.
    const bool wide_result = funct == 33 || funct == 37 || (funct >= 8 && funct <= 11) ||
                             (funct < 8 && wide_source);
    if (wide_result) wide |= writes;
    // round, ceil, floor and cvt to an integer call host helpers (trunc does not).
    if (funct >= 8 && funct != 9 && funct != 13 && funct != 32 && funct != 33) syncs = true;
    return true;
}

// By instruction: whether HI (bit 0) and LO (bit 1) may be read before they are
// written again on a path from where the instruction starts (they do not outlive
// the function: dead at its returns and tail calls). Every bit is set where a jump
// through a register other than $ra leaves the paths unknown.
std::vector<uint8_t> hi_lo_live(const Function& f, const std::vector<Instruction>& ins) {
    using enum InstrId;
    const size_t n = ins.size();
    for (const Instruction& x : ins)
        if (x.id() == cpu_jr && x.rs() != 31) return std::vector<uint8_t>(n + 1, 3);
    const uint32_t end = f.vram + 4 * static_cast<uint32_t>(n);
    const auto inside = [&](uint32_t target) { return target >= f.vram && target < end; };
    const auto at = [&](uint32_t target) { return static_cast<size_t>((target - f.vram) / 4); };
    std::vector<uint8_t> live(n + 1, 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = n; i-- > 0;) {
            const Instruction& x = ins[i];
            uint8_t out = 0;
            const auto add = [&](size_t k) { out |= k <= n ? live[k] : uint8_t{3}; };
            const bool slot = i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump());
            if (x.is_branch() || x.is_jump()) {
                add(i + 1);  // the delay slot (a likely branch not taken passes it)
                if (x.is_likely()) add(i + 2);
            } else if (slot) {
                const Instruction& b = ins[i - 1];
                const InstrId id = b.id();
                if (id == cpu_jr) {
                    // a return: nothing after it
                } else if (id == cpu_jal || id == cpu_jalr || b.is_link()) {
                    add(i + 1);  // the call returns here
                } else {
                    if (inside(b.branch_target())) add(at(b.branch_target()));
                    const bool always = id == cpu_j || id == cpu_b || (id == cpu_beq && b.rs() == 0 && b.rt() == 0);
                    if (!always && !b.is_likely()) add(i + 1);
                }
            } else {
                add(i + 1);
            }
            uint8_t kill = 0, gen = 0;
            switch (x.id()) {
            case cpu_mfhi: gen = 1; break;
            case cpu_mflo: gen = 2; break;
            case cpu_mthi: kill = 1; break;
            case cpu_mtlo: kill = 2; break;
            case cpu_mult: case cpu_multu: case cpu_div: case cpu_divu:
            case cpu_dmult: case cpu_dmultu: case cpu_ddiv: case cpu_ddivu: kill = 3; break;
            default: break;
            }
            const uint8_t in = static_cast<uint8_t>((out & ~kill) | gen);
            if (in != live[i]) {
                live[i] = in;
                changed = true;
            }
        }
    }
    return live;
}

// By instruction: a mult or multu whose halves only an mflo and an mfhi soon after
// read (the same straight run: no label, branch, jump or call between; neither
// output is read or written between; HI and LO dead past their reads): the mult
// writes the outputs itself, `lo_to | (lo_at - 1) << 5 | hi_to << 8 | (hi_at - 1) << 13`
// (the registers, 0 for a half not read, and how far after the mult each read is),
// and the mflo and mfhi make nothing (kFusedRead). -1 for the others.
std::vector<int32_t> fused_multiplies(const Function& f, const std::vector<Instruction>& ins,
                                      const std::vector<uint8_t>& live, const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<int32_t> fused(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const InstrId id = ins[i].id();
        if (id != cpu_mult && id != cpu_multu) continue;
        if (i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump())) continue;  // a delay slot
        if (f.inserted_code.contains(static_cast<int32_t>(i))) continue;
        size_t lo_at = 0, hi_at = 0;
        uint32_t touched = 0;  // registers read or written since the mult (a read's register must not be)
        bool ok = true;
        for (size_t k = i + 1; k < n && k <= i + 8 && ok && !(lo_at && hi_at); ++k) {
            const Instruction& x = ins[k];
            if (target[k] || x.is_branch() || x.is_jump() || x.id() == cpu_syscall || x.id() == cpu_break ||
                f.inserted_code.contains(static_cast<int32_t>(k)))
                break;  // the run ends: a half not read by then must be dead past the mult
            const uint32_t d = x.rd();
            if ((x.id() == cpu_mflo && !lo_at) || (x.id() == cpu_mfhi && !hi_at)) {
                if (d == 0 || ((touched >> d) & 1)) ok = false;
                (x.id() == cpu_mflo ? lo_at : hi_at) = k;
                touched |= 1u << d;
                continue;
            }
            if (x.id() == cpu_mflo || x.id() == cpu_mfhi || x.id() == cpu_mthi || x.id() == cpu_mtlo ||
                x.id() == cpu_mult || x.id() == cpu_multu || x.id() == cpu_div || x.id() == cpu_divu ||
                x.id() == cpu_dmult || x.id() == cpu_dmultu || x.id() == cpu_ddiv || x.id() == cpu_ddivu)
                break;
            touched |= register_reads(x) | register_writes(x);
        }
        if (!ok || (!lo_at && !hi_at)) continue;
        // Each half dead past its read (or, unread, past the mult).
        if ((live[lo_at ? lo_at + 1 : i + 1] & 2) || (live[hi_at ? hi_at + 1 : i + 1] & 1)) continue;
        if (lo_at && hi_at && ins[lo_at].rd() == ins[hi_at].rd()) continue;
        fused[i] = static_cast<int32_t>((lo_at ? ins[lo_at].rd() | (lo_at - i - 1) << 5 : 0) |
                                        (hi_at ? (ins[hi_at].rd() | (hi_at - i - 1) << 5) << 8 : 0));
        if (lo_at) fused[lo_at] = LiveGenerator::kFusedRead;
        if (hi_at) fused[hi_at] = LiveGenerator::kFusedRead;
    }
    return fused;
}

// An integer operation, load or store that calls no host function and does not
// jump: no trap, multiply, divide, syscall or break.
bool plain_integer(const Instruction& x) {
    const uint32_t op = x.opcode();
    if (op == 0) {
        const uint32_t funct = x.funct();
        return funct != 8 && funct != 9 && funct != 12 && funct != 13 && !(funct >= 24 && funct <= 31) &&
               funct != 32 && funct != 34 && funct != 44 && funct != 46 && !(funct >= 48 && funct <= 54);
    }
    return (op >= 0x09 && op <= 0x0F) || op == 0x19 || (op >= 0x20 && op <= 0x2E) || op == 0x37 || op == 0x3F;
}

// An instruction of a function at [vram, end) that calls nothing (no host function,
// no body): an integer operation, load or store, a multiply or divide, a branch, a
// jump within the function, jr $ra.
bool runs_without_calls(const Instruction& x, uint32_t vram, uint32_t end) {
    const uint32_t op = x.opcode();
    if (plain_integer(x)) return true;
    if (op == 0) return (x.funct() >= 24 && x.funct() <= 31) || (x.funct() == 8 && x.rs() == 31);
    if ((op >= 0x04 && op <= 0x07) || (op >= 0x14 && op <= 0x17) || (op == 0x01 && x.rt() < 4)) return true;
    return op == 0x02 && x.branch_target() >= vram && x.branch_target() < end;
}

// lwl, lwr, swl, swr, sdl, sdr (ldl and ldr are no plain integer operations).
bool unaligned_access(const Instruction& x) {
    const uint32_t op = x.opcode();
    return op == 0x22 || op == 0x26 || op == 0x2A || op == 0x2C || op == 0x2D || op == 0x2E || op == 0x1A ||
           op == 0x1B;
}

// One that neither reads nor writes `out` and writes none of `sources`: a
// set-on-compare of `out` from `sources` may be compared after it.
bool leaves_compare(const Instruction& x, uint32_t out, uint32_t sources) {
    return (register_reads(x) & out) == 0 && (register_writes(x) & (out | sources)) == 0 && plain_integer(x);
}

// By instruction: for a set-on-compare whose value only a bnez/beqz soon after
// reads, the branch's index (the comparison is made there); else 0. Nothing
// between them is named by a label; none is a delay slot. (A relocated one is
// translated in the general form, which sets its register at once.)
// `sltus`: whether the function has an sltu (see carry_compares).
std::vector<uint32_t> flag_branches(const Function& f, const std::vector<Instruction>& ins,
                                    const std::vector<bool>& target, bool& sltus) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<uint32_t> found(n, 0);
    const uint32_t end = f.vram + 4 * static_cast<uint32_t>(n);
    for (size_t i = 0; i < n; ++i) {
        const InstrId id = ins[i].id();
        if (id != cpu_slt && id != cpu_sltu && id != cpu_slti && id != cpu_sltiu) continue;
        sltus |= id == cpu_sltu;
        const uint32_t out = register_writes(ins[i]), sources = register_reads(ins[i]);
        if (out == 0 || (i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump())))
            continue;
        for (size_t k = i + 1; k < n && k <= i + 8; ++k) {
            const Instruction& x = ins[k];
            if (target[k]) break;
            if (x.is_branch()) {
                const bool zero_test = (x.id() == cpu_beq || x.id() == cpu_bne) && (1u << x.rs()) == out && x.rt() == 0;
                const bool inside = x.branch_target() >= f.vram && x.branch_target() < end;
                if (zero_test && inside && k + 2 < n && !target[k + 1] && leaves_compare(ins[k + 1], out, sources))
                    found[i] = static_cast<uint32_t>(k);
                break;
            }
            if (!leaves_compare(x, out, sources)) break;
        }
    }
    return found;
}
}  // namespace

namespace {
// By instruction: for an addiu, ori or xori of a register that holds the constant
// of a lui earlier in the same straight run (no label, branch, jump or call
// between, no other write of the register, neither of the two a delay slot or
// relocated), the value it writes, whole; else nothing. The constant is made there
// in one move (a lui and its partner often stand apart, scheduled around others).
// `unread`: by instruction, a lui whose value only such a partner reads, which
// also writes the lui's register (the lui need not make it).
std::vector<std::optional<int64_t>> folded_constants(const Function& f, const std::vector<Instruction>& ins,
                                                     const std::vector<Reloc>& relocs, std::vector<bool>& unread,
                                                     const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<std::optional<int64_t>> folded(n);
    unread.assign(n, false);
    const auto relocated = [&](size_t i) {
        const uint32_t address = f.vram + 4 * static_cast<uint32_t>(i);
        const auto r = std::lower_bound(relocs.begin(), relocs.end(), address,
                                        [](const Reloc& x, uint32_t a) { return x.address < a; });
        return r != relocs.end() && r->address == address;
    };
    const auto after_transfer = [&](size_t i) { return i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump()); };
    for (size_t j = 0; j < n; ++j) {
        if (ins[j].id() != cpu_lui || ins[j].rt() == 0 || after_transfer(j) || relocated(j)) continue;
        const uint32_t r = ins[j].rt();
        const int64_t value = static_cast<int32_t>(static_cast<uint32_t>(ins[j].imm16()) << 16);
        bool read = false;  // by another instruction, before the partner
        for (size_t k = j + 1; k < n && k <= j + 16; ++k) {
            const Instruction& x = ins[k];
            if (target[k] || x.is_branch() || x.is_jump() || x.is_link() || !plain_integer(x)) break;
            const InstrId id = x.id();
            if ((id == cpu_addiu || id == cpu_ori || id == cpu_xori) && x.rs() == r && x.rt() != 0 && !relocated(k)) {
                if (x.rt() != r)
                    read = true;
                else if (!read)
                    unread[j] = true;
                const uint16_t imm = x.imm16();
                folded[k] = id == cpu_addiu ? int64_t{static_cast<int32_t>(static_cast<uint32_t>(value) +
                                                                            static_cast<uint32_t>(static_cast<int16_t>(imm)))}
                            : id == cpu_ori ? value | int64_t{imm}
                                            : value ^ int64_t{imm};
            } else if ((register_reads(x) >> r) & 1) {
                read = true;
            }
            if ((register_writes(x) >> r) & 1) break;
        }
    }
    return folded;
}
}  // namespace

namespace {
// A folded constant (see folded_constants) that only and, or, xor, addu and subu
// (as the value subtracted) read before its register is written again in the same
// straight run: the readers take it as an immediate and the constant is never made
// (the context never holds it: every return comes after the rewrite). By
// instruction: `unmade`, such a constant's write; `register_of`, a reader's register
// taking the constant (-1: none) and `value_of` the constant.
void constant_operands(const std::vector<Instruction>& ins, const std::vector<std::optional<int64_t>>& folded,
                       std::vector<bool>& unmade, std::vector<int8_t>& register_of, std::vector<int64_t>& value_of,
                       const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    unmade.assign(n, false);
    register_of.assign(n, -1);
    value_of.assign(n, 0);
    for (size_t k = 0; k < n && k < folded.size(); ++k) {
        if (!folded[k]) continue;
        const uint32_t r = ins[k].rt();
        std::vector<size_t> readers;
        bool rewritten = false;
        for (size_t i = k + 1; i < n && i <= k + 16; ++i) {
            const Instruction& x = ins[i];
            if (target[i] || x.is_branch() || x.is_jump() || x.is_link() || !plain_integer(x) ||
                (i < folded.size() && folded[i]))
                break;
            if ((register_reads(x) >> r) & 1) {
                const InstrId id = x.id();
                const bool commutative = id == cpu_and || id == cpu_or || id == cpu_xor || id == cpu_addu;
                const bool one = (x.rs() == r) != (x.rt() == r);
                if (!one || !(commutative || (id == cpu_subu && x.rt() == r)) || register_of[i] >= 0) break;
                readers.push_back(i);
            }
            if ((register_writes(x) >> r) & 1) {
                rewritten = true;
                break;
            }
        }
        if (!rewritten || readers.empty()) continue;
        unmade[k] = true;
        for (size_t i : readers) {
            register_of[i] = static_cast<int8_t>(r);
            value_of[i] = *folded[k];
        }
    }
}

// By instruction: for a load whose base is the register that an addu just before it
// wrote and that the load writes again (an element of an array read into the
// register that held its address), the addu's two registers (rs << 8 | rt), else -1;
// the addu makes nothing and the load forms the address from both registers. Neither
// is a delay slot or named by a label.
// `constant_register`: see constant_operands (an addu taking a constant is left alone).
std::vector<int16_t> fused_addresses(const std::vector<Instruction>& ins, const std::vector<Reloc>& relocs,
                                     const std::vector<int8_t>& constant_register, const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<int16_t> fused(n, -1);
    for (size_t k = 0; k + 1 < n; ++k) {
        const Instruction& sum = ins[k];
        const Instruction& load = ins[k + 1];
        if (sum.id() != cpu_addu || sum.rd() == 0 || target[k + 1] ||
            (k < constant_register.size() && constant_register[k] >= 0) ||
            (k > 0 && (ins[k - 1].is_branch() || ins[k - 1].is_jump())))
            continue;
        const InstrId id = load.id();
        const bool plain_load = id == cpu_lw || id == cpu_lh || id == cpu_lhu || id == cpu_lb || id == cpu_lbu;
        if (!plain_load || load.rs() != sum.rd() || load.rt() != sum.rd()) continue;
        const uint32_t at = load.address();
        const auto r = std::lower_bound(relocs.begin(), relocs.end(), at,
                                        [](const Reloc& x, uint32_t a) { return x.address < a; });
        if (r != relocs.end() && r->address == at) continue;  // a relocated offset: the general form
        fused[k] = static_cast<int16_t>(0x4000);  // the addu: nothing made
        fused[k + 1] = static_cast<int16_t>(sum.rs() << 8 | sum.rt());
    }
    return fused;
}

// By instruction: a rotation of a word written as srl and sll of one register by
// amounts adding to 32 and an or of the two (in either order, one after the
// other, none a delay slot or named by a label), where the or's inputs other
// than its output are dead past it: at the or, the right rotation amount
// (1-31) and the rotated register (amount | register << 8); at the two shifts,
// 0x4000 (nothing is made: the or rotates). -1 for the others.
std::vector<int16_t> rotations(const std::vector<Instruction>& ins, const RegisterFlow& flow,
                               const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<int16_t> found(n, -1);
    if (!flow.exact || flow.live_out.size() < n) return found;
    for (size_t i = 0; i + 2 < n; ++i) {
        const Instruction& first = ins[i];
        const Instruction& second = ins[i + 1];
        const Instruction& join = ins[i + 2];
        if ((first.id() != cpu_srl && first.id() != cpu_sll) || target[i + 1] || target[i + 2] ||
            (i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump())))
            continue;
        const bool right_first = first.id() == cpu_srl;
        if (second.id() != (right_first ? cpu_sll : cpu_srl) || join.id() != cpu_or) continue;
        const uint32_t x = first.rt(), a = first.rd(), b = second.rd();
        if (second.rt() != x || first.sa() == 0 || first.sa() + second.sa() != 32) continue;
        if (a == 0 || b == 0 || a == b || a == x || b == x || join.rd() == 0) continue;
        if (!((join.rs() == a && join.rt() == b) || (join.rs() == b && join.rt() == a))) continue;
        const uint32_t dead = ((1u << a) | (1u << b)) & ~(1u << join.rd());
        if (flow.live_out[i + 2] & dead) continue;
        const uint32_t right = right_first ? first.sa() : second.sa();
        found[i] = found[i + 1] = static_cast<int16_t>(0x4000);
        found[i + 2] = static_cast<int16_t>(right | x << 8);
        i += 2;
    }
    return found;
}

// By instruction: an sltu that compares the sum of an addu or addiu a few
// instructions before against one of the sum's inputs, sum first (t = a + b; c = t
// < a or t < b): that is the carry of the 32-bit addition, which the add leaves in
// the host's carry flag. At the addition, the distance to the sltu (1-4); at the
// sltu, 0x40 | the distance; 0 for the others. Between them only instructions made
// as moves, leas, loads and stores, none writing the sum or the compared input,
// none named by a label; neither is a delay slot, the compared input is not the
// sum (rd = rs leaves the other input to compare), the sltu's value is not the
// sum, nor read by a branch in its place (flag_branches). The generator still
// compares where the flag did not hold (or the compared input is not a sign-extended
// word there, when the 64-bit comparison is another). Empty where there is no pair.
std::vector<int8_t> carry_compares(const std::vector<Instruction>& ins, const std::vector<bool>& target,
                                   const std::vector<uint32_t>& flag_branches) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<int8_t> found;  // made at the first pair (most functions have none)
    const auto delay_slot = [&](size_t k) { return k > 0 && (ins[k - 1].is_branch() || ins[k - 1].is_jump()); };
    size_t floor = 0;  // past the last sltu taken: an addition before it would change the flag it reads
    for (size_t j = 1; j < n; ++j) {
        const Instruction& compare = ins[j];
        if (compare.id() != cpu_sltu || target[j] || delay_slot(j) || (j < flag_branches.size() && flag_branches[j]))
            continue;
        const uint32_t t = compare.rs(), x = compare.rt(), c = compare.rd();
        if (t == 0 || x == 0 || x == t || c == 0 || c == t) continue;
        const uint32_t kept = 1u << t | 1u << x;
        for (size_t d = 1; d <= 4 && d <= j && j - d >= floor; ++d) {
            const size_t k = j - d;
            const Instruction& y = ins[k];
            const bool add = (y.id() == cpu_addu && y.rd() == t && (y.rs() == x || y.rt() == x)) ||
                             (y.id() == cpu_addiu && y.rt() == t && y.rs() == x);
            if (add && !delay_slot(k)) {
                if (found.empty()) found.assign(n, 0);
                found[k] = static_cast<int8_t>(d);
                found[j] = static_cast<int8_t>(0x40 | d);
                floor = j + 1;
                break;
            }
            const InstrId id = y.id();
            const bool neutral = id == cpu_addu || id == cpu_addiu || id == cpu_lw || id == cpu_sw || id == cpu_mflo ||
                                 id == cpu_mfhi || (id == cpu_or && y.rt() == 0);
            if (!neutral || target[k] || delay_slot(k) || (register_writes(y) & kept) != 0) break;
        }
    }
    return found;
}

// By instruction: a multiplication by a constant written as an sll of a register
// and an addu of the shifted value and the register (or a subu of the register
// from it) right after, the shifted register dead past the addu unless it is the
// sum: at the addu or subu, the multiplier | the multiplied register << 32; at the
// sll, 0 (nothing is made); -1 for the others. Neither is a delay slot, the second
// is named by no label.
std::vector<int64_t> shift_multiplies(const std::vector<Instruction>& ins, const RegisterFlow& flow,
                                      const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<int64_t> found(n, -1);
    if (!flow.exact || flow.live_out.size() < n) return found;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Instruction& shift = ins[i];
        const Instruction& sum = ins[i + 1];
        if (shift.id() != cpu_sll || shift.sa() == 0 || target[i + 1] ||
            (i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump())))
            continue;
        const uint32_t x = shift.rt(), t = shift.rd(), d = sum.rd();
        if (t == 0 || t == x || d == 0) continue;
        const bool add = sum.id() == cpu_addu && ((sum.rs() == t && sum.rt() == x) || (sum.rs() == x && sum.rt() == t));
        const bool sub = sum.id() == cpu_subu && sum.rs() == t && sum.rt() == x;
        if (!add && !sub) continue;
        if (d != t && ((flow.live_out[i + 1] >> t) & 1)) continue;
        const uint32_t multiplier = (1u << shift.sa()) + (add ? 1u : 0u) - (sub ? 1u : 0u);
        found[i] = 0;
        found[i + 1] = int64_t{multiplier} | int64_t{x} << 32;
        ++i;
    }
    return found;
}

// By instruction: an srl by k into another register whose value only an and with a
// constant below 2^(32 - k) reads (the and of an immediate, or of a constant never
// made), in the same straight run, the register dead past it unless the and writes
// it: the shift may rotate instead (the bits it brings to the top, the and clears).
// By instruction: 0, or 1 | the and's output << 1 | the and's index << 8 where the
// and's output may take the rotation (the and then in place), else 1.
std::vector<uint32_t> masked_shifts(const std::vector<Instruction>& ins, const RegisterFlow& flow,
                                    const std::vector<bool>& target, const std::vector<int8_t>& constant_register,
                                    const std::vector<int64_t>& constant_value, const std::vector<bool>& unmade) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<uint32_t> found(n, 0);
    if (!flow.exact || flow.live_out.size() < n) return found;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Instruction& shift = ins[i];
        const uint32_t d = shift.rd(), k = shift.sa();
        if (shift.id() != cpu_srl || d == 0 || d == shift.rt() || k == 0 ||
            (i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump())))
            continue;
        for (size_t j = i + 1; j < n && j <= i + 8; ++j) {
            const Instruction& x = ins[j];
            if (target[j] || x.is_branch() || x.is_jump() || x.is_link() || !plain_integer(x)) break;
            const uint32_t reads = register_reads(x), writes = register_writes(x);
            if (!((reads >> d) & 1)) {
                if ((writes >> d) & 1) break;
                continue;
            }
            const uint64_t limit = uint64_t{1} << (32 - k);
            bool masked = false;
            if (x.id() == cpu_andi && x.rs() == d)
                masked = x.imm16() < limit;
            else if (x.id() == cpu_and && (x.rs() == d) != (x.rt() == d) && j < constant_register.size() &&
                     constant_register[j] >= 0 && static_cast<uint32_t>(constant_register[j]) == (x.rs() == d ? x.rt() : x.rs()))
                masked = constant_value[j] >= 0 && static_cast<uint64_t>(constant_value[j]) < limit;
            const bool rewritten = (writes >> d) & 1;
            if (!masked || (!rewritten && ((flow.live_out[j] >> d) & 1))) break;
            // The and's output may take the rotation at once (and the and in place) when
            // nothing between reads or writes it (but as a constant never made).
            uint32_t code = 1;
            const uint32_t into = x.id() == cpu_andi ? x.rt() : x.rd();
            bool apart = !rewritten && into != 0 && into != d;
            for (size_t m = i + 1; m < j && apart; ++m)
                apart = (m < unmade.size() && unmade[m]) ||  // makes nothing
                        (!((register_writes(ins[m]) >> into) & 1) &&
                         (!((register_reads(ins[m]) >> into) & 1) ||
                          (m < constant_register.size() && constant_register[m] == static_cast<int8_t>(into))));
            if (apart) code |= into << 1 | static_cast<uint32_t>(j) << 8;
            found[i] = code;
            break;
        }
    }
    return found;
}

// By instruction: for an addiu that adds the lower half of a relocated address to
// the register a lui set to its upper half earlier in the same straight run (same
// target; no label, branch, jump or call between, no other write of the register,
// neither a delay slot), 1 + the lui's index; else 0. It makes the address whole in
// one load of the section's address. `unread`: a lui whose register only such a
// partner reads, which also writes it (the lui need not make it).
std::vector<uint32_t> relocated_pairs(const Function& f, const std::vector<Instruction>& ins,
                                      const std::vector<Reloc>& relocs, std::vector<bool>& unread,
                                      const std::vector<bool>& target) {
    using enum InstrId;
    const size_t n = ins.size();
    std::vector<uint32_t> pairs(n, 0);
    unread.assign(n, false);
    const auto reloc_at = [&](size_t i) -> const Reloc* {
        const uint32_t address = f.vram + 4 * static_cast<uint32_t>(i);
        const auto r = std::lower_bound(relocs.begin(), relocs.end(), address,
                                        [](const Reloc& x, uint32_t a) { return x.address < a; });
        return r != relocs.end() && r->address == address ? &*r : nullptr;
    };
    const auto after_transfer = [&](size_t i) { return i > 0 && (ins[i - 1].is_branch() || ins[i - 1].is_jump()); };
    for (size_t j = 0; j < n; ++j) {
        const Reloc* hi = ins[j].id() == cpu_lui && ins[j].rt() != 0 && !after_transfer(j) ? reloc_at(j) : nullptr;
        if (!hi || hi->type != RelocType::R_MIPS_HI16) continue;
        const uint32_t r = ins[j].rt();
        bool read = false;
        for (size_t k = j + 1; k < n && k <= j + 16; ++k) {
            const Instruction& x = ins[k];
            if (target[k] || x.is_branch() || x.is_jump() || x.is_link() || !plain_integer(x)) break;
            const Reloc* lo = x.id() == cpu_addiu && x.rs() == r && x.rt() != 0 ? reloc_at(k) : nullptr;
            if (lo && lo->type == RelocType::R_MIPS_LO16 && lo->target_section == hi->target_section &&
                lo->target_section_offset == hi->target_section_offset && lo->symbol_index == hi->symbol_index &&
                lo->reference_symbol == hi->reference_symbol) {
                pairs[k] = static_cast<uint32_t>(j) + 1;
                if (x.rt() == r && !read) unread[j] = true;
                if (x.rt() != r) read = true;
            } else if ((register_reads(x) >> r) & 1) {
                read = true;
            }
            if ((register_writes(x) >> r) & 1) break;
        }
    }
    return pairs;
}
// The registers that some path from the function's entry carries to a return
// unwritten, through no call (where every register is read again).
uint32_t unwritten_to_return(const RegisterFlow& flow) {
    using Sync = RegisterFlow::Sync;
    const size_t n = flow.sync.size();
    if (n == 0 || flow.successors.size() != n || flow.writes.size() != n) return 0;
    thread_local std::vector<uint32_t> reach;
    reach.assign(n, 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = n; i-- > 0;) {
            uint32_t out = 0;
            if (flow.sync[i] == Sync::Exit)
                out = ~0u;
            else if (flow.sync[i] == Sync::None)
                for (size_t s : flow.successors[i])
                    if (s < n) out |= reach[s];
            const uint32_t in = out & ~flow.writes[i];
            if (in != reach[i]) {
                reach[i] = in;
                changed = true;
            }
        }
    }
    return reach[0];
}

// Where host registers hold zero-extended values (addresses then need no lea):
// a host helper's call reads the caller's registers again, the end of a loop laid
// out pass after pass makes every narrow one whole. Only pinned registers are
// kept so.
void plan_zero_extension(const Function& f, const std::vector<Instruction>& instructions,
                         const std::vector<bool>& calls_out, const std::vector<CountedLoop>& counted_loops,
                         RegisterFlow& flow) {
    // Kept between functions (generation plans every one).
    thread_local std::vector<uint32_t> kill_in, kill_after;
    thread_local std::vector<bool> fixed_jumps;
    kill_in.assign(counted_loops.empty() ? 0 : instructions.size(), 0);
    kill_after.assign(instructions.size(), 0);
    for (size_t i = 0; i < instructions.size(); ++i)
        if (calls_out[i]) kill_after[i] = ~0u;
    // Jumps straight to their label: a conditional jump after its delay slot, the
    // back edge of a loop laid out pass after pass (none is made).
    fixed_jumps.assign(instructions.size(), false);
    for (size_t i = 0; i + 1 < instructions.size(); ++i)
        if (instructions[i].is_branch() && delay_slot_runs_first(f, instructions[i], instructions[i + 1]))
            fixed_jumps[i + 1] = true;
    for (const CountedLoop& loop : counted_loops) {
        if (loop.branch + 2 < instructions.size()) kill_in[loop.branch + 2] = ~0u;
        if (loop.branch + 1 < instructions.size()) fixed_jumps[loop.branch + 1] = true;
    }
    analyze_zero_extension(instructions, flow, kill_in, kill_after, fixed_jumps);
}

}  // namespace

void LiveGenerator::find_direct_calls(const Context& context) {
    called_directly_.assign(func_labels_.size(), false);
    // Only the functions this generator can start can call bodies; a target inside
    // the function itself (a branch of its own) is none but its first instruction.
    for (size_t index = 0; index < context.functions.size() && index < func_labels_.size(); ++index) {
        const Function& f = context.functions[index];
        const uint32_t end = f.vram + 4 * static_cast<uint32_t>(f.words.size());
        const auto mark = [&](uint32_t target) {
            if (target > f.vram && target < end) return;
            if (const auto found = context.functions_by_vram.find(target); found != context.functions_by_vram.end())
                for (size_t callee : found->second)
                    if (callee < called_directly_.size()) called_directly_[callee] = true;
        };
        for (size_t i = 0; i < f.words.size(); ++i) {
            const uint32_t word = __builtin_bswap32(f.words[i]), address = f.vram + 4 * static_cast<uint32_t>(i);
            const uint32_t op = word >> 26, rs = (word >> 21) & 31;
            if (op == 2 || op == 3)  // j, jal
                mark(((address + 4) & 0xF0000000u) | ((word & 0x03FFFFFFu) << 2));
            else if (op == 1 || (op >= 4 && op <= 7) || (op >= 0x14 && op <= 0x17) || ((op == 0x11 || op == 0x12) && rs == 8))
                mark(address + 4 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(word & 0xFFFF)) << 2));
        }
    }
}

// Calls of functions planned before (no planning here: a chain of callees would
// nest) that leave registers in host registers: past the call those count as
// written (RegisterFlow::call_written), so that the call need not store them. By
// instruction (the call's delay slot), the registers left; empty where no call leaves any.
std::vector<uint32_t> LiveGenerator::callee_left_registers(const Context& context, const Function& f,
                                                           const std::vector<Instruction>& instructions) const {
    std::vector<uint32_t> callee_left;
    for (size_t i = 0; i + 1 < instructions.size() && !context.lookup_all_calls; ++i) {
        if (instructions[i].id() != InstrId::cpu_jal || instructions[i].branch_target() == f.vram) continue;
        const auto found = context.functions_by_vram.find(instructions[i].branch_target());
        if (found == context.functions_by_vram.end() || found->second.size() != 1) continue;
        const size_t callee = found->second.front();
        if (callee >= conventions_.size() || !conventions_[callee].planned || conventions_[callee].left == 0) continue;
        if (callee_left.empty()) callee_left.assign(instructions.size(), 0);
        callee_left[i + 1] = conventions_[callee].left;
    }
    return callee_left;
}

// Float registers: an even one used more (loops counting eight times per level)
// than its load at entry, its loads after every call, its write-backs and the
// accesses of its odd partner cost.
// `calls_out`: by instruction, whether it calls out or reads the context (float_fields),
// or is of a COP1 form not known here.
void LiveGenerator::plan_float_registers(const std::vector<Instruction>& instructions,
                                         const std::vector<uint64_t>& weights, std::vector<bool>& calls_out,
                                         RegisterPlan& plan) {
    std::array<uint64_t, 32> float_uses{}, odd_cost{};
    uint64_t sync_cost = 1;
    uint32_t float_written = 0, float_wide = 0;
    bool known = true;
    for (size_t i = 0; i < instructions.size(); ++i) {
        const uint64_t weight = weights[i];
        uint32_t reads = 0, writes = 0, wide = 0;
        bool syncs = false;
        if (!float_fields(instructions[i], reads, writes, wide, syncs)) {
            known = false;
            calls_out[i] = true;
        }
        if (syncs) calls_out[i] = true;
        float_wide |= wide;
        float_written |= writes;
        for (uint32_t m = reads | writes; m != 0; m &= m - 1) float_uses[std::countr_zero(m)] += weight;
        // An odd register's word through f_odd may be the upper half of its even
        // partner's slot: each such access costs the partner a write-back and a load.
        for (uint32_t m = (reads | writes) & 0xAAAAAAAAu; m != 0; m &= m - 1)
            odd_cost[std::countr_zero(m) - 1] += 2 * weight;
        if (syncs) sync_cost += 2 * weight;
    }
    std::vector<int> floats;
    for (int r = 0; r < 32 && known; r += 2)
        if (float_uses[r] > sync_cost + odd_cost[r] + ((float_written >> r) & 1)) floats.push_back(r);
    std::stable_sort(floats.begin(), floats.end(), [&](int a, int b) { return float_uses[a] > float_uses[b]; });
    plan.fpr_host.fill(-1);
    for (size_t k = 0; k < floats.size() && k < 14; ++k) {
        plan.fpr_host[floats[k]] = static_cast<int8_t>(2 + k);
        plan.fpr_written |= float_written & (1u << floats[k]);
        plan.fpr_single |= ~float_wide & (1u << floats[k]);
    }
}

// The registers a function called within the output takes, returns and leaves in
// host registers (see the comment at make_plan's call), and the flow analysed again
// with them; all none where that flow is not followed.
void LiveGenerator::plan_passed_registers(size_t function_index, bool recursive,
                                          const std::vector<Instruction>& instructions,
                                          std::vector<uint32_t> self_calls, const std::vector<uint32_t>& callee_left,
                                          const std::array<bool, 32>& written, RegisterFlow& flow,
                                          RegisterPlan& plan) const {
    std::vector<uint32_t> call_written;
    uint32_t pinned = 0;
    for (const HostSlot& slot : plan_slots(plan))
        if (slot.pinned) pinned |= 1u << slot.reg;
    if (!inputs_.return_func_hooks.contains(function_index)) {
        plan.returned = pinned;
        if (recursive) {
            plan.left = plan.returned;
            call_written = std::move(self_calls);
            for (uint32_t& w : call_written) w = w != 0 ? plan.left : 0;
        } else {
            // The pinned registers it writes (or takes passed) stay in their host
            // registers at its returns: a caller expecting them takes them from
            // there, any other caller and the entry stub store them.
            for (int r = 1; r < 32; ++r)
                if (written[r]) plan.left |= pinned & (1u << r);
        }
    }
    // Passed: the pinned registers live at entry once the returns read the returned
    // ones: live without that, or returned and reaching a return unwritten without
    // a call on the way (found here, so that one analysis more does).
    // A recursive one takes all it leaves (its calls of itself then write none back).
    const uint32_t unsure = pinned & plan.returned & ~flow.live_in[0];
    plan.passed = (pinned & (flow.live_in[0] | (unsure != 0 ? unsure & unwritten_to_return(flow) : 0))) |
                  (recursive ? plan.left : 0);
    if (!recursive) plan.left |= plan.passed & plan.returned;
    // The calls of other functions leaving registers (RegisterFlow::call_written).
    if (!callee_left.empty()) {
        if (call_written.empty()) call_written.assign(instructions.size(), 0);
        for (size_t i = 0; i < callee_left.size(); ++i) call_written[i] |= callee_left[i];
    }
    if (plan.passed != 0 || plan.returned != 0)
        flow = analyze_register_flow_again(instructions, std::move(flow), plan.passed, plan.returned,
                                           std::move(call_written));
    if (!flow.exact) plan.passed = plan.returned = plan.left = 0;
}

LiveGenerator::RegisterPlan LiveGenerator::make_plan(const Context& context, size_t function_index, bool called) {
    RegisterPlan plan;
    if (function_index >= context.functions.size()) return plan;
    const Function& f = context.functions[function_index];
    // The working arrays are kept between functions (generation plans every one).
    thread_local std::vector<Instruction> instructions;
    thread_local std::vector<bool> unmade_branch, calls_out;
    instructions.clear();
    instructions.reserve(f.words.size());
    for (size_t i = 0; i < f.words.size(); ++i)
        instructions.emplace_back(__builtin_bswap32(f.words[i]), f.vram + 4 * static_cast<uint32_t>(i));
    // Multiplies whose halves go straight into the registers that read them.
    std::vector<int32_t> fused_mult;
    std::vector<uint8_t> hi_lo_in;  // see hi_lo_live, where HI or LO is used
    const std::vector<bool> targets = branch_targets(f, instructions);  // read by the analyses below
    if (std::any_of(instructions.begin(), instructions.end(), [](const Instruction& x) {
            return x.id() == InstrId::cpu_mfhi || x.id() == InstrId::cpu_mflo;
        })) {
        hi_lo_in = hi_lo_live(f, instructions);
        fused_mult = fused_multiplies(f, instructions, hi_lo_in, targets);
    }
    // The backward branches (for the loop weights below).
    std::vector<std::pair<uint32_t, uint32_t>> back_ranges;  // first and last instruction
    bool hi_lo = false, cond = false, table = false, self = false;
    bool hi_read = false, lo_read = false;  // mfhi, mflo
    for (size_t i = 0; i < instructions.size(); ++i) {
        const Instruction& ins = instructions[i];
        const InstrId id = ins.id();
        using enum InstrId;
        if (id == cpu_mfhi || id == cpu_mflo || id == cpu_mthi || id == cpu_mtlo || id == cpu_mult ||
            id == cpu_multu || id == cpu_div || id == cpu_divu || id == cpu_dmult || id == cpu_dmultu ||
            id == cpu_ddiv || id == cpu_ddivu)
            hi_lo = true;
        hi_read |= id == cpu_mfhi && !(i < fused_mult.size() && fused_mult[i] == LiveGenerator::kFusedRead);
        lo_read |= id == cpu_mflo && !(i < fused_mult.size() && fused_mult[i] == LiveGenerator::kFusedRead);
        if (ins.opcode() == 0x11 && (ins.rs() == 8 || (ins.rs() >= 16 && ins.funct() >= 48))) cond = true;
        if (id == cpu_jr && ins.rs() != 31) table = true;
        if (id == cpu_jal && ins.branch_target() == f.vram) called = self = true;  // calls itself
        if (ins.is_branch() && ins.branch_target() <= ins.address() && ins.branch_target() >= f.vram) {
            plan.loop_heads.push_back(ins.branch_target());
            back_ranges.emplace_back((ins.branch_target() - f.vram) / 4, static_cast<uint32_t>(i + 1));
        }
    }
    std::array<uint64_t, 32> uses{};
    std::array<bool, 32> written{};
    std::vector<uint32_t> callee_left = callee_left_registers(context, f, instructions);
    RegisterFlow flow = analyze_register_flow(f, instructions, 0, 0, callee_left);
    // How often each instruction runs. Where the function uses more registers than
    // the largest pool it may have holds and backward branches' ranges overlap, the
    // loops of the control flow weigh them: a cycle is one loop however its passes
    // start and end, and a backward jump to shared code is none. Elsewhere (and where
    // the flow is not followed) each backward branch's range is a loop level. So too for a function that calls
    // itself: its straight code (and the epilogue its returns jump back to) runs once
    // a call, and its loops each pass over a part of the work.
    bool by_loops = !back_ranges.empty() && flow.exact && !self;
    if (by_loops) {
        uint32_t used = 0;
        for (size_t i = 0; i < instructions.size(); ++i) used |= flow.reads[i] | flow.writes[i];
        const size_t largest = kPoolRegisters.size() + 1 + (table ? 0 : 1) + (hi_lo && hi_read ? 0 : 1) +
                               (hi_lo && lo_read ? 0 : 1) + (cond ? 0 : 1);
        by_loops = static_cast<size_t>(std::popcount(used & ~1u)) > largest;
    }
    if (by_loops) {
        std::vector<std::pair<uint32_t, uint32_t>> sorted = back_ranges;
        std::sort(sorted.begin(), sorted.end());
        bool overlap = false;
        for (size_t k = 1; k < sorted.size() && !overlap; ++k) overlap = sorted[k].first <= sorted[k - 1].second;
        by_loops = overlap;
    }
    const std::vector<uint64_t> weights = by_loops              ? loop_weights(flow.successors)
                                          : back_ranges.empty() ? std::vector<uint64_t>(instructions.size(), 1)
                                                                : range_weights(back_ranges, instructions.size());
    // A pinned register costs a load at entry and a store and a load at every call;
    // with the control flow followed, only the loads of live registers and the
    // stores of ones that may have been written.
    // A function calling itself without hooks leaves its pinned registers in their host
    // registers at its returns and at its calls of itself (see RegisterPlan::left):
    // those cost nothing.
    const bool recursive = self && flow.exact && !inputs_.entry_func_hooks.contains(function_index) &&
                           !inputs_.return_func_hooks.contains(function_index);
    std::vector<uint32_t> self_calls;  // by instruction: 1 at the delay slot of a call of itself
    if (recursive) {
        self_calls.assign(instructions.size(), 0);
        for (size_t i = 0; i + 1 < instructions.size(); ++i)
            if (instructions[i].id() == InstrId::cpu_jal && instructions[i].branch_target() == f.vram)
                self_calls[i + 1] = 1;
    }
    // The bne of a loop laid out pass after pass is never made: it reads nothing.
    unmade_branch.assign(instructions.size(), false);
    if (flow.exact && f.section_index < context.sections.size()) {
        plan.counted_loops = find_counted_loops(f, instructions, context.sections[f.section_index].relocs);
        for (const CountedLoop& loop : plan.counted_loops) unmade_branch[loop.branch] = true;
    }
    uint64_t call_cost = 2;
    std::array<uint64_t, 32> flow_cost{};
    for (size_t i = 0; i < instructions.size(); ++i) {
        const uint64_t weight = weights[i];
        if (!unmade_branch[i]) count_fields(instructions[i], weight, uses, written);
        if (instructions[i].is_link() || instructions[i].id() == InstrId::cpu_syscall) call_cost += 2 * weight;
        if (recursive && (self_calls[i] != 0 || flow.sync[i] == RegisterFlow::Sync::Exit)) continue;
        if (flow.exact && flow.sync[i] != RegisterFlow::Sync::None) {
            const uint32_t back = flow.written_in[i] | flow.writes[i];
            const uint32_t again = flow.sync[i] == RegisterFlow::Sync::Call ? flow.live_out[i] : 0;
            for (int r = 1; r < 32; ++r) flow_cost[r] += weight * (((back >> r) & 1) + ((again >> r) & 1));
        }
    }
    // By instruction, filled by the float pass: whether it calls out or reads the
    // context (float_fields), or is of a COP1 form not known here.
    calls_out.assign(instructions.size(), false);
    plan_float_registers(instructions, weights, calls_out, plan);
    const auto cost = [&](int r) { return flow.exact ? flow_cost[r] + ((flow.live_in[0] >> r) & 1) : call_cost; };
    std::vector<int> order;
    for (int r = 1; r < 32; ++r)
        if (uses[r] > cost(r)) order.push_back(r);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return uses[a] - cost(a) > uses[b] - cost(b); });
    // HI and LO live only within the function: one that is never read needs no register.
    const bool uses_hi = hi_lo && hi_read, uses_lo = hi_lo && lo_read;
    const uint32_t end = f.vram + 4 * static_cast<uint32_t>(instructions.size());
    plan.leaf = !inputs_.entry_func_hooks.contains(function_index) && !inputs_.return_func_hooks.contains(function_index);
    for (const Instruction& ins : instructions)
        if (!runs_without_calls(ins, f.vram, end)) plan.leaf = false;
    // r11, the scratch of host calls and of the unaligned loads and stores, joins the
    // pool of a body that makes no unaligned access: a host call comes after the
    // write-back of the caller's registers and before their loads, as any call does.
    plan.spare_r11 = true;
    for (const Instruction& ins : instructions)
        if (unaligned_access(ins)) plan.spare_r11 = false;
    // Its own entry: a body that calls nothing, whose registers all fit in the caller's
    // host registers (none of r12-r15 is then handed out), with no HI or LO, which
    // no function of the output calls or jumps to.
    if (plan.leaf && flow.exact && !hi_lo && !called) {
        if (called_directly_.size() != func_labels_.size()) find_direct_calls(context);
        uint32_t used = 0;
        for (const Instruction& ins : instructions) used |= register_reads(ins) | register_writes(ins);
        // Or where the registers worth a host register fit: the others stay in the context.
        const size_t fits = kPoolRegisters.size() + (plan.spare_r11 ? 1 : 0);
        plan.own_entry = !called_directly_[function_index] &&
                         (static_cast<size_t>(std::popcount(used & ~1u)) <= fits || order.size() <= fits);
    }
    const size_t pool = plan.own_entry ? kPoolRegisters.size() + (plan.spare_r11 ? 1 : 0)
                                       : kPoolRegisters.size() + (plan.spare_r11 ? 1 : 0) + (table ? 0 : 1) +
                                             (uses_hi ? 0 : 1) + (uses_lo ? 0 : 1) + (cond ? 0 : 1);
    if (order.size() > pool) order.resize(pool);
    plan.valid = true;
    plan.function_index = function_index;
    bool sltus = false;
    if (flow.exact) plan.flag_branches = flag_branches(f, instructions, targets, sltus);
    if (flow.exact && f.section_index < context.sections.size()) {
        plan.folded = folded_constants(f, instructions, context.sections[f.section_index].relocs, plan.unread, targets);
        plan.reloc_pairs =
            relocated_pairs(f, instructions, context.sections[f.section_index].relocs, plan.reloc_unread, targets);
        constant_operands(instructions, plan.folded, plan.unmade, plan.constant_register, plan.constant_value, targets);
        plan.fused = fused_addresses(instructions, context.sections[f.section_index].relocs, plan.constant_register,
                                     targets);
    }
    plan.pinned = std::move(order);
    plan.fused_mult = std::move(fused_mult);
    // Without a read of HI or LO, neither is kept across a call.
    if (hi_lo) {
        plan.hi_lo_after_call.assign(instructions.size(), 3);
        for (size_t i = 0; i + 1 < instructions.size(); ++i)
            if (instructions[i].is_link())
                plan.hi_lo_after_call[i] = plan.hi_lo_after_call[i + 1] =
                    hi_lo_in.empty() ? 0 : hi_lo_in[std::min(i + 2, instructions.size())];
    }
    plan.written = written;
    plan.uses_hi = uses_hi;
    plan.uses_lo = uses_lo;
    plan.uses_cond = cond;
    plan.uses_jump_table = table;
    plan.vram = f.vram;
    plan.no_ram = plan.leaf;
    for (const Instruction& ins : instructions)
        if (ins.opcode() >= 0x20) plan.no_ram = false;  // loads and stores
    // Live pinned registers at entry come in host registers from calls within the
    // output (not with an entry hook, which reads the context first), for a function
    // known to be called so: by itself, or by a function generated before it. Others
    // keep the body of a function without passed registers.
    // Such a function also returns its pinned registers in their host registers (each
    // is read at every return: written back, or loaded when it was not written), so
    // that its callers within the output need not read them again; not with a return
    // hook, which may change the context after the write-back.
    // A recursive one leaves them there, not written back, at every return: its calls
    // of itself take them as written, the entry stub writes them back.
    if (called && flow.exact && !inputs_.entry_func_hooks.contains(function_index))
        plan_passed_registers(function_index, recursive, instructions, std::move(self_calls), callee_left, written, flow,
                              plan);
    // No host calls (integer operations, multiplies and divides, loads, stores,
    // branches, calls of itself only; no hooks): the body's frame need not keep
    // 16-byte alignment.
    plan.host_free = flow.exact && (recursive || (plan.leaf && !self));
    for (const Instruction& ins : instructions)
        if (!runs_without_calls(ins, f.vram, end) && !(ins.id() == InstrId::cpu_jal && ins.branch_target() == f.vram))
            plan.host_free = false;
    if (flow.exact && f.section_index < context.sections.size()) {
        plan.byte_loops = find_byte_loops(f, instructions, context.sections[f.section_index].relocs);
        for (ByteLoop& loop : plan.byte_loops)
            loop.exit_after_branch = loop.branch + 1 < instructions.size() &&
                                     delay_slot_runs_first(f, instructions[loop.branch], instructions[loop.branch + 1]);
    }
    plan.rotated = rotations(instructions, flow, targets);
    if (sltus) plan.carries = carry_compares(instructions, targets, plan.flag_branches);  // (words are known only where the flow is exact)
    plan.multiplied = shift_multiplies(instructions, flow, targets);
    // Not where the addu forms a load's address or takes a constant never made.
    for (size_t i = 0; i < plan.multiplied.size(); ++i)
        if (plan.multiplied[i] > 0 && ((i < plan.fused.size() && plan.fused[i] >= 0) ||
                                       (i < plan.constant_register.size() && plan.constant_register[i] >= 0)))
            plan.multiplied[i] = plan.multiplied[i - 1] = -1;
    if (flow.exact && !plan.constant_register.empty())
        plan.masked =
            masked_shifts(instructions, flow, targets, plan.constant_register, plan.constant_value, plan.unmade);
    if (flow.exact && !plan.pinned.empty())
        plan_zero_extension(f, instructions, calls_out, plan.counted_loops, flow);
    plan.flow = std::move(flow);
    return plan;
}

const LiveGenerator::Convention& LiveGenerator::convention(const Context& context, size_t function_index,
                                                            bool called) {
    if (conventions_.size() < func_labels_.size()) {
        plans_.resize(func_labels_.size());
        conventions_.resize(func_labels_.size());
    }
    Convention& c = conventions_[function_index];
    if (c.planned) return c;
    c.planned = true;
    c.host.fill(-1);
    if (func_started_[function_index]) return c;  // generated without a plan: nothing passed
    RegisterPlan made = make_plan(context, function_index, called);
    if (!made.valid) return c;
    plans_[function_index] = std::make_unique<RegisterPlan>(std::move(made));
    const RegisterPlan& plan = *plans_[function_index];
    c.passed = plan.passed;
    c.returned = plan.returned;
    c.left = plan.left;
    for (const HostSlot& slot : plan_slots(plan))
        if (slot.pinned) c.host[slot.reg] = static_cast<int8_t>(slot.host.id());
    return c;
}

void LiveGenerator::plan_registers(const Context& context, size_t function_index) {
    plan_ = RegisterPlan{};
    if (function_index >= func_labels_.size()) return;
    if (function_index < plans_.size() && plans_[function_index]) {
        plan_ = std::move(*plans_[function_index]);
        plans_[function_index].reset();
        return;
    }
    // Noted first, so that the function's own calls of itself pass its registers, and
    // as called where a function of the output calls it directly (its callers
    // generated after it then pass their registers too).
    if (!context.lookup_all_calls && called_directly_.size() != func_labels_.size()) find_direct_calls(context);
    (void)convention(context, function_index, !context.lookup_all_calls && called_directly_[function_index]);
    if (plans_[function_index]) {
        plan_ = std::move(*plans_[function_index]);
        plans_[function_index].reset();
    } else {
        const Convention& c = conventions_[function_index];
        plan_ = make_plan(context, function_index, c.passed != 0 || c.returned != 0);  // planned before
    }
}

// The host registers of a planned function: the pool, with its pinned registers first.
std::vector<LiveGenerator::HostSlot> LiveGenerator::plan_slots(const RegisterPlan& plan) const {
    std::vector<HostSlot> slots;
    for (const x86::Gp& r : kPoolRegisters) slots.push_back({r});
    if (plan.spare_r11) slots.push_back({x86::r11});
    if (!plan.uses_jump_table && !plan.own_entry) slots.push_back({reg::jump_index});
    if (!plan.uses_hi && !plan.own_entry) slots.push_back({reg::hi});
    if (!plan.uses_lo && !plan.own_entry) slots.push_back({reg::lo});
    if (!plan.uses_cond && !plan.own_entry) slots.push_back({reg::cond});
    // Callee-saved host registers first: they survive host calls. A body that calls
    // nothing takes the caller's first (its entry then saves fewer).
    if (!plan.leaf)
        std::stable_partition(slots.begin(), slots.end(), [](const HostSlot& s) { return callee_saved(s.host); });
    for (size_t i = 0; i < plan.pinned.size() && i < slots.size(); ++i) {
        slots[i].reg = plan.pinned[i];
        slots[i].pinned = true;
    }
    return slots;
}

}  // namespace N64Vuderu
