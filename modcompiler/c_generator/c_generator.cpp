/*
 * Turns one decoded operation at a time into a line or fragment of C and prints it to the output
 * stream. Operands become text first, by register kind and then by unary wrapping; a table indexed
 * by operation type chooses how two operand texts join into an expression, and the emit methods
 * put that into an assignment, a branch or a call. The texts live in per-thread buffers that the
 * next instruction overwrites. Calls must come in program order, since the output is only appended
 * to: function start, body, function end, with each opened branch or switch closed by its own
 * call.
 */
#include "modcompiler/c_generator/c_generator.h"

#include "modcompiler/translate/fmt_output.h"

#include <array>
#include <iterator>
#include <stdexcept>

namespace N64Vuderu {
namespace {

// The two strings together choose the form. A helper alone gives a call, ADD32(a, b); an infix
// alone gives a + b; both give the helper around the infix, S32(a << b) or ~(a | b); neither
// leaves a constant.
struct COpName {
    const char* helper;  // "" for none
    const char* infix;   // "" for none
};

// By BinaryOpType.
constexpr std::array<COpName, 47> kCOpNames = {{
    {"ADD32", ""},  // Add32
    {"SUB32", ""},  // Sub32
    {"", "+"},      // Add64
    {"", "-"},      // Sub64
    {"", "+"},      // AddFloat
    {"", "+"},      // AddDouble
    {"", "-"},      // SubFloat
    {"", "-"},      // SubDouble
    {"MUL_S", ""},  // MulFloat
    {"MUL_D", ""},  // MulDouble
    {"DIV_S", ""},  // DivFloat
    {"DIV_D", ""},  // DivDouble
    {"", "&"},      // And
    {"", "|"},      // Or
    {"~", "|"},     // Nor
    {"", "^"},      // Xor
    {"S32", "<<"},  // Sll32
    {"", "<<"},     // Sll64
    {"S32", ">>"},  // Srl32
    {"", ">>"},     // Srl64
    {"S32", ">>"},  // Sra32
    {"", ">>"},     // Sra64
    {"", "=="},     // Equal
    {"", "!="},     // NotEqual
    {"", "<"},      // Less
    {"", "<="},     // LessEq
    {"", ">"},      // Greater
    {"", ">="},     // GreaterEq
    {"", "=="},     // EqualFloat
    {"", "<"},      // LessFloat
    {"", "<="},     // LessEqFloat
    {"", "=="},     // EqualDouble
    {"", "<"},      // LessDouble
    {"", "<="},     // LessEqDouble
    {"LD", ""},     // LD
    {"MEM_W", ""},  // LW
    {"MEM_WU", ""}, // LWU
    {"MEM_H", ""},  // LH
    {"MEM_HU", ""}, // LHU
    {"MEM_B", ""},  // LB
    {"MEM_BU", ""}, // LBU
    {"do_ldl", ""}, // LDL
    {"do_ldr", ""}, // LDR
    {"do_lwl", ""}, // LWL
    {"do_lwr", ""}, // LWR
    {"", ""},       // True
    {"", ""},       // False
}};
// The table is indexed by the enum's value, so a new operation needs its row at the same position.
// This catches a missing row as long as False stays last, but not two rows in the wrong order.
static_assert(kCOpNames.size() == static_cast<size_t>(BinaryOpType::False) + 1);

// The texts of the current instruction, reused from one instruction to the next.
struct Scratch {
    // In a store these hold value, base and offset instead. For a binary operation, output is also
    // an input to the expression when the operation is an unaligned load.
    std::string output, input0, input1, expression;
};
// One set per thread, so generators on different threads don't share text. The strings keep their
// capacity between instructions; a reference into them is good only until the next emit call on
// the same thread.
Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Formats straight onto the end of the string, with no temporary string in between.
template <typename... Args>
void append(std::string& out, fmt::format_string<Args...> format, Args&&... args) {
    fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
}

// Register 0 reads as zero on MIPS, so it becomes the literal 0 and not a context field. That text
// can't stand on the left of an assignment, which is why the emitters drop writes to it.
void append_gpr(std::string& out, int reg) {
    if (reg == 0)
        out += '0';
    else
        append(out, "ctx->r{}", reg);
}

// The low 32 bits of a float register. An even one is a field, ctx->f4.u32l; an odd one goes
// through the f_odd pointer, so register 5 gives ctx->f_odd[(5 - 1) * 2], element 8, worked out by
// the C compiler.
void append_u32l(std::string& out, int reg) {
    if (reg % 2 == 0)
        append(out, "ctx->f{}.u32l", reg);
    else
        append(out, "ctx->f_odd[({} - 1) * 2]", reg);
}

// Writes a macro in place of the number, so the final address can be filled in once sections are
// placed. Type 5 with section 3 and offset 0x1234 gives RELOC_HI16(3, 0X1234). Any type but 5 and
// 6 throws, because a 16-bit immediate has no other form here.
void append_reloc_immediate(std::string& out, const InstructionContext& ctx) {
    const char* prefix = ctx.reloc_tag_as_reference ? "REF_" : "";
    if (ctx.reloc_type == 5)
        append(out, "{}RELOC_HI16({}, {:#X})", prefix, ctx.reloc_section_index, ctx.reloc_target_section_offset);
    else if (ctx.reloc_type == 6)
        append(out, "{}RELOC_LO16({}, {:#X})", prefix, ctx.reloc_section_index, ctx.reloc_target_section_offset);
    else
        throw std::runtime_error(fmt::format("Unexpected reloc type {}\n", ctx.reloc_type));
}

// The operand's text alone.
void append_operand_kind(std::string& out, Operand operand, const InstructionContext& ctx) {
    switch (operand) {
    case Operand::Rd: append_gpr(out, ctx.rd); break;
    case Operand::Rs: append_gpr(out, ctx.rs); break;
    case Operand::Rt: append_gpr(out, ctx.rt); break;
    case Operand::Fd: append(out, "ctx->f{}.fl", ctx.fd); break;
    case Operand::Fs: append(out, "ctx->f{}.fl", ctx.fs); break;
    case Operand::Ft: append(out, "ctx->f{}.fl", ctx.ft); break;
    case Operand::FdDouble: append(out, "ctx->f{}.d", ctx.fd); break;
    case Operand::FsDouble: append(out, "ctx->f{}.d", ctx.fs); break;
    case Operand::FtDouble: append(out, "ctx->f{}.d", ctx.ft); break;
    case Operand::FdU32L: append_u32l(out, ctx.fd); break;
    case Operand::FsU32L: append_u32l(out, ctx.fs); break;
    case Operand::FtU32L: append_u32l(out, ctx.ft); break;
    case Operand::FdU64: append(out, "ctx->f{}.u64", ctx.fd); break;
    case Operand::FsU64: append(out, "ctx->f{}.u64", ctx.fs); break;
    case Operand::FtU64: append(out, "ctx->f{}.u64", ctx.ft); break;
    // These add no text, so an operation that reached the output with one would have a gap where
    // the operand belongs.
    case Operand::FdReserved:
    case Operand::FsReserved:
    case Operand::FtReserved: break;
    case Operand::ImmU16:
        if (ctx.reloc_type != 0)
            append_reloc_immediate(out, ctx);
        else
            append(out, "{:#X}", static_cast<uint32_t>(ctx.imm16));
        break;
    case Operand::ImmS16:
        if (ctx.reloc_type != 0) {
            // The low half of an address is a signed offset, so the macro's value is cast to match
            // the sign extension that the plain immediate gets below.
            out += "(int16_t)";
            append_reloc_immediate(out, ctx);
        } else {
            // Narrowing to 16 bits before widening carries the sign: 0xFFF8 becomes -8 and prints
            // as -0X8, where the unsigned case above prints 0XFFF8.
            append(out, "{:#X}", static_cast<int32_t>(static_cast<int16_t>(ctx.imm16)));
        }
        break;
    case Operand::Sa: append(out, "{}", ctx.sa); break;
    // For the 64-bit shifts by 32 or more, whose field holds the amount less 32: a field of 3
    // prints (3 + 32), a shift by 35.
    case Operand::Sa32: append(out, "({} + 32)", ctx.sa); break;
    case Operand::Cop1cs: out += "c1cs"; break;
    case Operand::Hi: out += "hi"; break;
    case Operand::Lo: out += "lo"; break;
    case Operand::Zero: out += '0'; break;
    }
}

// The text before and after the operand for a unary operation.
std::pair<const char*, const char*> unary_wrap(UnaryOpType operation) {
    using U = UnaryOpType;
    switch (operation) {
    case U::None:
    // ToU64 adds nothing: the operand's text is used as it stands.
    case U::ToU64: return {"", ""};
    case U::ToS32: return {"S32(", ")"};
    case U::ToU32: return {"U32(", ")"};
    case U::ToS64: return {"SIGNED(", ")"};
    // The shift sits inside S32, so the shifted value is what gets narrowed and sign-extended:
    // 0x8004 gives S32(0X8004 << 16), that is 0xFFFFFFFF80040000 in a 64-bit register.
    case U::Lui: return {"S32(", " << 16)"};
    // MIPS takes a variable shift amount from the low 5 bits of the register, or the low 6 for
    // 64-bit shifts. C leaves a shift by the full width or more undefined, so the mask has to be
    // in the text.
    case U::Mask5: return {"(", " & 31)"};
    case U::Mask6: return {"(", " & 63)"};
    case U::ToInt32: return {"(int32_t)", ""};
    case U::NegateFloat:
    case U::NegateDouble: return {"-", ""};
    case U::AbsFloat: return {"fabsf(", ")"};
    case U::AbsDouble: return {"fabs(", ")"};
    case U::SqrtFloat: return {"sqrtf(", ")"};
    case U::SqrtDouble: return {"sqrt(", ")"};
    case U::ConvertSFromW: return {"CVT_S_W(", ")"};
    case U::ConvertWFromS: return {"CVT_W_S(", ")"};
    case U::ConvertDFromW: return {"CVT_D_W(", ")"};
    case U::ConvertWFromD: return {"CVT_W_D(", ")"};
    case U::ConvertDFromS: return {"CVT_D_S(", ")"};
    case U::ConvertSFromD: return {"CVT_S_D(", ")"};
    case U::ConvertDFromL: return {"CVT_D_L(", ")"};
    case U::ConvertLFromD: return {"CVT_L_D(", ")"};
    case U::ConvertSFromL: return {"CVT_S_L(", ")"};
    case U::ConvertLFromS: return {"CVT_L_S(", ")"};
    case U::TruncateWFromS: return {"TRUNC_W_S(", ")"};
    case U::TruncateWFromD: return {"TRUNC_W_D(", ")"};
    case U::TruncateLFromS: return {"TRUNC_L_S(", ")"};
    case U::TruncateLFromD: return {"TRUNC_L_D(", ")"};
    // The live generator's helpers: NaN and out-of-range values give the integer minimum.
    case U::RoundWFromS: return {"round_w_from_s(", ")"};
    case U::RoundWFromD: return {"round_w_from_d(", ")"};
    case U::RoundLFromS: return {"round_l_from_s(", ")"};
    case U::RoundLFromD: return {"round_l_from_d(", ")"};
    case U::CeilWFromS: return {"ceil_w_from_s(", ")"};
    case U::CeilWFromD: return {"ceil_w_from_d(", ")"};
    case U::CeilLFromS: return {"ceil_l_from_s(", ")"};
    case U::CeilLFromD: return {"ceil_l_from_d(", ")"};
    case U::FloorWFromS: return {"floor_w_from_s(", ")"};
    case U::FloorWFromD: return {"floor_w_from_d(", ")"};
    case U::FloorLFromS: return {"floor_l_from_s(", ")"};
    case U::FloorLFromD: return {"floor_l_from_d(", ")"};
    }
    // Reached only by a value with no case above; the operand then goes out unwrapped.
    return {"", ""};
}

// format_operand: the kind's text wrapped by the unary operation, into `out` (cleared).
void format_operand(std::string& out, Operand operand, UnaryOpType operation, const InstructionContext& ctx) {
    out.clear();
    const auto [before, after] = unary_wrap(operation);
    out += before;
    append_operand_kind(out, operand, ctx);
    out += after;
}

// MIPS discards writes to register 0. Only the three general register operands can name it; float
// register 0 is an ordinary register and is written as usual.
bool writes_zero_register(Operand output, const InstructionContext& ctx) {
    return (output == Operand::Rd && ctx.rd == 0) || (output == Operand::Rs && ctx.rs == 0) ||
           (output == Operand::Rt && ctx.rt == 0);
}

// The operand must also be unwrapped, so that leaving it out of the text can't lose a conversion.
bool is_plain_zero(const BinaryOperands& operands, size_t i) {
    return operands.operands[i] == Operand::Zero && operands.operand_operations[i] == UnaryOpType::None;
}

// format_binary_expression into the scratch expression; `output` is the output text
// (used by the unaligned loads).
void format_binary_expression(Scratch& s, BinaryOpType type, const BinaryOperands& operands,
                              const InstructionContext& ctx) {
    // Overwrites input0 and input1 but leaves output alone; the caller must have set output before
    // this when the type is an unaligned load.
    format_operand(s.input0, operands.operands[0], operands.operand_operations[0], ctx);
    format_operand(s.input1, operands.operands[1], operands.operand_operations[1], ctx);
    std::string& e = s.expression;
    e.clear();
    const COpName& names = kCOpNames[static_cast<size_t>(type)];
    // The tests run from special to general, since the types handled first also have table rows
    // that a later branch would accept. Equality with zero shortens to !x, and inequality to x
    // itself, which C already takes as a condition.
    if (type == BinaryOpType::Equal && is_plain_zero(operands, 1)) {
        append(e, "!{}", s.input0);
    } else if (type == BinaryOpType::NotEqual && is_plain_zero(operands, 1)) {
        e += s.input0;
    } else if (type == BinaryOpType::Less && !is_plain_zero(operands, 1) && operands.operands[0] != Operand::Fs &&
               operands.operands[0] != Operand::FsDouble) {
        append(e, "{} {} {} ? 1 : 0", s.input0, names.infix, s.input1);
    } else if (type == BinaryOpType::LDL || type == BinaryOpType::LDR || type == BinaryOpType::LWL ||
               type == BinaryOpType::LWR) {
        // An unaligned load replaces only some bytes of its destination, so the helper is given
        // the register's old value as well, as in ctx->r2 = do_lwl(rdram, ctx->r2, offset, base).
        append(e, "{}(rdram, {}, {}, {})", names.helper, s.output, s.input0, s.input1);
    } else if (*names.helper && *names.infix) {
        // Must come before the two single tests below, each of which would also match and drop
        // half of the form.
        append(e, "{}({} {} {})", names.helper, s.input0, names.infix, s.input1);
    } else if (*names.infix) {
        append(e, "{} {} {}", s.input0, names.infix, s.input1);
    } else if (*names.helper) {
        append(e, "{}({}, {})", names.helper, s.input0, s.input1);
    } else {
        // Only True and False have both strings empty, so anything but True is 0 here.
        e += type == BinaryOpType::True ? "1" : "0";
    }
}

std::string gpr_text(int reg) {
    std::string out;
    append_gpr(out, reg);
    return out;
}

}  // namespace

// Definitions and direct calls both come through here, so an unnamed function 12 is mod_func_12 on
// either side and the two match.
std::string c_function_name(const std::string& name, size_t function_index) {
    return name.empty() ? fmt::format("mod_func_{}", function_index) : name;
}

void CGenerator::emit_binary_op(const BinaryOp& op, const InstructionContext& ctx) {
    // Returns before any text is built; the whole instruction disappears, including a load, whose
    // result would have nowhere to go.
    if (writes_zero_register(op.output, ctx)) return;
    Scratch& s = scratch();
    // The destination comes first because the unaligned loads read s.output while the expression
    // is being built.
    format_operand(s.output, op.output, UnaryOpType::None, ctx);
    format_binary_expression(s, op.type, op.operands, ctx);
    fmt::print(output_file, "{} = {};\n", s.output, s.expression);
}

void CGenerator::emit_unary_op(const UnaryOp& op, const InstructionContext& ctx) {
    if (writes_zero_register(op.output, ctx)) return;
    Scratch& s = scratch();
    format_operand(s.output, op.output, UnaryOpType::None, ctx);
    // The conversion wraps the input and never the destination: negating f2 into f4 gives
    // ctx->f4.fl = -ctx->f2.fl;.
    format_operand(s.input0, op.input, op.operation, ctx);
    fmt::print(output_file, "{} = {};\n", s.output, s.input0);
}

// No check for register 0 here: a store writes memory, and storing register 0 is the usual way to
// clear a word, which comes out as MEM_W(offset, base) = 0;.
void CGenerator::emit_store_op(const StoreOp& op, const InstructionContext& ctx) {
    Scratch& s = scratch();
    format_operand(s.input0, Operand::Rs, UnaryOpType::None, ctx);
    format_operand(s.input1, Operand::ImmS16, UnaryOpType::None, ctx);
    format_operand(s.output, op.value_input, UnaryOpType::None, ctx);
    const std::string& base = s.input0;
    const std::string& offset = s.input1;
    const std::string& value = s.output;
    switch (op.type) {
    case StoreOpType::SD:
    // SD takes the value first, unlike the helpers and macros below, which start with the offset.
    // Swapping arguments would still compile, as all of them are numbers.
    case StoreOpType::SDC1: fmt::print(output_file, "{}({}, {}, {});\n", "SD", value, offset, base); return;
    case StoreOpType::SDL: fmt::print(output_file, "{}(rdram, {}, {}, {});\n", "do_sdl", offset, base, value); return;
    case StoreOpType::SDR: fmt::print(output_file, "{}(rdram, {}, {}, {});\n", "do_sdr", offset, base, value); return;
    case StoreOpType::SWL: fmt::print(output_file, "{}(rdram, {}, {}, {});\n", "do_swl", offset, base, value); return;
    case StoreOpType::SWR: fmt::print(output_file, "{}(rdram, {}, {}, {});\n", "do_swr", offset, base, value); return;
    case StoreOpType::SW:
    // The macro stands on the left of the assignment, so it must expand to something that can be
    // assigned to.
    case StoreOpType::SWC1: fmt::print(output_file, "{}({}, {}) = {};\n", "MEM_W", offset, base, value); return;
    case StoreOpType::SH: fmt::print(output_file, "{}({}, {}) = {};\n", "MEM_H", offset, base, value); return;
    case StoreOpType::SB: fmt::print(output_file, "{}({}, {}) = {};\n", "MEM_B", offset, base, value); return;
    }
    throw std::runtime_error("Unhandled store op");
}

void CGenerator::emit_function_start(const std::string& function_name, size_t func_index) {
    // The locals are what later lines name: hi and lo for multiplication and division, result for
    // the 32-bit products, c1cs for float comparisons. They start at zero, so a read before the
    // first write is defined. The brace stays open until emit_function_end.
    fmt::print(output_file,
               "VUDERU_FUNC void {}(uint8_t* rdram, vuderu_context* ctx) {{\n"
               "    uint64_t hi = 0, lo = 0, result = 0;\n"
               "    int c1cs = 0;\n",
               c_function_name(function_name, func_index));
}

// The leading semicolon is an empty statement: before C23 a label can't stand directly before a
// closing brace, and a function may end in one.
void CGenerator::emit_function_end() { fmt::print(output_file, ";}}\n"); }

// The callee is found by its address when the generated code runs, so it needs no C name at this
// point.
void CGenerator::emit_lookup_call(uint32_t target_vram) {
    fmt::print(output_file, "LOOKUP_FUNC(0x{:08X})(rdram, ctx);\n", target_vram);
}

// The register is read when the call runs. Register 0 would look up address 0.
void CGenerator::emit_register_call(int reg) {
    fmt::print(output_file, "LOOKUP_FUNC({})(rdram, ctx);\n", gpr_text(reg));
}

void CGenerator::emit_reference_call(const Context& context, uint16_t section_index, size_t symbol_index,
                                     uint32_t) {
    // A symbol index past its list throws (std::out_of_range), as the generator's other errors do.
    const std::string& name = section_index == SectionEvent    ? context.event_symbols.at(symbol_index).name
                              : section_index == SectionImport ? context.import_symbols.at(symbol_index).base.name
                                                               : context.reference_symbols.at(symbol_index).name;
    fmt::print(output_file, "{}(rdram, ctx);\n", name);
}

void CGenerator::emit_function_call(const Context& context, size_t function_index) {
    // function_index isn't checked and must be below the number of functions in the context. The
    // name follows the same rule as the definition's.
    fmt::print(output_file, "{}(rdram, ctx);\n", c_function_name(context.functions[function_index].name, function_index));
}

void CGenerator::emit_named_call(const std::string& function_name) {
    fmt::print(output_file, "{}(rdram, ctx);\n", function_name);
}

void CGenerator::emit_goto(const std::string& target) { fmt::print(output_file, "    goto {};\n", target); }

void CGenerator::emit_label(const std::string& label_name) { fmt::print(output_file, "{}:\n", label_name); }

// Copies the index register to a local when the index is added to the table's address, because the
// register may hold something else by the time of the jr. The jr's address in the name keeps
// tables of one function apart and lets emit_switch form the same name.
void CGenerator::emit_jump_table_index(const JumpTable& jtbl, int reg) {
    fmt::print(output_file, "gpr {} = {};\n", fmt::format("jr_addend_{:08X}", jtbl.jr_vram), gpr_text(reg));
}

void CGenerator::emit_branch_open(const ConditionalBranchOp& op, const InstructionContext& ctx) {
    Scratch& s = scratch();
    // A branch has no destination; clearing keeps the previous instruction's text out of the
    // expression.
    s.output.clear();
    format_binary_expression(s, op.comparison, op.operands, ctx);
    fmt::print(output_file, "if ({}) {{\n", s.expression);
}

void CGenerator::emit_branch_close() { fmt::print(output_file, "}}\n"); }

// Reads the saved local and not the register. The index is a byte offset into a table of 4-byte
// words, so a saved value of 8 shifts to case 2.
void CGenerator::emit_switch(const Context&, const JumpTable& jtbl, int) {
    fmt::print(output_file, "switch ({} >> 2) {{\n", fmt::format("jr_addend_{:08X}", jtbl.jr_vram));
}

// Cases count table entries, not bytes, and each target must be a label emitted in the same
// function.
void CGenerator::emit_case(int case_index, const std::string& target_label) {
    fmt::print(output_file, "case {}: goto {}; break;\n", case_index, target_label);
}

// Catches an index beyond the table's known entries. The two addresses name the jump and its
// table, and __func__ gives the generated function's own name at run time.
void CGenerator::emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) {
    fmt::print(output_file, "default: switch_error(__func__, 0x{:08X}, 0x{:08X});\n", instr_vram, jtbl_vram);
}

