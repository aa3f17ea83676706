#pragma once
// The R4300 decoder: one table row per instruction (mask, match, id, mnemonic,
// operand form, flags), a word decoded at its address into an `Instruction`
// that gives the fields, the flags, the branch target and a text in the form
// of `mips-linux-gnu-objdump -M no-aliases`.
//
// Ids are fixed at build time in the configuration the translator relies on:
// beq with both registers zero is `cpu_b`, subu with rs zero is `cpu_negu`,
// the word 0 is `cpu_nop`; beqz, bnez, move, not and bal never occur (those
// encodings are beq, bne, or/addu, nor and bgezal). Every encoding has one id.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace N64Vuderu {

enum class InstrId : uint16_t {
#define X(id, name) id,
#include "modcompiler/decode/instruction_ids.def"
    count
};

// The id's own name ("addu", "c.eq.s", "b", "nop"); "invalid" for cpu_invalid.
const char* instr_name(InstrId id);

enum InstrFlag : uint16_t {
    kInstrBranch = 1 << 0,    // a conditional branch (or b): target = address + 4 + offset * 4
    kInstrJump = 1 << 1,      // j, jal, jr, jalr
    kInstrLink = 1 << 2,      // writes the return address (jal, jalr, the branch-and-link forms)
    kInstrLikely = 1 << 3,    // the delay slot runs only when the branch is taken
    kInstrWritesRd = 1 << 4,  // the general register rd is the destination
    kInstrWritesRt = 1 << 5,  // the general register rt is the destination
};

// One row of the decoder's table. `operands` is the operand form: literal text
// with %-codes for the fields (see decoder.cpp).
struct InstrRow {
    uint32_t mask;
    uint32_t match;
    InstrId id;
    const char* mnemonic;  // as objdump prints it (b prints as "beq", nop as "sll")
    const char* operands;
    uint16_t flags;
};

// The whole table, in its order of writing (more specific rows need not come first:
// the decoder tries the rows with more fixed bits first).
std::span<const InstrRow> instruction_rows();

// The row a word decodes to, or null.
const InstrRow* find_instruction_row(uint32_t word);

class Instruction {
public:
    Instruction() = default;
    // `word` is the instruction as a host integer (already byte-swapped from the image).
    Instruction(uint32_t word, uint32_t address) : word_(word), address_(address), row_(find_instruction_row(word)) {}

    uint32_t word() const { return word_; }
    uint32_t address() const { return address_; }
    bool valid() const { return row_ != nullptr; }
    InstrId id() const { return row_ ? row_->id : InstrId::cpu_invalid; }
    const char* name() const { return instr_name(id()); }
    uint16_t flags() const { return row_ ? row_->flags : 0; }

    // Fields, by their bit positions (meaningful or not for this instruction).
    uint32_t opcode() const { return word_ >> 26; }
    uint32_t rs() const { return (word_ >> 21) & 31; }
    uint32_t rt() const { return (word_ >> 16) & 31; }
    uint32_t rd() const { return (word_ >> 11) & 31; }
    uint32_t sa() const { return (word_ >> 6) & 31; }
    uint32_t funct() const { return word_ & 63; }
    uint32_t fmt() const { return rs(); }
    uint32_t ft() const { return rt(); }
    uint32_t fs() const { return rd(); }
    uint32_t fd() const { return sa(); }
    uint16_t imm16() const { return static_cast<uint16_t>(word_); }
    int32_t simm16() const { return static_cast<int16_t>(word_); }
    uint32_t target26() const { return word_ & 0x03FFFFFF; }

    bool is_branch() const { return flags() & kInstrBranch; }
    bool is_jump() const { return flags() & kInstrJump; }
    bool is_link() const { return flags() & kInstrLink; }
    bool is_likely() const { return flags() & kInstrLikely; }
    bool writes_rd() const { return flags() & kInstrWritesRd; }
    bool writes_rt() const { return flags() & kInstrWritesRt; }

    // Branches: address + 4 + the offset in words. j and jal: the 26-bit target
    // within the 256 MiB region of the delay slot. 0 for anything else.
    uint32_t branch_target() const {
        const uint16_t f = flags();
        if (f & kInstrBranch) return address_ + 4 + (static_cast<uint32_t>(simm16()) << 2);
        const InstrId i = id();
        if (i == InstrId::cpu_j || i == InstrId::cpu_jal) return ((address_ + 4) & 0xF0000000) | (target26() << 2);
        return 0;
    }

    // The text objdump prints with -M no-aliases: mnemonic, a tab, the operands
    // (no tab when there are none); ".word\t0x..." for an invalid word. A
    // non-empty `target_text` replaces the branch or jump target operand.
    std::string disassemble(std::string_view target_text = {}) const;

private:
    uint32_t word_ = 0;
    uint32_t address_ = 0;
    const InstrRow* row_ = nullptr;
};

// Builds the decoder's lookup once, so that the first mod loaded does not pay for it.
// The configuration (b and negu under their own ids; no beqz, bnez, move, not or
// bal) is fixed at build time: there is nothing else to set.
void prepare_decoder();

// The o32 name of a general register ("zero", "sp", "ra").
const char* gpr_name(uint32_t reg);

}  // namespace N64Vuderu
