// The R4300 instruction table: one row per instruction encoding, with the bits
// that must be zero for the encoding to be valid folded into its mask.
//
// Operand codes (see decoder.cpp): %s %t %d general registers rs rt rd; %S %T %D
// float registers fs ft fd; %i signed immediate; %u unsigned immediate (hex);
// %o offset(base); %b branch target; %j jump target; %a shift amount; %0 COP0
// register; %C COP1 control register; %c cache operation; %B break codes; %y
// syscall code; %q trap code; %J jalr's registers. Other characters are literal.

#include "modcompiler/decode/decoder.h"

#include <iterator>

namespace N64Vuderu {
namespace {

constexpr uint32_t kOp = 0xFC000000, kRs = 0x03E00000, kRt = 0x001F0000, kRd = 0x0000F800,
                   kSa = 0x000007C0, kFn = 0x0000003F;

using enum InstrId;

constexpr uint16_t kB = kInstrBranch, kJ = kInstrJump, kL = kInstrLink, kLk = kInstrLikely,
                   kWd = kInstrWritesRd, kWt = kInstrWritesRt;

// Primary opcode with fields that must be zero.
constexpr InstrRow prim(uint32_t op, uint32_t zero, InstrId id, const char* mn, const char* ops, uint16_t flags = 0) {
    return {kOp | zero, op << 26, id, mn, ops, flags};
}
// SPECIAL function with fields that must be zero.
constexpr InstrRow special(uint32_t fn, uint32_t zero, InstrId id, const char* mn, const char* ops, uint16_t flags = 0) {
    return {kOp | kFn | zero, fn, id, mn, ops, flags};
}
// REGIMM by its rt selector.
constexpr InstrRow regimm(uint32_t rt, InstrId id, const char* mn, const char* ops, uint16_t flags = 0) {
    return {kOp | kRt, (1u << 26) | (rt << 16), id, mn, ops, flags};
}
// COP0/COP1 by the rs selector, with the rest of bits 0-10 zero.
constexpr InstrRow copmove(uint32_t cop, uint32_t rs, InstrId id, const char* mn, const char* ops, uint16_t flags = 0) {
    return {kOp | kRs | 0x7FF, ((0x10 + cop) << 26) | (rs << 21), id, mn, ops, flags};
}
// COPz branch by its rt selector (rs = 8).
constexpr InstrRow copbranch(uint32_t cop, uint32_t rt, InstrId id, const char* mn, uint16_t flags) {
    return {kOp | kRs | kRt, ((0x10 + cop) << 26) | (8u << 21) | (rt << 16), id, mn, "%b", flags};
}
// COP0 operation (rs = 16): everything else fixed.
constexpr InstrRow cop0op(uint32_t fn, InstrId id, const char* mn) {
    return {0xFFFFFFFF, (0x10u << 26) | (1u << 25) | fn, id, mn, "", 0};
}
// COP1 arithmetic of a format (16 S, 17 D, 20 W, 21 L) and function.
constexpr InstrRow fpu(uint32_t fmt, uint32_t fn, uint32_t zero, InstrId id, const char* mn, const char* ops) {
    return {kOp | kRs | kFn | zero, (0x11u << 26) | (fmt << 21) | fn, id, mn, ops, 0};
}
constexpr uint32_t S = 16, D = 17, W = 20, L = 21;

constexpr InstrRow kRows[] = {
    // Jumps and branches
    prim(2, 0, cpu_j, "j", "%j", kJ),
    prim(3, 0, cpu_jal, "jal", "%j", kJ | kL),
    special(8, kRt | kRd | kSa, cpu_jr, "jr", "%s", kJ),
    special(9, kRt | kSa, cpu_jalr, "jalr", "%J", kJ | kL | kWd),
    prim(4, kRs | kRt, cpu_b, "beq", "%s,%t,%b", kB),
    prim(4, 0, cpu_beq, "beq", "%s,%t,%b", kB),
    prim(5, 0, cpu_bne, "bne", "%s,%t,%b", kB),
    prim(6, kRt, cpu_blez, "blez", "%s,%b", kB),
    prim(7, kRt, cpu_bgtz, "bgtz", "%s,%b", kB),
    prim(20, 0, cpu_beql, "beql", "%s,%t,%b", kB | kLk),
    prim(21, 0, cpu_bnel, "bnel", "%s,%t,%b", kB | kLk),
    prim(22, kRt, cpu_blezl, "blezl", "%s,%b", kB | kLk),
    prim(23, kRt, cpu_bgtzl, "bgtzl", "%s,%b", kB | kLk),
    regimm(0, cpu_bltz, "bltz", "%s,%b", kB),
    regimm(1, cpu_bgez, "bgez", "%s,%b", kB),
    regimm(2, cpu_bltzl, "bltzl", "%s,%b", kB | kLk),
    regimm(3, cpu_bgezl, "bgezl", "%s,%b", kB | kLk),
    regimm(16, cpu_bltzal, "bltzal", "%s,%b", kB | kL),
    regimm(17, cpu_bgezal, "bgezal", "%s,%b", kB | kL),
    regimm(18, cpu_bltzall, "bltzall", "%s,%b", kB | kL | kLk),
    regimm(19, cpu_bgezall, "bgezall", "%s,%b", kB | kL | kLk),

    // Immediate arithmetic and logic
    prim(8, 0, cpu_addi, "addi", "%t,%s,%i", kWt),
    prim(9, 0, cpu_addiu, "addiu", "%t,%s,%i", kWt),
    prim(10, 0, cpu_slti, "slti", "%t,%s,%i", kWt),
    prim(11, 0, cpu_sltiu, "sltiu", "%t,%s,%i", kWt),
    prim(12, 0, cpu_andi, "andi", "%t,%s,%u", kWt),
    prim(13, kRs, cpu_ori, "dli", "%t,%u", kWt),  // objdump keeps dli, neg, negu, dneg and dnegu under -M no-aliases
    prim(13, 0, cpu_ori, "ori", "%t,%s,%u", kWt),
    prim(14, 0, cpu_xori, "xori", "%t,%s,%u", kWt),
    prim(15, kRs, cpu_lui, "lui", "%t,%u", kWt),
    prim(24, 0, cpu_daddi, "daddi", "%t,%s,%i", kWt),
    prim(25, 0, cpu_daddiu, "daddiu", "%t,%s,%i", kWt),

    // Loads and stores
    prim(26, 0, cpu_ldl, "ldl", "%t,%o", kWt),
    prim(27, 0, cpu_ldr, "ldr", "%t,%o", kWt),
    prim(32, 0, cpu_lb, "lb", "%t,%o", kWt),
    prim(33, 0, cpu_lh, "lh", "%t,%o", kWt),
    prim(34, 0, cpu_lwl, "lwl", "%t,%o", kWt),
    prim(35, 0, cpu_lw, "lw", "%t,%o", kWt),
    prim(36, 0, cpu_lbu, "lbu", "%t,%o", kWt),
    prim(37, 0, cpu_lhu, "lhu", "%t,%o", kWt),
    prim(38, 0, cpu_lwr, "lwr", "%t,%o", kWt),
    prim(39, 0, cpu_lwu, "lwu", "%t,%o", kWt),
    prim(40, 0, cpu_sb, "sb", "%t,%o"),
    prim(41, 0, cpu_sh, "sh", "%t,%o"),
    prim(42, 0, cpu_swl, "swl", "%t,%o"),
    prim(43, 0, cpu_sw, "sw", "%t,%o"),
    prim(44, 0, cpu_sdl, "sdl", "%t,%o"),
    prim(45, 0, cpu_sdr, "sdr", "%t,%o"),
    prim(46, 0, cpu_swr, "swr", "%t,%o"),
    prim(47, 0, cpu_cache, "cache", "%c,%o"),
    prim(48, 0, cpu_ll, "ll", "%t,%o", kWt),
    prim(49, 0, cpu_lwc1, "lwc1", "%T,%o"),
    prim(52, 0, cpu_lld, "lld", "%t,%o", kWt),
    prim(53, 0, cpu_ldc1, "ldc1", "%T,%o"),
    prim(55, 0, cpu_ld, "ld", "%t,%o", kWt),
    prim(56, 0, cpu_sc, "sc", "%t,%o", kWt),
    prim(57, 0, cpu_swc1, "swc1", "%T,%o"),
    prim(60, 0, cpu_scd, "scd", "%t,%o", kWt),
    prim(61, 0, cpu_sdc1, "sdc1", "%T,%o"),
    prim(63, 0, cpu_sd, "sd", "%t,%o"),

    // SPECIAL
    {0xFFFFFFFF, 0, cpu_nop, "sll", "%d,%t,%a", kWd},
    special(0, kRs, cpu_sll, "sll", "%d,%t,%a", kWd),
    special(2, kRs, cpu_srl, "srl", "%d,%t,%a", kWd),
    special(3, kRs, cpu_sra, "sra", "%d,%t,%a", kWd),
    special(4, kSa, cpu_sllv, "sllv", "%d,%t,%s", kWd),
    special(6, kSa, cpu_srlv, "srlv", "%d,%t,%s", kWd),
    special(7, kSa, cpu_srav, "srav", "%d,%t,%s", kWd),
    special(12, 0, cpu_syscall, "syscall", "%y"),
    special(13, 0, cpu_break, "break", "%B"),
    special(15, kRs | kRt | kRd | kSa, cpu_sync, "sync", ""),
    special(16, kRs | kRt | kSa, cpu_mfhi, "mfhi", "%d", kWd),
    special(17, kRt | kRd | kSa, cpu_mthi, "mthi", "%s"),
    special(18, kRs | kRt | kSa, cpu_mflo, "mflo", "%d", kWd),
    special(19, kRt | kRd | kSa, cpu_mtlo, "mtlo", "%s"),
    special(20, kSa, cpu_dsllv, "dsllv", "%d,%t,%s", kWd),
    special(22, kSa, cpu_dsrlv, "dsrlv", "%d,%t,%s", kWd),
    special(23, kSa, cpu_dsrav, "dsrav", "%d,%t,%s", kWd),
    special(24, kRd | kSa, cpu_mult, "mult", "%s,%t"),
    special(25, kRd | kSa, cpu_multu, "multu", "%s,%t"),
    special(26, kRd | kSa, cpu_div, "div", "zero,%s,%t"),
    special(27, kRd | kSa, cpu_divu, "divu", "zero,%s,%t"),
    special(28, kRd | kSa, cpu_dmult, "dmult", "%s,%t"),
    special(29, kRd | kSa, cpu_dmultu, "dmultu", "%s,%t"),
    special(30, kRd | kSa, cpu_ddiv, "ddiv", "zero,%s,%t"),
    special(31, kRd | kSa, cpu_ddivu, "ddivu", "zero,%s,%t"),
    special(32, kSa, cpu_add, "add", "%d,%s,%t", kWd),
    special(33, kSa, cpu_addu, "addu", "%d,%s,%t", kWd),
    special(34, kSa | kRs, cpu_sub, "neg", "%d,%t", kWd),
    special(34, kSa, cpu_sub, "sub", "%d,%s,%t", kWd),
    special(35, kSa | kRs, cpu_negu, "negu", "%d,%t", kWd),
    special(35, kSa, cpu_subu, "subu", "%d,%s,%t", kWd),
    special(36, kSa, cpu_and, "and", "%d,%s,%t", kWd),
    special(37, kSa, cpu_or, "or", "%d,%s,%t", kWd),
    special(38, kSa, cpu_xor, "xor", "%d,%s,%t", kWd),
    special(39, kSa, cpu_nor, "nor", "%d,%s,%t", kWd),
    special(42, kSa, cpu_slt, "slt", "%d,%s,%t", kWd),
    special(43, kSa, cpu_sltu, "sltu", "%d,%s,%t", kWd),
    special(44, kSa, cpu_dadd, "dadd", "%d,%s,%t", kWd),
    special(45, kSa, cpu_daddu, "daddu", "%d,%s,%t", kWd),
    special(46, kSa | kRs, cpu_dsub, "dneg", "%d,%t", kWd),
    special(46, kSa, cpu_dsub, "dsub", "%d,%s,%t", kWd),
    special(47, kSa | kRs, cpu_dsubu, "dnegu", "%d,%t", kWd),
    special(47, kSa, cpu_dsubu, "dsubu", "%d,%s,%t", kWd),
    special(48, 0, cpu_tge, "tge", "%s,%t%q"),
    special(49, 0, cpu_tgeu, "tgeu", "%s,%t%q"),
    special(50, 0, cpu_tlt, "tlt", "%s,%t%q"),
    special(51, 0, cpu_tltu, "tltu", "%s,%t%q"),
    special(52, 0, cpu_teq, "teq", "%s,%t%q"),
    special(54, 0, cpu_tne, "tne", "%s,%t%q"),
    special(56, kRs, cpu_dsll, "dsll", "%d,%t,%a", kWd),
    special(58, kRs, cpu_dsrl, "dsrl", "%d,%t,%a", kWd),
    special(59, kRs, cpu_dsra, "dsra", "%d,%t,%a", kWd),
    special(60, kRs, cpu_dsll32, "dsll32", "%d,%t,%a", kWd),
    special(62, kRs, cpu_dsrl32, "dsrl32", "%d,%t,%a", kWd),
    special(63, kRs, cpu_dsra32, "dsra32", "%d,%t,%a", kWd),

    // REGIMM traps
    regimm(8, cpu_tgei, "tgei", "%s,%i"),
    regimm(9, cpu_tgeiu, "tgeiu", "%s,%i"),
    regimm(10, cpu_tlti, "tlti", "%s,%i"),
    regimm(11, cpu_tltiu, "tltiu", "%s,%i"),
    regimm(12, cpu_teqi, "teqi", "%s,%i"),
    regimm(14, cpu_tnei, "tnei", "%s,%i"),

    // COP0
    copmove(0, 0, cpu_mfc0, "mfc0", "%t,%0", kWt),
    copmove(0, 1, cpu_dmfc0, "dmfc0", "%t,%0", kWt),
    copmove(0, 4, cpu_mtc0, "mtc0", "%t,%0"),
    copmove(0, 5, cpu_dmtc0, "dmtc0", "%t,%0"),
    copbranch(0, 0, cpu_bc0f, "bc0f", kB),
    copbranch(0, 1, cpu_bc0t, "bc0t", kB),
    copbranch(0, 2, cpu_bc0fl, "bc0fl", kB | kLk),
    copbranch(0, 3, cpu_bc0tl, "bc0tl", kB | kLk),
    cop0op(1, cpu_tlbr, "tlbr"),
    cop0op(2, cpu_tlbwi, "tlbwi"),
    cop0op(6, cpu_tlbwr, "tlbwr"),
    cop0op(8, cpu_tlbp, "tlbp"),
    cop0op(24, cpu_eret, "eret"),

    // COP1 moves and branches
    copmove(1, 0, cpu_mfc1, "mfc1", "%t,%S", kWt),
    copmove(1, 1, cpu_dmfc1, "dmfc1", "%t,%S", kWt),
    copmove(1, 2, cpu_cfc1, "cfc1", "%t,%C", kWt),
    copmove(1, 4, cpu_mtc1, "mtc1", "%t,%S"),
    copmove(1, 5, cpu_dmtc1, "dmtc1", "%t,%S"),
    copmove(1, 6, cpu_ctc1, "ctc1", "%t,%C"),
    copbranch(1, 0, cpu_bc1f, "bc1f", kB),
    copbranch(1, 1, cpu_bc1t, "bc1t", kB),
    copbranch(1, 2, cpu_bc1fl, "bc1fl", kB | kLk),
    copbranch(1, 3, cpu_bc1tl, "bc1tl", kB | kLk),

    // COP1 arithmetic
    fpu(S, 0, 0, cpu_add_s, "add.s", "%D,%S,%T"),
    fpu(D, 0, 0, cpu_add_d, "add.d", "%D,%S,%T"),
    fpu(S, 1, 0, cpu_sub_s, "sub.s", "%D,%S,%T"),
    fpu(D, 1, 0, cpu_sub_d, "sub.d", "%D,%S,%T"),
    fpu(S, 2, 0, cpu_mul_s, "mul.s", "%D,%S,%T"),
    fpu(D, 2, 0, cpu_mul_d, "mul.d", "%D,%S,%T"),
    fpu(S, 3, 0, cpu_div_s, "div.s", "%D,%S,%T"),
    fpu(D, 3, 0, cpu_div_d, "div.d", "%D,%S,%T"),
    fpu(S, 4, kRt, cpu_sqrt_s, "sqrt.s", "%D,%S"),
    fpu(D, 4, kRt, cpu_sqrt_d, "sqrt.d", "%D,%S"),
    fpu(S, 5, kRt, cpu_abs_s, "abs.s", "%D,%S"),
    fpu(D, 5, kRt, cpu_abs_d, "abs.d", "%D,%S"),
    fpu(S, 6, kRt, cpu_mov_s, "mov.s", "%D,%S"),
    fpu(D, 6, kRt, cpu_mov_d, "mov.d", "%D,%S"),
    fpu(S, 7, kRt, cpu_neg_s, "neg.s", "%D,%S"),
    fpu(D, 7, kRt, cpu_neg_d, "neg.d", "%D,%S"),

    // COP1 conversions
    fpu(S, 8, kRt, cpu_round_l_s, "round.l.s", "%D,%S"),
    fpu(D, 8, kRt, cpu_round_l_d, "round.l.d", "%D,%S"),
    fpu(S, 9, kRt, cpu_trunc_l_s, "trunc.l.s", "%D,%S"),
    fpu(D, 9, kRt, cpu_trunc_l_d, "trunc.l.d", "%D,%S"),
    fpu(S, 10, kRt, cpu_ceil_l_s, "ceil.l.s", "%D,%S"),
    fpu(D, 10, kRt, cpu_ceil_l_d, "ceil.l.d", "%D,%S"),
    fpu(S, 11, kRt, cpu_floor_l_s, "floor.l.s", "%D,%S"),
    fpu(D, 11, kRt, cpu_floor_l_d, "floor.l.d", "%D,%S"),
    fpu(S, 12, kRt, cpu_round_w_s, "round.w.s", "%D,%S"),
    fpu(D, 12, kRt, cpu_round_w_d, "round.w.d", "%D,%S"),
    fpu(S, 13, kRt, cpu_trunc_w_s, "trunc.w.s", "%D,%S"),
    fpu(D, 13, kRt, cpu_trunc_w_d, "trunc.w.d", "%D,%S"),
    fpu(S, 14, kRt, cpu_ceil_w_s, "ceil.w.s", "%D,%S"),
    fpu(D, 14, kRt, cpu_ceil_w_d, "ceil.w.d", "%D,%S"),
    fpu(S, 15, kRt, cpu_floor_w_s, "floor.w.s", "%D,%S"),
    fpu(D, 15, kRt, cpu_floor_w_d, "floor.w.d", "%D,%S"),
    fpu(D, 32, kRt, cpu_cvt_s_d, "cvt.s.d", "%D,%S"),
    fpu(W, 32, kRt, cpu_cvt_s_w, "cvt.s.w", "%D,%S"),
    fpu(L, 32, kRt, cpu_cvt_s_l, "cvt.s.l", "%D,%S"),
    fpu(S, 33, kRt, cpu_cvt_d_s, "cvt.d.s", "%D,%S"),
    fpu(W, 33, kRt, cpu_cvt_d_w, "cvt.d.w", "%D,%S"),
    fpu(L, 33, kRt, cpu_cvt_d_l, "cvt.d.l", "%D,%S"),
    fpu(S, 36, kRt, cpu_cvt_w_s, "cvt.w.s", "%D,%S"),
    fpu(D, 36, kRt, cpu_cvt_w_d, "cvt.w.d", "%D,%S"),
    fpu(S, 37, kRt, cpu_cvt_l_s, "cvt.l.s", "%D,%S"),
    fpu(D, 37, kRt, cpu_cvt_l_d, "cvt.l.d", "%D,%S"),

    // COP1 compares: function 48 + condition, fd zero
#define CV_FPU_COMPARE(cond, name)                                      \
    fpu(S, 48 + cond, kSa, cpu_c_##name##_s, "c." #name ".s", "%S,%T"), \
        fpu(D, 48 + cond, kSa, cpu_c_##name##_d, "c." #name ".d", "%S,%T")
    CV_FPU_COMPARE(0, f), CV_FPU_COMPARE(1, un), CV_FPU_COMPARE(2, eq), CV_FPU_COMPARE(3, ueq),
    CV_FPU_COMPARE(4, olt), CV_FPU_COMPARE(5, ult), CV_FPU_COMPARE(6, ole), CV_FPU_COMPARE(7, ule),
    CV_FPU_COMPARE(8, sf), CV_FPU_COMPARE(9, ngle), CV_FPU_COMPARE(10, seq), CV_FPU_COMPARE(11, ngl),
    CV_FPU_COMPARE(12, lt), CV_FPU_COMPARE(13, nge), CV_FPU_COMPARE(14, le), CV_FPU_COMPARE(15, ngt),
#undef CV_FPU_COMPARE
};

}  // namespace

std::span<const InstrRow> instruction_rows() { return {kRows, std::size(kRows)}; }

}  // namespace N64Vuderu