void CGenerator::emit_switch_close() { fmt::print(output_file, "}}\n"); }

void CGenerator::emit_return(const Context& context, size_t) {
    // The trace line has to precede the return to be executed at all.
    if (context.trace_mode) fmt::print(output_file, "TRACE_RETURN()\n    ");
    fmt::print(output_file, "return;\n");
}

void CGenerator::emit_check_fr(int fpr) { fmt::print(output_file, "CHECK_FR(ctx, {});\n    ", fpr); }

// Ends without a newline, so the next statement printed follows on the same line.
void CGenerator::emit_check_nan(int fpr, bool is_double) {
    fmt::print(output_file, "NAN_CHECK(ctx->f{}.{}); ", fpr, is_double ? "d" : "fl");
}

void CGenerator::emit_cop0_status_read(int reg) {
    // Reading into register 0 has no effect, and 0 = ... isn't valid C. The write below has no
    // such test, since writing the value 0 is meaningful.
    if (reg == 0) return;
    fmt::print(output_file, "{} = cop0_status_read(ctx);\n", gpr_text(reg));
}

void CGenerator::emit_cop0_status_write(int reg) {
    fmt::print(output_file, "cop0_status_write(ctx, {});", gpr_text(reg));
}

void CGenerator::emit_cop1_cs_read(int reg) {
    if (reg == 0) return;
    fmt::print(output_file, "{} = get_cop1_cs();\n", gpr_text(reg));
}

