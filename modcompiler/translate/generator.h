#pragma once
// The one seam between translating MIPS code and producing output. Translation
// describes every instruction as calls on a generator and never writes code
// itself; a C-text generator and the live machine-code generator implement the
// same 32 operations, so both see the same calls in the same order:
//
//   emit_function_start
//   per instruction: [emit_label] emit_comment, the FR checks, the NaN checks,
//                    then the operation (or the translator's own calls)
//   a conditional branch: emit_branch_open, delay slot, goto/call, emit_branch_close
//   a jump table: emit_jump_table_index at the addu, later at the jr emit_switch,
//                 emit_case per entry, emit_switch_error, emit_switch_close
//   emit_return wherever the code returns
//   emit_function_end
//
// Operations return nothing: a generator that cannot produce one records the
// failure in its own state (or throws, for text output).

#include "modcompiler/decode/analysis.h"
#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"
#include "modcompiler/decode/operations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace N64Vuderu {

class Generator {
public:
    // output = the operation of the inputs; an output of general register 0 produces nothing.
    virtual void emit_binary_op(const BinaryOp& op, const InstructionContext& ctx) = 0;
    virtual void emit_unary_op(const UnaryOp& op, const InstructionContext& ctx) = 0;
    // Stores the value operand at rs + the sign-extended immediate.
    virtual void emit_store_op(const StoreOp& op, const InstructionContext& ctx) = 0;
    // Begins the host function (RDRAM base, register context) of a mod function.
    // HI, LO and the FPU condition flag live in the generated function only.
    virtual void emit_function_start(const std::string& function_name, size_t func_index) = 0;
    virtual void emit_function_end() = 0;
    // Calls the function the runtime's lookup gives for a constant address.
    virtual void emit_lookup_call(uint32_t target_vram) = 0;
    // The same with the address taken from a general register.
    virtual void emit_register_call(int reg) = 0;
    // Calls a referenced symbol: SectionEvent selects event_symbols, SectionImport
    // import_symbols, any other code reference_symbols.
    virtual void emit_reference_call(const Context& context, uint16_t section_index, size_t symbol_index,
                                     uint32_t target_section_offset) = 0;
    // Calls another function of the same code, by its index.
    virtual void emit_function_call(const Context& context, size_t function_index) = 0;
    // Calls a function known only by name (text output only).
    virtual void emit_named_call(const std::string& function_name) = 0;
    virtual void emit_goto(const std::string& target) = 0;
    virtual void emit_label(const std::string& label_name) = 0;
    // Captures the index register where the table's address is computed; the
    // capture is named after the jr's address.
    virtual void emit_jump_table_index(const JumpTable& jtbl, int reg) = 0;
    // A region that runs only when the comparison holds.
    virtual void emit_branch_open(const ConditionalBranchOp& op, const InstructionContext& ctx) = 0;
    virtual void emit_branch_close() = 0;
    // A dispatch on the captured index / 4: one emit_case per entry, in order.
    virtual void emit_switch(const Context& context, const JumpTable& jtbl, int reg) = 0;
    virtual void emit_case(int case_index, const std::string& target_label) = 0;
    // The out-of-range case: the runtime's switch_error with the function's name.
    virtual void emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) = 0;
    virtual void emit_switch_close() = 0;
    virtual void emit_return(const Context& context, size_t func_index) = 0;
    // Diagnostics: the FR mode of a float register access, NaN in a register.
    virtual void emit_check_fr(int fpr) = 0;
    virtual void emit_check_nan(int fpr, bool is_double) = 0;
    // COP0 Status and FCSR (register 31) moves; a read into register 0 has no effect.
    virtual void emit_cop0_status_read(int reg) = 0;
    virtual void emit_cop0_status_write(int reg) = 0;
    virtual void emit_cop1_cs_read(int reg) = 0;
    virtual void emit_cop1_cs_write(int reg) = 0;
    // mult, multu, div, divu, dmult, dmultu, ddiv, ddivu into LO and HI; any other id produces nothing.
    virtual void emit_muldiv(InstrId instr_id, int reg1, int reg2) = 0;
    virtual void emit_syscall(uint32_t instr_vram) = 0;
    virtual void emit_break(uint32_t instr_vram) = 0;
    // In place of a branch to itself.
    virtual void emit_pause_self() = 0;
    // Raises the mod's event of this index (plus the mod's base event index).
    virtual void emit_trigger_event(uint32_t event_index) = 0;
    virtual void emit_comment(const std::string& comment) = 0;

protected:
    Generator() = default;
    Generator(const Generator&) = default;
    Generator& operator=(const Generator&) = default;
    ~Generator() = default;  // never deleted through this interface
};

}  // namespace N64Vuderu
