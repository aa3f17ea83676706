// The four operation tables: their sizes, that no id stands in two, and rows the
// translator and the generators rely on.

#include "modcompiler/decode/operations.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace N64Vuderu;

// A new row has to raise both its table's size and the total of distinct ids below, so both checks
// change together.
TEST(OperationTables, SizesAndDisjointIds) {
    EXPECT_EQ(unary_ops.size(), 35u);
    EXPECT_EQ(binary_ops.size(), 92u);
    EXPECT_EQ(conditional_branch_ops.size(), 20u);
    EXPECT_EQ(store_ops.size(), 10u);
    // The set keeps a repeated id once. The sizes above add up to 35 + 92 + 20 + 10 = 157, so an
    // id standing in two tables would leave the set short of that.
    std::set<InstrId> ids;
    for (const auto& [id, op] : unary_ops) ids.insert(id);
    for (const auto& [id, op] : binary_ops) ids.insert(id);
    for (const auto& [id, op] : conditional_branch_ops) ids.insert(id);
    for (const auto& [id, op] : store_ops) ids.insert(id);
    EXPECT_EQ(ids.size(), 157u);
    // Handled by the translator itself, or unhandled: in no table.
    for (InstrId id : {InstrId::cpu_j, InstrId::cpu_jal, InstrId::cpu_jr, InstrId::cpu_jalr, InstrId::cpu_b,
                       InstrId::cpu_nop, InstrId::cpu_mult, InstrId::cpu_div, InstrId::cpu_ddivu, InstrId::cpu_syscall,
                       InstrId::cpu_break, InstrId::cpu_mfc0, InstrId::cpu_cfc1, InstrId::cpu_ctc1,
                       InstrId::cpu_trunc_l_s, InstrId::cpu_round_l_d, InstrId::cpu_teq, InstrId::cpu_eret,
                       InstrId::cpu_cache, InstrId::cpu_sync, InstrId::cpu_tlbp, InstrId::cpu_ll})
        EXPECT_EQ(ids.count(id), 0u) << instr_name(id);
}

