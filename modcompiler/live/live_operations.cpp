// The operation slots of the live generator: two-operand and one-operand
// operations, stores, multiply and divide. General registers are read and
// written through the register cache; HI, LO and the condition flag live in
// registers. Addresses are formed in 32 bits, as the C form forms them, and
// taken zero-extended from the RDRAM base register (see Emitter), so every access
// stays inside the RDRAM reservation.

#include "modcompiler/translate/float_helpers.h"
#include "modcompiler/live/live_generator.h"
#include "modcompiler/live/live_generator_counters.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace N64Vuderu {

using namespace asmjit;
using B = BinaryOpType;
using U = UnaryOpType;
using O = Operand;

namespace {

bool is_u32l(Operand o) { return o == O::FdU32L || o == O::FsU32L || o == O::FtU32L; }
bool is_reserved(Operand o) { return o == O::FdReserved || o == O::FsReserved || o == O::FtReserved; }
bool is_single(Operand o) { return o == O::Fd || o == O::Fs || o == O::Ft; }
bool is_double(Operand o) { return o == O::FdDouble || o == O::FsDouble || o == O::FtDouble; }

int float_register(Operand o, const InstructionContext& ctx) {
    switch (float_register_group(o)) {
    case 'd': return ctx.fd;
    case 's': return ctx.fs;
    case 't': return ctx.ft;
    default: return -1;
    }
}

bool writes_zero_register(Operand output, const InstructionContext& ctx) {
    return (output == O::Rd && ctx.rd == 0) || (output == O::Rs && ctx.rs == 0) || (output == O::Rt && ctx.rt == 0);
}

int gpr_number(Operand o, const InstructionContext& ctx) {
    switch (o) {
    case O::Rd: return ctx.rd;
    case O::Rs: return ctx.rs;
    case O::Rt: return ctx.rt;
    default: return -1;
    }
}

// The 32-bit word of float register n: even registers at their own slot, odd
// ones through f_odd (loaded into `pointer`) in either FR mode.
x86::Mem u32l_slot(x86::Assembler& a, int n, const x86::Gp& pointer) {
    if (n % 2 == 0) return Emitter::fpr32(n);
    a.mov(pointer, x86::qword_ptr(reg::ctx, kFOddOffset));
    return x86::dword_ptr(pointer, 8 * (n - 1));
}

}  // namespace

bool LiveGenerator::load_reloc_address(const x86::Gp& dst, const InstructionContext& ctx) {
    const int32_t* table = ctx.reloc_tag_as_reference ? inputs_.reference_section_addresses
                                                      : inputs_.local_section_addresses;
    uint32_t section = ctx.reloc_section_index;
    if (!ctx.reloc_tag_as_reference && !inputs_.base_section_indices.empty()) {
        if (section >= inputs_.base_section_indices.size()) return false;
        section = inputs_.base_section_indices[section];
    }
    if (!table) return false;
    x86::Assembler& a = emitter_.a();
    a.mov(dst, reinterpret_cast<uint64_t>(table + section));
    a.mov(dst.r32(), x86::dword_ptr(dst));
    if (ctx.reloc_target_section_offset != 0) a.add(dst.r32(), ctx.reloc_target_section_offset);
    return true;
}

// An integer view of an operand into `dst` (64 bits; float words zero-extended).
bool LiveGenerator::load_int(const x86::Gp& dst, Operand operand, const InstructionContext& ctx) {
    x86::Assembler& a = emitter_.a();
    switch (operand) {
    case O::Rd:
    case O::Rs:
    case O::Rt: {
        read_gpr(dst, gpr_number(operand, ctx));
        return true;
    }
    case O::Fd:
    case O::Fs:
    case O::Ft:
    case O::FdU32L:
    case O::FsU32L:
    case O::FtU32L: {
        const int n = float_register(operand, ctx);
        if (fpr_pinned(n)) {
            a.movd(dst.r32(), fpr_xmm(n));
            return true;
        }
        if (is_u32l(operand)) {
            // An odd register's word may be the upper half of its even partner's slot.
            if (n % 2 != 0 && fpr_pinned(n - 1) && ((fpr_written_ >> (n - 1)) & 1)) fpr_store(n - 1);
            a.mov(dst.r32(), u32l_slot(a, n, x86::rdx));
            return true;
        }
        a.mov(dst.r32(), Emitter::fpr32(n));
        return true;
    }
    case O::FdDouble:
    case O::FsDouble:
    case O::FtDouble:
    case O::FdU64:
    case O::FsU64:
    case O::FtU64: {
        const int n = float_register(operand, ctx);
        fpr_pinned(n) ? a.movq(dst, fpr_xmm(n)) : a.mov(dst, Emitter::fpr64(n));
        return true;
    }
    case O::ImmU16: a.mov(dst.r32(), uint32_t{ctx.imm16}); return true;
    case O::ImmS16: a.mov(dst, int64_t{static_cast<int16_t>(ctx.imm16)}); return true;
    case O::Sa: a.mov(dst.r32(), static_cast<uint32_t>(ctx.sa)); return true;
    case O::Sa32: a.mov(dst.r32(), static_cast<uint32_t>(ctx.sa + 32)); return true;
    case O::Cop1cs:
        if (cond_taken_) return false;
        a.mov(dst, reg::cond);
        return true;
    case O::Hi:
    case O::Lo:
        if (operand == O::Hi ? hi_taken_ : lo_taken_) return false;
        a.mov(dst, operand == O::Hi ? reg::hi : reg::lo);
        return true;
    case O::Zero: a.xor_(dst.r32(), dst.r32()); return true;
    default: return false;
    }
}

// Writes `src` to an operand: 64 bits, or the low 32 for single and U32L kinds.
bool LiveGenerator::store_int(const x86::Gp& src, Operand operand, const InstructionContext& ctx) {
    x86::Assembler& a = emitter_.a();
    switch (operand) {
    case O::Rd:
    case O::Rs:
    case O::Rt: {
        write_gpr(gpr_number(operand, ctx), src, true);  // the general forms make whole values
        return true;
    }
    case O::Fd:
    case O::Fs:
    case O::Ft:
    case O::FdU32L:
    case O::FsU32L:
    case O::FtU32L: {
        const int n = float_register(operand, ctx);
        if (fpr_single(n)) {  // its xmm register holds only the word
            a.movd(fpr_xmm(n), src.r32());
            return true;
        }
        if (fpr_pinned(n)) {  // the low half of its slot: merged (xmm1 is scratch)
            a.movd(x86::xmm1, src.r32());
            a.movss(fpr_xmm(n), x86::xmm1);
            return true;
        }
        if (is_u32l(operand)) {
            // An odd register's word may be the upper half of its even partner's slot
            // (FR = 0): the partner goes through its slot around the store.
            const bool partner = n % 2 != 0 && fpr_pinned(n - 1);
            if (partner && ((fpr_written_ >> (n - 1)) & 1)) fpr_store(n - 1);
            a.mov(u32l_slot(a, n, src == x86::rdx ? x86::rcx : x86::rdx), src.r32());
            if (partner) a.movsd(fpr_xmm(n - 1), Emitter::fpr64(n - 1));
            return true;
        }
        a.mov(Emitter::fpr32(n), src.r32());
        return true;
    }
    case O::FdDouble:
    case O::FsDouble:
    case O::FtDouble:
    case O::FdU64:
    case O::FsU64:
    case O::FtU64: {
        const int n = float_register(operand, ctx);
        fpr_pinned(n) ? a.movq(fpr_xmm(n), src) : a.mov(Emitter::fpr64(n), src);
        return true;
    }
    case O::Cop1cs:
        if (cond_taken_) return false;
        a.mov(reg::cond, src);
        return true;
    case O::Hi:
    case O::Lo:
        if (!(operand == O::Hi ? keep_hi_ : keep_lo_)) return true;  // never read
        if (operand == O::Hi ? hi_taken_ : lo_taken_) return false;
        a.mov(operand == O::Hi ? reg::hi : reg::lo, src);
        return true;
    default: return false;
    }
}

bool LiveGenerator::float_slot(Operand operand, const InstructionContext& ctx, x86::Mem& slot) {
    const int n = float_register(operand, ctx);
    if (n < 0 || is_u32l(operand) || is_reserved(operand)) return false;
    slot = is_single(operand) ? Emitter::fpr32(n) : Emitter::fpr64(n);
    return true;
}

asmjit::Operand LiveGenerator::float_operand(Operand operand, const InstructionContext& ctx) {
    const int n = float_register(operand, ctx);
    if (fpr_pinned(n)) return fpr_xmm(n);
    x86::Mem slot;
    if (!float_slot(operand, ctx, slot)) return asmjit::Operand();
    return slot;
}

bool LiveGenerator::write_float(Operand operand, const InstructionContext& ctx, const x86::Xmm& value) {
    x86::Assembler& a = emitter_.a();
    const int n = float_register(operand, ctx);
    const bool single = is_single(operand);
    if (fpr_pinned(n)) {
        // A single into a register used as 64 bits merges into its low half; the rest
        // (a double, or a register used only as a single) is copied whole.
        if (fpr_xmm(n) != value) single && !fpr_single(n) ? a.movss(fpr_xmm(n), value) : a.movaps(fpr_xmm(n), value);
        return true;
    }
    x86::Mem slot;
    if (!float_slot(operand, ctx, slot)) return false;
    single ? a.movss(slot, value) : a.movsd(slot, value);
    return true;
}

namespace {

bool is_gpr(Operand o) { return o == O::Rd || o == O::Rs || o == O::Rt; }

// The value of an immediate operand kind, as the general form loads it.
bool immediate_of(Operand o, const InstructionContext& ctx, int64_t& value) {
    switch (o) {
    case O::ImmU16: value = ctx.imm16; return true;
    case O::ImmS16: value = static_cast<int16_t>(ctx.imm16); return true;
    case O::Sa: value = ctx.sa; return true;
    case O::Sa32: value = ctx.sa + 32; return true;
    default: return false;
    }
}

}  // namespace

// Where a source register is: its host register when pinned or cached, else loaded
// into a free host register of the pool or, when none is free, into `scratch`
// (so no register handed out before is evicted).
x86::Gp LiveGenerator::gpr_source(int n, const x86::Gp& scratch, bool low) {
    if (n == 0) {
        emitter_.a().xor_(scratch.r32(), scratch.r32());
        return scratch;
    }
    if (pinned_slot_[n] >= 0) {
        const x86::Gp host = slots_[pinned_slot_[n]].host;
        if (low || !narrow(n) || !word_here(n)) return host;
        if (zext_here(n)) {  // whole into the scratch: the host register stays zero-extended
            emitter_.a().movsxd(scratch, host.r32());
            return scratch;
        }
        // Made whole in place: later reads and the write-back need not.
        emitter_.a().movsxd(host, host.r32());
        slots_[pinned_slot_[n]].narrow = false;
        return host;
    }
    HostSlot* free = nullptr;
    for (HostSlot& slot : slots_) {
        if (slot.reg == n) return slot.host;
        if (!free && !slot.pinned && slot.reg < 0) free = &slot;
    }
    const x86::Gp dst = free ? free->host : scratch;
    if (free) {
        *free = {free->host, n, false, false};
        note_host(free->host);
    }
    emitter_.a().mov(dst, Emitter::gpr(n));
    return dst;
}

