#pragma once
// Function analysis: one forward pass over a function's decoded instructions
// that tracks, per register and per 4-byte stack slot, how a value was built,
// and finds the jump tables of switch statements (a load from a table of code
// addresses followed by jr). Branches are not followed.

#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace N64Vuderu {

// How the value of one register or stack slot was built; all zero is "unknown".
struct RegState {
    uint32_t lui_value = 0;    // lui's immediate << 16
    uint32_t addiu_value = 0;  // the sign-extended addiu immediate applied to it
    uint32_t addu_vram = 0;    // the addu that added an index register
    uint8_t addend_reg = 0;    // that index register
    uint32_t got_offset = 0;   // immediate of a GP-relative load
    bool has_lui = false;
    bool has_addiu = false;
    bool has_addend = false;
    bool has_got_entry = false;

    uint32_t loaded_lw_vram = 0;    // the lw that loaded a table entry
    uint32_t loaded_addu_vram = 0;  // addu_vram of that lw's base register
    uint32_t loaded_address = 0;    // the table address (for a GP table: the lw's immediate)
    uint8_t loaded_addend_reg = 0;
    bool loaded_from_table = false;
    bool loaded_from_got_table = false;
};

struct JumpTable {
    uint32_t vram = 0;        // address of the table
    uint32_t addend_reg = 0;  // register holding the index (a byte offset)
    uint32_t rom = 0;         // offset of the table in Context::rom
    uint32_t lw_vram = 0;
    uint32_t addu_vram = 0;
    uint32_t jr_vram = 0;
    uint16_t section_index = 0;
    std::optional<uint32_t> got_offset;
    std::vector<uint32_t> entries;  // target addresses, in table order
};

constexpr size_t kRegisterCount = 32;
constexpr uint32_t kRegZero = 0, kRegGp = 28, kRegSp = 29, kRegRa = 31;

// One step of the pass. False (after a message on standard error) for a bad stack offset.
bool analyze_instruction(const Instruction& instr, std::vector<JumpTable>& jump_tables,
                         std::array<RegState, kRegisterCount>& regs, std::vector<RegState>& stack_states,
                         bool section_has_gp);

// The jump tables of `function`, sized from the context's image. A table whose
// first word is the address of another function is a table of functions, no
// switch: it is left out, and its jr is an indirect tail call. False after a
// message for a bad stack offset or a table without a single entry; the tables
// found so far stay in `jump_tables`.
bool analyze_function(const Context& context, const Function& function, std::span<const Instruction> instructions,
                      std::vector<JumpTable>& jump_tables);

}  // namespace N64Vuderu