// Rows are fetched with at(), which throws for a missing id, so a dropped row fails the test at
// its lookup.
TEST(OperationTables, RowsTheGeneratorsRelyOn) {
    const BinaryOp& negu = binary_ops.at(InstrId::cpu_negu);
    EXPECT_EQ(negu.type, BinaryOpType::Sub32);
    EXPECT_EQ(negu.operands.operands[0], Operand::Rs);  // rs is register 0: 0 - rt

    // sltiu sign-extends its immediate and then compares unsigned: 0xFFFF stands for
    // 0xFFFFFFFFFFFFFFFF, not 65535. That is why a signed immediate sits beside a ToU64 operand.
    const BinaryOp& sltiu = binary_ops.at(InstrId::cpu_sltiu);
    EXPECT_EQ(sltiu.operands.operand_operations[0], UnaryOpType::ToU64);
    EXPECT_EQ(sltiu.operands.operands[1], Operand::ImmS16);

    // The shift amount is the register's low five bits, so 33 shifts by 1. The shifted value goes
    // in at 64 bits.
    const BinaryOp& srav = binary_ops.at(InstrId::cpu_srav);
    EXPECT_EQ(srav.type, BinaryOpType::Sra32);
    EXPECT_EQ(srav.operands.operand_operations[0], UnaryOpType::ToS64);
    EXPECT_EQ(srav.operands.operand_operations[1], UnaryOpType::Mask5);

    // f and sf are false by definition. un and ngle hold only when an operand is NaN, and the
    // table gives them False as well.
    for (InstrId id : {InstrId::cpu_c_un_s, InstrId::cpu_c_ngle_s, InstrId::cpu_c_f_s, InstrId::cpu_c_sf_s,
                       InstrId::cpu_c_un_d, InstrId::cpu_c_sf_d, InstrId::cpu_c_ngle_d, InstrId::cpu_c_f_d})
        EXPECT_EQ(binary_ops.at(id).type, BinaryOpType::False) << instr_name(id);
    // An unordered predicate differs from its ordered partner only for NaN operands, so ueq, ult
    // and ule use the plain comparisons.
    EXPECT_EQ(binary_ops.at(InstrId::cpu_c_ueq_s).type, binary_ops.at(InstrId::cpu_c_eq_s).type);
    EXPECT_EQ(binary_ops.at(InstrId::cpu_c_ult_d).type, BinaryOpType::LessDouble);
    EXPECT_EQ(binary_ops.at(InstrId::cpu_c_ule_d).type, BinaryOpType::LessEqDouble);
    EXPECT_EQ(binary_ops.at(InstrId::cpu_c_seq_d).operands.operands[0], Operand::FsDouble);

    // bc1f branches on a clear condition flag and bc1t on a set one, hence the opposite
    // comparisons.
    EXPECT_EQ(conditional_branch_ops.at(InstrId::cpu_bc1f).comparison, BinaryOpType::Equal);
    EXPECT_EQ(conditional_branch_ops.at(InstrId::cpu_bc1t).comparison, BinaryOpType::NotEqual);
    // bgezall is both kinds at once: it writes the return address, and its delay slot runs only
    // when the branch is taken.
    EXPECT_TRUE(conditional_branch_ops.at(InstrId::cpu_bgezall).link);
    EXPECT_TRUE(conditional_branch_ops.at(InstrId::cpu_bgezall).likely);

    EXPECT_TRUE(binary_ops.at(InstrId::cpu_ldc1).check_fr);
    EXPECT_FALSE(binary_ops.at(InstrId::cpu_lwc1).check_fr);
    EXPECT_EQ(binary_ops.at(InstrId::cpu_lwc1).output, Operand::FtU32L);
    EXPECT_EQ(store_ops.at(InstrId::cpu_sdc1).value_input, Operand::FtU64);
    EXPECT_EQ(store_ops.at(InstrId::cpu_swc1).value_input, Operand::FtU32L);

    // cvt.l.s checks its single input for NaN; cvt.s.l reads an integer view and checks nothing.
    EXPECT_TRUE(unary_ops.at(InstrId::cpu_cvt_l_s).check_nan);
    EXPECT_FALSE(unary_ops.at(InstrId::cpu_cvt_s_l).check_nan);
    // mfc1 sign-extends the word it moves: 0x80000000 arrives as 0xFFFFFFFF80000000.
    EXPECT_EQ(unary_ops.at(InstrId::cpu_mfc1).operation, UnaryOpType::ToInt32);

    // The letter depends on the register field, whatever the width or type of the view; an operand
    // naming no float register gives 0.
    EXPECT_EQ(float_register_group(Operand::FdU64), 'd');
    EXPECT_EQ(float_register_group(Operand::FsU32L), 's');
    EXPECT_EQ(float_register_group(Operand::FtDouble), 't');
    EXPECT_EQ(float_register_group(Operand::Cop1cs), 0);
}

// Every table row's id is one the decoder produces.
TEST(OperationTables, EveryRowIsADecoderId) {
    // The check runs one way only. The decoder may produce ids that have no row, as the first test
    // expects of cpu_j.
    std::set<InstrId> decoded;
    for (const auto& row : instruction_rows()) decoded.insert(row.id);
    for (const auto& [id, op] : binary_ops) EXPECT_TRUE(decoded.count(id)) << instr_name(id);
    for (const auto& [id, op] : unary_ops) EXPECT_TRUE(decoded.count(id)) << instr_name(id);
    for (const auto& [id, op] : conditional_branch_ops) EXPECT_TRUE(decoded.count(id)) << instr_name(id);
    for (const auto& [id, op] : store_ops) EXPECT_TRUE(decoded.count(id)) << instr_name(id);
}

}  // namespace