// Where an output is computed: its pinned or cached host register, else a free one
// of the pool (holding the current value when the operation also reads it), else rax.
x86::Gp LiveGenerator::gpr_output(int n, bool also_read) {
    if (pinned_slot_[n] >= 0) return slots_[pinned_slot_[n]].host;
    HostSlot* free = nullptr;
    for (HostSlot& slot : slots_) {
        if (slot.reg == n) return slot.host;
        if (!free && !slot.pinned && slot.reg < 0) free = &slot;
    }
    if (!free) return x86::rax;
    *free = {free->host, n, false, false};
    note_host(free->host);
    if (also_read) emitter_.a().mov(free->host, Emitter::gpr(n));
    return free->host;
}

// The RDRAM operand of base + offset formed in 32 bits, with the byte or half swap:
// the 32-bit lea forms the zero-extended index in one instruction. A base register
// holding its value zero-extended is the index itself: base + offset past 2^32 or
// below 0 falls where the wrapped address does, or faults as it does (Emitter).
x86::Mem LiveGenerator::rdram_at(const x86::Gp& base, int32_t offset, uint32_t swap, uint32_t size, int base_n) {
    x86::Assembler& a = emitter_.a();
    if (swap == 0 && base_n > 0 && zext_here(base_n) && base == slots_[pinned_slot_[base_n]].host) {
        live_generator_counters().direct_accesses.fetch_add(1, std::memory_order_relaxed);
        return x86::ptr(reg::ram, base, 0, offset, size);
    }
    a.lea(x86::eax, x86::ptr(base, offset));
    if (swap != 0) a.xor_(x86::eax, swap);
    return x86::ptr(reg::ram, x86::rax, 0, 0, size);
}

// The addiu of a relocated lower half to its lui's register: the whole address in
// one load of the section's address. A lui left for it is made first when the two
// do not name the same target after all.
bool LiveGenerator::emit_relocated_pair(const BinaryOp& op, const InstructionContext& ctx) {
    if (index_ >= reloc_pairs_.size() || reloc_pairs_[index_] == 0) return false;
    const auto found = std::find_if(reloc_luis_.begin(), reloc_luis_.end(),
                                    [&](const RelocLui& l) { return l.index == reloc_pairs_[index_] - 1; });
    if (found == reloc_luis_.end()) return false;  // no skipped lui then
    const RelocLui lui = *found;
    const bool same = ctx.reloc_type == 6 && op.type == B::Add32 && is_gpr(op.output) && op.operands.operands[0] == O::Rs &&
                      (op.operands.operands[1] == O::ImmS16 || op.operands.operands[1] == O::ImmU16) &&
                      ctx.rs == lui.ctx.rt && lui.ctx.reloc_section_index == ctx.reloc_section_index &&
                      lui.ctx.reloc_tag_as_reference == ctx.reloc_tag_as_reference &&
                      lui.ctx.reloc_target_section_offset == ctx.reloc_target_section_offset;
    x86::Assembler& a = emitter_.a();
    if (!same) {
        if (!lui.made) {  // the upper half, as the lui makes it
            if (!load_reloc_address(x86::rax, lui.ctx)) return false;
            a.add(x86::eax, 0x8000);
            a.and_(x86::eax, 0xFFFF0000u);
            a.movsxd(x86::rax, x86::eax);
            write_gpr(lui.ctx.rt, x86::rax, true);
        }
        return false;
    }
    const int out_n = gpr_number(op.output, ctx);
    const x86::Gp out = gpr_output(out_n, false);
    if (!load_reloc_address(out, ctx)) return false;
    const bool keep_low = narrow_def(out_n);
    if (!keep_low) a.movsxd(out, out.r32());
    write_gpr(out_n, out, !keep_low, keep_low);
    return true;
}

// A multiplication by a constant made as a shift and an addition or subtraction
// (see multiplied_): one lea or imul at the second, the shift makes nothing.
bool LiveGenerator::emit_shift_multiply(const BinaryOp& op, const InstructionContext& ctx) {
    if (multiplied_[index_] == 0) return op.type == B::Sll32;
    if (op.type != B::Add32 && op.type != B::Sub32) return false;
    x86::Assembler& a = emitter_.a();
    const int out_n = gpr_number(op.output, ctx);
    const uint32_t multiplier = static_cast<uint32_t>(multiplied_[index_]);
    const x86::Gp value = gpr_source(static_cast<int>(multiplied_[index_] >> 32), x86::rcx, true);
    const x86::Gp out = gpr_output(out_n, false);
    if (multiplier == 3 || multiplier == 5 || multiplier == 9)
        a.lea(out.r32(), x86::ptr(value, value, static_cast<uint32_t>(std::countr_zero(multiplier - 1))));
    else
        a.imul(out.r32(), value.r32(), static_cast<int32_t>(multiplier));
    const bool keep_low = narrow_def(out_n);
    if (!keep_low) a.movsxd(out, out.r32());
    write_gpr(out_n, out, !keep_low, keep_low);
    return true;
}

// An srl into another register that only an and clearing its top bits reads
// (see masked_): a rotation, into the and's output where that may take it.
bool LiveGenerator::emit_masked_shift(const BinaryOp& op, const InstructionContext& ctx) {
    const auto& kinds = op.operands.operands;
    x86::Assembler& a = emitter_.a();
    const int out_n = gpr_number(op.output, ctx);
    const x86::Gp value = gpr_source(gpr_number(kinds[0], ctx), x86::rcx, true);
    const int into = static_cast<int>((masked_[index_] >> 1) & 31);
    if (into != 0 && pinned_slot_[into] >= 0) {  // into the and's output: nothing else reads it before
        a.rorx(slots_[pinned_slot_[into]].host.r32(), value.r32(), static_cast<uint32_t>(ctx.sa & 31));
        redirected_at_ = masked_[index_] >> 8;
        redirected_reg_ = out_n;
        return true;
    }
    const x86::Gp out = gpr_output(out_n, false);
    a.rorx(out.r32(), value.r32(), static_cast<uint32_t>(ctx.sa & 31));
    write_gpr(out_n, out, true, true);  // as the srl's value to the one and that reads it
    return true;
}

// A word rotation made as two shifts and an or (see rotated_): the or rotates, the
// shifts make nothing.
bool LiveGenerator::emit_word_rotation(const BinaryOp& op, const InstructionContext& ctx) {
    const bool shift = op.type == B::Srl32 || op.type == B::Sll32;
    if (rotated_[index_] == 0x4000) return shift;
    if (op.type != B::Or) return false;
    x86::Assembler& a = emitter_.a();
    const int out_n = gpr_number(op.output, ctx);
    const uint32_t right = static_cast<uint32_t>(rotated_[index_] & 31);
    const x86::Gp value = gpr_source(rotated_[index_] >> 8, x86::rcx, true);
    const x86::Gp out = gpr_output(out_n, false);
    if (bmi2_) {
        a.rorx(out.r32(), value.r32(), right);
    } else {
        if (out != value) a.mov(out.r32(), value.r32());
        a.ror(out.r32(), right);
    }
    // Bit 31 of the rotation is the sll's, whose sign the or's upper half holds.
    const bool keep_low = narrow_def(out_n);
    if (!keep_low) a.movsxd(out, out.r32());
    write_gpr(out_n, out, !keep_low, keep_low);
    return true;
}

// A lui's partner (see folded_): the constant it makes, unless its readers take it.
bool LiveGenerator::emit_folded_constant(const BinaryOp& op, const InstructionContext& ctx) {
    if (index_ < unmade_.size() && unmade_[index_]) return true;  // taken by its readers
    const int n = gpr_number(op.output, ctx);
    const x86::Gp out = gpr_output(n, false);
    const int64_t value = *folded_[index_];
    if (narrow_def(n)) {  // its low half, zero-extended
        emitter_.a().mov(out.r32(), static_cast<uint32_t>(value));
        write_gpr(n, out, false, true);
    } else {
        emitter_.a().mov(out, value);
        write_gpr(n, out, true, value >= 0 && value <= INT32_MAX);
    }
    return true;
}

// sllv and srlv, whose count is a register.
bool LiveGenerator::emit_variable_shift(const BinaryOp& op, const InstructionContext& ctx) {
    const auto& kinds = op.operands.operands;
    // They shift the low half by the count's low five bits, which x86's
    // shifts of a 32-bit register take from cl as they stand.
    x86::Assembler& a = emitter_.a();
    const int out_n = gpr_number(op.output, ctx);
    if (bmi2_) {  // shlx and shrx take the count from any register
        const x86::Gp count = gpr_source(gpr_number(kinds[1], ctx), x86::rcx, true);
        const x86::Gp value = gpr_source(gpr_number(kinds[0], ctx), x86::rax, true);
        const x86::Gp out = gpr_output(out_n, false);
        op.type == B::Sll32 ? a.shlx(out.r32(), value.r32(), count.r32())
                            : a.shrx(out.r32(), value.r32(), count.r32());
        const bool keep_low = narrow_def(out_n);
        if (!keep_low) a.movsxd(out, out.r32());
        write_gpr(out_n, out, !keep_low, keep_low);
        return true;
    }
    const x86::Gp count = gpr_source(gpr_number(kinds[1], ctx), x86::rcx, true);
    if (count != x86::rcx) a.mov(x86::ecx, count.r32());
    const x86::Gp value = gpr_source(gpr_number(kinds[0], ctx), x86::rax, true);
    if (value != x86::rax) a.mov(x86::eax, value.r32());
    op.type == B::Sll32 ? a.shl(x86::eax, x86::cl) : a.shr(x86::eax, x86::cl);
    const x86::Gp out = gpr_output(out_n, false);
    if (narrow_def(out_n))
        a.mov(out.r32(), x86::eax);
    else
        a.movsxd(out, x86::eax);
    write_gpr(out_n, out, false, narrow_def(out_n));
    return true;
}

