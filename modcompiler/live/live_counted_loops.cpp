// Counted loops in live code: the passes laid out one after another, and, where the
// pointers they load and store through allow, a second layout of them that reaches
// memory through host addresses.
//
// In that layout a pointer whose low two bits are 0 where the loop starts, and that
// the passes only step by constants and use as the base of loads and stores, holds
// its host address for the length of the passes: each access is one instruction at
// a displacement known from how far the pointer has moved and from the byte order.
// A table base (a register the passes leave alone, added to an index that an andi
// just made) holds its host address too; its loads take the index with the byte
// order's bits flipped. Guards at the head check the low bits and that no address
// the passes form wraps in 32 bits; where one fails, the first layout runs. At the
// end of the passes each such pointer is a MIPS address again.

#include "modcompiler/live/live_generator.h"
#include "modcompiler/live/live_generator_counters.h"
#include "modcompiler/plan/register_flow.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace N64Vuderu {

using namespace asmjit;

namespace {

// The most an access of the host layout may lie from its pointer's start.
constexpr int32_t kMaxReach = 4096;

// Byte order bits of an access of `size` bytes.
uint32_t swap_of(uint32_t size) { return size == 1 ? 3 : size == 2 ? 2 : 0; }

// The bytes a load or store moves, or 0 for none of the ones the host layout makes.
uint32_t access_size(const Instruction& x) {
    switch (x.opcode()) {
    case 0x20: case 0x24: case 0x28: return 1;  // lb lbu sb
    case 0x21: case 0x25: case 0x29: return 2;  // lh lhu sh
    case 0x23: case 0x2B: return 4;             // lw sw
    default: return 0;
    }
}

bool is_store(const Instruction& x) { return x.opcode() >= 0x28; }

}  // namespace

