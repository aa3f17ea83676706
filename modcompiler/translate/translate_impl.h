/*
 * Turns a function's machine words into generator calls. vuderuile_function decodes the words,
 * finds jump tables and labels, then walks the instructions and builds a short-lived
 * InstructionTranslator for each translation. That object reads its relocation, tries the special
 * cases and falls back to the operation tables; branches and calls create a second translator for
 * their delay slot. What an instruction leaves for its successor travels back in
 * InstructionOutcome, from which the driver places the after_ and skip_ labels around the slot's
 * second copy. A failure ends the function with a note.
 */
#pragma once
// The translation procedures over a generator type G (derived from Generator).
// Include only where a generator's instance is compiled.

#include "common/log.h"
#include "common/printable.h"
#include "modcompiler/plan/counted_loops.h"
#include "modcompiler/translate/fmt_output.h"
#include "modcompiler/translate/generator.h"
#include "modcompiler/decode/operations.h"
#include "modcompiler/translate/translate.h"

#include <algorithm>
#include <concepts>
#include <optional>
#include <vector>
#include <string>

namespace N64Vuderu {

namespace detail {

// One instruction's translation: its relocation fields and the operations of
// calls and branches, which translate the delay slot through the same class.
template <typename G>
class InstructionTranslator {
public:
    // Keeps references to all four arguments, so they must outlive the object. The position's
    // index must lie inside the instructions and the function's section_index inside the context's
    // sections: neither is checked here.
    InstructionTranslator(G& generator, const FunctionTranslation& function, const InstructionPosition& position,
                          InstructionOutcome& outcome)
        : gen_(generator),
          ft_(function),
          pos_(position),
          out_(outcome),
          instr_(function.instructions[position.index]),
          address_(instr_.address()),
          section_(function.context.sections[function.function.section_index]) {}

    bool translate();

    bool translate_delay_slot(bool indent);
    void emit_link_goto();
    bool emit_call_by_address(uint32_t target, bool tail_call, bool indent);
    bool emit_call_by_register(int reg);
    bool emit_branch_jump(uint32_t target);
    bool emit_jump_out(uint32_t target);

private:
    // C text only: a generator that drops comments (machine code) writes no text,
    // and is spared the stream.
    static constexpr bool kWritesText = !requires { G::kDropsComments; };
    // With a generator that has kDropsComments the body compiles to nothing, so callers need not
    // ask before they add spacing.
    void put(const char* text) {
        if constexpr (kWritesText) ft_.output << text;
    }
    void indent4() { put("    "); }
    // The end is excluded: ten words from 0x80001000 reach up to 0x80001024, and 0x80001028 is
    // outside.
    bool in_function(uint32_t target) const {
        const Function& f = ft_.function;
        return target >= f.vram && target < f.vram + 4 * static_cast<uint32_t>(f.words.size());
    }
    static std::string label(uint32_t address) { return address_label(address); }
    void find_relocation();
    void fill_context(InstructionContext& ctx) const;
    void emit_fr_check(Operand operand, const InstructionContext& ctx);
    void emit_nan_check(Operand operand, const InstructionContext& ctx);
    // The member pointer picks which address of a table is compared with this instruction's:
    // jr_vram for the dispatch, addu_vram for the address computation. Null means that no table
    // has this instruction in that role.
    const JumpTable* table_at(uint32_t JumpTable::*field) const {
        for (const JumpTable& t : ft_.jump_tables)
            if (t.*field == address_) return &t;
        return nullptr;
    }
    // nullopt: not special; otherwise whether the special translation succeeded.
    std::optional<bool> translate_special(const InstructionContext& ctx);
    bool translate_tables(const InstructionContext& ctx);

    G& gen_;
    const FunctionTranslation& ft_;
    const InstructionPosition& pos_;
    InstructionOutcome& out_;
    const Instruction& instr_;
    uint32_t address_;
    const Section& section_;