// A set-on-compare: from the carry of the addition before it (see carries_), at the
// branch that alone reads it (see flag_branches_), or made, its flags kept for a
// branch right after.
bool LiveGenerator::emit_fast_compare(const BinaryOp& op, const InstructionContext& ctx, bool has_imm, int n1,
                                      int8_t carry) {
    const auto& kinds = op.operands.operands;
    x86::Assembler& a = emitter_.a();
    const int out_n = gpr_number(op.output, ctx);
    if ((carry & 0x40) != 0 && carry_for_ == index_ && emitter_.offset() == carry_end_ &&
        op.type == B::Less && op.operands.operand_operations[0] != U::ToS64 && !has_imm && word_here(n1)) {
        emit_carry_flag(out_n);
        return true;
    }
    // Read only by a branch soon after: compared there (LiveGenerator::settle_set).
    if (index_ < flag_branches_.size() && flag_branches_[index_] != 0) {
        pending_set_ = flag_branches_[index_];
        pending_op_ = &op;
        pending_ctx_ = ctx;
        flags_reg_ = out_n;
        flags_end_ = UINT32_MAX;
        for (HostSlot& slot : slots_)  // a cached copy is of the value before
            if (!slot.pinned && slot.reg == out_n) slot = {slot.host};
        return true;
    }
    // An output that is neither source is cleared before the comparison and takes
    // its byte straight; one that is a source takes it from rax, cleared before
    // (a move, which the host makes without an operation): no extension after the
    // comparison on the path of the value.
    const int c0 = gpr_number(kinds[0], ctx), c1 = has_imm ? -1 : gpr_number(kinds[1], ctx);
    const bool cleared = out_n != c0 && out_n != c1;
    x86::Gp out;
    if (cleared) {
        out = gpr_output(out_n, false);
        a.xor_(out.r32(), out.r32());
    } else {
        a.xor_(x86::eax, x86::eax);  // the sources are read from their own or rcx and rdx
    }
    const x86::CondCode cc = emit_compare(op, ctx);
    if (cleared) {
        a.set(cc, out.r8());
    } else {
        out = gpr_output(out_n, false);
        a.set(cc, x86::al);
        if (out != x86::rax) a.mov(out.r32(), x86::eax);
    }
    write_gpr(out_n, out, true);  // moves and stores only: the flags stay
    // A branch on this result that follows at once reuses the comparison's flags;
    // not in the delay slot of a branch that compares an earlier one in its place
    // (run before that branch, it must leave the earlier one's register named).
    if (pending_set_ != 0) return true;
    flags_reg_ = out_n;
    flags_cond_ = cc;
    flags_end_ = emitter_.offset();
    return true;
}

// A load (lw, lwu, lh, lhu, lb, lbu, ld) into `out`, its address formed from `src0`
// and the offset or, for an addu made by the load (see fused_), from the addu's two
// registers (`fuse`); a word output (`out_narrow`) takes a word's low half.
void LiveGenerator::emit_fast_load(const BinaryOp& op, const x86::Gp& out, bool out_narrow, const x86::Gp& src0,
                                   int32_t imm32, int n0, int fuse) {
    x86::Assembler& a = emitter_.a();
    const uint32_t swap = op.type == B::LH || op.type == B::LHU ? 2 : op.type == B::LB || op.type == B::LBU ? 3 : 0;
    const auto size = [&](uint32_t bytes) {
        if (fuse < 0) return rdram_at(src0, imm32, swap, bytes, n0);
        // base + index + offset in 32 bits (as rdram_at forms it).
        const x86::Gp x = gpr_source(fuse >> 8, x86::rcx, true);
        const x86::Gp y = gpr_source(fuse & 0xFF, x86::rdx, true);
        a.lea(x86::eax, x86::ptr(x, y, 0, imm32));
        live_generator_counters().indexed_loads.fetch_add(1, std::memory_order_relaxed);
        if (swap != 0) a.xor_(x86::eax, swap);
        return x86::ptr(reg::ram, x86::rax, 0, 0, bytes);
    };
    switch (op.type) {
    case B::LD:
        a.mov(x86::rax, size(8));
        a.rol(x86::rax, 32);
        if (out != x86::rax) a.mov(out, x86::rax);
        break;
    case B::LW: {
        // A word output keeps the low half (the load alone, no extension), in as many
        // bytes as the extending load (a REX prefix): the code after it stays where
        // it was, and a loop's speed can hang on where its branch targets fall.
        const x86::Mem word = size(4);  // made first: the prefix is the load's
        out_narrow ? a.rex().mov(out.r32(), word) : a.movsxd(out, word);
        break;
    }
    case B::LWU: a.mov(out.r32(), size(4)); break;
    case B::LH: a.movsx(out, size(2)); break;
    case B::LHU: a.movzx(out.r32(), size(2)); break;
    case B::LB: a.movsx(out, size(1)); break;
    default: a.movzx(out.r32(), size(1)); break;
    }
}