uint32_t LiveGenerator::emit_counted_loop(const CountedLoop& loop, std::span<const Instruction> ins) {
    live_generator_counters().counted_loops.fetch_add(1, std::memory_order_relaxed);
    counted_ = CountedLayout{};
    std::vector<size_t> pass;
    for (size_t k = loop.head; k < loop.branch; ++k) pass.push_back(k);
    pass.push_back(loop.branch + 1);
    const auto fused_at = [&](size_t j) { return j < fused_.size() ? fused_[j] : int16_t{-1}; };
    // What each register does in the passes.
    uint32_t lane_bases = 0, table_bases = 0, stepped = 0, other_reads = 0, other_writes = 0, bad = 0;
    std::array<int32_t, 32> moved{}, reach{};
    for (uint32_t p = 0; p < loop.passes; ++p)
        for (size_t at = 0; at < pass.size(); ++at) {
            const size_t j = pass[at];
            const Instruction& x = ins[j];
            const uint32_t reads = register_reads(x), writes = register_writes(x);
            const int rs = static_cast<int>(x.rs()), rt = static_cast<int>(x.rt());
            const uint32_t size = access_size(x);
            const int16_t fuse = fused_at(j);
            if (x.opcode() == 0x09 && rs == rt && rt != 0) {  // addiu r, r, imm: a step
                stepped |= 1u << rt;
                moved[rt] += x.simm16();
                reach[rt] = std::max(reach[rt], std::abs(moved[rt]));
                const bool planned = written_[rt] && j < flow_.writes.size() && ((flow_.writes[j] >> rt) & 1) != 0;
                if (!planned) bad |= 1u << rt;
                continue;
            }
            other_writes |= writes;
            if (fuse == 0x4000) continue;  // an address only its load reads: counted there
            if (size != 0 && !is_store(x) && fuse >= 0) {
                // base + index, the sum the addu before would have made: a table when
                // the index comes from an andi earlier in this pass.
                const int a = fuse >> 8, b = fuse & 0xFF;
                const auto limit_of = [&](int r) -> int32_t {
                    for (size_t back = at - 1; back-- > 0;) {
                        const Instruction& w = ins[pass[back]];
                        if (((register_writes(w) >> r) & 1) == 0) continue;
                        return w.opcode() == 0x0C && static_cast<int>(w.rt()) == r ? static_cast<int32_t>(w.imm16()) : -1;
                    }
                    return -1;
                };
                int base = -1;
                int32_t limit = -1;
                if (at >= 2 && a != b) {
                    if ((limit = limit_of(b)) >= 0)
                        base = a;
                    else if ((limit = limit_of(a)) >= 0)
                        base = b;
                }
                if (base > 0) {
                    table_bases |= 1u << base;
                    reach[base] = std::max(reach[base], limit + std::abs(x.simm16()) + 3);
                } else {
                    other_reads |= (1u << a) | (1u << b);
                }
                continue;
            }
            if (size != 0 && rs != 0) {
                lane_bases |= 1u << rs;
                const int32_t where = moved[rs] + x.simm16();
                if (size > 1 && (where % static_cast<int32_t>(size)) != 0) bad |= 1u << rs;
                reach[rs] = std::max(reach[rs], std::abs(where) + 3);
                // A store of the pointer itself reads its value.
                other_reads |= (reads & ~(1u << rs)) | (is_store(x) && rt == rs ? 1u << rs : 0u);
                continue;
            }
            other_reads |= reads;
        }
    for (int r = 1; r < 32; ++r) {
        const uint32_t bit = 1u << r;
        const bool lane = (lane_bases & bit) && !(table_bases & bit);
        const bool table = (table_bases & bit) && !(lane_bases & bit) && !(stepped & bit);
        if (!lane && !table) continue;
        if ((other_reads & bit) || (other_writes & bit) || (bad & bit) || pinned_slot_[r] < 0 || reach[r] > kMaxReach)
            continue;
        // Made a MIPS address again, a register holds a sign-extended word: one the
        // passes do not step must hold one already.
        const bool word = loop.head < flow_.word_in.size() && ((flow_.word_in[loop.head] >> r) & 1) != 0;
        if (!(stepped & bit) && !word) continue;
        counted_.converted |= bit;
        counted_.margin[r] = reach[r] + 4;
        counted_.total[r] = moved[r];
    }
    // The counter: known at every instruction when shift counts are all that read it.
    counted_.active = true;
    counted_.counter = loop.relative ? 0 : loop.counter;
    for (size_t j : pass) {
        const Instruction& x = ins[j];
        if (x.opcode() == 0x09 && static_cast<int>(x.rt()) == loop.counter && x.rs() == x.rt()) continue;
        if (!((register_reads(x) >> loop.counter) & 1)) continue;
        const bool shift_count = x.opcode() == 0 && (x.funct() == 4 || x.funct() == 6 || x.funct() == 7) &&
                                 static_cast<int>(x.rs()) == loop.counter && static_cast<int>(x.rt()) != loop.counter;
        if (!shift_count) counted_.counter = 0;
    }
    if (counted_.counter != 0) live_generator_counters().counted_known_counters.fetch_add(1, std::memory_order_relaxed);
    counted_.start = counted_.value = loop.start;
    counted_.final_value = static_cast<int32_t>(static_cast<uint32_t>(loop.start) +
                                                static_cast<uint32_t>(loop.step) * loop.passes);
    for (size_t at = 0; at + 1 < pass.size(); ++at) counted_.next.emplace_back(pass[at], ins[pass[at + 1]]);
    if (counted_.converted == 0) return 1;

    x86::Assembler& a = emitter_.a();
    const auto host = [&](int n) { return slots_[pinned_slot_[n]].host; };
    counted_.generic = a.newLabel();
    counted_.join = a.newLabel();
    // Guards: low bits 0, and [address - margin, address + margin] inside the 32-bit
    // range. With the margin a multiple of 4, the address less the margin, rotated
    // right by two, is at most (2^32 - 2 margin) / 4 only where both hold (low bits
    // left rotate to the top).
    for (int r = 1; r < 32; ++r) {
        if (!((counted_.converted >> r) & 1)) continue;
        const int32_t margin = (counted_.margin[r] + 3) & ~3;
        a.lea(x86::eax, x86::ptr(host(r), -margin));
        if (bmi2_) {
            a.rorx(x86::eax, x86::eax, 2);
        } else {
            a.ror(x86::eax, 2);
        }
        a.cmp(x86::eax, static_cast<int32_t>((0x100000000ull - 2 * static_cast<uint64_t>(margin)) >> 2));
        a.ja(counted_.generic);
    }
    // Host addresses: the RDRAM base register + the address, each already as far on
    // as the passes step it (the accesses reach back from there).
    for (int r = 1; r < 32; ++r) {
        if (!((counted_.converted >> r) & 1)) continue;
        a.lea(x86::eax, x86::ptr(host(r), counted_.total[r]));
        a.lea(host(r), x86::ptr(reg::ram, x86::rax));
    }
    counted_.saved_slots = slots_;
    counted_.saved_victim = next_victim_;
    counted_.host = true;
    flags_end_ = UINT32_MAX;
    live_generator_counters().counted_host_layouts.fetch_add(1, std::memory_order_relaxed);
    live_generator_counters().counted_host_registers.fetch_add(static_cast<uint64_t>(std::popcount(counted_.converted)),
                                                              std::memory_order_relaxed);
    return 2;
}