    // Filled by find_relocation. A type of 0 stands for no relocation in the later checks, yet
    // has_reloc_ can be true beside it, when the target is one that does not move.
    bool has_reloc_ = false;
    uint16_t reloc_section_ = 0;
    uint8_t reloc_type_ = 0;
    uint32_t reloc_offset_ = 0;
    // While this is set, a jump goes out by symbol, whatever address its target field holds.
    std::optional<size_t> reference_symbol_;
    bool call_once_ = false;  // a jal or jalr with delay_slot_once
};

// Translates the next instruction in place, on the same generator. A branch in the function's last
// word has no slot here, which counts as success. The slot asks for no after_ label: that belongs
// behind the copy the driver makes later.
template <typename G>
bool InstructionTranslator<G>::translate_delay_slot(bool indent) {
    if (pos_.index + 1 >= ft_.instructions.size()) return true;
    InstructionPosition slot;
    slot.index = pos_.index + 1;
    slot.indent = indent;
    slot.emit_link_label = false;
    slot.link_index = pos_.link_index;
    slot.reloc_index = pos_.reloc_index;
    // The index may still point at the branch's own relocation, and then moves on one entry. With
    // a branch at 0x80001000 and relocations at 0x80001000 and 0x80001004, the first is below
    // 0x80001004, so the slot gets the second.
    if (pos_.reloc_index + 1 < section_.relocs.size() && section_.relocs[pos_.reloc_index].address < address_ + 4)
        slot.reloc_index = pos_.reloc_index + 1;
    // translate() resets its outcome at the start. Given out_, it would wipe the link flags that
    // the caller of this method has just set.
    InstructionOutcome discarded;
    return InstructionTranslator<G>(gen_, ft_, slot, discarded).translate();
}

// After the call returns, the delay slot must not run again: the goto leads to the after_ label
// behind the slot's second copy. For jumps without a link, and for calls whose slot is translated
// once, the flag is false and nothing is emitted.
template <typename G>
void InstructionTranslator<G>::emit_link_goto() {
    if (!out_.link_pending) return;
    indent4();
    gen_.emit_goto("after_" + std::to_string(pos_.link_index));
}

// Settles what is called first, so a refused target fails before the delay slot is emitted. With
// tail_call both outcome flags stay false, and the caller emits a return behind the call. indent
// adds one step of spacing for text inside a branch's region.
template <typename G>
bool InstructionTranslator<G>::emit_call_by_address(uint32_t target, bool tail_call, bool indent) {
    const Context& context = ft_.context;
    const Function& f = ft_.function;
    // A call to an event symbol raises the event instead, with the symbol's index as the event's;
    // no function is searched for.
    if (has_reloc_ && reloc_section_ == SectionEvent) {
        out_.link_pending = !tail_call && !call_once_;
        out_.delay_slot_done = !tail_call && call_once_;
        if (indent) indent4();
        if (!translate_delay_slot(false)) return false;
        indent4();
        gen_.emit_trigger_event(static_cast<uint32_t>(reference_symbol_.value_or(0)));
        emit_link_goto();
        return true;
    }
    enum class Kind { Reference, Lookup, Named, Direct } kind;
    size_t function_index = 0;
    std::string static_name;
    if (reference_symbol_) {
        if (reloc_type_ != 4) {
            note_failure(fmt::format("Unsupported reloc type {} on jal instruction in {}", reloc_type_, function_note_name(f)));
            return false;
        }
        // Only a call to the symbol's own start is accepted. A symbol at section offset 0x40 with
        // a relocation offset of 0x48 is refused, and so is an index outside the symbol list.
        if (!context.skip_reference_offset_check) {
            const ReferenceSymbol* symbol = nullptr;
            const size_t index = *reference_symbol_;
            if (reloc_section_ == SectionImport) {
                if (index < context.import_symbols.size()) symbol = &context.import_symbols[index].base;
            } else if (index < context.reference_symbols.size()) {
                symbol = &context.reference_symbols[index];
            }
            if (symbol == nullptr || symbol->section_offset != reloc_offset_) {
                note_failure(fmt::format("Function {} uses a MIPS_R_26 addend, which is not supported yet", function_note_name(f)));
                return false;
            }
        }
        kind = Kind::Reference;
    } else {
        // A relocation names the section to search from; without one, or with a section number
        // from 0xFFDC up, the caller's own section is used.
        const uint16_t section = has_reloc_ && reloc_section_ < 0xFFDC ? reloc_section_ : f.section_index;
        const CallTarget match = match_call_target(context, section, target);
        switch (match.match) {
        case CallTargetMatch::Found:
            kind = Kind::Direct;
            function_index = match.function_index;
            break;
        case CallTargetMatch::MakeStatic:
            kind = Kind::Named;
            static_name = fmt::format("static_{}_{:08X}", f.section_index, target);
            // The live path passes no lists: nothing to append to (its generator refuses the call).
            if (f.section_index < ft_.static_funcs.size()) ft_.static_funcs[f.section_index].push_back(target);
            break;
        case CallTargetMatch::UseLookup:
            // With lookup_all_calls a lookup is the expected answer, so only a real ambiguity gets
            // a line.
            if (!context.lookup_all_calls)
                cvlog::verbatim(cvlog::Stream::Err,
                                "[Info] Ambiguous jal target 0x%08X in function %s, falling back to function lookup\n",
                                target, cvlog::printable(function_note_name(f)).c_str());
            kind = Kind::Lookup;
            break;
        case CallTargetMatch::NotFound:
        default:
            note_failure(fmt::format("No function found for jal target: 0x{:08X}", target));
            return false;
        }
    }
    // For a call with a link exactly one flag is set: link_pending when the driver translates the
    // slot again behind an after_ goto, delay_slot_done when it steps over the slot.
    // emit_link_goto reads the first, so both are set before it.
    out_.link_pending = !tail_call && !call_once_;
    out_.delay_slot_done = !tail_call && call_once_;
    if (indent) indent4();
    // On MIPS the delay slot runs before control reaches the target. Its effects, such as an
    // argument register being set, must be in place when the callee starts.
    if (!translate_delay_slot(false)) return false;
    indent4();
    switch (kind) {
    case Kind::Reference: gen_.emit_reference_call(context, reloc_section_, *reference_symbol_, reloc_offset_); break;
    case Kind::Lookup: gen_.emit_lookup_call(target); break;
    case Kind::Named: gen_.emit_named_call(static_name); break;
    case Kind::Direct: gen_.emit_function_call(context, function_index); break;
    }
    emit_link_goto();
    return true;
}

// Serves the jr that leaves the function. link_pending is still false from translate(), so no
// after_ goto follows and the caller adds the return.
template <typename G>
bool InstructionTranslator<G>::emit_call_by_register(int reg) {
    if (!translate_delay_slot(false)) return false;
    indent4();
    gen_.emit_register_call(reg);
    emit_link_goto();
    return true;
}

// Fills the taken path of an open branch region. A target inside the function gets the delay slot
// and a goto; the address of a known function gets a call and a return; a target elsewhere fails
// the function.
template <typename G>
bool InstructionTranslator<G>::emit_branch_jump(uint32_t target) {
    const Function& f = ft_.function;
    if (!in_function(target)) {
        if (ft_.context.functions_by_vram.contains(target)) {
            cvlog::verbatim(cvlog::Stream::Out, "Tail call in %s to 0x%08X\n", cvlog::printable(function_note_name(f)).c_str(), target);
            if (!emit_call_by_address(target, true, true)) return false;
            indent4();
            gen_.emit_return(ft_.context, ft_.function_index);
            return true;
        }
        // A label for such a target would land on the function's first instruction
        // or nowhere: refuse the function rather than jump to the wrong place.
        cvlog::verbatim(cvlog::Stream::Err, "[Warn] Function %s is branching outside of the function (to 0x%08X)\n",
                        cvlog::printable(function_note_name(f)).c_str(), target);
        // print is false because the warning above has already been written; this line is only
        // kept for take_failure_notes.
        note_failure(fmt::format("unsupported control flow at 0x{:08X} in {}: a branch out of the function to 0x{:08X}",
                                 address_, function_note_name(f), target),
                     false);
        return false;
    }
    if (!translate_delay_slot(true)) return false;
    put("        ");
    gen_.emit_goto(label(target));
    return true;
}

// Each MIPS function becomes a host function of its own, and a goto cannot cross from one into
// another, so a jump out is a call followed by a return. Without a reference symbol the address
// must be a known function's, or the jump is refused.
template <typename G>
bool InstructionTranslator<G>::emit_jump_out(uint32_t target) {
    const Function& f = ft_.function;
    // A sibling call through a 26-bit relocation (an import, an event, a game
    // routine): the target field holds only a placeholder.
    if (reference_symbol_ || ft_.context.functions_by_vram.contains(target)) {
        cvlog::verbatim(cvlog::Stream::Out, "[Info] Tail call in %s to 0x%08X\n", cvlog::printable(function_note_name(f)).c_str(),
                        target);
        if (!emit_call_by_address(target, true, false)) return false;
        indent4();
        gen_.emit_return(ft_.context, ft_.function_index);
        return true;
    }
    note_failure(fmt::format("Unhandled branch in {} at 0x{:08X} to 0x{:08X}", function_note_name(f), address_, target));
    return false;
}

// Looks only at the entry that pos_.reloc_index points at and takes it if its address is this
// instruction's. No search is made, so the driver and translate_delay_slot have to keep that index
// in step.
template <typename G>
void InstructionTranslator<G>::find_relocation() {
    const Context& context = ft_.context;
    if (section_.relocs.empty() || pos_.reloc_index >= section_.relocs.size()) return;
    const Reloc& r = section_.relocs[pos_.reloc_index];
    if (r.address != address_) return;
    has_reloc_ = true;
    reloc_section_ = r.target_section;
    // Called last, because the tests below need the section number as the relocation gives it,
    // while the calls and the context use the remapped one.
    const auto remap = [&] {
        const auto found = context.target_section_remap.find(reloc_section_);
        if (found != context.target_section_remap.end()) reloc_section_ = found->second;
    };
    if (!r.reference_symbol) {
        const bool relocatable = r.target_section != SectionAbsolute && r.target_section < context.sections.size() &&
                                 context.sections[r.target_section].relocatable;
        // For a target that does not move the type stays 0, so the instruction is passed on as
        // having no relocation type. The section is kept and still steers the search for a call's
        // target.
        if (!relocatable) return;
        reloc_type_ = static_cast<uint8_t>(r.type);
        reloc_offset_ = r.target_section_offset;
        remap();
        return;
    }
    reloc_type_ = static_cast<uint8_t>(r.type);
    reloc_offset_ = r.target_section_offset;
    // Type 4, the jump's, keeps its symbol even when the target is fixed, since the call is made
    // by symbol. The half types 5 and 6 drop to 0 for a fixed target and keep their symbol
    // otherwise. A type outside these three gets no symbol, and translate() refuses it on an
    // instruction that is not a jump.
    if (reloc_type_ == 4 || reloc_type_ == 5 || reloc_type_ == 6) {
        const uint16_t t = r.target_section;
        const bool fixed_target = t != SectionEvent && t != SectionImport && !context.all_reference_sections_relocatable &&
                                  (t == SectionAbsolute || t >= context.reference_sections.size() ||
                                   !context.reference_sections[t].relocatable);
        if (fixed_target && reloc_type_ != 4)
            reloc_type_ = 0;
        else
            reference_symbol_ = r.symbol_index;
    }
    remap();
}

// Which fields mean something depends on the instruction, so all are filled from the one word. The
// float names share bits with the integer ones: fd with sa, fs with rd, ft with rt. For the word
// 0x00851021, rs is 4, rt is 5 and rd is 2.
template <typename G>
void InstructionTranslator<G>::fill_context(InstructionContext& ctx) const {
    const uint32_t w = instr_.word();
    ctx.rd = static_cast<int32_t>((w >> 11) & 31);
    ctx.rs = static_cast<int32_t>((w >> 21) & 31);
    ctx.rt = static_cast<int32_t>((w >> 16) & 31);
    ctx.sa = static_cast<int32_t>((w >> 6) & 31);
    ctx.fd = ctx.sa;
    ctx.fs = ctx.rd;
    ctx.ft = ctx.rt;
    ctx.cop1_cs = ctx.rd;
    ctx.imm16 = static_cast<uint16_t>(w);
    ctx.reloc_tag_as_reference = reference_symbol_ ? ft_.tag_references : false;
    ctx.reloc_type = reloc_type_;
    ctx.reloc_section_index = reloc_section_;
    ctx.reloc_target_section_offset = reloc_offset_;
}

// An operand outside the groups d, s and t emits nothing, so callers can pass each operand of a
// row without testing it.
template <typename G>
void InstructionTranslator<G>::emit_fr_check(Operand operand, const InstructionContext& ctx) {
    switch (float_register_group(operand)) {
    case 'd': gen_.emit_check_fr(ctx.fd); break;
    case 's': gen_.emit_check_fr(ctx.fs); break;
    case 't': gen_.emit_check_fr(ctx.ft); break;
    default: break;
    }
}

template <typename G>
void InstructionTranslator<G>::emit_nan_check(Operand operand, const InstructionContext& ctx) {
    switch (operand) {
    case Operand::Fd: gen_.emit_check_nan(ctx.fd, false); break;
    case Operand::Fs: gen_.emit_check_nan(ctx.fs, false); break;
    case Operand::Ft: gen_.emit_check_nan(ctx.ft, false); break;
    case Operand::FdDouble: gen_.emit_check_nan(ctx.fd, true); break;
    case Operand::FsDouble: gen_.emit_check_nan(ctx.fs, true); break;
    case Operand::FtDouble: gen_.emit_check_nan(ctx.ft, true); break;
    default: break;
    }
}

// Handles what needs more than a table row, such as jumps, HI and LO arithmetic, traps and
// coprocessor moves. nullopt sends the instruction on to translate_tables; false stops the
// function, with the reason already noted.
template <typename G>
std::optional<bool> InstructionTranslator<G>::translate_special(const InstructionContext& ctx) {
    using enum InstrId;
    const Function& f = ft_.function;
    const Context& context = ft_.context;
    const uint32_t target = instr_.branch_target();
    switch (instr_.id()) {
    case cpu_j:
    case cpu_b:
        if (target == address_) {
            indent4();
            gen_.emit_pause_self();
            return true;
        }
        // With a reference symbol the target field holds no real address and could fall inside the
        // function by chance, so that case must go out by symbol.
        if (in_function(target) && !reference_symbol_) {
            if (!translate_delay_slot(false)) return false;
            indent4();
            gen_.emit_goto(label(target));
            emit_link_goto();
            return true;
        }
        return emit_jump_out(target);
    case cpu_jal:
        // Set for jal only. A linking conditional branch uses the same call code, but its untaken
        // path needs the slot too, so there the driver has to translate the slot again.
        call_once_ = pos_.delay_slot_once;
        return emit_call_by_address(target, false, false);
    case cpu_jr: {
        if (ctx.rs == 31) {
            if (!translate_delay_slot(false)) return false;
            indent4();
            gen_.emit_return(context, ft_.function_index);
            emit_link_goto();
            return true;
        }
        // Cases follow the order of the entries, so a captured offset of 8 selects case 2 and goes
        // to the label of entries[2]. The index was captured at the addu; the delay slot emitted
        // first can therefore not change the choice.
        if (const JumpTable* table = table_at(&JumpTable::jr_vram)) {
            if (!translate_delay_slot(false)) return false;
            indent4();
            gen_.emit_switch(context, *table, ctx.rs);
            for (size_t k = 0; k < table->entries.size(); ++k) {
                put("        ");
                gen_.emit_case(static_cast<int>(k), label(table->entries[k]));
            }
            put("        ");
            gen_.emit_switch_error(address_, table->vram);
            indent4();
            gen_.emit_switch_close();
            return true;
        }
        cvlog::verbatim(cvlog::Stream::Out, "[Info] Indirect tail call in %s\n", cvlog::printable(function_note_name(f)).c_str());
        if (!emit_call_by_register(ctx.rs)) return false;
        indent4();
        gen_.emit_return(context, ft_.function_index);
        return true;
    }
    case cpu_jalr:
        if (ctx.rd != 31) {
            note_failure(fmt::format("Invalid return address reg for jalr: f{}", ctx.rd));
            return false;
        }
        out_.link_pending = !pos_.delay_slot_once;
        out_.delay_slot_done = pos_.delay_slot_once;
        if (!translate_delay_slot(false)) return false;
        indent4();
        gen_.emit_register_call(ctx.rs);
        emit_link_goto();
        return true;
    case cpu_mult:
    case cpu_multu:
    case cpu_div:
    case cpu_divu:
    case cpu_dmult:
    case cpu_dmultu:
    case cpu_ddiv:
    case cpu_ddivu:
        indent4();
        gen_.emit_muldiv(instr_.id(), ctx.rs, ctx.rt);
        return true;
    case cpu_add:
    case cpu_addu:
        // The capture has to come before the addition: in addu $1, $1, $2 the sum overwrites the
        // index register.
        if (const JumpTable* table = table_at(&JumpTable::addu_vram)) {
            indent4();
            gen_.emit_jump_table_index(*table, static_cast<int>(table->addend_reg));
        }
        return std::nullopt;  // the addition itself comes from its table row
    case cpu_syscall:
        indent4();
        gen_.emit_syscall(address_);
        // Control leaves the function with the syscall; the code behind it runs only if a label
        // leads there.
        indent4();
        gen_.emit_return(context, ft_.function_index);
        return true;
    case cpu_break:
        indent4();
        gen_.emit_break(address_);
        return true;
    case cpu_nop: put("\n"); return true;
    case cpu_mfc0:
        if (ctx.rd != 12) {
            note_failure(fmt::format("Unhandled cop0 register in mfc0: {}", ctx.rd));
            return false;
        }
        indent4();
        gen_.emit_cop0_status_read(ctx.rt);
        return true;
    case cpu_mtc0:
        if (ctx.rd != 12) {
            note_failure(fmt::format("Unhandled cop0 register in mtc0: {}", ctx.rd));
            return false;
        }
        indent4();
        gen_.emit_cop0_status_write(ctx.rt);
        return true;
    case cpu_cfc1:
        if (ctx.cop1_cs != 31) {
            note_failure(fmt::format("Invalid FP control register for cfc1: {}", ctx.cop1_cs));
            return false;
        }
        indent4();
        gen_.emit_cop1_cs_read(ctx.rt);
        return true;
    case cpu_ctc1:
        if (ctx.cop1_cs != 31) {
            note_failure(fmt::format("Invalid FP control register for ctc1: {}", ctx.cop1_cs));
            return false;
        }
        indent4();
        gen_.emit_cop1_cs_write(ctx.rt);
        return true;
    default: return std::nullopt;
    }
}

// Tries the rows in the order binary, unary, branch, store and uses the first one present. The
// register checks come ahead of the operation because its output may overwrite an input. An id
// without a row fails the function.
template <typename G>
bool InstructionTranslator<G>::translate_tables(const InstructionContext& ctx) {
    // A jump table's load is emitted as an addiu with the same fields, so the register gets the
    // entry's address and the table is not read from memory. The later jr works from the captured
    // index.
    const InstrId id = ft_.skipped(address_) ? InstrId::cpu_addiu : instr_.id();
    const OperationRows& rows = operation_rows(id);
    if (rows.binary) {
        const BinaryOp& op = *rows.binary;
        indent4();
        if (op.check_fr) {
            emit_fr_check(op.output, ctx);
            emit_fr_check(op.operands.operands[0], ctx);
            emit_fr_check(op.operands.operands[1], ctx);
        }
        if (op.check_nan) {
            emit_nan_check(op.operands.operands[0], ctx);
            emit_nan_check(op.operands.operands[1], ctx);
            put("\n    ");
        }
        gen_.emit_binary_op(op, ctx);
        return true;
    }
    if (rows.unary) {
        const UnaryOp& op = *rows.unary;
        indent4();
        if (op.check_fr) {
            emit_fr_check(op.output, ctx);
            emit_fr_check(op.input, ctx);
        }
        if (op.check_nan) {
            emit_nan_check(op.input, ctx);
            put("\n    ");
        }
        gen_.emit_unary_op(op, ctx);
        return true;
    }
    if (rows.branch) {
        const ConditionalBranchOp& op = *rows.branch;
        // The mere presence of kRunsDelaySlotsFirst in G opts in, and only such a generator needs
        // emit_branch_goto. The slot may run ahead of the comparison here because
        // delay_slot_runs_first found that it leaves the compared registers alone.
        if constexpr (requires { G::kRunsDelaySlotsFirst; }) {
            if (pos_.delay_slot_first) {
                if (!translate_delay_slot(false)) return false;
                indent4();
                gen_.emit_branch_goto(op, ctx, label(instr_.branch_target()));
                return true;
            }
        }
        indent4();
        // The comparison has to come before the delay slot: for beq $4, $5 with a slot that writes
        // $4, the old $4 decides. The slot is emitted inside the region for the taken path, and
        // the driver translates it again after the close for the path that falls through.
        gen_.emit_branch_open(op, ctx);
        indent4();
        const uint32_t target = instr_.branch_target();
        const bool ok = op.link ? emit_call_by_address(target, false, false) : emit_branch_jump(target);
        if (!ok) return false;
        indent4();
        gen_.emit_branch_close();
        // A likely branch that is not taken skips its slot, so the driver must jump over the copy
        // it emits next.
        out_.likely_branch = op.likely;
        return true;
    }
    if (rows.store) {
        const StoreOp& op = *rows.store;
        indent4();
        if (op.type == StoreOpType::SDC1) emit_fr_check(op.value_input, ctx);
        gen_.emit_store_op(op, ctx);
        return true;
    }
    note_failure(fmt::format("Unhandled instruction: {}", instr_name(instr_.id())));
    return false;
}

// The outcome is cleared first because instructions without a link never touch it, and
// emit_link_goto and the driver both read it. The relocation must be found before the context is
// filled, and the context before the operation is chosen.
template <typename G>
bool InstructionTranslator<G>::translate() {
    out_.link_pending = false;
    out_.likely_branch = false;
    out_.delay_slot_done = false;
    const Function& f = ft_.function;
    // Keyed by instruction index and printed ahead of the instruction, with each copy when a delay
    // slot is translated twice.
    if (const auto code = f.inserted_code.find(static_cast<int32_t>(pos_.index)); code != f.inserted_code.end()) {
        fmt::print(ft_.output, "    {}\n", code->second);
        if (pos_.indent) indent4();
    }
    indent4();
    // A generator that drops comments (machine code) is spared their text.
    if constexpr (!requires { G::kDropsComments; }) {
        std::string text;
        if (instr_.is_branch() || instr_.id() == InstrId::cpu_j)
            text = instr_.disassemble(label(instr_.branch_target()));
        else if (instr_.id() == InstrId::cpu_jal)
            text = instr_.disassemble(fmt::format("0x{:08X}", instr_.branch_target()));
        else
            text = instr_.disassemble();
        gen_.emit_comment(fmt::format("0x{:08X}: {}", address_, text));
    }
    // An optional hook: a generator without at_instruction compiles without the call. It receives
    // the address before the instruction's operations, and a delay slot's own address when a slot
    // is translated in place.
    if constexpr (requires { gen_.at_instruction(address_); }) gen_.at_instruction(address_);

    find_relocation();
    // Only jumps take a 26-bit relocation, and only immediates a half one: any
    // other pairing comes from a broken symbol file and is refused.
    if (reloc_type_ != 0 && reloc_type_ != 5 && reloc_type_ != 6 && instr_.id() != InstrId::cpu_jal &&
        instr_.id() != InstrId::cpu_j) {
        note_failure(fmt::format("Unsupported reloc type {} at 0x{:08X} in {}", reloc_type_, address_,
                                 function_note_name(ft_.function)));
        return false;
    }
    InstructionContext ctx;
    fill_context(ctx);
    if (pos_.indent) indent4();

    // The jump table's load becomes an addiu (handled by the tables), so skip the special step.
    std::optional<bool> special;
    if (!ft_.skipped(address_)) special = translate_special(ctx);
    if (special.has_value()) {
        if (!*special) return false;
    } else if (!translate_tables(ctx)) {
        return false;
    }
    // Asked for by the driver's copy of a slot behind a linked call. Standing after the operation,
    // the label lets the after_ goto pass over the slot, while a branch that names the slot still
    // runs it.
    if (pos_.emit_link_label) {
        indent4();
        gen_.emit_label("after_" + std::to_string(pos_.link_index));
    }
    return true;
}

}  // namespace detail

template <typename G>
    requires std::derived_from<G, Generator>
bool translate_instruction(G& generator, const FunctionTranslation& function, const InstructionPosition& position,
                           InstructionOutcome& outcome) {
    return detail::InstructionTranslator<G>(generator, function, position, outcome).translate();
}

// Whether the delay slot `slot` of `branch` may run before the branch's comparison:
// a conditional branch on general registers to a label of the function, neither
// likely nor linking, whose delay slot is no branch, jump or trap, writes none of
// the compared registers and has no inserted code.
inline bool delay_slot_runs_first(const Function& f, const Instruction& branch, const Instruction& slot) {
    const ConditionalBranchOp* op = operation_rows(branch.id()).branch;
    // A likely branch runs its slot on the taken path only, so the slot cannot be moved ahead of
    // the comparison; a linking one has to become a call, not a goto.
    if (!op || op->likely || op->link) return false;
    if (branch.opcode() == 0x11) return false;  // bc1t, bc1f: the delay slot may set the condition
    const uint32_t target = branch.branch_target();
    // A target outside the function needs a tail call or a refusal, which the plain jump to a
    // label cannot give.
    if (target < f.vram || target >= f.vram + 4 * static_cast<uint32_t>(f.words.size())) return false;
    if (slot.is_branch() || slot.is_jump() || slot.is_link() || slot.id() == InstrId::cpu_syscall ||
        slot.id() == InstrId::cpu_break)
        return false;
    // The index as inserted_code counts it: a slot at f.vram + 0x24 has index 9, and 8 is its
    // branch.
    const uint32_t slot_index = (slot.address() - f.vram) / 4;
    if (f.inserted_code.contains(static_cast<int32_t>(slot_index)) ||
        f.inserted_code.contains(static_cast<int32_t>(slot_index - 1)))
        return false;
    // Register 0 reads as zero on MIPS whatever is written to it, so a slot that writes it changes
    // no comparison.
    const auto compared = [&](uint32_t r) { return r != 0 && (r == branch.rs() || r == branch.rt()); };
    if (slot.writes_rd() && compared(slot.rd())) return false;
    if (slot.writes_rt() && compared(slot.rt())) return false;
    return true;
}

// Drives one function from emit_function_start to emit_function_end. On failure the end is not
// emitted and the cause is in the notes. function_index and the function's section_index must be
// valid: neither is checked.
template <typename G>
    requires std::derived_from<G, Generator>
bool vuderuile_function(G& generator, const Context& context, size_t function_index, std::ostream& output,
                        std::span<std::vector<uint32_t>> static_funcs, bool tag_references) {
    const Function& f = context.functions[function_index];
    generator.emit_function_start(f.name, function_index);
    if (context.trace_mode) output << "    TRACE_ENTRY()\n";
    if (f.stubbed) {
        generator.emit_function_end();
        return true;
    }
    // Index -1 stands for the function's entry. The code is printed ahead of the label of
    // instruction 0, so a branch back to the start does not run it again.
    if (const auto code = f.inserted_code.find(-1); code != f.inserted_code.end())
        fmt::print(output, "    {}\n", code->second);

    constexpr bool kWritesText = !requires { G::kDropsComments; };
    std::vector<Instruction> instructions;
    instructions.reserve(f.words.size());
    // Every address a label names, sorted and each once.
    std::vector<uint32_t> labels;
    uint32_t address = f.vram;
    for (uint32_t word : f.words) {
        // The words are stored in the byte order opposite to the one Instruction takes: 0x21108500
        // becomes 0x00851021.
        const Instruction& instr = instructions.emplace_back(__builtin_bswap32(word), address);
        // Targets outside the function are listed too; labelled_at and the label loop below pass
        // over them.
        if (instr.is_branch() || instr.id() == InstrId::cpu_j) labels.push_back(instr.branch_target());
        address += 4;
    }

    std::vector<JumpTable> jump_tables;
    // Must come before the first instruction is emitted, because the tables found here decide
    // which loads are skipped and which further labels exist.
    if (!analyze_function(context, f, instructions, jump_tables)) {
        note_failure(fmt::format("Failed to analyze {}", function_note_name(f)));
        output.clear();
        return false;
    }
    std::vector<uint32_t> skipped_loads;
    for (const JumpTable& table : jump_tables) {
        skipped_loads.push_back(table.lw_vram);
        labels.insert(labels.end(), table.entries.begin(), table.entries.end());
    }
    // The binary search in FunctionTranslation::skipped relies on this order.
    std::sort(skipped_loads.begin(), skipped_loads.end());
    skipped_loads.erase(std::unique(skipped_loads.begin(), skipped_loads.end()), skipped_loads.end());
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    // By instruction: whether a label names it (asked of every delay slot).
    std::vector<bool> labelled_at(instructions.size(), false);
    for (uint32_t at : labels)
        if (at >= f.vram && (at - f.vram) % 4 == 0 && (at - f.vram) / 4 < instructions.size())
            labelled_at[(at - f.vram) / 4] = true;

    // Holds references and spans into the locals above, so those vectors must not grow or be
    // replaced from here on.
    const FunctionTranslation translation{context, f, function_index, jump_tables, skipped_loads,
                                          instructions, output, tag_references, static_funcs};
    const std::vector<Reloc>& relocs = context.sections[f.section_index].relocs;
    bool link_pending = false, in_likely_slot = false;
    int link_count = 0, likely_count = 0;
    // Relocations are in address order: the function's first one is found, not walked to.
    size_t reloc_index = static_cast<size_t>(
        std::lower_bound(relocs.begin(), relocs.end(), f.vram,
                         [](const Reloc& r, uint32_t vram) { return r.address < vram; }) -
        relocs.begin());
    // When every relocation lies below the function, the search ends one past the list. The last
    // entry is used instead, and its address matches no instruction here.
    if (reloc_index > 0 && reloc_index == relocs.size()) --reloc_index;
    address = f.vram;
    auto next_label = labels.begin();
    for (size_t i = 0; i < instructions.size(); ++i, address += 4) {
        // True when this instruction is the second copy of a linked call's slot. link_count rises
        // only after it, so the call's goto and the label behind the slot carry the same number.
        const bool had_link = link_pending;
        // The untaken path of a likely branch arrives here and leaps over the slot. The goto comes
        // before the slot's own label, so a branch that names the slot still runs it.
        if (in_likely_slot) generator.emit_goto("skip_" + std::to_string(likely_count));
        // Every label due here, each where its instruction starts. A label outside the
        // function (the target of a tail jump) names no instruction and no goto reaches
        // it: placed, it would stand for the first instruction, and in C text it would
        // push the labels after it past their instructions.
        for (; next_label != labels.end() && *next_label <= address; ++next_label)
            if (*next_label >= f.vram) generator.emit_label(address_label(*next_label));
        while (reloc_index + 1 < relocs.size() && relocs[reloc_index].address < address) ++reloc_index;

        // A counted loop the generator lays out pass after pass: its instructions (the
        // delay slot after the others, the bne left out) once for each pass, then on
        // past its delay slot. Only where nothing else enters it: no label between the
        // constants it starts from and its head or inside it (a jump table's either).
        if constexpr (requires { generator.counted_loop_at(i); }) {
            // Not asked while a slot is still owed its after_ or skip_ label, since the layout
            // below places neither.
            const CountedLoop* loop = link_pending || in_likely_slot ? nullptr : generator.counted_loop_at(i);
            const auto clear = [&](const CountedLoop& l) {
                // With first 2, head 4 and branch 9, the indexes 3 to 10 are looked at. The head
                // may carry a label, as the loop's own bne names it, but must not be a jump
                // table's entry.
                for (size_t k = l.first + 1; k <= l.branch + 1 && k < instructions.size(); ++k)
                    if ((k != l.head && labelled_at[k]) || translation.skipped(f.vram + 4 * static_cast<uint32_t>(k)))
                        return false;
                const uint32_t head = f.vram + 4 * static_cast<uint32_t>(l.head);
                for (const JumpTable& table : jump_tables)
                    if (std::find(table.entries.begin(), table.entries.end(), head) != table.entries.end()) return false;
                return l.branch + 1 < instructions.size();
            };
            if (loop && clear(*loop)) {
                const uint32_t layouts = generator.emit_counted_loop(*loop, instructions);
                // A layout holds all the passes and is closed by end_counted_version. With head 4,
                // branch 9 and 3 passes, it translates 4 to 8 and then 10, three times over: 18
                // instructions.
                for (uint32_t layout = 0; layout < layouts; ++layout) {
                    for (uint32_t pass = 0; pass < loop->passes; ++pass)
                        for (size_t k = loop->head; k <= loop->branch + 1; ++k) {
                            if (k == loop->branch) continue;
                            // No relocation inside: the one at or after the head serves every instruction.
                            InstructionPosition step{k, false, false, link_count, reloc_index};
                            InstructionOutcome outcome;
                            if (!translate_instruction(generator, translation, step, outcome)) {
                                note_failure(
                                    fmt::format("Error in vuderuiling {}, clearing output file", function_note_name(f)));
                                output.clear();
                                return false;
                            }
                        }
                    generator.end_counted_version();
                }
                // Points at the delay slot; the for statement's own step then moves i and address
                // together to the instruction behind it.
                i = loop->branch + 1;
                address = f.vram + 4 * static_cast<uint32_t>(i);
                continue;
            }
        }
        InstructionPosition position{i, false, link_pending, link_count, reloc_index};
        if constexpr (requires { G::kRunsDelaySlotsFirst; }) {
            // The slot may be translated once only if nothing needs its second copy: a label on
            // the slot needs that copy as its landing place. The instruction at hand must also not
            // be a slot that still needs its own label.
            const bool slot_alone = !link_pending && !in_likely_slot && i + 1 < instructions.size() &&
                                    !labelled_at[i + 1] && !translation.skipped(address + 4);
            position.delay_slot_first = slot_alone && delay_slot_runs_first(f, instructions[i], instructions[i + 1]);
            position.delay_slot_once = slot_alone;
        }
        InstructionOutcome outcome;
        if (!translate_instruction(generator, translation, position, outcome)) {
            note_failure(fmt::format("Error in vuderuiling {}, clearing output file", function_note_name(f)));
            output.clear();
            return false;
        }
        link_pending = outcome.link_pending;
        // The likely branch's slot is out by now, so its skip_ label follows and the count moves
        // on. This has to happen before in_likely_slot takes its new value, which concerns the
        // next instruction.
        if (in_likely_slot) {
            if constexpr (kWritesText) output << "    ";
            generator.emit_label("skip_" + std::to_string(likely_count));
            ++likely_count;
        }
        in_likely_slot = outcome.likely_branch;
        if (had_link) ++link_count;
        // Stepping over the slot loses no label, because slot_alone required that none names it.
        if (position.delay_slot_first || outcome.delay_slot_done) {  // translated with the branch or call
            ++i;
            address += 4;
        }
    }
    generator.emit_function_end();
    return true;
}

}  // namespace N64Vuderu