bool LiveGenerator::emit_fast_binary(const BinaryOp& op, const InstructionContext& ctx) {
    const auto& kinds = op.operands.operands;
    const auto& ops = op.operands.operand_operations;
    if (ctx.reloc_type != 0 || !is_gpr(kinds[0]) || !is_gpr(op.output)) return false;
    // An addu whose sum only the load after it reads, as its base: the load forms it.
    if (index_ < fused_.size() && fused_[index_] == 0x4000 && op.type == B::Add32) return true;
    if (counted_.active && emit_counted_binary(op, ctx)) return true;
    if (index_ < multiplied_.size() && multiplied_[index_] >= 0) return emit_shift_multiply(op, ctx);
    if (bmi2_ && op.type == B::Srl32 && index_ < masked_.size() && masked_[index_] && kinds[1] == O::Sa)
        return emit_masked_shift(op, ctx);
    if (index_ < rotated_.size() && rotated_[index_] >= 0) return emit_word_rotation(op, ctx);
    if (index_ < folded_.size() && folded_[index_]) return emit_folded_constant(op, ctx);
    if ((op.type == B::Sll32 || op.type == B::Srl32) && is_gpr(kinds[1]) && (ops[1] == U::Mask5 || ops[1] == U::None))
        return emit_variable_shift(op, ctx);
    if (ops[1] != U::None && ops[1] != U::ToS64 && ops[1] != U::ToU64) return false;
    int64_t imm = 0;
    bool has_imm = immediate_of(kinds[1], ctx, imm);
    if (!has_imm && !is_gpr(kinds[1])) return false;
    // A register holding a constant that was never made: the constant as the immediate.
    const int constant = index_ < constant_register_.size() ? constant_register_[index_] : -1;
    const bool constant_first = constant > 0 && !has_imm && gpr_number(kinds[0], ctx) == constant;
    const bool constant_second = constant > 0 && !has_imm && gpr_number(kinds[1], ctx) == constant;
    if (constant_first || constant_second) {
        has_imm = true;
        imm = constant_value_[index_];
    }
    const bool is_shift = op.type >= B::Sll32 && op.type <= B::Sra64;
    if (is_shift && !has_imm) return false;  // a variable shift masks its count
    const bool is_load = op.type == B::LD || op.type == B::LW || op.type == B::LWU || op.type == B::LH ||
                         op.type == B::LHU || op.type == B::LB || op.type == B::LBU;
    const bool is_compare = op.type >= B::Equal && op.type <= B::GreaterEq;
    const bool is_alu = op.type == B::Add32 || op.type == B::Sub32 || op.type == B::Add64 || op.type == B::Sub64 ||
                        op.type == B::And || op.type == B::Or || op.type == B::Xor || op.type == B::Nor;
    if (!is_shift && !is_load && !is_compare && !is_alu) return false;
    if (is_load && !has_imm) return false;

    x86::Assembler& a = emitter_.a();
    const int out_n = gpr_number(op.output, ctx);
    // The constant taken as the second input: the other register is the first.
    const int n0 = constant_first ? gpr_number(kinds[1], ctx) : gpr_number(kinds[0], ctx);
    const int n1 = has_imm ? -1 : gpr_number(kinds[1], ctx);
    const int8_t carry = index_ < carries_.size() ? carries_[index_] : int8_t{0};
    if (is_compare) return emit_fast_compare(op, ctx, has_imm, n1, carry);
    // The flags of a set-on-compare still stand after moves, additions and word
    // loads (lea and mov leave them) of other registers than its output.
    const bool flags_held = emitter_.offset() == flags_end_ && out_n != flags_reg_ && n0 != 0 && n1 != 0;
    // The same for the carry of an addition (see carries_), which no write of its sum or
    // compared input may follow.
    const bool carry_kept = emitter_.offset() == carry_end_ && ((carry_kept_ >> out_n) & 1) == 0;
    const bool carry_held = carry_kept && n0 != 0 && n1 != 0;
    const x86::Gp out = gpr_output(out_n, out_n == n0 || out_n == n1);
    // A word output keeps only its low half; the operations that read only low halves
    // (and the logical ones into a word output) take word sources as they are.
    const bool out_narrow = narrow_def(out_n);
    const bool logical = op.type == B::And || op.type == B::Or || op.type == B::Xor || op.type == B::Nor;
    const bool low = op.type == B::Add32 || op.type == B::Sub32 || op.type == B::Sll32 || op.type == B::Srl32 ||
                     is_load || (logical && out_narrow) ||
                     (op.type == B::Sra32 && out_n == n0 && out_narrow && word_here(n0));
    // The sign extension of a 32-bit result in `w` into the output, unless it is a word output already there.
    const auto extend = [&](const x86::Gp& w) {
        if (!out_narrow)
            a.movsxd(out, w);
        else if (w != out.r32())
            a.mov(out.r32(), w);
    };
    const auto keep_flags = [&](bool neutral) {
        if (flags_held && neutral) flags_end_ = emitter_.offset();
        if (carry_held && neutral) carry_end_ = emitter_.offset();
    };
    // A move: or, xor, daddu or dsubu with zero (the zero register or immediate 0).
    const bool identity = op.type == B::Or || op.type == B::Xor || op.type == B::Add64;
    auto move = [&](int n) {
        bool whole = true, zext = true;
        if (n == 0) {
            a.xor_(out.r32(), out.r32());
        } else {
            // An output in the context: a value from the context goes through rax alone.
            const x86::Gp value = gpr_source(n, out == x86::rax ? x86::rax : x86::rcx, out_narrow);
            // The source's own host register: its form (else a whole copy).
            const bool own = pinned_slot_[n] >= 0 && value == slots_[pinned_slot_[n]].host;
            whole = !own || !narrow(n);
            zext = own && zext_here(n);
            if (value != out) a.mov(out, value);
        }
        write_gpr(out_n, out, whole, zext);
        keep_flags(n != 0);
        if (carry_kept && n != 0) carry_end_ = emitter_.offset();  // the zero input is not read
        return true;
    };
    if ((identity || op.type == B::Sub64) && (n1 == 0 || (has_imm && imm == 0))) return move(n0);
    if (identity && n0 == 0) {
        if (!has_imm) return move(n1);
        a.mov(out, imm);
        write_gpr(out_n, out, true);
        return true;
    }
    if (op.type == B::Add32 && n0 == 0 && has_imm) {  // li: addiu of the zero register
        // Into the context where no host register can hold it.
        if (out == x86::rax && pinned_slot_[out_n] < 0 &&
            std::none_of(slots_.begin(), slots_.end(), [](const HostSlot& s) { return !s.pinned; })) {
            a.mov(Emitter::gpr(out_n), static_cast<int32_t>(imm));
            return true;
        }
        a.mov(out, int64_t{static_cast<int32_t>(imm)});
        write_gpr(out_n, out, true);
        return true;
    }
    const bool negation = op.type == B::Sub32 && n0 == 0 && !has_imm;  // negu: no first input to read
    // A load whose base the addu before it would have made: its two registers instead.
    const int fuse = is_load && index_ < fused_.size() && fused_[index_] >= 0 && fused_[index_] != 0x4000
                         ? fused_[index_]
                         : -1;
    // The rotation of a masked srl already in the output (see masked_): the and in place.
    const bool redirected = index_ == redirected_at_ && n0 == redirected_reg_ && op.type == B::And;
    if (index_ == redirected_at_) redirected_at_ = SIZE_MAX;
    // An output in the context is computed in rax: a first input from the context is read there.
    const x86::Gp src0 = redirected                ? out
                         : negation || fuse >= 0 ? x86::Gp(x86::rcx)
                                                 : gpr_source(n0, out == x86::rax ? x86::rax : x86::rcx, low);
    const x86::Gp src1 = has_imm ? x86::Gp() : gpr_source(n1, x86::rdx, low);
    const int32_t imm32 = static_cast<int32_t>(imm);
    auto sum_address = [&] { return has_imm ? x86::ptr(src0, imm32) : x86::ptr(src0, src1); };
    // A two-operand x86 operation: in place when the output is the first input (or
    // the second, for a commutative one), else through rax. A logical operation into a
    // word output works on 32 bits (its result zero-extended: see RegisterFlow::zext_in).
    const bool commutative = op.type == B::And || op.type == B::Or || op.type == B::Xor;
    const bool narrow_logical = logical && out_narrow;
    const auto w = [&](const x86::Gp& r) -> x86::Gp { return narrow_logical ? x86::Gp(r.r32()) : x86::Gp(r.r64()); };
    auto rax_op = [&](auto&& emit) {
        if (src0 != x86::rax) a.mov(w(x86::rax), w(src0));
        emit();
        if (out != x86::rax) a.mov(w(out), w(x86::rax));
    };
    auto two_operand = [&](auto&& emit_reg, auto&& emit_imm) {
        if (out != x86::rax && out == src0) {
            has_imm ? emit_imm(w(out)) : emit_reg(w(out), w(src1));
        } else if (out != x86::rax && !has_imm && out == src1 && commutative) {
            emit_reg(w(out), w(src0));
        } else if (out != x86::rax && (has_imm || out != src1)) {
            a.mov(w(out), w(src0));
            has_imm ? emit_imm(w(out)) : emit_reg(w(out), w(src1));
        } else {
            rax_op([&] { has_imm ? emit_imm(w(x86::rax)) : emit_reg(w(x86::rax), w(src1)); });
        }
    };
    bool sra_in_place = false, carried = false, carry_zeroed = false;
    switch (op.type) {
    case B::Add32:
        if (carry > 0 && carry < 0x40 && fuse < 0 && !redirected) {
            carry_zeroed = emit_carry_add(out, src0, has_imm, src1, imm32, carry == 1, out_narrow);
            carried = true;
            break;
        }
        if (out_narrow) {
            a.lea(out.r32(), sum_address());
            break;
        }
        a.lea(x86::eax, sum_address());
        a.movsxd(out, x86::eax);
        break;
    case B::Sub32: {
        if (negation) {  // the negation of the second input (a word output in place)
            const x86::Gp w = out_narrow && out != x86::rax ? out.r32() : x86::eax;
            if (w != src1.r32()) a.mov(w, src1.r32());
            a.neg(w);
            extend(w);
            break;
        }
        // In place when the output is the first input's host register, or a word
        // output that is not the second input's.
        const x86::Gp w =
            out != x86::rax && (out == src0 || (out_narrow && (has_imm || out != src1))) ? out.r32() : x86::eax;
        if (w != src0.r32()) a.mov(w, src0.r32());
        has_imm ? a.sub(w, imm32) : a.sub(w, src1.r32());
        extend(w);
        break;
    }
    case B::Add64: a.lea(out, sum_address()); break;
    case B::Sub64:
        two_operand([&](const x86::Gp& d, const x86::Gp& v) { a.sub(d, v); }, [&](const x86::Gp& d) { a.sub(d, imm32); });
        break;
    case B::And:
        two_operand([&](const x86::Gp& d, const x86::Gp& v) { a.and_(d, v); }, [&](const x86::Gp& d) { a.and_(d, imm32); });
        break;
    case B::Or:
        two_operand([&](const x86::Gp& d, const x86::Gp& v) { a.or_(d, v); }, [&](const x86::Gp& d) { a.or_(d, imm32); });
        break;
    case B::Xor:
        two_operand([&](const x86::Gp& d, const x86::Gp& v) { a.xor_(d, v); }, [&](const x86::Gp& d) { a.xor_(d, imm32); });
        break;
    case B::Nor:
        if (!has_imm && (n0 == 0 || n1 == 0)) {  // nor with the zero register: not
            const x86::Gp value = n0 == 0 ? src1 : src0;
            if (value != out) a.mov(w(out), w(value));
            a.not_(w(out));
            break;
        }
        rax_op([&] {
            has_imm ? a.or_(w(x86::rax), imm32) : a.or_(w(x86::rax), w(src1));
            a.not_(w(x86::rax));
        });
        break;
    case B::Sll32:
    case B::Srl32: {
        // In place, or into a word output straight.
        const x86::Gp w = out != x86::rax && (out == src0 || out_narrow) ? out.r32() : x86::eax;
        const int count = imm32 & 31;
        if (op.type == B::Sll32 && out != src0 && count >= 1 && count <= 3) {
            // Into another register: one lea scales the source.
            const x86::Gp into = out_narrow ? out.r32() : x86::eax;
            a.lea(into, x86::ptr(0, src0, static_cast<uint32_t>(count)));
            extend(into);
            break;
        }
        if (w != src0.r32()) a.mov(w, src0.r32());
        op.type == B::Sll32 ? a.shl(w, count) : a.shr(w, count);
        extend(w);
        break;
    }
    case B::Sra32:
        if (out != x86::rax && out == src0) {  // in place
            if (out_narrow && word_here(n0)) {
                a.sar(out.r32(), imm32 & 31);
                sra_in_place = true;
                break;
            }
            a.sar(out, imm32 & 31);
            a.movsxd(out, out.r32());
            break;
        }
        if (src0 != x86::rax) a.mov(x86::rax, src0);
        a.sar(x86::rax, imm32 & 31);
        a.movsxd(out, x86::eax);
        break;
    case B::Sll64: rax_op([&] { a.shl(x86::rax, imm32 & 63); }); break;
    case B::Srl64: rax_op([&] { a.shr(x86::rax, imm32 & 63); }); break;
    case B::Sra64: rax_op([&] { a.sar(x86::rax, imm32 & 63); }); break;
    default:  // loads
        emit_fast_load(op, out, out_narrow, src0, imm32, n0, fuse);
        break;
    }
    // A logical shift right by at least one and an and with a constant below 2^31
    // leave bit 31 clear and the upper half zero: the host register holds the whole
    // value, which a write-back or a full read then need not extend.
    const bool clear_top = (op.type == B::Srl32 && (imm32 & 31) != 0) || (op.type == B::And && has_imm && imm32 >= 0);
    // The upper half is zero after a 32-bit result made into a word output, and after
    // the zero-extending loads.
    const bool made_32 = op.type == B::Add32 || op.type == B::Sub32 || logical || op.type == B::Sll32 ||
                         op.type == B::Srl32 || op.type == B::LW || sra_in_place;
    const bool zext = (out_narrow && made_32) || clear_top || op.type == B::LWU || op.type == B::LHU ||
                      op.type == B::LBU;
    write_gpr(out_n, out, (is_load && !(op.type == B::LW && out_narrow)) || !out_narrow || clear_top, zext);
    if (carried) {  // moves and stores since the add: its flag holds
        carry_end_ = emitter_.offset();
        carry_zeroed_end_ = carry_zeroed ? carry_end_ : UINT32_MAX;
        carry_for_ = index_ + static_cast<size_t>(carry);
        carry_kept_ = 1u << out_n | (n0 > 0 ? 1u << n0 : 0u) | (n1 > 0 ? 1u << n1 : 0u);
        return true;
    }
    keep_flags(op.type == B::Add32 || op.type == B::Add64 || op.type == B::LW || op.type == B::LWU);
    return true;
}

// The addition of an addu or addiu whose carry an sltu soon after takes (see carries_):
// an add of `src1` or, `has_imm`, of `imm`, its flag kept. rax is cleared before it
// for the sltu right after (`next`) where the add does not use it: true then.
bool LiveGenerator::emit_carry_add(const x86::Gp& out, const x86::Gp& src0, bool has_imm, const x86::Gp& src1,
                                   int32_t imm, bool next, bool narrow_out) {
    x86::Assembler& a = emitter_.a();
    const x86::Gp w = out == x86::rax ? x86::eax : out.r32();
    const bool zero = next && out != x86::rax && src0 != x86::rax && (has_imm || src1 != x86::rax);
    if (zero) a.xor_(x86::eax, x86::eax);
    if (!has_imm && w == src1.r32() && w != src0.r32()) {
        a.add(w, src0.r32());
    } else {
        if (w != src0.r32()) a.mov(w, src0.r32());
        has_imm ? a.add(w, imm) : a.add(w, src1.r32());
    }
    if (!narrow_out) a.movsxd(out, w);
    return zero;
}

// An sltu that takes the carry of the addition before, which the flag still holds
// (a 64-bit comparison of the sign-extended sum with a sign-extended input is the
// 32-bit one).
void LiveGenerator::emit_carry_flag(int out_n) {
    x86::Assembler& a = emitter_.a();
    const x86::Gp out = gpr_output(out_n, false);
    const bool zeroed = emitter_.offset() == carry_zeroed_end_;
    a.setc(x86::al);
    if (!zeroed)
        a.movzx(out.r32(), x86::al);
    else if (out != x86::rax)
        a.mov(out.r32(), x86::eax);
    live_generator_counters().carry_flags.fetch_add(1, std::memory_order_relaxed);
    carry_end_ = UINT32_MAX;
    write_gpr(out_n, out, true);  // moves and stores only: the flag stays
    if (pending_set_ != 0) return;
    flags_reg_ = out_n;
    flags_cond_ = x86::CondCode::kB;
    flags_end_ = emitter_.offset();
}

