// The four operation tables, one row per instruction id.

#include "modcompiler/decode/operations.h"

#include <iterator>
#include <utility>

namespace N64Vuderu {
namespace {

using enum InstrId;
using O = Operand;
using U = UnaryOpType;
using B = BinaryOpType;

// Short spellings for the two flag columns that end each row below. In the unary and binary tables
// they fill check_fr and check_nan, in the branch table link and likely, so the same word means
// different things from one table to the next.
constexpr bool yes = true, no = false;

// Columns are operation, output, input, check_fr, check_nan; output comes first, so {None, Hi, Rs}
// moves rs into HI. mtc1 and dmtc1 name an fs operand as their output, because MIPS encodes the
// destination of these moves in the fs field, not in fd. The moves between general and float
// registers copy raw bits through the integer views and ask for neither check. mfc1 needs ToInt32
// because a general register has 64 bits and MIPS sign-extends the word it receives.
constexpr std::pair<InstrId, UnaryOp> kUnary[] = {
    {cpu_lui, {U::Lui, O::Rt, O::ImmU16, no, no}},
    {cpu_mthi, {U::None, O::Hi, O::Rs, no, no}},
    {cpu_mtlo, {U::None, O::Lo, O::Rs, no, no}},
    {cpu_mfhi, {U::None, O::Rd, O::Hi, no, no}},
    {cpu_mflo, {U::None, O::Rd, O::Lo, no, no}},
    {cpu_mtc1, {U::None, O::FsU32L, O::Rt, no, no}},
    {cpu_mfc1, {U::ToInt32, O::Rt, O::FsU32L, no, no}},
    {cpu_dmtc1, {U::None, O::FsU64, O::Rt, no, no}},
    {cpu_dmfc1, {U::None, O::Rt, O::FsU64, no, no}},
    {cpu_mov_s, {U::None, O::Fd, O::Fs, yes, no}},
    {cpu_mov_d, {U::None, O::FdDouble, O::FsDouble, yes, no}},
    {cpu_neg_s, {U::NegateFloat, O::Fd, O::Fs, yes, yes}},
    {cpu_neg_d, {U::NegateDouble, O::FdDouble, O::FsDouble, yes, yes}},
    {cpu_abs_s, {U::AbsFloat, O::Fd, O::Fs, yes, yes}},
    {cpu_abs_d, {U::AbsDouble, O::FdDouble, O::FsDouble, yes, yes}},
    {cpu_sqrt_s, {U::SqrtFloat, O::Fd, O::Fs, yes, yes}},
    {cpu_sqrt_d, {U::SqrtDouble, O::FdDouble, O::FsDouble, yes, yes}},
    {cpu_cvt_s_w, {U::ConvertSFromW, O::Fd, O::FsU32L, yes, no}},
    {cpu_cvt_w_s, {U::ConvertWFromS, O::FdU32L, O::Fs, yes, no}},
    {cpu_cvt_d_w, {U::ConvertDFromW, O::FdDouble, O::FsU32L, yes, no}},
    {cpu_cvt_w_d, {U::ConvertWFromD, O::FdU32L, O::FsDouble, yes, no}},
    {cpu_cvt_d_s, {U::ConvertDFromS, O::FdDouble, O::Fs, yes, yes}},
    {cpu_cvt_s_d, {U::ConvertSFromD, O::Fd, O::FsDouble, yes, yes}},
    {cpu_cvt_d_l, {U::ConvertDFromL, O::FdDouble, O::FsU64, yes, no}},
    {cpu_cvt_l_d, {U::ConvertLFromD, O::FdU64, O::FsDouble, yes, yes}},
    {cpu_cvt_s_l, {U::ConvertSFromL, O::Fd, O::FsU64, yes, no}},
    {cpu_cvt_l_s, {U::ConvertLFromS, O::FdU64, O::Fs, yes, yes}},
    {cpu_trunc_w_s, {U::TruncateWFromS, O::FdU32L, O::Fs, yes, no}},
    {cpu_trunc_w_d, {U::TruncateWFromD, O::FdU32L, O::FsDouble, yes, no}},
    {cpu_round_w_s, {U::RoundWFromS, O::FdU32L, O::Fs, yes, no}},
    {cpu_round_w_d, {U::RoundWFromD, O::FdU32L, O::FsDouble, yes, no}},
    {cpu_ceil_w_s, {U::CeilWFromS, O::FdU32L, O::Fs, yes, no}},
    {cpu_ceil_w_d, {U::CeilWFromD, O::FdU32L, O::FsDouble, yes, no}},
    {cpu_floor_w_s, {U::FloorWFromS, O::FdU32L, O::Fs, yes, no}},
    {cpu_floor_w_d, {U::FloorWFromD, O::FdU32L, O::FsDouble, yes, no}},
};

// Plain inputs, and inputs with a unary operation each.
constexpr BinaryOperands in(O a, O b) { return {{U::None, U::None}, {a, b}}; }
// Each operation belongs to the operand right after it, and the order of the pair is the order of
// the calculation. sllv, for example, passes rt first as the value and rs second as the count;
// Mask5 cuts a count of 33 down to 33 & 31 = 1, as MIPS reads just the low five bits.
constexpr BinaryOperands in(U ua, O a, U ub, O b) { return {{ua, ub}, {a, b}}; }

// Expands to two table rows, the single and the double form of one condition: CV_COMPARE(eq,
// EqualFloat, EqualDouble) gives cpu_c_eq_s and cpu_c_eq_d. The name is pasted into the
// instruction id, so it must be spelled as in InstrId. Both rows write the condition flag, which
// bc1f and bc1t later test, and not a float register.
#define CV_COMPARE(cond, type_s, type_d)                                                    \
    {cpu_c_##cond##_s, {B::type_s, O::Cop1cs, in(O::Fs, O::Ft), yes, no}}, {                \
        cpu_c_##cond##_d, { B::type_d, O::Cop1cs, in(O::FsDouble, O::FtDouble), yes, no } \
    }

// The input operations carry much of the meaning here. Right logical shifts take rt as unsigned so
// that zeros come in from the left, and arithmetic ones take it as signed 64-bit, even for the
// 32-bit sra and srav. dsll32, dsrl32 and dsra32 differ from their plain forms just by Sa32: an
// encoded amount of 4 shifts by 36. sltiu keeps the sign-extended immediate though it compares
// unsigned, as MIPS does, so 0xFFFF stands for the largest 64-bit value. Loads are binary
// operations too: their inputs are the base register and the offset.
constexpr std::pair<InstrId, BinaryOp> kBinary[] = {
    {cpu_addu, {B::Add32, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_add, {B::Add32, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_negu, {B::Sub32, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_subu, {B::Sub32, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_sub, {B::Sub32, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_daddu, {B::Add64, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_dadd, {B::Add64, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_dsubu, {B::Sub64, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_dsub, {B::Sub64, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_addi, {B::Add32, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_addiu, {B::Add32, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_daddi, {B::Add64, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_daddiu, {B::Add64, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_and, {B::And, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_or, {B::Or, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_nor, {B::Nor, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_xor, {B::Xor, O::Rd, in(O::Rs, O::Rt), no, no}},
    {cpu_andi, {B::And, O::Rt, in(O::Rs, O::ImmU16), no, no}},
    {cpu_ori, {B::Or, O::Rt, in(O::Rs, O::ImmU16), no, no}},
    {cpu_xori, {B::Xor, O::Rt, in(O::Rs, O::ImmU16), no, no}},
    {cpu_sllv, {B::Sll32, O::Rd, in(U::None, O::Rt, U::Mask5, O::Rs), no, no}},
    {cpu_dsllv, {B::Sll64, O::Rd, in(U::None, O::Rt, U::Mask6, O::Rs), no, no}},
    {cpu_srlv, {B::Srl32, O::Rd, in(U::ToU32, O::Rt, U::Mask5, O::Rs), no, no}},
    {cpu_dsrlv, {B::Srl64, O::Rd, in(U::ToU64, O::Rt, U::Mask6, O::Rs), no, no}},
    {cpu_srav, {B::Sra32, O::Rd, in(U::ToS64, O::Rt, U::Mask5, O::Rs), no, no}},
    {cpu_dsrav, {B::Sra64, O::Rd, in(U::ToS64, O::Rt, U::Mask6, O::Rs), no, no}},
    {cpu_sll, {B::Sll32, O::Rd, in(O::Rt, O::Sa), no, no}},
    {cpu_dsll, {B::Sll64, O::Rd, in(O::Rt, O::Sa), no, no}},
    {cpu_dsll32, {B::Sll64, O::Rd, in(O::Rt, O::Sa32), no, no}},
    {cpu_srl, {B::Srl32, O::Rd, in(U::ToU32, O::Rt, U::None, O::Sa), no, no}},
    {cpu_dsrl, {B::Srl64, O::Rd, in(U::ToU64, O::Rt, U::None, O::Sa), no, no}},
    {cpu_dsrl32, {B::Srl64, O::Rd, in(U::ToU64, O::Rt, U::None, O::Sa32), no, no}},
    {cpu_sra, {B::Sra32, O::Rd, in(U::ToS64, O::Rt, U::None, O::Sa), no, no}},
    {cpu_dsra, {B::Sra64, O::Rd, in(U::ToS64, O::Rt, U::None, O::Sa), no, no}},
    {cpu_dsra32, {B::Sra64, O::Rd, in(U::ToS64, O::Rt, U::None, O::Sa32), no, no}},
    {cpu_slt, {B::Less, O::Rd, in(U::ToS64, O::Rs, U::ToS64, O::Rt), no, no}},
    {cpu_sltu, {B::Less, O::Rd, in(U::ToU64, O::Rs, U::ToU64, O::Rt), no, no}},
    {cpu_slti, {B::Less, O::Rt, in(U::ToS64, O::Rs, U::None, O::ImmS16), no, no}},
    {cpu_sltiu, {B::Less, O::Rt, in(U::ToU64, O::Rs, U::None, O::ImmS16), no, no}},
    {cpu_add_s, {B::AddFloat, O::Fd, in(O::Fs, O::Ft), yes, yes}},
    {cpu_add_d, {B::AddDouble, O::FdDouble, in(O::FsDouble, O::FtDouble), yes, yes}},
    {cpu_sub_s, {B::SubFloat, O::Fd, in(O::Fs, O::Ft), yes, yes}},
    {cpu_sub_d, {B::SubDouble, O::FdDouble, in(O::FsDouble, O::FtDouble), yes, yes}},
    {cpu_mul_s, {B::MulFloat, O::Fd, in(O::Fs, O::Ft), yes, yes}},
    {cpu_mul_d, {B::MulDouble, O::FdDouble, in(O::FsDouble, O::FtDouble), yes, yes}},
    {cpu_div_s, {B::DivFloat, O::Fd, in(O::Fs, O::Ft), yes, yes}},
    {cpu_div_d, {B::DivDouble, O::FdDouble, in(O::FsDouble, O::FtDouble), yes, yes}},
    {cpu_ld, {B::LD, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lw, {B::LW, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lwu, {B::LWU, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lh, {B::LH, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lhu, {B::LHU, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lb, {B::LB, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lbu, {B::LBU, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_ldl, {B::LDL, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_ldr, {B::LDR, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lwl, {B::LWL, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lwr, {B::LWR, O::Rt, in(O::Rs, O::ImmS16), no, no}},
    {cpu_lwc1, {B::LW, O::FtU32L, in(O::Rs, O::ImmS16), no, no}},
    {cpu_ldc1, {B::LD, O::FtU64, in(O::Rs, O::ImmS16), yes, no}},
    // The 32 compares: f, un, sf and ngle are always false; the unordered and
    // signalling forms behave as the ordered ones.
    CV_COMPARE(f, False, False),
    CV_COMPARE(un, False, False),
    CV_COMPARE(sf, False, False),
    CV_COMPARE(ngle, False, False),
    CV_COMPARE(eq, EqualFloat, EqualDouble),
    CV_COMPARE(ueq, EqualFloat, EqualDouble),
    CV_COMPARE(seq, EqualFloat, EqualDouble),
    CV_COMPARE(ngl, EqualFloat, EqualDouble),
    CV_COMPARE(olt, LessFloat, LessDouble),
    CV_COMPARE(ult, LessFloat, LessDouble),
    CV_COMPARE(lt, LessFloat, LessDouble),
    CV_COMPARE(nge, LessFloat, LessDouble),
    CV_COMPARE(ole, LessEqFloat, LessEqDouble),
    CV_COMPARE(ule, LessEqFloat, LessEqDouble),
    CV_COMPARE(le, LessEqFloat, LessEqDouble),
    CV_COMPARE(ngt, LessEqFloat, LessEqDouble),
};
#undef CV_COMPARE

// Columns are comparison, operands, link, likely. beq and bne compare the full 64-bit registers as
// they are, since equality does not depend on sign. The compares with zero need ToS64: read as
// unsigned, a register holding -1 would count as greater than zero and bgez would be taken. bc1f
// is taken when the flag equals 0, bc1t when it does not. The branch target is not part of the
// record.
constexpr std::pair<InstrId, ConditionalBranchOp> kBranch[] = {
    {cpu_beq, {B::Equal, in(O::Rs, O::Rt), no, no}},
    {cpu_beql, {B::Equal, in(O::Rs, O::Rt), no, yes}},
    {cpu_bne, {B::NotEqual, in(O::Rs, O::Rt), no, no}},
    {cpu_bnel, {B::NotEqual, in(O::Rs, O::Rt), no, yes}},
    {cpu_bgez, {B::GreaterEq, in(U::ToS64, O::Rs, U::None, O::Zero), no, no}},
    {cpu_bgezl, {B::GreaterEq, in(U::ToS64, O::Rs, U::None, O::Zero), no, yes}},
    {cpu_bgtz, {B::Greater, in(U::ToS64, O::Rs, U::None, O::Zero), no, no}},
    {cpu_bgtzl, {B::Greater, in(U::ToS64, O::Rs, U::None, O::Zero), no, yes}},
    {cpu_blez, {B::LessEq, in(U::ToS64, O::Rs, U::None, O::Zero), no, no}},
    {cpu_blezl, {B::LessEq, in(U::ToS64, O::Rs, U::None, O::Zero), no, yes}},
    {cpu_bltz, {B::Less, in(U::ToS64, O::Rs, U::None, O::Zero), no, no}},
    {cpu_bltzl, {B::Less, in(U::ToS64, O::Rs, U::None, O::Zero), no, yes}},
    {cpu_bgezal, {B::GreaterEq, in(U::ToS64, O::Rs, U::None, O::Zero), yes, no}},
    {cpu_bgezall, {B::GreaterEq, in(U::ToS64, O::Rs, U::None, O::Zero), yes, yes}},
    {cpu_bltzal, {B::Less, in(U::ToS64, O::Rs, U::None, O::Zero), yes, no}},
    {cpu_bltzall, {B::Less, in(U::ToS64, O::Rs, U::None, O::Zero), yes, yes}},
    {cpu_bc1f, {B::Equal, in(O::Cop1cs, O::Zero), no, no}},
    {cpu_bc1fl, {B::Equal, in(O::Cop1cs, O::Zero), no, yes}},
    {cpu_bc1t, {B::NotEqual, in(O::Cop1cs, O::Zero), no, no}},
    {cpu_bc1tl, {B::NotEqual, in(O::Cop1cs, O::Zero), no, yes}},
};

// A row names just the value to store, since the address is formed the same way for all of them.
// The float stores read ft through its integer views, so the bits reach memory without a float
// conversion.
constexpr std::pair<InstrId, StoreOp> kStore[] = {
    {cpu_sd, {StoreOpType::SD, O::Rt}},     {cpu_sdl, {StoreOpType::SDL, O::Rt}},
    {cpu_sdr, {StoreOpType::SDR, O::Rt}},   {cpu_sw, {StoreOpType::SW, O::Rt}},
    {cpu_swl, {StoreOpType::SWL, O::Rt}},   {cpu_swr, {StoreOpType::SWR, O::Rt}},
    {cpu_sh, {StoreOpType::SH, O::Rt}},     {cpu_sb, {StoreOpType::SB, O::Rt}},
    {cpu_sdc1, {StoreOpType::SDC1, O::FtU64}}, {cpu_swc1, {StoreOpType::SWC1, O::FtU32L}},
};

// Taking the array by reference lets the compiler deduce both the record type and the row count,
// so a row can be added without touching a size.
template <typename Record, size_t N>
std::unordered_map<InstrId, Record> build(const std::pair<InstrId, Record> (&rows)[N]) {
    // The map keeps one row per id. A second row with the same id would be dropped without an
    // error, and which of the two stays is not specified, so compare the map's size with the
    // number of rows after an edit.
    return std::unordered_map<InstrId, Record>(std::begin(rows), std::end(rows));
}

}  // namespace

// The maps are filled by dynamic initialisation, while the row arrays are compile-time constants
// and so ready beforehand. A static initialiser in another source file must not read the maps, as
// the order between files is not fixed and it could run first.
const std::unordered_map<InstrId, UnaryOp> unary_ops = build(kUnary);
// The maps are const, so operator[] is not available on them: look an id up with find(), because
// an instruction without a row, such as a jump, is a normal case.
const std::unordered_map<InstrId, BinaryOp> binary_ops = build(kBinary);
const std::unordered_map<InstrId, ConditionalBranchOp> conditional_branch_ops = build(kBranch);
const std::unordered_map<InstrId, StoreOp> store_ops = build(kStore);

// Every view of a register gives the same letter, since the letter stands for the instruction
// field and not for the width. For add.d the output FdDouble gives 'd' and the inputs give 's' and
// 't'; for ldc1 the output FtU64 gives 't'.
char float_register_group(Operand operand) {
    switch (operand) {
    case O::Fd: case O::FdDouble: case O::FdU32L: case O::FdReserved: case O::FdU64: return 'd';
    case O::Fs: case O::FsDouble: case O::FsU32L: case O::FsReserved: case O::FsU64: return 's';
    case O::Ft: case O::FtDouble: case O::FtU32L: case O::FtReserved: case O::FtU64: return 't';
    // This is the number 0, not the character '0', so the result can be tested as a condition. A
    // float operand newly added to the enum also lands here until it is listed above.
    default: return 0;
    }
}

}  // namespace N64Vuderu