void LiveGenerator::end_counted_version() {
    x86::Assembler& a = emitter_.a();
    if (counted_.counter != 0) {  // the counter as the passes leave it
        const int c = counted_.counter;
        const x86::Gp out = gpr_output(c, false);
        a.mov(out, int64_t{counted_.final_value});
        if (pinned_slot_[c] >= 0) {
            slots_[pinned_slot_[c]].dirty = true;
            slots_[pinned_slot_[c]].narrow = false;
        } else {
            write_gpr(c, out, true);
        }
        counted_.value = counted_.start;
    }
    if (counted_.converted == 0) {
        counted_ = CountedLayout{};
        return;
    }
    // Both layouts leave the same state: the cached registers written back, every
    // pinned register the passes wrote or held as a host address whole.
    const auto settle = [&] {
        for (HostSlot& slot : slots_)
            if (slot.pinned && slot.narrow && (slot.dirty || ((counted_.converted >> slot.reg) & 1))) {
                a.movsxd(slot.host, slot.host.r32());
                slot.narrow = false;
            }
        flush();
        flags_end_ = UINT32_MAX;
    };
    if (counted_.host) {
        for (int r = 1; r < 32; ++r)
            if ((counted_.converted >> r) & 1) {
                HostSlot& slot = slots_[pinned_slot_[r]];
                a.sub(slot.host, reg::ram);  // the address, zero-extended: made whole
                a.movsxd(slot.host, slot.host.r32());
                slot.narrow = false;
            }
        settle();
        a.jmp(counted_.join);
        a.bind(counted_.generic);
        // The dirty marks the host layout left hold for the other one too: the same
        // instructions write the same registers.
        std::vector<HostSlot> after = slots_;
        slots_ = counted_.saved_slots;
        next_victim_ = counted_.saved_victim;
        counted_.host = false;
        counted_.after = std::move(after);
        return;
    }
    settle();
    // The two layouts meet: a register dirty after either is dirty past the join.
    for (size_t i = 0; i < slots_.size() && i < counted_.after.size(); ++i)
        if (slots_[i].pinned) slots_[i].dirty = slots_[i].dirty || counted_.after[i].dirty;
    a.bind(counted_.join);
    counted_ = CountedLayout{};
}