// The comparison of a set-on-compare of registers and immediates (of word
// registers, their low halves); the condition under which it sets 1.
x86::CondCode LiveGenerator::emit_compare(const BinaryOp& op, const InstructionContext& ctx) {
    x86::Assembler& a = emitter_.a();
    const auto& kinds = op.operands.operands;
    int64_t imm = 0;
    const bool has_imm = immediate_of(kinds[1], ctx, imm);
    const int n0 = gpr_number(kinds[0], ctx);
    const int n1 = has_imm ? -1 : gpr_number(kinds[1], ctx);
    const bool words = word_here(n0) && (has_imm || word_here(n1));
    const x86::Gp src0 = gpr_source(n0, x86::rcx, words);
    const x86::Gp src1 = has_imm ? x86::Gp() : gpr_source(n1, x86::rdx, words);
    const int32_t imm32 = static_cast<int32_t>(imm);
    if (words)
        has_imm ? a.cmp(src0.r32(), imm32) : a.cmp(src0.r32(), src1.r32());
    else
        has_imm ? a.cmp(src0, imm32) : a.cmp(src0, src1);
    const bool is_signed = op.operands.operand_operations[0] == U::ToS64;
    using CC = x86::CondCode;
    switch (op.type) {
    case B::Equal: return CC::kE;
    case B::NotEqual: return CC::kNE;
    case B::Less: return is_signed ? CC::kL : CC::kB;
    case B::LessEq: return is_signed ? CC::kLE : CC::kBE;
    case B::Greater: return is_signed ? CC::kG : CC::kA;
    default: return is_signed ? CC::kGE : CC::kAE;
    }
}

// lwc1 and ldc1 of an even float register from a register and an offset: the
// address formed as the integer loads form it, the word or doubleword straight into
// the register's xmm register (a doubleword's words swapped, as ld does).
bool LiveGenerator::emit_float_load(const BinaryOp& op, const InstructionContext& ctx) {
    const auto& kinds = op.operands.operands;
    const bool word = op.type == B::LW && op.output == O::FtU32L;
    const bool dword = op.type == B::LD && op.output == O::FtU64;
    if (ctx.reloc_type != 0 || counted_.active || (!word && !dword) || kinds[0] != O::Rs || kinds[1] != O::ImmS16 ||
        (ctx.ft & 1) != 0)
        return false;
    x86::Assembler& a = emitter_.a();
    const x86::Gp base = gpr_source(ctx.rs, x86::rcx, true);
    const x86::Mem at = rdram_at(base, static_cast<int16_t>(ctx.imm16), 0, word ? 4 : 8, ctx.rs);
    if (fpr_pinned(ctx.ft)) {
        const x86::Xmm out = fpr_xmm(ctx.ft);
        if (word && fpr_single(ctx.ft)) {
            a.movd(out, at);
        } else if (word) {
            a.movd(x86::xmm1, at);
            a.movss(out, x86::xmm1);
        } else {
            a.movq(out, at);
            a.pshufd(out, out, 0xE1);
        }
        return true;
    }
    if (word) {
        a.mov(x86::edx, at);
        a.mov(Emitter::fpr32(ctx.ft), x86::edx);
    } else {
        a.mov(x86::rdx, at);
        a.rol(x86::rdx, 32);
        a.mov(Emitter::fpr64(ctx.ft), x86::rdx);
    }
    return true;
}

// swc1 and sdc1 of an even float register the same way.
bool LiveGenerator::emit_float_store(const StoreOp& op, const InstructionContext& ctx) {
    const bool word = op.type == StoreOpType::SWC1 && op.value_input == O::FtU32L;
    const bool dword = op.type == StoreOpType::SDC1 && op.value_input == O::FtU64;
    if (ctx.reloc_type != 0 || counted_.active || (!word && !dword) || (ctx.ft & 1) != 0) return false;
    x86::Assembler& a = emitter_.a();
    const x86::Gp base = gpr_source(ctx.rs, x86::rcx, true);
    const int32_t offset = static_cast<int16_t>(ctx.imm16);
    if (fpr_pinned(ctx.ft)) {
        const x86::Xmm value = fpr_xmm(ctx.ft);
        if (word) {
            a.movd(rdram_at(base, offset, 0, 4, ctx.rs), value);
        } else {
            a.pshufd(x86::xmm1, value, 0xE1);
            a.movq(rdram_at(base, offset, 0, 8, ctx.rs), x86::xmm1);
        }
        return true;
    }
    if (word) {
        a.mov(x86::edx, Emitter::fpr32(ctx.ft));
        a.mov(rdram_at(base, offset, 0, 4, ctx.rs), x86::edx);
    } else {
        a.mov(x86::rdx, Emitter::fpr64(ctx.ft));
        a.rol(x86::rdx, 32);
        a.mov(rdram_at(base, offset, 0, 8, ctx.rs), x86::rdx);
    }
    return true;
}

bool LiveGenerator::emit_fast_store(const StoreOp& op, const InstructionContext& ctx) {
    if (ctx.reloc_type != 0 || !is_gpr(op.value_input)) return false;
    if (counted_.host && emit_counted_store(op, ctx)) return true;
    if (op.type != StoreOpType::SD && op.type != StoreOpType::SW && op.type != StoreOpType::SH &&
        op.type != StoreOpType::SB)
        return false;
    x86::Assembler& a = emitter_.a();
    const int value_n = gpr_number(op.value_input, ctx);
    const bool flags_held = emitter_.offset() == flags_end_ && value_n != 0 && ctx.rs != 0;
    const bool carry_held = emitter_.offset() == carry_end_ && value_n != 0 && ctx.rs != 0;
    const x86::Gp base = gpr_source(ctx.rs, x86::rcx, true);
    const int32_t offset = static_cast<int16_t>(ctx.imm16);
    if (value_n == 0) {  // the zero register: a store of the immediate
        const uint32_t bytes = op.type == StoreOpType::SD ? 8 : op.type == StoreOpType::SW ? 4 : op.type == StoreOpType::SH ? 2 : 1;
        a.mov(rdram_at(base, offset, bytes == 2 ? 2 : bytes == 1 ? 3 : 0, bytes, ctx.rs), 0);
        return true;
    }
    // Addresses and stored words, halves and bytes read only the low half.
    const x86::Gp value = gpr_source(value_n, x86::rdx, op.type != StoreOpType::SD);
    switch (op.type) {
    case StoreOpType::SD:
        if (value != x86::rdx) a.mov(x86::rdx, value);
        a.rol(x86::rdx, 32);
        a.mov(rdram_at(base, offset, 0, 8, ctx.rs), x86::rdx);
        break;
    case StoreOpType::SW:
        a.mov(rdram_at(base, offset, 0, 4, ctx.rs), value.r32());
        if (flags_held) flags_end_ = emitter_.offset();  // lea and mov: the flags stand
        if (carry_held) carry_end_ = emitter_.offset();
        break;
    case StoreOpType::SH: a.mov(rdram_at(base, offset, 2, 2), value.r16()); break;
    default: a.mov(rdram_at(base, offset, 3, 1), value.r8()); break;
    }
    return true;
}

