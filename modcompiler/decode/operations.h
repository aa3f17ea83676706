#pragma once
// The operation model: what most MIPS instructions do, as data. Four read-only
// tables map an instruction id to a unary operation, a binary operation, a
// conditional branch or a store; a generator turns the record's operand kinds
// and operation into its own output. Jumps, calls, jr, syscall, break, multiply
// and divide, the COP0 and COP1 control moves and nop are not in the tables: the
// translator handles them itself.

#include "modcompiler/decode/decoder.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace N64Vuderu {

// The decoded fields of one instruction, filled by the translator.
struct InstructionContext {
    int32_t rd = 0;
    int32_t rs = 0;  // the base register of loads and stores
    int32_t rt = 0;
    int32_t sa = 0;
    int32_t fd = 0;
    int32_t fs = 0;
    int32_t ft = 0;
    int32_t cop1_cs = 0;  // FPU control register of cfc1/ctc1
    uint16_t imm16 = 0;   // as stored; relocations travel in the fields below
    bool reloc_tag_as_reference = false;
    uint8_t reloc_type = 0;  // 0 none, 5 HI16, 6 LO16
    uint32_t reloc_section_index = 0;
    uint32_t reloc_target_section_offset = 0;
};

enum class Operand : uint32_t {
    Rd,  // general registers: 64 bits; register 0 reads as 0
    Rs,
    Rt,
    Fd,  // float registers as single
    Fs,
    Ft,
    FdDouble,
    FsDouble,
    FtDouble,
    FdU32L,  // the 32-bit integer word of a float register (odd ones through f_odd)
    FsU32L,
    FtU32L,
    FdReserved,  // no row uses these; the live generator refuses them
    FsReserved,
    FtReserved,
    FdU64,  // a float register as a 64-bit integer
    FsU64,
    FtU64,
    ImmU16,  // the immediate zero-extended, or the relocated half
    ImmS16,  // sign-extended, or the relocated half read as signed
    Sa,
    Sa32,    // shift amount + 32
    Cop1cs,  // the FPU condition flag
    Hi,
    Lo,
    Zero,
};

enum class UnaryOpType : uint32_t {
    None,
    ToS32,
    ToU32,
    ToS64,
    ToU64,
    Lui,
    Mask5,
    Mask6,
    ToInt32,
    NegateFloat,
    NegateDouble,
    AbsFloat,
    AbsDouble,
    SqrtFloat,
    SqrtDouble,
    ConvertSFromW,
    ConvertWFromS,
    ConvertDFromW,
    ConvertWFromD,
    ConvertDFromS,
    ConvertSFromD,
    ConvertDFromL,
    ConvertLFromD,
    ConvertSFromL,
    ConvertLFromS,
    TruncateWFromS,
    TruncateWFromD,
    TruncateLFromS,
    TruncateLFromD,
    RoundWFromS,
    RoundWFromD,
    RoundLFromS,
    RoundLFromD,
    CeilWFromS,
    CeilWFromD,
    CeilLFromS,
    CeilLFromD,
    FloorWFromS,
    FloorWFromD,
    FloorLFromS,
    FloorLFromD,
};

enum class BinaryOpType : uint32_t {
    Add32,
    Sub32,
    Add64,
    Sub64,
    AddFloat,
    AddDouble,
    SubFloat,
    SubDouble,
    MulFloat,
    MulDouble,
    DivFloat,
    DivDouble,
    And,
    Or,
    Nor,
    Xor,
    Sll32,
    Sll64,
    Srl32,
    Srl64,
    Sra32,
    Sra64,
    Equal,
    NotEqual,
    Less,
    LessEq,
    Greater,
    GreaterEq,
    EqualFloat,
    LessFloat,
    LessEqFloat,
    EqualDouble,
    LessDouble,
    LessEqDouble,
    LD,
    LW,
    LWU,
    LH,
    LHU,
    LB,
    LBU,
    LDL,
    LDR,
    LWL,
    LWR,
    True,
    False,
};

enum class StoreOpType : uint32_t { SD, SDL, SDR, SW, SWL, SWR, SH, SB, SDC1, SWC1 };

// output = operation(input)
struct UnaryOp {
    UnaryOpType operation;
    Operand output;
    Operand input;
    bool check_fr;
    bool check_nan;
};

struct BinaryOperands {
    std::array<UnaryOpType, 2> operand_operations;  // applied to each input
    std::array<Operand, 2> operands;
};

// output = type(operand_operations[0](operands[0]), operand_operations[1](operands[1]))
struct BinaryOp {
    BinaryOpType type;
    Operand output;
    BinaryOperands operands;
    bool check_fr;
    bool check_nan;
};

// Taken when the comparison holds; link: a call; likely: the delay slot runs only when taken.
struct ConditionalBranchOp {
    BinaryOpType comparison;
    BinaryOperands operands;
    bool link;
    bool likely;
};

// Stores value_input at rs + the sign-extended immediate.
struct StoreOp {
    StoreOpType type;
    Operand value_input;
};

// Built once at program start from constant arrays; never changed. No id is in two tables.
extern const std::unordered_map<InstrId, UnaryOp> unary_ops;                         // 35 rows
extern const std::unordered_map<InstrId, BinaryOp> binary_ops;                       // 92 rows
extern const std::unordered_map<InstrId, ConditionalBranchOp> conditional_branch_ops;  // 20 rows
extern const std::unordered_map<InstrId, StoreOp> store_ops;                         // 10 rows

// The float-register group an operand names (the register field it reads), for
// the FR checks: 'd', 's', 't', or 0 for operands outside the three groups.
char float_register_group(Operand operand);

}  // namespace N64Vuderu