// The known counter's steps and the shifts it counts; loads through a pointer or
// table base holding its host address, and the steps of such a pointer.
bool LiveGenerator::emit_counted_binary(const BinaryOp& op, const InstructionContext& ctx) {
    if (counted_.counter != 0 && emit_counted_shift(op, ctx)) return true;
    if (!counted_.host) return false;
    const bool is_load = op.type == BinaryOpType::LW || op.type == BinaryOpType::LH ||
                         op.type == BinaryOpType::LHU || op.type == BinaryOpType::LB || op.type == BinaryOpType::LBU;
    x86::Assembler& a = emitter_.a();
    const auto converted = [&](int n) { return n > 0 && ((counted_.converted >> n) & 1) != 0; };
    const auto host = [&](int n) { return slots_[pinned_slot_[n]].host; };
    if (op.type == BinaryOpType::Add32 && converted(ctx.rs) && ctx.rt == ctx.rs && op.operands.operands[1] == Operand::ImmS16) {
        const int32_t step = static_cast<int16_t>(ctx.imm16);
        // Made once, at the end of the passes: the accesses reach from the start.
        counted_.moved[ctx.rt] += step;
        slots_[pinned_slot_[ctx.rt]].dirty = true;
        return true;
    }
    if (!is_load) return false;
    const uint32_t size = op.type == BinaryOpType::LW ? 4 : op.type == BinaryOpType::LH || op.type == BinaryOpType::LHU ? 2 : 1;
    const uint32_t swap = swap_of(size);
    const int32_t offset = static_cast<int16_t>(ctx.imm16);
    const int out_n = ctx.rt;
    const int16_t fuse = index_ < fused_.size() ? fused_[index_] : int16_t{-1};
    x86::Mem at;
    if (fuse >= 0 && fuse != 0x4000) {
        const int x = fuse >> 8, y = fuse & 0xFF;
        const int base = converted(x) ? x : converted(y) ? y : -1;
        if (base < 0) return false;
        const int index = base == x ? y : x;
        const x86::Gp i = gpr_source(index, x86::rcx, true);
        // The index, which an andi made small and whole, with its bytes' order flipped:
        // in place where the load overwrites it.
        const x86::Gp w = index == out_n && gpr_output(out_n, false) == i ? i : x86::rcx;
        if (offset != 0)
            a.lea(w.r32(), x86::ptr(i, offset));
        else if (w != i || swap == 0)
            a.mov(w.r32(), i.r32());
        if (swap != 0) a.xor_(w.r32(), swap);
        at = x86::ptr(host(base), w.r64(), 0, 0, size);
    } else {
        if (!converted(ctx.rs)) return false;
        at = x86::ptr(host(ctx.rs), ((counted_.moved[ctx.rs] + offset) ^ static_cast<int32_t>(swap)) - counted_.total[ctx.rs],
                      size);
    }
    const bool keep_low = narrow_def(out_n);
    const x86::Gp out = gpr_output(out_n, false);
    switch (op.type) {
    case BinaryOpType::LW: keep_low ? a.rex().mov(out.r32(), at) : a.movsxd(out, at); break;
    case BinaryOpType::LH: a.movsx(out, at); break;
    case BinaryOpType::LHU: a.movzx(out.r32(), at); break;
    case BinaryOpType::LB: a.movsx(out, at); break;
    default: a.movzx(out.r32(), at); break;
    }
    write_gpr(out_n, out, !(op.type == BinaryOpType::LW && keep_low),
              (op.type == BinaryOpType::LW && keep_low) || op.type == BinaryOpType::LHU || op.type == BinaryOpType::LBU);
    return true;
}