void LiveGenerator::emit_binary_op(const BinaryOp& op, const InstructionContext& ctx) {
    if (writes_zero_register(op.output, ctx)) return;
    const auto& kinds = op.operands.operands;
    const auto& ops = op.operands.operand_operations;
    if (is_u32l(kinds[0]) || is_u32l(kinds[1]) || (is_u32l(op.output) && op.type != B::LW) ||
        is_reserved(kinds[0]) || is_reserved(kinds[1]) || is_reserved(op.output))
        return refuse("an operation on operands that it does not build");
    if (ops[0] != U::None && ops[0] != U::ToU32 && ops[0] != U::ToS64 && ops[0] != U::ToU64) return refuse("an operation on operands that it does not build");
    if (ops[1] != U::None && ops[1] != U::ToS64 && ops[1] != U::ToU64 && ops[1] != U::Mask5 && ops[1] != U::Mask6)
        return refuse("an operation on operands that it does not build");
    const bool is_load = op.type >= B::LD && op.type <= B::LWR;
    if (emit_relocated_pair(op, ctx)) return;
    if (emit_float_load(op, ctx)) return;
    if (emit_fast_binary(op, ctx)) return;
    if (index_ < constant_register_.size() && constant_register_[index_] >= 0)
        return refuse("an operation on a constant that was never made");  // the plan chose a form that takes it
    if (index_ < fused_.size() && fused_[index_] >= 0)
        return refuse("an operation on an address that was never made");  // the plan chose a form that forms it
    if (index_ < rotated_.size() && rotated_[index_] >= 0)
        return refuse("a rotation in another form than the plan saw");
    if (index_ < multiplied_.size() && multiplied_[index_] >= 0)
        return refuse("a multiplication in another form than the plan saw");
    if (index_ == redirected_at_) return refuse("an and of a rotation in another form than the plan saw");
    x86::Assembler& a = emitter_.a();
    const x86::Gp in0 = x86::rax, in1 = x86::rcx;

    // Float operations and comparisons, on pinned registers in place where they can be.
    if (op.type >= B::AddFloat && op.type <= B::DivDouble) {
        const asmjit::Operand s0 = float_operand(kinds[0], ctx), s1 = float_operand(kinds[1], ctx);
        const int out_n = float_register(op.output, ctx);
        if (ctx.reloc_type != 0 || s0.isNone() || s1.isNone() || float_operand(op.output, ctx).isNone())
            return refuse("an operation on operands that it does not build");
        const bool dbl = !is_single(kinds[0]);
        static constexpr asmjit::InstId kSingle[] = {x86::Inst::kIdAddss, x86::Inst::kIdSubss, x86::Inst::kIdMulss,
                                                  x86::Inst::kIdDivss};
        static constexpr asmjit::InstId kDouble[] = {x86::Inst::kIdAddsd, x86::Inst::kIdSubsd, x86::Inst::kIdMulsd,
                                                  x86::Inst::kIdDivsd};
        const size_t k = (static_cast<uint32_t>(op.type) - static_cast<uint32_t>(B::AddFloat)) / 2;
        const asmjit::InstId id = dbl ? kDouble[k] : kSingle[k];
        // In the output's own register: when it is the first input, or (not the second
        // input) a move of the first in merges as the operation's result does (a single
        // from its slot would clear the upper half, so not that one).
        x86::Xmm work = x86::xmm0;
        // The output's register holds its value whole: a double, or a register used only
        // as a single (else a single merges into the low half of what it holds).
        const bool whole = fpr_pinned(out_n) && (dbl || fpr_single(out_n));
        // The first input into a register: copied whole from a register (no dependency
        // on what the target held), loaded from its slot.
        const auto first_into = [&](const x86::Xmm& into) {
            if (s0.isReg())
                a.movaps(into, s0.as<x86::Xmm>());
            else
                a.emit(dbl ? x86::Inst::kIdMovsd : x86::Inst::kIdMovss, into, s0);
        };
        // Into a whole pinned register with AVX: one three-operand operation (the bits
        // above the result, which no slot holds, come from the first input).
        if (whole && avx_ && !(s0 == fpr_xmm(out_n))) {
            static constexpr asmjit::InstId kAvxSingle[] = {x86::Inst::kIdVaddss, x86::Inst::kIdVsubss,
                                                            x86::Inst::kIdVmulss, x86::Inst::kIdVdivss};
            static constexpr asmjit::InstId kAvxDouble[] = {x86::Inst::kIdVaddsd, x86::Inst::kIdVsubsd,
                                                            x86::Inst::kIdVmulsd, x86::Inst::kIdVdivsd};
            x86::Xmm first = x86::xmm0;
            if (s0.isReg())
                first = s0.as<x86::Xmm>();
            else
                first_into(x86::xmm0);
            a.emit(dbl ? kAvxDouble[k] : kAvxSingle[k], fpr_xmm(out_n), first, s1);
            return;
        }
        if (fpr_pinned(out_n) && s0 == fpr_xmm(out_n)) {
            work = fpr_xmm(out_n);
        } else if (fpr_pinned(out_n) && s1 != fpr_xmm(out_n) && (whole || s0.isReg())) {
            work = fpr_xmm(out_n);
            if (whole)
                first_into(work);
            else
                a.movss(work, s0.as<x86::Xmm>());  // merged: the slot's upper half stays
        } else {
            first_into(work);
        }
        a.emit(id, work, s1);
        if (work == x86::xmm0 && !write_float(op.output, ctx, work)) refuse("an operation on operands that it does not build");
        return;
    }
    if (op.type >= B::EqualFloat && op.type <= B::LessEqDouble) {
        const asmjit::Operand s0 = float_operand(kinds[0], ctx), s1 = float_operand(kinds[1], ctx);
        if (ctx.reloc_type != 0 || s0.isNone() || s1.isNone())
            return refuse("an operation on operands that it does not build");
        const bool dbl = op.type >= B::EqualDouble;
        const B kind = dbl ? static_cast<B>(static_cast<uint32_t>(op.type) - 3) : op.type;
        // The first operand of ucomis in a register: a pinned one as it is.
        const auto compare = [&](const asmjit::Operand& first, const asmjit::Operand& second) {
            x86::Xmm reg = x86::xmm0;
            if (first.isReg())
                reg = first.as<x86::Xmm>();
            else
                a.emit(dbl ? x86::Inst::kIdMovsd : x86::Inst::kIdMovss, reg, first);
            a.emit(dbl ? x86::Inst::kIdUcomisd : x86::Inst::kIdUcomiss, reg, second);
        };
        // An unordered compare (a NaN) gives 0 for all three.
        if (kind == B::EqualFloat) {
            compare(s0, s1);
            a.sete(x86::al);
            a.setnp(x86::cl);
            a.and_(x86::al, x86::cl);
        } else {
            compare(s1, s0);
            kind == B::LessFloat ? a.seta(x86::al) : a.setae(x86::al);
        }
        a.movzx(x86::eax, x86::al);
        if (!store_int(x86::rax, op.output, ctx)) refuse("an operation on operands that it does not build");
        return;
    }

    // Integer inputs; a relocated lower half replaces input 1.
    if (!load_int(in0, kinds[0], ctx)) return refuse("an operation on operands that it does not build");
    if (ctx.reloc_type != 0) {
        const bool immediate = kinds[1] == O::ImmU16 || kinds[1] == O::ImmS16;
        if (ctx.reloc_type != 6 || !immediate || !(op.type == B::Add32 || op.type == B::Add64 || is_load))
            return refuse("an operation on operands that it does not build");
        if (!load_reloc_address(in1, ctx)) return refuse("an operation on operands that it does not build");
        a.movsx(in1, in1.r16());
    } else if (!load_int(in1, kinds[1], ctx)) {
        return refuse("an operation on operands that it does not build");
    }

    auto store_out = [&](const x86::Gp& value) {
        if (!store_int(value, op.output, ctx)) refuse("an operation on operands that it does not build");
    };
    // The address of a load: in0 + in1 in 32 bits, zero-extended.
    auto address = [&] { a.add(in0.r32(), in1.r32()); };

    switch (op.type) {
    case B::Add32:
        a.add(in0.r32(), in1.r32());
        a.movsxd(in0, in0.r32());
        return store_out(in0);
    case B::Sub32:
        a.sub(in0.r32(), in1.r32());
        a.movsxd(in0, in0.r32());
        return store_out(in0);
    case B::Add64: a.add(in0, in1); return store_out(in0);
    case B::Sub64: a.sub(in0, in1); return store_out(in0);
    case B::And: a.and_(in0, in1); return store_out(in0);
    case B::Or: a.or_(in0, in1); return store_out(in0);
    case B::Xor: a.xor_(in0, in1); return store_out(in0);
    case B::Nor:
        a.or_(in0, in1);
        a.not_(in0);
        return store_out(in0);
    case B::Sll32:
        a.shl(in0.r32(), x86::cl);
        a.movsxd(in0, in0.r32());
        return store_out(in0);
    case B::Srl32:
        a.shr(in0.r32(), x86::cl);
        a.movsxd(in0, in0.r32());
        return store_out(in0);
    case B::Sra32:
        a.and_(x86::ecx, 31);
        a.sar(in0, x86::cl);
        a.movsxd(in0, in0.r32());
        return store_out(in0);
    case B::Sll64: a.shl(in0, x86::cl); return store_out(in0);
    case B::Srl64: a.shr(in0, x86::cl); return store_out(in0);
    case B::Sra64: a.sar(in0, x86::cl); return store_out(in0);
    case B::Equal:
    case B::NotEqual:
    case B::Less:
    case B::LessEq:
    case B::Greater:
    case B::GreaterEq: {
        const bool is_signed = ops[0] == U::ToS64;
        a.cmp(in0, in1);
        switch (op.type) {
        case B::Equal: a.sete(x86::al); break;
        case B::NotEqual: a.setne(x86::al); break;
        case B::Less: is_signed ? a.setl(x86::al) : a.setb(x86::al); break;
        case B::LessEq: is_signed ? a.setle(x86::al) : a.setbe(x86::al); break;
        case B::Greater: is_signed ? a.setg(x86::al) : a.seta(x86::al); break;
        default: is_signed ? a.setge(x86::al) : a.setae(x86::al); break;
        }
        a.movzx(x86::eax, x86::al);
        return store_out(x86::rax);
    }
    case B::LD:
        address();
        a.mov(in0, Emitter::ram(in0, 8));
        a.rol(in0, 32);
        return store_out(in0);
    case B::LW:
        address();
        a.movsxd(in0, Emitter::ram(in0, 4));
        return store_out(in0);
    case B::LWU:
        address();
        a.mov(in0.r32(), Emitter::ram(in0, 4));
        return store_out(in0);
    case B::LH:
    case B::LHU:
        a.add(in0.r32(), in1.r32());
        a.xor_(in0.r32(), 2);
        op.type == B::LH ? a.movsx(in0, Emitter::ram(in0, 2)) : a.movzx(in0.r32(), Emitter::ram(in0, 2));
        return store_out(in0);
    case B::LB:
    case B::LBU:
        a.add(in0.r32(), in1.r32());
        a.xor_(in0.r32(), 3);
        op.type == B::LB ? a.movsx(in0, Emitter::ram(in0, 1)) : a.movzx(in0.r32(), Emitter::ram(in0, 1));
        return store_out(in0);
    case B::LDL:
    case B::LDR:
    case B::LWL:
    case B::LWR:
        address();
        return emit_unaligned_load(op.type, op.output, ctx);
    case B::False: a.xor_(x86::eax, x86::eax); return store_out(x86::rax);
    default: return refuse("an operation on operands that it does not build");  // True and anything else
    }
}

// rax holds the zero-extended address; the output's current value is merged.
void LiveGenerator::emit_unaligned_load(BinaryOpType type, Operand output, const InstructionContext& ctx) {
    x86::Assembler& a = emitter_.a();
    const bool wide = type == B::LDL || type == B::LDR;
    const bool left = type == B::LDL || type == B::LWL;
    const uint32_t m = wide ? 7 : 3;
    if (!load_int(x86::r11, output, ctx)) return refuse("an operation on operands that it does not build");  // current value
    a.mov(x86::ecx, x86::eax);
    a.and_(x86::ecx, m);
    if (!left) {
        a.neg(x86::ecx);
        a.add(x86::ecx, m);
    }
    a.shl(x86::ecx, 3);  // shift in bits
    a.and_(x86::rax, ~static_cast<int64_t>(m));
    if (wide) {
        a.mov(x86::rax, Emitter::ram(x86::rax, 8));
        a.rol(x86::rax, 32);
        if (left) {
            a.shl(x86::rax, x86::cl);
            a.mov(x86::edx, 1);
            a.shl(x86::rdx, x86::cl);
            a.dec(x86::rdx);  // keep the low `shift` bits
        } else {
            a.shr(x86::rax, x86::cl);
            a.mov(x86::rdx, -1);
            a.shr(x86::rdx, x86::cl);
            a.not_(x86::rdx);  // keep the bits above the loaded ones
        }
        a.and_(x86::rdx, x86::r11);
        a.or_(x86::rax, x86::rdx);
    } else {
        a.mov(x86::eax, Emitter::ram(x86::rax, 4));
        if (left) {
            a.shl(x86::eax, x86::cl);
            a.mov(x86::edx, 1);
            a.shl(x86::edx, x86::cl);
            a.dec(x86::edx);
        } else {
            a.shr(x86::eax, x86::cl);
            a.mov(x86::edx, -1);
            a.shr(x86::edx, x86::cl);
            a.not_(x86::edx);
        }
        a.and_(x86::edx, x86::r11d);
        a.or_(x86::eax, x86::edx);
        a.movsxd(x86::rax, x86::eax);
    }
    if (!store_int(x86::rax, output, ctx)) refuse("an operation on operands that it does not build");
}