void CGenerator::emit_cop1_cs_write(int reg) { fmt::print(output_file, "set_cop1_cs({});\n", gpr_text(reg)); }

void CGenerator::emit_muldiv(InstrId instr_id, int reg1, int reg2) {
    // gpr_text returns separate strings, so both operands can be held at once without touching the
    // scratch buffers.
    const std::string a = gpr_text(reg1);
    const std::string b = gpr_text(reg2);
    switch (instr_id) {
    case InstrId::cpu_mult:
        // Both factors are widened first, so the product is a full 64 bits, and each half is then
        // sign-extended. With 0xFFFFFFFF and 2 the signed product is -2, giving lo -2 and hi -1;
        // the unsigned one below is 0x1FFFFFFFE, giving the same lo but hi 1.
        fmt::print(output_file, "result = S64(S32({})) * S64(S32({})); lo = S32(result >> 0); hi = S32(result >> 32);\n",
                   a, b);
        break;
    case InstrId::cpu_multu:
        fmt::print(output_file, "result = U64(U32({})) * U64(U32({})); lo = S32(result >> 0); hi = S32(result >> 32);\n",
                   a, b);
        break;
    // The divisions go through helpers that give MIPS's results for a zero divisor
    // instead of dividing by zero on the host.
    case InstrId::cpu_div: fmt::print(output_file, "DIV32(S32({}), S32({}), &lo, &hi);\n", a, b); break;
    case InstrId::cpu_divu: fmt::print(output_file, "DIVU32(U32({}), U32({}), &lo, &hi);\n", a, b); break;
    // A 64-bit product needs 128 bits and doesn't fit the result local, so the helper writes both
    // halves through the pointers.
    case InstrId::cpu_dmult: fmt::print(output_file, "DMULT(S64({}), S64({}), &lo, &hi);\n", a, b); break;
    case InstrId::cpu_dmultu: fmt::print(output_file, "DMULTU(U64({}), U64({}), &lo, &hi);\n", a, b); break;
    case InstrId::cpu_ddiv: fmt::print(output_file, "DDIV(S64({}), S64({}), &lo, &hi);\n", a, b); break;
    case InstrId::cpu_ddivu: fmt::print(output_file, "DDIVU(U64({}), U64({}), &lo, &hi);\n", a, b); break;
    // Any other instruction prints nothing.
    default: break;
    }
}

void CGenerator::emit_syscall(uint32_t instr_vram) {
    fmt::print(output_file, "vuderu_syscall_handler(rdram, ctx, 0x{:08X});\n", instr_vram);
}

void CGenerator::emit_break(uint32_t instr_vram) { fmt::print(output_file, "do_break({});\n", instr_vram); }

void CGenerator::emit_pause_self() { fmt::print(output_file, "pause_self(rdram);\n"); }

void CGenerator::emit_trigger_event(uint32_t event_index) {
    // The index counts within the mod; base_event_index is added at run time, so the generated C
    // must have that name in scope.
    fmt::print(output_file, "vuderu_trigger_event(rdram, ctx, base_event_index + {});\n", event_index);
}

// The text must be a single line, as anything after a newline would be compiled as code.
void CGenerator::emit_comment(const std::string& comment) { fmt::print(output_file, "// {}\n", comment); }

}  // namespace N64Vuderu
