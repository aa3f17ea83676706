#pragma once
// The text generator: each operation becomes C source in the form every
// translated function follows (one signature, registers in a vuderu_context,
// RDRAM through the macros of services/generated_code.h, calls through the
// lookup). The reference for what the live generator must do.

#include "modcompiler/translate/generator.h"

#include <ostream>
#include <string>

namespace N64Vuderu {

// The C name of a function: its own name, or "mod_func_" and its index when it
// has none (functions that a mod does not export arrive without names), as
// native mod libraries name their functions.
std::string c_function_name(const std::string& name, size_t function_index);

class CGenerator final : public Generator {
public:
    explicit CGenerator(std::ostream& output_file) : output_file(output_file) {}

    void emit_binary_op(const BinaryOp& op, const InstructionContext& ctx) override;
    void emit_unary_op(const UnaryOp& op, const InstructionContext& ctx) override;
    // Throws std::runtime_error("Unhandled store op") for a type outside the ten.
    void emit_store_op(const StoreOp& op, const InstructionContext& ctx) override;
    void emit_function_start(const std::string& function_name, size_t func_index) override;
    void emit_function_end() override;
    void emit_lookup_call(uint32_t target_vram) override;
    void emit_register_call(int reg) override;
    void emit_reference_call(const Context& context, uint16_t section_index, size_t symbol_index,
                             uint32_t target_section_offset) override;
    void emit_function_call(const Context& context, size_t function_index) override;
    void emit_named_call(const std::string& function_name) override;
    void emit_goto(const std::string& target) override;
    void emit_label(const std::string& label_name) override;
    void emit_jump_table_index(const JumpTable& jtbl, int reg) override;
    void emit_branch_open(const ConditionalBranchOp& op, const InstructionContext& ctx) override;
    void emit_branch_close() override;
    void emit_switch(const Context& context, const JumpTable& jtbl, int reg) override;
    void emit_case(int case_index, const std::string& target_label) override;
    void emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) override;
    void emit_switch_close() override;
    void emit_return(const Context& context, size_t func_index) override;
    void emit_check_fr(int fpr) override;
    void emit_check_nan(int fpr, bool is_double) override;
    void emit_cop0_status_read(int reg) override;
    void emit_cop0_status_write(int reg) override;
    void emit_cop1_cs_read(int reg) override;
    void emit_cop1_cs_write(int reg) override;
    void emit_muldiv(InstrId instr_id, int reg1, int reg2) override;
    void emit_syscall(uint32_t instr_vram) override;
    void emit_break(uint32_t instr_vram) override;
    void emit_pause_self() override;
    void emit_trigger_event(uint32_t event_index) override;
    void emit_comment(const std::string& comment) override;

private:
    std::ostream& output_file;
};

}  // namespace N64Vuderu