void LiveGenerator::emit_store_op(const StoreOp& op, const InstructionContext& ctx) {
    if (static_cast<uint32_t>(op.type) > static_cast<uint32_t>(StoreOpType::SWC1)) return;
    if (is_reserved(op.value_input)) return refuse("an operation on operands that it does not build");
    if (emit_fast_store(op, ctx) || emit_float_store(op, ctx)) return;
    x86::Assembler& a = emitter_.a();
    // The value into rdx, the address into rax.
    if (!load_int(x86::rdx, op.value_input, ctx)) return refuse("an operation on operands that it does not build");
    if (ctx.reloc_type != 0) {
        if (ctx.reloc_type != 6 || !load_reloc_address(x86::rax, ctx)) return refuse("an operation on operands that it does not build");
        a.movsx(x86::rax, x86::ax);
    } else {
        a.mov(x86::eax, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ctx.imm16))));
    }
    // The address in 32 bits, zero-extended.
    if (ctx.rs != 0) {
        read_gpr(x86::rcx, ctx.rs);
        a.add(x86::eax, x86::ecx);
    } else {
        a.mov(x86::eax, x86::eax);
    }
    switch (op.type) {
    case StoreOpType::SD:
    case StoreOpType::SDC1:
        a.rol(x86::rdx, 32);
        a.mov(Emitter::ram(x86::rax, 8), x86::rdx);
        return;
    case StoreOpType::SW:
    case StoreOpType::SWC1:
        a.mov(Emitter::ram(x86::rax, 4), x86::edx);
        return;
    case StoreOpType::SH:
        a.xor_(x86::eax, 2);
        a.mov(Emitter::ram(x86::rax, 2), x86::dx);
        return;
    case StoreOpType::SB:
        a.xor_(x86::eax, 3);
        a.mov(Emitter::ram(x86::rax, 1), x86::dl);
        return;
    default:
        return emit_unaligned_store(op.type);
    }
}

// rax holds the zero-extended address, rdx the value; rcx holds the shift, then
// the memory word, and r11 the mask of the bits that change.
void LiveGenerator::emit_unaligned_store(StoreOpType type) {
    x86::Assembler& a = emitter_.a();
    const bool wide = type == StoreOpType::SDL || type == StoreOpType::SDR;
    const bool left = type == StoreOpType::SDL || type == StoreOpType::SWL;
    const uint32_t m = wide ? 7 : 3;
    a.mov(x86::ecx, x86::eax);
    a.and_(x86::ecx, m);
    if (!left) {
        a.neg(x86::ecx);
        a.add(x86::ecx, m);
    }
    a.shl(x86::ecx, 3);
    a.and_(x86::rax, ~static_cast<int64_t>(m));
    if (wide) {
        a.mov(x86::r11, -1);
        if (left) {
            a.shr(x86::rdx, x86::cl);
            a.shr(x86::r11, x86::cl);
        } else {
            a.shl(x86::rdx, x86::cl);
            a.shl(x86::r11, x86::cl);
        }
        a.mov(x86::rcx, Emitter::ram(x86::rax, 8));
        a.rol(x86::rcx, 32);
        a.and_(x86::rdx, x86::r11);
        a.not_(x86::r11);
        a.and_(x86::rcx, x86::r11);
        a.or_(x86::rcx, x86::rdx);
        a.rol(x86::rcx, 32);
        a.mov(Emitter::ram(x86::rax, 8), x86::rcx);
    } else {
        a.mov(x86::r11d, -1);
        if (left) {
            a.shr(x86::edx, x86::cl);
            a.shr(x86::r11d, x86::cl);
        } else {
            a.shl(x86::edx, x86::cl);
            a.shl(x86::r11d, x86::cl);
        }
        a.mov(x86::ecx, Emitter::ram(x86::rax, 4));
        a.and_(x86::edx, x86::r11d);
        a.not_(x86::r11d);
        a.and_(x86::ecx, x86::r11d);
        a.or_(x86::ecx, x86::edx);
        a.mov(Emitter::ram(x86::rax, 4), x86::ecx);
    }
}

namespace {

// The host helper of a conversion whose rounding is not truncation; null for others.
const void* conversion_helper(UnaryOpType operation) {
    switch (operation) {
    case U::ConvertWFromS: return reinterpret_cast<const void*>(&convert_w_from_s);
    case U::ConvertWFromD: return reinterpret_cast<const void*>(&convert_w_from_d);
    case U::ConvertLFromS: return reinterpret_cast<const void*>(&convert_l_from_s);
    case U::ConvertLFromD: return reinterpret_cast<const void*>(&convert_l_from_d);
    case U::RoundWFromS: return reinterpret_cast<const void*>(&round_w_from_s);
    case U::RoundWFromD: return reinterpret_cast<const void*>(&round_w_from_d);
    case U::RoundLFromS: return reinterpret_cast<const void*>(&round_l_from_s);
    case U::RoundLFromD: return reinterpret_cast<const void*>(&round_l_from_d);
    case U::CeilWFromS: return reinterpret_cast<const void*>(&ceil_w_from_s);
    case U::CeilWFromD: return reinterpret_cast<const void*>(&ceil_w_from_d);
    case U::CeilLFromS: return reinterpret_cast<const void*>(&ceil_l_from_s);
    case U::CeilLFromD: return reinterpret_cast<const void*>(&ceil_l_from_d);
    case U::FloorWFromS: return reinterpret_cast<const void*>(&floor_w_from_s);
    case U::FloorWFromD: return reinterpret_cast<const void*>(&floor_w_from_d);
    case U::FloorLFromS: return reinterpret_cast<const void*>(&floor_l_from_s);
    case U::FloorLFromD: return reinterpret_cast<const void*>(&floor_l_from_d);
    default: return nullptr;
    }
}

}  // namespace

void LiveGenerator::emit_unary_op(const UnaryOp& op, const InstructionContext& ctx) {
    if (writes_zero_register(op.output, ctx)) return;
    if (op.operation == U::Lui && ctx.reloc_type == 0 && index_ < unread_.size() && unread_[index_]) return;
    if ((is_u32l(op.output) && is_u32l(op.input)) || is_reserved(op.output) || is_reserved(op.input))
        return refuse("an operation on operands that it does not build");
    x86::Assembler& a = emitter_.a();
    auto store_out = [&](const x86::Gp& value) {
        if (!store_int(value, op.output, ctx)) refuse("an operation on operands that it does not build");
    };
    if (ctx.reloc_type != 0) {
        if (op.operation != U::Lui || op.input != O::ImmU16 || ctx.reloc_type != 5) return refuse("an operation on operands that it does not build");
        // Only its partner reads it: made there, whole (emit_relocated_pair).
        const bool unread = index_ < reloc_unread_.size() && reloc_unread_[index_] && is_gpr(op.output);
        if (index_ < reloc_unread_.size()) reloc_luis_.push_back({index_, ctx, !unread});
        if (unread) return;
        // The upper half, rounded for the sign of the lower half that will be added.
        if (!load_reloc_address(x86::rax, ctx)) return refuse("an operation on operands that it does not build");
        a.add(x86::eax, 0x8000);
        a.and_(x86::eax, 0xFFFF0000u);
        a.movsxd(x86::rax, x86::eax);
        return store_out(x86::rax);
    }

    switch (op.operation) {
    case U::None:
        // The mflo or mfhi of a multiply that wrote the register itself.
        if ((op.input == O::Hi || op.input == O::Lo) && index_ < fused_mult_.size() && fused_mult_[index_] == kFusedRead)
            return;
        // mfhi, mflo: straight from HI or LO into the register's host register.
        if ((op.input == O::Hi || op.input == O::Lo) && is_gpr(op.output) && !(op.input == O::Hi ? hi_taken_ : lo_taken_)) {
            const int n = gpr_number(op.output, ctx);
            const x86::Gp half = op.input == O::Hi ? reg::hi : reg::lo;
            if (narrow_def(n)) {  // its low half, zero-extended
                const x86::Gp out = slots_[pinned_slot_[n]].host;
                a.mov(out.r32(), half.r32());
                write_gpr(n, out, false, true);
                return;
            }
            write_gpr(n, half, true);
            return;
        }
        // mov.s and mov.d: register to register where they are pinned.
        if ((is_single(op.input) && is_single(op.output)) || (is_double(op.input) && is_double(op.output))) {
            const asmjit::Operand in_op = float_operand(op.input, ctx);
            if (in_op.isNone()) return refuse("an operation on operands that it does not build");
            const bool single = is_single(op.input);
            const int out_n = float_register(op.output, ctx);
            if (in_op.isReg() && fpr_pinned(out_n)) {
                if (in_op != fpr_xmm(out_n)) {
                    if (single && !fpr_single(out_n))
                        a.movss(fpr_xmm(out_n), in_op.as<x86::Xmm>());
                    else
                        a.movaps(fpr_xmm(out_n), in_op.as<x86::Xmm>());
                }
                return;
            }
            if (in_op.isReg())
                a.movaps(x86::xmm0, in_op.as<x86::Xmm>());
            else
                a.emit(single ? x86::Inst::kIdMovss : x86::Inst::kIdMovsd, x86::xmm0, in_op);
            if (!write_float(op.output, ctx, x86::xmm0)) refuse("an operation on operands that it does not build");
            return;
        }
        if (!load_int(x86::rax, op.input, ctx)) return refuse("an operation on operands that it does not build");
        return store_out(x86::rax);
    case U::ToS32:
    case U::ToInt32:
        if (!load_int(x86::rax, op.input, ctx)) return refuse("an operation on operands that it does not build");
        a.movsxd(x86::rax, x86::eax);
        return store_out(x86::rax);
    case U::Lui:
        if (op.input != O::ImmU16 && op.input != O::ImmS16) return refuse("an operation on operands that it does not build");
        if (is_gpr(op.output)) {  // straight into the register's host register
            const int n = gpr_number(op.output, ctx);
            const x86::Gp out = gpr_output(n, false);
            a.mov(out, int64_t{static_cast<int32_t>(uint32_t{ctx.imm16} << 16)});
            write_gpr(n, out, true);
            return;
        }
        a.mov(x86::rax, int64_t{static_cast<int32_t>(uint32_t{ctx.imm16} << 16)});
        return store_out(x86::rax);
    case U::NegateFloat:
    case U::AbsFloat:
        if (!load_int(x86::rax, op.input, ctx)) return refuse("an operation on operands that it does not build");
        op.operation == U::NegateFloat ? a.xor_(x86::eax, 0x80000000u) : a.and_(x86::eax, 0x7FFFFFFF);
        return store_out(x86::rax);
    case U::NegateDouble:
    case U::AbsDouble:
        if (!load_int(x86::rax, op.input, ctx)) return refuse("an operation on operands that it does not build");
        op.operation == U::NegateDouble ? a.btc(x86::rax, 63) : a.btr(x86::rax, 63);
        return store_out(x86::rax);
    case U::SqrtFloat:
    case U::SqrtDouble: {
        // The host's square root instruction: correctly rounded, as the C library's is.
        const asmjit::Operand in_op = float_operand(op.input, ctx);
        if (in_op.isNone() || float_operand(op.output, ctx).isNone())
            return refuse("an operation on operands that it does not build");
        a.xorps(x86::xmm0, x86::xmm0);  // no dependency on what it held
        a.emit(op.operation == U::SqrtFloat ? x86::Inst::kIdSqrtss : x86::Inst::kIdSqrtsd, x86::xmm0, in_op);
        if (!write_float(op.output, ctx, x86::xmm0)) refuse("an operation on operands that it does not build");
        return;
    }
    case U::ConvertSFromW:
    case U::ConvertDFromW:
    case U::ConvertSFromL:
    case U::ConvertDFromL: {
        if (!load_int(x86::rax, op.input, ctx) || float_operand(op.output, ctx).isNone())
            return refuse("an operation on operands that it does not build");
        a.xorps(x86::xmm0, x86::xmm0);
        switch (op.operation) {
        case U::ConvertSFromW: a.cvtsi2ss(x86::xmm0, x86::eax); break;
        case U::ConvertDFromW: a.cvtsi2sd(x86::xmm0, x86::eax); break;
        case U::ConvertSFromL: a.cvtsi2ss(x86::xmm0, x86::rax); break;
        default: a.cvtsi2sd(x86::xmm0, x86::rax); break;
        }
        if (!write_float(op.output, ctx, x86::xmm0)) refuse("an operation on operands that it does not build");
        return;
    }
    case U::ConvertDFromS:
    case U::ConvertSFromD: {
        const asmjit::Operand in_op = float_operand(op.input, ctx);
        if (in_op.isNone() || float_operand(op.output, ctx).isNone())
            return refuse("an operation on operands that it does not build");
        a.xorps(x86::xmm0, x86::xmm0);
        a.emit(op.operation == U::ConvertDFromS ? x86::Inst::kIdCvtss2sd : x86::Inst::kIdCvtsd2ss, x86::xmm0, in_op);
        if (!write_float(op.output, ctx, x86::xmm0)) refuse("an operation on operands that it does not build");
        return;
    }
    case U::TruncateWFromS:
    case U::TruncateWFromD:
    case U::TruncateLFromS:
    case U::TruncateLFromD: {
        // The host's truncation gives the integer minimum for NaN and out-of-range values.
        const asmjit::Operand in_op = float_operand(op.input, ctx);
        if (in_op.isNone()) return refuse("an operation on operands that it does not build");
        const bool single = op.operation == U::TruncateWFromS || op.operation == U::TruncateLFromS;
        const bool word = op.operation == U::TruncateWFromS || op.operation == U::TruncateWFromD;
        a.emit(single ? x86::Inst::kIdCvttss2si : x86::Inst::kIdCvttsd2si, word ? x86::Gp(x86::eax) : x86::Gp(x86::rax),
               in_op);
        if (word) a.movsxd(x86::rax, x86::eax);
        return store_out(x86::rax);
    }
    case U::ToU32:
    case U::ToS64:
    case U::ToU64:
    case U::Mask5:
    case U::Mask6: return refuse("an operation on operands that it does not build");
    default: break;
    }
    const void* helper = conversion_helper(op.operation);
    const asmjit::Operand in_op = float_operand(op.input, ctx);
    if (!helper || in_op.isNone()) return refuse("an operation on operands that it does not build");
    sync_out(true);
    a.emit(is_single(op.input) ? x86::Inst::kIdMovss : x86::Inst::kIdMovsd, x86::xmm0, in_op);
    call_host(helper);
    sync_in(true);
    // The f_odd pointer of the output is read after the call.
    return store_out(x86::rax);
}