bool LiveGenerator::emit_counted_shift(const BinaryOp& op, const InstructionContext& ctx) {
    const int c = counted_.counter;
    x86::Assembler& a = emitter_.a();
    if (op.type == BinaryOpType::Add32 && ctx.rt == c && ctx.rs == c && op.operands.operands[1] == Operand::ImmS16) {
        counted_.value = static_cast<int32_t>(static_cast<uint32_t>(counted_.value) +
                                              static_cast<uint32_t>(static_cast<int16_t>(ctx.imm16)));
        return true;
    }
    const bool shift = op.type == BinaryOpType::Sll32 || op.type == BinaryOpType::Srl32 || op.type == BinaryOpType::Sra32;
    if (!shift || op.operands.operands[1] != Operand::Rs || ctx.rs != c) return false;
    const uint32_t count = static_cast<uint32_t>(counted_.value) & 31;
    const int out_n = ctx.rd;
    if (out_n == 0) return true;
    const bool arithmetic = op.type == BinaryOpType::Sra32;
    // srav shifts the whole 64-bit value and keeps the low half's sign extension.
    const x86::Gp value = gpr_source(ctx.rt, x86::rcx, !arithmetic);
    const x86::Gp out = gpr_output(out_n, false);
    if (arithmetic) {
        if (out != value) a.mov(out, value);
        a.sar(out, count);
        a.movsxd(out, out.r32());
        write_gpr(out_n, out, true);
        return true;
    }
    // An srl whose output the next instruction masks in place to fewer bits than are
    // left: a rotation, the bits it brings to the top cleared there.
    const auto next = std::find_if(counted_.next.begin(), counted_.next.end(),
                                   [&](const auto& n) { return n.first == index_; });
    const bool masked = bmi2_ && op.type == BinaryOpType::Srl32 && count != 0 && next != counted_.next.end() &&
                        next->second.opcode() == 0x0C && static_cast<int>(next->second.rs()) == out_n &&
                        static_cast<int>(next->second.rt()) == out_n &&
                        (uint64_t{next->second.imm16()} >> (32 - count)) == 0;
    if (masked) {
        a.rorx(out.r32(), value.r32(), count);
        write_gpr(out_n, out, true, true);  // as the srl's value to the andi that reads it
        return true;
    }
    const x86::Gp w = out == x86::rax ? x86::eax : out.r32();
    if (w != value.r32()) a.mov(w, value.r32());
    if (count != 0) op.type == BinaryOpType::Srl32 ? a.shr(w, count) : a.shl(w, count);
    // A logical shift right by at least one leaves the upper half zero.
    const bool whole = (op.type == BinaryOpType::Srl32 && count != 0) || !narrow_def(out_n);
    if (whole && !(op.type == BinaryOpType::Srl32 && count != 0)) a.movsxd(out, w);
    write_gpr(out_n, out, whole, !whole || (op.type == BinaryOpType::Srl32 && count != 0));
    return true;
}

bool LiveGenerator::emit_counted_store(const StoreOp& op, const InstructionContext& ctx) {
    if (ctx.rs == 0 || !((counted_.converted >> ctx.rs) & 1) || op.value_input != Operand::Rt) return false;
    if (op.type != StoreOpType::SW && op.type != StoreOpType::SH && op.type != StoreOpType::SB) return false;
    x86::Assembler& a = emitter_.a();
    const uint32_t size = op.type == StoreOpType::SW ? 4 : op.type == StoreOpType::SH ? 2 : 1;
    const int32_t offset = static_cast<int16_t>(ctx.imm16);
    const x86::Mem at = x86::ptr(slots_[pinned_slot_[ctx.rs]].host,
                                 ((counted_.moved[ctx.rs] + offset) ^ static_cast<int32_t>(swap_of(size))) -
                                     counted_.total[ctx.rs],
                                 size);
    const int value_n = ctx.rt;
    if (value_n == 0) {
        a.mov(at, 0);
        return true;
    }
    const x86::Gp value = gpr_source(value_n, x86::rdx, true);
    if (size == 4)
        a.mov(at, value.r32());
    else if (size == 2)
        a.mov(at, value.r16());
    else
        a.mov(at, value.r8());
    return true;
}

}  // namespace N64Vuderu