void LiveGenerator::emit_muldiv(InstrId instr_id, int reg1, int reg2) {
    x86::Assembler& a = emitter_.a();
    auto load = [&](const x86::Gp& dst, int n) { read_gpr(dst, n); };
    // The plan saw no HI or LO, or took for a general register one that it read.
    if ((keep_hi_ && hi_taken_) || (keep_lo_ && lo_taken_)) return refuse("an operation on operands that it does not build");
    // Only the halves the function reads are made.
    const bool hi = keep_hi_, lo = keep_lo_;
    using enum InstrId;
    switch (instr_id) {
    case cpu_mult:
    case cpu_multu: {
        // Its halves straight into the registers the mflo and mfhi after it write, each
        // made as the read makes it (written there, in the form its plan has there).
        const int32_t fused = index_ < fused_mult_.size() && fused_mult_[index_] != kFusedRead ? fused_mult_[index_] : -1;
        const int lo_to = fused >= 0 ? fused & 31 : 0, hi_to = fused >= 0 ? (fused >> 8) & 31 : 0;
        const size_t lo_at = index_ + 1 + ((fused >> 5) & 7), hi_at = index_ + 1 + ((fused >> 13) & 7);
        const auto write_at = [&](int n, size_t at, const x86::Gp& out, bool whole) {
            const size_t here = index_;
            index_ = at;
            write_gpr(n, out, whole, !whole);
            index_ = here;
        };
        if (fused >= 0 && !hi_to) {  // the low half alone: a 32-bit multiply into its register
            const x86::Gp src0 = gpr_source(reg1, x86::rax, true);
            const x86::Gp src1 = gpr_source(reg2, x86::rcx, true);
            const x86::Gp out = gpr_output(lo_to, false);
            const x86::Gp w = out == x86::rax ? x86::Gp(x86::rdx) : out;
            if (w == src1) {
                a.imul(w.r32(), src0.r32());
            } else {
                if (w != src0) a.mov(w.r32(), src0.r32());
                a.imul(w.r32(), src1.r32());
            }
            const size_t here = index_;
            index_ = lo_at;
            const bool keep_low = narrow_def(lo_to);
            index_ = here;
            if (!keep_low) a.movsxd(out, w.r32());
            else if (out != w) a.mov(out.r32(), w.r32());
            write_at(lo_to, lo_at, out, !keep_low);
            return;
        }
        // The low halves where the registers live; the product of 32 x 32 bits in
        // edx:eax (or, for multu with BMI2, straight into the two outputs).
        const x86::Gp src0 = gpr_source(reg1, x86::rax, true);
        const x86::Gp src1 = gpr_source(reg2, x86::rcx, true);
        // A half into its output, extended unless its plan keeps it a low half there.
        const auto half_into = [&](int n, size_t at, const x86::Gp& out, const x86::Gp& value) {
            const size_t here = index_;
            index_ = at;
            const bool keep_low = narrow_def(n);
            index_ = here;
            if (!keep_low)
                a.movsxd(out, value.r32());
            else if (out != value)
                a.mov(out.r32(), value.r32());
            write_at(n, at, out, !keep_low);
        };
        if (fused >= 0 && bmi2_ && instr_id == cpu_multu) {
            const x86::Gp lo_out = lo_to ? gpr_output(lo_to, false) : x86::Gp(x86::rax);
            x86::Gp hi_out = gpr_output(hi_to, false);
            if (hi_out == lo_out) hi_out = x86::rcx;  // both in the context (rax, rcx as scratch)
            if (src0 != x86::rdx) a.mov(x86::edx, src0.r32());
            a.mulx(hi_out.r32(), lo_out.r32(), src1.r32());
            if (lo_to) half_into(lo_to, lo_at, lo_out, lo_out);
            half_into(hi_to, hi_at, hi_out, hi_out);
            return;
        }
        if (src0 != x86::rax) a.mov(x86::eax, src0.r32());
        instr_id == cpu_mult ? a.imul(src1.r32()) : a.mul(src1.r32());
        if (fused >= 0) {
            if (lo_to) half_into(lo_to, lo_at, gpr_output(lo_to, false), x86::rax);
            half_into(hi_to, hi_at, gpr_output(hi_to, false), x86::rdx);
            return;
        }
        if (lo) a.movsxd(reg::lo, x86::eax);
        if (hi) a.movsxd(reg::hi, x86::edx);
        return;
    }
    case cpu_dmult:
    case cpu_dmultu:
        load(x86::rax, reg1);
        load(x86::rcx, reg2);
        instr_id == cpu_dmult ? a.imul(x86::rcx) : a.mul(x86::rcx);
        if (lo) a.mov(reg::lo, x86::rax);
        if (hi) a.mov(reg::hi, x86::rdx);
        return;
    case cpu_div:
    case cpu_divu:
    case cpu_ddiv:
    case cpu_ddivu: {
        const Label zero = a.newLabel(), end = a.newLabel();
        load(x86::rax, reg1);
        load(x86::rcx, reg2);
        if (instr_id == cpu_div) {
            a.movsxd(x86::rax, x86::eax);
            a.movsxd(x86::rcx, x86::ecx);
        } else if (instr_id == cpu_divu) {
            a.mov(x86::eax, x86::eax);
            a.mov(x86::ecx, x86::ecx);
        }
        a.test(x86::rcx, x86::rcx);
        a.jz(zero);
        if (instr_id == cpu_ddiv) {
            // The minimum divided by -1: quotient the minimum, remainder 0, no host fault.
            const Label ordinary = a.newLabel();
            a.cmp(x86::rcx, -1);
            a.jne(ordinary);
            if (lo) {
                a.mov(reg::lo, x86::rax);
                a.neg(reg::lo);
            }
            if (hi) a.xor_(reg::hi.r32(), reg::hi.r32());
            a.jmp(end);
            a.bind(ordinary);
        }
        if (instr_id == cpu_div || instr_id == cpu_ddiv) {
            a.cqo();
            a.idiv(x86::rcx);  // 64-bit: the 32-bit minimum by -1 does not fault
        } else {
            a.xor_(x86::edx, x86::edx);
            a.div(x86::rcx);
        }
        if (instr_id == cpu_div || instr_id == cpu_divu) {
            if (lo) a.movsxd(reg::lo, x86::eax);
            if (hi) a.movsxd(reg::hi, x86::edx);
        } else {
            if (lo) a.mov(reg::lo, x86::rax);
            if (hi) a.mov(reg::hi, x86::rdx);
        }
        a.jmp(end);
        // A zero divisor: HI the dividend, LO -1 (unsigned, or a dividend of 0 or more) or 1.
        a.bind(zero);
        if (hi) {
            if (instr_id == cpu_divu)
                a.movsxd(reg::hi, x86::eax);
            else
                a.mov(reg::hi, x86::rax);
        }
        if (lo && (instr_id == cpu_divu || instr_id == cpu_ddivu)) {
            a.mov(reg::lo, -1);
        } else if (lo) {
            a.mov(reg::lo, x86::rax);
            a.not_(reg::lo);
            a.sar(reg::lo, 63);
            a.or_(reg::lo, 1);
        }
        a.bind(end);
        return;
    }
    default: return;
    }
}

}  // namespace N64Vuderu
