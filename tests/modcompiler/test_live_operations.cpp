// The live generator's operations against the C-generated build of the same
// assembled snippets: random registers, float registers (both FR modes) and
// memory from a fixed seed; every register and every byte of the touched region
// must come out equal, from the live code with the host's AVX forms and without.
// HI and LO are read back with mfhi/mflo.

#include "tests/modcompiler/live_beside_reference.h"
#include "tests/modcompiler/live_fixture.h"
#include "modcompiler/live/live_generator_counters.h"
#include "tests/support/generated_mod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>

namespace {

using cvtest::kCodeBase;

constexpr uint32_t kData = 0x80100000;  // $4 and $5 point near here
constexpr uint32_t kDataSize = 0x2000;

struct Snippet {
    const char* name;
    const char* body;  // without the final jr $31
    bool finite_floats = false;  // conversions whose NaN and range results the two forms leave to the host
    uint32_t double_sources = 0;  // with finite_floats: the registers read as doubles
    bool called_only = false;     // run only through the snippet before it (its stack is set there)
    bool wide_pointers = false;   // $4 and $5 arrive with random upper halves (addresses are formed in 32 bits)
};

// Words replaced by a jal of the snippet itself, the next one or the one before.
constexpr uint32_t kJalSelf = 0xFC0000A0, kJalNext = 0xFC0000A1, kJalPrev = 0xFC0000A2;

const Snippet kSnippets[] = {
    // First, at the code base (0x80001000), so that calls_in_loop can jal to it:
    // changes v0 and t0-t2, as a callee may.
    {"bump", "addiu $2, $2, 3\n xor $8, $8, $2\n addiu $9, $9, 1\n addiu $10, $10, 7\n"},
    {"arith32", "addu $2, $8, $9\n subu $3, $9, $10\n addiu $6, $11, -3\n addiu $7, $12, 0x7fff\n"
                "slt $13, $8, $9\n sltu $14, $8, $9\n slti $15, $10, -5\n sltiu $16, $11, -1\n"
                "addiu $17, $0, -7\n addiu $18, $0, 0x7fff\n subu $19, $0, $8\n subu $20, $0, $0\n"},
    // sltu and slt into one of their own sources (the byte set in rax cleared before),
    // of words and of whole registers.
    {"set_into_source", "sltu $8, $8, $9\n sltu $10, $11, $10\n slt $12, $12, $13\n sltiu $14, $14, 5\n"
                        "addu $15, $15, $0\n addu $16, $16, $0\n slt $16, $15, $16\n sltu $17, $17, $17\n"},
    // Additions whose carry an sltu takes from the flag (carries_), each sum compared
    // with an input: right after, into the compared input, rd = rs with the other one
    // compared, an addiu, across moves, additions, loads and stores, one a branch on
    // at once. And the ones that must compare: the operands the other way round, a
    // compared input that is the sum, one rewritten between, a comparison between, an
    // input that is not a sign-extended word (the 64-bit comparison is another), a
    // label between, a register that is no input.
    {"carries", "addu $8, $8, $0\n addu $9, $9, $0\n addu $10, $10, $0\n addu $11, $11, $0\n addu $12, $12, $0\n"
                "addu $2, $8, $9\n sltu $3, $2, $8\n"
                "addu $6, $9, $10\n sltu $10, $6, $10\n"
                "addu $11, $11, $12\n sltu $7, $11, $12\n"
                "addiu $13, $9, -5\n sltu $14, $13, $9\n addiu $24, $10, 0x7ff0\n sw $24, 8($4)\n sltu $25, $24, $10\n"
                "addu $15, $8, $12\n addu $16, $15, $11\n lw $17, 0($4)\n or $18, $17, $0\n sltu $18, $15, $12\n"
                "addu $19, $12, $8\n sw $19, 4($4)\n sltu $20, $19, $8\n beq $20, $0, 1f\n addu $21, $19, $20\n"
                "addiu $21, $21, 1\n1: addu $22, $9, $20\n sltu $23, $8, $22\n"
                "addu $24, $9, $9\n addu $24, $24, $9\n sltu $25, $24, $24\n"
                "addu $2, $12, $8\n addiu $8, $8, 1\n sltu $3, $2, $8\n"
                "addu $6, $16, $17\n slt $7, $8, $9\n sltu $13, $6, $16\n"
                "addu $14, $30, $9\n sltu $15, $14, $30\n"
                "addu $16, $9, $12\n beq $0, $0, 2f\n nop\n2: sltu $17, $16, $9\n"
                "addu $18, $11, $12\n sltu $19, $18, $31\n"
                "addu $20, $12, $12\n sltu $12, $20, $12\n"},
    {"logic", "and $2, $8, $9\n or $3, $9, $10\n xor $6, $10, $11\n nor $7, $11, $12\n andi $13, $8, 0x8001\n"
              "ori $14, $9, 0xffff\n xori $15, $10, 0x1234\n lui $16, 0x8000\n lui $17, 0x1234\n"
              "andi $18, $0, 0x8001\n slti $19, $0, 5\n sltiu $20, $0, 0\n ori $21, $0, 0x8001\n"},
    // A lui's partner made as one constant: apart from it, a negative addiu, ori and
    // xori, a partner into another register, a source read between; none across a
    // write, a label or from a delay slot.
    {"constants", "lui $2, 0x1234\n addu $8, $8, $9\n addiu $2, $2, -0x7ff0\n lui $3, 0xff00\n sll $9, $9, 2\n"
                  "ori $3, $3, 0xff00\n lui $6, 0x8000\n xori $7, $6, 0x8001\n addu $10, $6, $10\n"
                  "lui $13, 0x7fff\n addiu $14, $13, -1\n addiu $13, $13, 0x7fff\n lui $15, 0x4000\n"
                  "addiu $15, $15, 5\n addiu $16, $15, -6\n lui $18, 0x2000\n addu $18, $18, $11\n"
                  "ori $19, $18, 3\n andi $21, $12, 1\n beq $21, $0, 2f\n nop\n lui $20, 0x3000\n2: addiu $20, $20, 1\n"
                  "beq $8, $8, 1f\n lui $17, 0x1111\n1: addiu $17, $17, 0x2222\n"},
    {"shifts32", "sll $2, $8, 7\n srl $3, $9, 31\n sra $6, $10, 4\n sllv $7, $11, $12\n srlv $13, $12, $9\n"
                 "srav $14, $9, $10\n sll $0, $8, 3\n sra $17, $17, 5\n sll $18, $9, 2\n sll $19, $10, 1\n"},
    {"arith64", "daddu $2, $8, $9\n dsubu $3, $9, $10\n daddiu $6, $11, -0x8000\n dsll $7, $8, 9\n"
                "dsll32 $13, $9, 5\n dsrl $14, $10, 3\n dsrl32 $15, $11, 1\n dsra $16, $12, 7\n dsra32 $17, $8, 31\n"
                "dsllv $18, $9, $10\n dsrlv $19, $10, $11\n dsrav $20, $11, $12\n"},
    {"muldiv", "mult $8, $9\n mfhi $2\n mflo $3\n multu $9, $10\n mfhi $6\n mflo $7\n dmult $10, $11\n mfhi $13\n"
               "mflo $14\n dmultu $11, $12\n mfhi $15\n mflo $16\n"},
    // Products whose halves go straight into the registers reading them (a source
    // rewritten between), and ones that must still go through HI and LO: a reader's
    // register read before its mflo, LO read twice, a branch between, a half read
    // after a loop's back edge.
    {"fused_products", "multu $8, $9\n lw $10, 0($4)\n addu $8, $8, $10\n mflo $2\n mfhi $3\n"
                       "mult $9, $10\n addu $6, $6, $11\n mflo $11\n mult $12, $13\n mflo $7\n mflo $14\n"
                       "multu $13, $14\n beq $0, $0, 1f\n nop\n1: mfhi $15\n mflo $16\n addiu $17, $0, 3\n"
                       "2: mfhi $18\n mult $18, $17\n addiu $17, $17, -1\n bne $17, $0, 2b\n mflo $19\n"
                       "mfhi $20\n"},
    {"divide", "div $0, $8, $9\n mfhi $2\n mflo $3\n divu $0, $9, $10\n mfhi $6\n mflo $7\n ddiv $0, $10, $11\n"
               "mfhi $13\n mflo $14\n ddivu $0, $11, $12\n mfhi $15\n mflo $16\n div $0, $8, $0\n mfhi $17\n"
               "mflo $18\n ddiv $0, $9, $0\n mflo $19\n divu $0, $10, $0\n mflo $20\n mthi $11\n mtlo $12\n"
               "mfhi $21\n mflo $22\n"},
    {"loads", "lw $2, 8($4)\n lwu $3, 12($4)\n lh $6, 2($4)\n lhu $7, 6($4)\n lb $13, 1($4)\n lbu $14, 7($4)\n"
              "ld $15, 16($4)\n lb $16, -1($5)\n lh $17, -2($5)\n"},
    {"stores", "sw $8, 0($4)\n sh $9, 6($4)\n sb $10, 9($4)\n sb $11, 10($4)\n sd $12, 24($4)\n sh $13, -4($5)\n"},
    // Word rotations made of srl, sll and or: both orders, the or's inputs either way,
    // into a third register, one whose shifted value stays live (not a rotation),
    // and the rotation read in full after.
    {"rotations", "srl $2, $8, 16\n sll $3, $8, 16\n or $2, $2, $3\n addiu $3, $0, 1\n sll $6, $9, 5\n"
                  "srl $7, $9, 27\n or $7, $6, $7\n addu $6, $10, $11\n srl $13, $10, 1\n sll $14, $10, 31\n"
                  "or $15, $14, $13\n addu $13, $11, $12\n addu $14, $13, $12\n srl $16, $11, 8\n sll $17, $11, 24\n"
                  "or $16, $16, $17\n dsll $18, $15, 1\n"},
    // Multiplications by constants made of sll and addu or subu (lea's and imul's
    // multipliers, 2^31 + 1), the multiplied register rewritten, one whose shifted
    // value stays live (no multiplication), a product read in full after.
    {"shift_multiplies", "sll $2, $8, 8\n addu $2, $2, $8\n sll $3, $9, 2\n addu $3, $9, $3\n sll $6, $10, 3\n"
                         "subu $6, $6, $10\n sll $7, $11, 31\n addu $13, $7, $11\n addiu $7, $0, 2\n"
                         "sll $14, $12, 1\n addu $15, $14, $12\n sll $16, $8, 5\n subu $17, $16, $8\n"
                         "addu $16, $17, $9\n dsra $18, $17, 1\n sll $19, $20, 4\n addu $20, $19, $20\n"
                         "addiu $19, $0, 0\n sll $21, $9, 1\n addu $21, $21, $9\n"},
    // An srl whose value only an and clearing its top bits reads (a constant made of a
    // lui and an ori that only the and reads, an andi), one whose andi keeps a bit more,
    // one whose value stays live; the rotation into the and's output (with the constant
    // made and read as an immediate between), not when another instruction reads that
    // output between.
    {"masked_shifts", "srl $2, $8, 1\n lui $3, 0x5555\n ori $3, $3, 0x5555\n and $2, $2, $3\n addiu $3, $0, 0\n"
                      "srl $6, $9, 20\n andi $7, $6, 0xfff\n addu $6, $10, $11\n srl $13, $10, 20\n"
                      "andi $14, $13, 0x1fff\n addu $13, $11, $11\n srl $15, $11, 4\n andi $16, $15, 0xff\n"
                      "srl $17, $12, 2\n lui $18, 0x3333\n ori $18, $18, 0x3333\n and $19, $17, $18\n"
                      "addiu $17, $0, 1\n addiu $18, $0, 2\n srl $20, $10, 4\n addu $22, $21, $8\n"
                      "andi $21, $20, 0xff\n addiu $20, $0, 3\n lui $23, 0x0f0f\n srl $24, $11, 4\n"
                      "addiu $23, $23, 0x0f0f\n and $25, $12, $23\n and $23, $24, $23\n addiu $24, $0, 0\n"},
    // Few registers (all in host registers): the rotation not into an and's output that
    // an addu reads before the and.
    {"masked_shift_apart", "addu $6, $6, $9\n addu $6, $6, $9\n srl $2, $8, 4\n addu $3, $6, $8\n"
                           "andi $6, $2, 0xff\n addiu $2, $0, 3\n addu $7, $6, $6\n addu $7, $7, $6\n"},
    // Word loads read as low halves and in full, stored again; stores of the zero register.
    {"word_loads", "lw $2, 0($4)\n lw $3, 4($4)\n addu $6, $2, $3\n xor $7, $2, $3\n dsll $13, $3, 4\n"
                   "lw $14, 8($4)\n sw $14, 12($4)\n sw $0, 16($4)\n sh $0, 22($4)\n sb $0, 25($4)\n"
                   "sd $0, 32($4)\n lw $15, -4($5)\n slt $16, $15, $14\n"},
    {"unaligned_loads", "lwl $2, 0($5)\n lwr $2, 3($5)\n lwl $3, 1($5)\n lwr $6, 6($5)\n ldl $7, 0($5)\n"
                        "ldr $7, 7($5)\n ldl $13, 3($5)\n ldr $14, 12($5)\n lwr $15, 9($5)\n ldr $16, 18($5)\n"},
    {"unaligned_stores", "swl $8, 0($5)\n swr $8, 3($5)\n swl $9, 9($5)\n swr $10, 14($5)\n sdl $11, 16($5)\n"
                         "sdr $11, 23($5)\n sdl $12, 27($5)\n sdr $13, 36($5)\n"},
    {"float_single", "add.s $f0, $f2, $f4\n sub.s $f1, $f3, $f5\n mul.s $f6, $f7, $f8\n div.s $f9, $f10, $f11\n"
                     "neg.s $f12, $f13\n abs.s $f14, $f15\n sqrt.s $f16, $f17\n mov.s $f18, $f19\n"},
    {"float_double", "add.d $f0, $f2, $f4\n sub.d $f6, $f8, $f10\n mul.d $f12, $f14, $f16\n div.d $f18, $f20, $f22\n"
                     "neg.d $f24, $f26\n abs.d $f28, $f30\n sqrt.d $f2, $f4\n mov.d $f6, $f10\n"},
    {"float_compare", "c.eq.s $f0, $f2\n mfc0 $0, $12\n cfc1 $2, $31\n c.lt.s $f4, $f6\n nop\n"
                      "bc1t 1f\n ori $3, $0, 1\n ori $3, $0, 2\n1: c.le.d $f8, $f10\n nop\n bc1f 2f\n ori $6, $0, 1\n"
                      "ori $6, $0, 2\n2: c.eq.d $f12, $f12\n nop\n bc1t 3f\n nop\n ori $7, $0, 9\n3: c.lt.d $f14, $f16\n"
                      "nop\n bc1t 4f\n nop\n ori $13, $0, 5\n4:\n"},
    {"moves", "mtc1 $8, $f0\n mtc1 $9, $f1\n mfc1 $2, $f2\n mfc1 $3, $f3\n dmtc1 $10, $f4\n dmfc1 $6, $f6\n"
              "lwc1 $f8, 0($4)\n lwc1 $f9, 4($4)\n swc1 $f10, 8($4)\n swc1 $f11, 12($4)\n ldc1 $f12, 16($4)\n"
              "sdc1 $f14, 24($4)\n"},
    {"conversions", "cvt.s.w $f0, $f1\n cvt.d.w $f2, $f3\n cvt.d.s $f4, $f5\n cvt.s.d $f6, $f8\n"
                    "trunc.w.s $f7, $f9\n trunc.w.d $f10, $f12\n trunc.w.s $f15, $f14\n"
                    "cvt.d.l $f20, $f22\n cvt.s.l $f24, $f26\n cvt.w.s $f11, $f13\n cvt.w.d $f28, $f30\n"},
    {"rounding", "round.w.s $f1, $f2\n ceil.w.d $f3, $f4\n floor.w.d $f5, $f6\n round.w.d $f7, $f8\n"
                 "ceil.w.s $f9, $f10\n floor.w.s $f11, $f12\n cvt.l.s $f14, $f16\n cvt.l.d $f18, $f20\n",
     true, (1u << 4) | (1u << 6) | (1u << 8) | (1u << 20)},
    {"branches", "beq $8, $8, 1f\n addiu $2, $0, 1\n addiu $2, $0, 2\n1: bne $9, $10, 2f\n addiu $3, $0, 3\n"
                 "addiu $3, $0, 4\n2: bltz $8, 3f\n nop\n addiu $6, $6, 1\n3: bgez $9, 4f\n nop\n addiu $7, $7, 1\n"
                 "4: blez $10, 5f\n nop\n addiu $13, $13, 1\n5: bgtz $11, 6f\n nop\n addiu $14, $14, 1\n"
                 "6: beql $8, $9, 7f\n addiu $15, $0, 7\n7: bnel $8, $9, 8f\n addiu $16, $0, 8\n8:\n"},
    // Every float-to-integer conversion of $f2 (single) and $f4 (double), for the table below.
    {"conversion_table", "round.w.s $f6, $f2\n round.w.d $f7, $f4\n ceil.w.s $f8, $f2\n ceil.w.d $f9, $f4\n"
                         "floor.w.s $f10, $f2\n floor.w.d $f11, $f4\n trunc.w.s $f12, $f2\n trunc.w.d $f13, $f4\n"
                         "cvt.w.s $f14, $f2\n cvt.w.d $f15, $f4\n cvt.l.s $f16, $f2\n cvt.l.d $f17, $f4\n",
     true, 1u << 4},
    // Float registers kept in xmm registers through a loop: doubles and singles in
    // place (a single writes only the low half of its slot, which the odd partner's
    // mfc1 then reads when FR = 0; $f20 holds a double and a single by turns), the
    // odd partner of a pinned register written before and inside the loop through
    // f_odd, float loads and stores, a compare and its branch, sqrt (negative inputs
    // give NaN), the conversions, and operations whose output is their second input.
    {"float_loop", "addiu $3, $0, 6\n mtc1 $8, $f3\n1: add.d $f2, $f2, $f4\n mul.d $f6, $f2, $f8\n"
                   "sub.d $f8, $f6, $f4\n sub.d $f4, $f6, $f4\n add.s $f10, $f10, $f12\n sub.s $f12, $f10, $f12\n"
                   "mfc1 $9, $f11\n xor $2, $2, $9\n"
                   "ldc1 $f14, 0($4)\n add.d $f16, $f14, $f2\n sdc1 $f16, 8($4)\n lwc1 $f18, 16($4)\n"
                   "mul.s $f18, $f18, $f12\n swc1 $f18, 20($4)\n mtc1 $2, $f5\n c.lt.d $f2, $f8\n nop\n"
                   "bc1t 2f\n nop\n neg.d $f20, $f2\n2: cvt.s.d $f20, $f8\n sqrt.d $f22, $f4\n mov.d $f24, $f22\n cvt.s.d $f26, $f24\n"
                   "cvt.d.s $f28, $f26\n trunc.w.d $f30, $f6\n addiu $3, $3, -1\n bne $3, $0, 1b\n"
                   "mfc1 $6, $f30\n mfc1 $7, $f3\n lwc1 $f13, 24($4)\n swc1 $f9, 28($4)\n"},
    // The same across a host helper (round.w.d) and a call of the next snippet, which
    // changes the float registers the loop keeps (used enough to be kept across both);
    // its stack is its own.
    {"float_calls", "lui $29, 0x8010\n ori $29, $29, 0x1F00\n or $20, $31, $0\n addiu $16, $0, 4\n"
                    "1: add.d $f2, $f2, $f4\n round.w.d $f6, $f2\n mul.d $f4, $f4, $f8\n sub.d $f8, $f8, $f2\n"
                    "add.d $f2, $f2, $f8\n mul.d $f4, $f4, $f2\n sub.d $f8, $f8, $f4\n .word 0xFC0000A1\n nop\n"
                    "mul.d $f2, $f2, $f4\n add.d $f4, $f4, $f8\n sub.d $f8, $f8, $f2\n"
                    "add.d $f8, $f8, $f2\n mfc1 $9, $f6\n addu $2, $2, $9\n addiu $16, $16, -1\n bne $16, $0, 1b\n"
                    "add.s $f10, $f10, $f8\n or $31, $20, $0\n"},
    // Its registers ranked otherwise than the caller's ($f8 first), so they lie in other xmm registers.
    {"float_callee", "mul.d $f8, $f8, $f8\n add.d $f8, $f8, $f4\n sub.d $f4, $f4, $f8\n add.d $f2, $f2, $f8\n"
                     "mul.d $f4, $f4, $f4\n add.s $f10, $f10, $f2\n mtc1 $2, $f3\n"},
    // Every even float register used in a loop: more than there are xmm registers to keep them.
    {"float_all", "addiu $3, $0, 3\n1: add.d $f0, $f0, $f2\n add.d $f2, $f2, $f4\n add.d $f4, $f4, $f6\n"
                  "add.d $f6, $f6, $f8\n add.d $f8, $f8, $f10\n add.d $f10, $f10, $f12\n add.d $f12, $f12, $f14\n"
                  "add.d $f14, $f14, $f16\n add.d $f16, $f16, $f18\n add.d $f18, $f18, $f20\n add.d $f20, $f20, $f22\n"
                  "add.d $f22, $f22, $f24\n add.d $f24, $f24, $f26\n add.d $f26, $f26, $f28\n add.d $f28, $f28, $f30\n"
                  "add.d $f30, $f30, $f0\n"
                  "addiu $3, $3, -1\n bne $3, $0, 1b\n nop\n"},
    // A loop over more registers than stay cached, with a delay slot and a likely branch.
    {"loop", "addiu $2, $0, 0\n addiu $3, $0, 16\n1: addu $2, $2, $3\n xor $6, $6, $2\n sll $7, $6, 3\n"
             "subu $13, $7, $3\n addiu $3, $3, -1\n or $14, $13, $6\n lw $16, 0($4)\n addu $16, $16, $14\n"
             "sw $16, 0($4)\n bne $3, $0, 1b\n addu $15, $15, $14\n beql $8, $0, 2f\n addu $17, $17, $2\n"
             "dsll $18, $17, 2\n2: mult $2, $15\n mflo $19\n"},
    // Registers kept across many blocks: a loop whose body branches three ways,
    // with more registers than there are host registers for them.
    {"blocks_loop", "addiu $2, $0, 0\n addiu $3, $0, 24\n1: andi $6, $3, 3\n beq $6, $0, 2f\n addu $7, $7, $3\n"
                    "slti $13, $6, 2\n bne $13, $0, 3f\n xor $14, $14, $7\n subu $15, $15, $6\n beq $0, $0, 4f\n"
                    "sll $16, $15, 1\n2: or $17, $17, $3\n beq $0, $0, 4f\n daddu $21, $21, $17\n"
                    "3: addiu $18, $18, 5\n sw $18, 0($4)\n4: lw $19, 4($4)\n addu $2, $2, $19\n sb $2, 9($4)\n"
                    "lbu $22, 8($4)\n addu $23, $23, $22\n addiu $3, $3, -1\n bgtz $3, 1b\n addu $20, $20, $2\n"},
    // Calls out of a loop: the callee changes registers the loop keeps (jal 0x80001000 is bump).
    {"calls_in_loop", "addiu $16, $0, 6\n or $17, $31, $0\n1: .word 0x0C000400\n addu $10, $10, $16\n"
                      "addu $11, $11, $2\n xor $12, $12, $10\n sltu $14, $10, $11\n addu $15, $15, $10\n"
                      "xor $12, $12, $8\n addiu $16, $16, -1\n bne $16, $0, 1b\n addu $13, $13, $9\n"
                      "or $31, $17, $0\n"},
    // Likely branches in a loop and after it: their delay slots run only when taken.
    {"likely_loop", "addiu $3, $0, 9\n addiu $2, $0, 0\n1: addu $6, $6, $3\n xor $7, $7, $6\n addiu $3, $3, -1\n"
                    "bnel $3, $0, 1b\n addu $2, $2, $7\n beql $2, $0, 2f\n addiu $13, $0, 1\n addiu $14, $14, 2\n"
                    "2: sltu $15, $7, $6\n"},
    // Delay slots that run before their branch's comparison (a pointer step, a store,
    // an add between a set-on-compare and its branch) and ones that may not: a delay
    // slot that changes the compared register, one a branch targets, a likely one;
    // 32-bit shifts and subtractions in place.
    {"delay_slots", "addiu $3, $0, 6\n addiu $2, $0, 0\n or $24, $4, $0\n1: lw $6, 0($24)\n andi $7, $3, 1\n"
                    "beq $7, $0, 2f\n xor $8, $8, $3\n addu $2, $2, $6\n sll $8, $8, 3\n srl $2, $2, 1\n subu $6, $6, $3\n"
                    "subu $8, $8, $3\n2: addiu $3, $3, -1\n bne $3, $0, 1b\n"
                    "addiu $24, $24, 4\n addiu $9, $0, 4\n3: addu $10, $10, $9\n bgtz $9, 3b\n addiu $9, $9, -1\n"
                    "addiu $9, $0, 0\n4: addiu $9, $9, 1\n slti $11, $9, 5\n bne $11, $0, 4b\n addu $19, $19, $9\n"
                    "sw $19, 0($24)\n"
                    "slt $12, $2, $8\n bne $12, $0, 5f\n6: addiu $13, $13, 7\n beq $0, $0, 7f\n nop\n"
                    "5: beq $0, $0, 6b\n addiu $14, $14, 1\n7: beq $15, $16, 8f\n addu $15, $15, $16\n"
                    "bnel $17, $0, 8f\n addiu $17, $17, 1\n8: sltu $18, $15, $17\n"},
    // A call whose delay slot a branch also reaches (the delay slot then runs without the call).
    {"call_slot_target", "andi $8, $8, 1\n beq $8, $0, 1f\n nop\n .word 0x0C000400\n1: addiu $11, $11, 1\n"
                         "addu $12, $12, $2\n"},
    // Calls with registers written back and read again by liveness: $9 is written for
    // the callee only, $2 and $10 are read after it, $18 is written on one path and
    // must come back unchanged on the other, $19 is written before each call only,
    // $16 is read after the join.
    {"live_calls", "andi $11, $11, 3\n beq $11, $0, 3f\n nop\n addiu $16, $0, 4\n or $17, $31, $0\n"
                   "1: addiu $9, $16, 5\n addiu $19, $16, 7\n xor $20, $20, $19\n .word 0x0C000400\n addu $12, $12, $16\n addu $13, $13, $2\n"
                   "addiu $16, $16, -1\n addu $18, $13, $12\n bne $16, $0, 1b\n xor $14, $14, $10\n"
                   "or $31, $17, $0\n 3: sltu $15, $11, $16\n"},
    // A set-on-compare's flags used by its branch past additions, word loads and stores
    // and a delay slot run first, and not past a byte load, a move of zero or a change
    // of the compared output; 32-bit arithmetic shifts in place.
    {"flags_kept", "addiu $3, $0, 0\n addiu $7, $0, 6\n or $24, $4, $0\n1: lw $6, 0($24)\n sra $25, $25, 3\n"
                   "addiu $3, $3, 1\n slt $8, $3, $7\n addu $2, $2, $6\n lw $9, 4($24)\n sw $2, 8($24)\n bne $8, $0, 1b\n"
                   "addiu $24, $24, 4\n slt $10, $2, $9\n lbu $11, 1($24)\n bne $10, $0, 2f\n nop\n"
                   "addiu $12, $12, 1\n2: sltu $13, $9, $2\n or $14, $0, $0\n beq $13, $0, 3f\n nop\n"
                   "addiu $15, $15, 1\n3: slt $16, $6, $9\n addu $16, $16, $6\n bne $16, $0, 4f\n nop\n"
                   "addiu $17, $17, 1\n4: sltiu $19, $6, 100\n sra $20, $19, 1\n sra $21, $21, 5\n"},
    // Set-on-compares read only by the branch after them, whose value is made only
    // where it is live: not at a loop's head (rewritten there) but after the loop
    // (written back, 0), on the taken side before the jump, as 1 past a beqz not
    // taken, nowhere when both sides rewrite it.
    {"flags_only", "addiu $3, $0, 0\n addiu $7, $0, 5\n or $24, $4, $0\n1: lw $6, 0($24)\n addiu $3, $3, 1\n"
                   "slt $8, $3, $7\n addu $2, $2, $6\n bne $8, $0, 1b\n addiu $24, $24, 4\n slt $9, $2, $6\n"
                   "bne $9, $0, 2f\n nop\n addiu $10, $10, 1\n2: addu $11, $11, $9\n sltu $12, $6, $2\n"
                   "beq $12, $0, 3f\n addu $13, $13, $6\n addu $14, $14, $12\n beq $0, $0, 4f\n nop\n"
                   "3: lui $12, 9\n4: sltiu $15, $6, 7\n beq $15, $0, 5f\n nop\n addiu $15, $0, 3\n"
                   "5: addiu $15, $15, 1\n"},
    // The same with registers that a loop's many registers leave unpinned (cached).
    {"flags_cached", "addiu $3, $0, 4\n or $24, $4, $0\n1: lw $6, 0($24)\n addu $2, $2, $6\n xor $7, $7, $2\n"
                     "addu $9, $9, $7\n xor $10, $10, $9\n addu $11, $11, $10\n xor $12, $12, $11\n"
                     "addu $13, $13, $12\n xor $14, $14, $13\n addiu $3, $3, -1\n bne $3, $0, 1b\n"
                     "addiu $24, $24, 4\n slt $25, $2, $9\n bne $25, $0, 2f\n nop\n addiu $15, $15, 1\n"
                     "2: sltu $16, $7, $10\n beq $16, $0, 3f\n nop\n addu $17, $17, $16\n beq $0, $0, 4f\n"
                     "nop\n3: lui $16, 7\n4: sltu $18, $10, $7\n bne $18, $0, 5f\n nop\n addu $19, $19, $18\n"
                     "5: addiu $20, $20, 1\n"},
    // Registers that only ever hold 32-bit results kept as their low halves in a loop:
    // additions, subtractions, shifts in and out of place, logical operations, compares
    // and stores of them; 64-bit uses, compares with full registers and the write-back
    // after the loop; $20 is read at entry, so its full value counts.
    {"word_registers", "daddu $21, $20, $8\n addiu $2, $0, 0\n addiu $3, $0, 0\n addiu $6, $0, 0\n or $24, $4, $0\n"
                       "1: lw $7, 0($24)\n addu $2, $2, $7\n subu $6, $6, $7\n sll $9, $2, 3\n sra $9, $9, 2\n"
                       "srl $10, $2, 5\n xor $11, $9, $10\n addiu $3, $3, 1\n addu $20, $20, $7\n slti $12, $3, 5\n"
                       "sw $11, 4($24)\n bne $12, $0, 1b\n addiu $24, $24, 4\n daddu $13, $2, $8\n xor $14, $6, $8\n"
                       "slt $15, $2, $8\n sltu $16, $9, $11\n bltz $10, 2f\n nop\n addiu $17, $17, 1\n"
                       "2: beq $2, $6, 3f\n nop\n addiu $18, $18, 1\n3: sd $2, 8($24)\n dsll32 $19, $6, 0\n"},
    // Addresses formed in 32 bits: a base register that is not sign-extended still reaches RDRAM.
    {"wide_base", "dsll32 $24, $4, 0\n dsrl32 $24, $24, 0\n lw $2, 0($24)\n sw $9, 4($24)\n lb $3, 5($24)\n"
                  "daddiu $25, $4, 0\n lui $1, 0x1234\n dsll32 $1, $1, 0\n daddu $25, $25, $1\n sd $10, 8($25)\n"
                  "lhu $6, 10($25)\n ldl $7, 1($25)\n ldr $7, 8($25)\n swl $11, 17($25)\n"},
    // A cached register (read again after each call of a loop, so not worth a host
    // register of its own) at a branch: rewritten on the path falling through, read
    // at the target, where it is written back before the call (jal 0x80001000 is bump).
    {"dead_stores", "or $17, $31, $0\n addiu $8, $8, 1\n beq $21, $0, 2f\n nop\n addiu $8, $0, 5\n"
                    "2: addiu $16, $0, 3\n3: .word 0x0C000400\n nop\n addiu $16, $16, -1\n bne $16, $0, 3b\n"
                    "nop\n addu $2, $2, $8\n or $31, $17, $0\n"},
    // Nests with more registers than host registers, whose innermost loops' registers
    // take the host registers: a nest of three entered in the middle of its inner
    // loop on its first pass there (from outside it), left by a break from the inner
    // loop and from the middle one past the outer one; a nest with a call of bump in
    // its inner loop; one with a counted loop, a byte loop and a loop of many
    // registers inside its outer loop.
    {"nest_entered_inside", "addiu $16, $0, 2\n or $24, $4, $0\n1: addiu $17, $0, 3\n addu $18, $18, $16\n"
                            "2: addiu $19, $0, 3\n andi $25, $8, 1\n bne $25, $0, 4f\n addiu $8, $8, 1\n"
                            "3: lw $6, 0($24)\n addu $2, $2, $6\n xor $3, $3, $2\n4: addu $7, $7, $3\n"
                            "xor $9, $9, $7\n addu $10, $10, $9\n sltu $11, $10, $9\n addu $12, $12, $11\n"
                            "xor $13, $13, $12\n andi $14, $13, 0xff\n beq $14, $0, 5f\n addiu $19, $19, -1\n"
                            "bne $19, $0, 3b\n addiu $24, $24, 4\n5: addu $15, $15, $13\n andi $20, $15, 7\n"
                            "beq $20, $0, 6f\n addiu $17, $17, -1\n bne $17, $0, 2b\n sw $15, 0($24)\n"
                            "addiu $16, $16, -1\n bne $16, $0, 1b\n addu $21, $21, $18\n6: addu $22, $2, $15\n"},
    {"nest_calling", "or $23, $31, $0\n addiu $16, $0, 2\n1: addiu $17, $0, 2\n2: addu $18, $18, $16\n"
                     "xor $19, $19, $18\n .word 0x0C000400\n addu $20, $20, $17\n addu $21, $21, $2\n"
                     "xor $22, $22, $21\n addu $11, $11, $22\n xor $12, $12, $11\n addiu $17, $17, -1\n"
                     "bne $17, $0, 2b\n addu $3, $3, $22\n addiu $16, $16, -1\n bne $16, $0, 1b\n"
                     "addu $6, $6, $3\n or $31, $23, $0\n"},
    {"nest_of_loop_shapes", "addiu $16, $0, 2\n or $24, $4, $0\n1: ori $3, $0, 12\n2: addiu $3, $3, -3\n"
                            "xor $9, $9, $3\n sll $9, $9, 1\n bne $3, $0, 2b\n sb $9, 0($24)\n"
                            "addiu $25, $24, 64\n addiu $6, $25, 11\n or $7, $24, $0\n3: lbu $2, 0($25)\n"
                            "addiu $25, $25, 1\n sb $2, 16($7)\n bne $25, $6, 3b\n addiu $7, $7, 1\n"
                            "addiu $17, $0, 3\n4: addu $18, $18, $9\n xor $19, $19, $18\n addu $20, $20, $19\n"
                            "sltu $21, $20, $19\n addu $22, $22, $21\n xor $23, $23, $22\n addu $10, $10, $23\n"
                            "xor $11, $11, $10\n addu $12, $12, $11\n addiu $17, $17, -1\n bne $17, $0, 4b\n"
                            "addu $13, $13, $12\n addiu $16, $16, -1\n bne $16, $0, 1b\n addiu $24, $24, 32\n"},
    // A loop calling the next function, which returns its own pinned registers in
    // its host registers: the one that function pins elsewhere is read again.
    {"returned_caller", "or $20, $31, $0\n addiu $21, $0, 3\n1: addiu $16, $16, 5\n xor $2, $2, $16\n"
                        "addu $16, $16, $2\n .word 0xFC0000A1\n addiu $17, $17, 1\n addu $3, $3, $17\n"
                        "addu $3, $3, $16\n addiu $21, $21, -1\n bne $21, $0, 1b\n nop\n or $31, $20, $0\n"},
    {"returned_callee", "addiu $17, $17, 3\n xor $17, $17, $9\n sll $8, $17, 2\n addu $17, $17, $8\n"
                        "addiu $16, $16, 7\n"},
    // HI, LO and the condition flag kept across a call of a function that keeps its
    // own registers in their host registers (the next one).
    // HI or LO alone read (the other written, by the multiply, divide or mthi/mtlo, and
    // never read): the other's host register holds a general register.
    {"hi_only", "lui $10, 0xcccc\n ori $10, $10, 0xcccd\n andi $11, $11, 15\n addiu $11, $11, 1\n"
                "1: multu $8, $10\n mtlo $9\n addu $12, $12, $8\n xor $13, $13, $12\n addiu $14, $14, 3\n"
                "addu $15, $15, $14\n mfhi $2\n srl $2, $2, 3\n addu $8, $8, $2\n addiu $11, $11, -1\n"
                "bne $11, $0, 1b\n xor $3, $3, $2\n divu $0, $9, $10\n mfhi $6\n"},
    {"lo_only", "andi $11, $11, 7\n addiu $11, $11, 2\n1: mult $8, $9\n mthi $10\n mflo $2\n addu $12, $12, $2\n"
                "xor $13, $13, $12\n addiu $14, $14, 5\n addu $15, $15, $14\n addiu $11, $11, -1\n"
                "bne $11, $0, 1b\n addiu $8, $8, 7\n ddivu $0, $9, $10\n mflo $3\n divu $0, $10, $0\n mflo $6\n"},
    // Constants that only and, or, xor, addu and subu read before their register is
    // written again (taken as immediates, never made), beside ones read otherwise or
    // left to the return.
    {"constant_operands", "lui $3, 0x5555\n ori $3, $3, 0x5555\n and $2, $8, $3\n xor $6, $3, $9\n addu $7, $10, $3\n"
                          "subu $11, $11, $3\n lui $3, 0xff00\n addiu $3, $3, 0x00ff\n or $12, $3, $0\n subu $13, $0, $3\n"
                          "srl $3, $8, 3\n lui $14, 0x8000\n ori $14, $14, 1\n and $15, $14, $9\n sll $16, $14, 1\n"
                          "lui $17, 0x1234\n addiu $17, $17, 0x5678\n xor $18, $17, $10\n"},
    // Elements read into the register that held their address (the addu made by the
    // load), with the zero register, one register twice, negative offsets and every
    // width; one whose addu result another instruction reads.
    {"indexed_loads", "andi $9, $9, 0x3c\n andi $10, $10, 0x3f\n addu $2, $4, $9\n lw $2, 4($2)\n addu $3, $9, $5\n"
                      "lbu $3, 1($3)\n addu $6, $0, $4\n lh $6, -2($6)\n addu $7, $10, $5\n lb $7, 3($7)\n"
                      "addu $11, $4, $9\n lhu $11, 6($11)\n andi $12, $12, 0x1c\n addu $12, $12, $12\n addu $12, $12, $4\n"
                      "lw $12, 0($12)\n addu $13, $4, $10\n lbu $14, 0($13)\n"
                      // An index that is a constant taken as an immediate.
                      "lui $15, 0\n ori $15, $15, 0x24\n addu $16, $4, $15\n lw $16, 0($16)\n lui $15, 7\n"},
    {"hi_lo_across_call", "or $17, $31, $0\n mult $8, $9\n c.lt.s $f0, $f2\n .word 0xFC0000A1\n nop\n mfhi $10\n"
                          "mflo $11\n bc1t 1f\n nop\n addiu $12, $12, 1\n1: or $31, $17, $0\n"},
    {"four_kept", "addiu $2, $2, 1\n addiu $3, $3, 2\n addiu $6, $6, 3\n addiu $7, $7, 4\n xor $2, $2, $3\n"
                  "xor $6, $6, $7\n subu $3, $3, $6\n subu $7, $7, $2\n"},
    // Registers read from the context kept as their low halves: a byte copy behind a
    // guard on a full register, its pointers (with random upper halves) and count
    // written in the loop and untouched on the guard's path to the shared end, a
    // value written in the guard's delay slot, and full reads of a register never
    // written.
    {"entry_words", "andi $10, $10, 7\n blez $7, 2f\n addu $11, $11, $10\n or $24, $5, $0\n1: lbu $2, 0($5)\n"
                    "addiu $5, $5, 1\n sb $2, 0($4)\n addiu $10, $10, -1\n bgez $10, 1b\n addiu $4, $4, 1\n"
                    "sltu $12, $5, $24\n daddu $13, $11, $7\n2: xor $14, $11, $8\n addu $15, $4, $5\n",
     false, 0, false, true},
    // Full reads of registers read from the context before their first write (an
    // arithmetic shift in place, compares, a 64-bit addition), then 32-bit writes, and
    // a register written on one path to a join only.
    {"clean_full_reads", "sra $9, $9, 3\n slt $2, $9, $10\n sra $10, $10, 7\n beq $10, $8, 1f\n daddu $3, $8, $11\n"
                         "addiu $11, $11, 1\n1: sll $6, $11, 2\n subu $7, $12, $11\n sltu $13, $9, $8\n"},
    // Recursion with values live across the calls: a stack in the compared memory,
    // then a function calling itself twice per level, keeping its saved registers,
    // the level and a running value across each call.
    {"recursion", "lui $29, 0x8010\n ori $29, $29, 0x1F00\n andi $8, $8, 7\n or $20, $31, $0\n addiu $9, $9, 1\n"
                  ".word 0xFC0000A1\n nop\n or $31, $20, $0\n addu $3, $3, $2\n"},
    {"recursive", "blez $8, 9f\n nop\n addiu $29, $29, -16\n sw $31, 0($29)\n sw $16, 4($29)\n sw $17, 8($29)\n"
                  "or $16, $8, $0\n xor $17, $17, $9\n addu $14, $14, $9\n subu $15, $15, $9\n sltu $24, $16, $9\n addu $17, $17, $24\n addiu $9, $9, 3\n addiu $8, $8, -1\n .word 0xFC0000A0\n addu $10, $10, $16\n"
                  "addu $2, $2, $16\n sll $11, $16, 2\n addu $2, $2, $11\n addiu $8, $16, -2\n .word 0xFC0000A0\n"
                  "xor $12, $12, $2\n addu $13, $13, $17\n lw $31, 0($29)\n lw $16, 4($29)\n lw $17, 8($29)\n"
                  "addiu $29, $29, 16\n 9: addu $2, $2, $8\n",
     false, 0, true},
    // A function calling itself and then another function (bump, which reads the
    // context): what the inner call left in host registers ($3) is written back for
    // that call.
    {"recursion_out", "lui $29, 0x8010\n ori $29, $29, 0x1F00\n andi $8, $8, 7\n or $20, $31, $0\n"
                      ".word 0xFC0000A1\n nop\n or $31, $20, $0\n xor $6, $6, $3\n"},
    {"recursive_out", "blez $8, 9f\n nop\n addiu $29, $29, -8\n sw $31, 0($29)\n sw $16, 4($29)\n"
                      "or $16, $8, $0\n addiu $8, $8, -1\n .word 0xFC0000A0\n addiu $3, $3, 5\n .word 0x0C000400\n"
                      "addu $2, $2, $16\n addu $3, $3, $2\n lw $31, 0($29)\n lw $16, 4($29)\n addiu $29, $29, 8\n"
                      "9: addiu $2, $2, 1\n addiu $3, $3, 9\n",
     false, 0, true},
    // Mutual recursion: two functions calling each other, each keeping its own saved register.
    {"mutual", "lui $29, 0x8010\n ori $29, $29, 0x1F00\n andi $8, $8, 15\n or $20, $31, $0\n .word 0xFC0000A1\n"
               "nop\n or $31, $20, $0\n xor $3, $3, $2\n"},
    {"mutual_even", "blez $8, 9f\n nop\n addiu $29, $29, -8\n sw $31, 0($29)\n sw $16, 4($29)\n addiu $16, $8, 3\n"
                    "addiu $8, $8, -1\n .word 0xFC0000A1\n sll $9, $16, 1\n addu $2, $2, $16\n addu $2, $2, $14\n xor $2, $2, $9\n"
                    "lw $31, 0($29)\n lw $16, 4($29)\n addiu $29, $29, 8\n 9: addiu $2, $2, 1\n",
     false, 0, true},
    {"mutual_odd", "blez $8, 9f\n nop\n addiu $29, $29, -8\n sw $31, 0($29)\n sw $17, 4($29)\n or $17, $8, $0\n"
                   "addiu $8, $8, -1\n .word 0xFC0000A2\n addiu $14, $17, 5\n subu $2, $2, $17\n sll $2, $2, 1\n addu $2, $2, $17\n"
                   "lw $31, 0($29)\n lw $17, 4($29)\n addiu $29, $29, 8\n 9: xor $3, $3, $2\n",
     false, 0, true},
    // A loop ended by a set-on-compare read only by its bnez, falling into a join that
    // the path skipping the loop also reaches: the compare's 0 is the register's value
    // at the return.
    {"compare_to_join", "andi $11, $11, 7\n andi $12, $12, 31\n addu $6, $5, $0\n sll $10, $11, 2\n addu $10, $10, $11\n blez $11, 2f\n addu $9, $4, $0\n or $2, $0, $0\n"
                 "1: addu $3, $12, $2\n addu $3, $9, $3\n lbu $8, 0($3)\n addu $7, $6, $2\n addiu $2, $2, 1\n slt $3, $2, $10\n bnez $3, 1b\n sb $8, 0($7)\n"
                 "2: addu $6, $6, $11\n jr $31\n lbu $2, 64($6)\n"},
    // 32-bit values kept as low halves by their own writes: a copy of a register read
    // from the context and the values made from it, beside ones mixed with values read
    // from the context; a value written on one path only, read in full past the join;
    // outputs that are their operation's second input; a loop.
    {"word_values", "or $6, $8, $0\n addiu $6, $6, 5\n subu $7, $9, $6\n subu $9, $10, $9\n negu $11, $6\n"
                    "srl $12, $6, 3\n sll $13, $12, 2\n and $14, $13, $8\n daddu $15, $12, $7\n xor $16, $12, $11\n"
                    "andi $17, $10, 1\n beq $17, $0, 1f\n nop\n addiu $18, $18, 1\n1: daddu $19, $18, $0\n"
                    "sltu $20, $12, $18\n subu $21, $12, $12\n negu $22, $22\n or $23, $0, $0\n"
                    "2: addiu $23, $23, 3\n addu $24, $24, $23\n sltiu $25, $23, 12\n bne $25, $0, 2b\n"
                    " sll $3, $24, 1\n"},
    // One register in both fields (the shifted value and the count, the stored value
    // and the address) at a loop's head: the context's value on the first pass, a
    // 32-bit addiu's on the passes after.
    // A leaf generated before its caller, which passes it the registers it reads in
    // host registers: $5 and $4 are its first two (rsi, rdi), the caller's fifth and
    // sixth (rsi and rdi too, the other way round: its four first take r12-r15), so
    // the passing swaps them; it writes $16 without saving it.
    {"passed_callee", "andi $8, $8, 3\n1: addu $2, $5, $4\n xor $3, $5, $4\n subu $6, $5, $4\n sltu $7, $5, $4\n"
                      "addu $9, $9, $5\n xor $10, $10, $5\n xor $16, $16, $4\n addu $5, $5, $2\n addiu $8, $8, -1\n"
                      "bgez $8, 1b\n addu $4, $4, $3\n"},
    {"passed_caller", "or $20, $31, $0\n addiu $21, $0, 3\n1: addu $11, $11, $12\n xor $12, $12, $11\n"
                      "addu $13, $13, $14\n xor $14, $14, $13\n addu $11, $11, $13\n xor $12, $12, $14\n"
                      "subu $13, $13, $11\n addu $14, $14, $12\n addu $4, $11, $12\n xor $4, $4, $13\n"
                      "addu $4, $4, $14\n xor $5, $13, $4\n addu $5, $5, $11\n .word 0xFC0000A2\n addu $4, $4, $12\n"
                      "addu $15, $15, $2\n xor $17, $17, $16\n addu $18, $18, $5\n addiu $21, $21, -1\n"
                      "bne $21, $0, 1b\n nop\n or $31, $20, $0\n"},
    // HI and LO kept across a call of a leaf that returns $13 and $4 in r13 and r14,
    // where the caller keeps HI and LO: those two are read again from the context,
    // not from the registers the call gave back to HI and LO.
    {"kept_hi_lo_caller", "or $20, $31, $0\n mult $8, $9\n addiu $21, $0, 2\n1: addu $13, $13, $21\n"
                          "xor $4, $4, $13\n .word 0xFC0000A1\n nop\n addu $19, $19, $13\n xor $22, $22, $4\n"
                          "addu $19, $19, $4\n addiu $21, $21, -1\n bne $21, $0, 1b\n xor $22, $22, $13\n"
                          "mfhi $10\n mflo $11\n or $31, $20, $0\n"},
    {"nine_returned", "andi $8, $8, 3\n1: addu $2, $2, $4\n addu $2, $2, $4\n xor $3, $3, $5\n xor $3, $3, $5\n"
                      "addu $6, $6, $7\n addu $6, $6, $7\n xor $9, $9, $10\n xor $9, $9, $10\n addu $11, $11, $12\n"
                      "addu $11, $11, $12\n xor $13, $13, $14\n addu $17, $17, $13\n addu $18, $18, $11\n"
                      "addiu $8, $8, -1\n bgez $8, 1b\n addu $17, $17, $9\n"},
    // The same leaf generated before the caller: its left registers that the call
    // gives back to HI and LO are stored from them right after the call, the others
    // moved into the caller's host registers and written back later.
    {"nine_left", "andi $8, $8, 3\n1: addu $2, $2, $4\n addu $2, $2, $4\n xor $3, $3, $5\n xor $3, $3, $5\n"
                  "addu $6, $6, $7\n addu $6, $6, $7\n xor $9, $9, $10\n xor $9, $9, $10\n addu $11, $11, $12\n"
                  "addu $11, $11, $12\n xor $13, $13, $14\n addu $17, $17, $13\n addu $18, $18, $11\n"
                  "addiu $8, $8, -1\n bgez $8, 1b\n addu $17, $17, $9\n"},
    {"kept_hi_lo_after", "or $20, $31, $0\n mult $8, $9\n addiu $21, $0, 2\n1: addu $13, $13, $21\n"
                         "xor $4, $4, $13\n .word 0xFC0000A2\n nop\n addu $19, $19, $13\n xor $22, $22, $4\n"
                         "addu $19, $19, $3\n addiu $21, $21, -1\n bne $21, $0, 1b\n xor $22, $22, $2\n"
                         "mfhi $10\n mflo $11\n or $31, $20, $0\n"},
    // A caller whose control flow the plan does not follow (a COP0 read) calls a leaf
    // generated before it that leaves $16 in its host register: the caller, which
    // never writes $16 itself, stores it at once (past the label a plan that does
    // not follow the flow forgets what it has not written).
    {"left_leaf", "xor $16, $16, $8\n addu $2, $8, $9\n addu $16, $16, $2\n"},
    {"unfollowed_caller", "mfc0 $10, $12\n or $20, $31, $0\n .word 0xFC0000A2\n nop\n beq $9, $0, 1f\n"
                          "addu $3, $3, $16\n xor $3, $3, $16\n1: addu $6, $6, $16\n xor $6, $6, $16\n"
                          "addu $7, $7, $16\n or $31, $20, $0\n"},
    {"one_register_twice", "or $12, $8, $0\n or $13, $4, $0\n addiu $14, $0, 4\n"
                           "1: srav $2, $12, $12\n dsrav $3, $12, $12\n dsllv $6, $12, $12\n dsrlv $7, $12, $12\n"
                           "srlv $9, $12, $12\n sd $13, 0($13)\n xor $15, $15, $2\n xor $16, $16, $3\n"
                           "xor $17, $17, $6\n xor $18, $18, $7\n xor $19, $19, $9\n addiu $12, $12, -0x2345\n"
                           "addiu $13, $13, 8\n addiu $14, $14, -1\n bne $14, $0, 1b\n nop\n or $12, $0, $0\n"
                           "or $13, $0, $0\n"},
};

uint64_t random_float_bits(std::mt19937_64& rng, bool dbl, bool finite) {
    if (finite) {
        std::uniform_real_distribution<double> dist(-3.0e5, 3.0e5);
        double v = dist(rng);
        if (rng() % 4 == 0) v = std::round(v) + 0.5;  // halves
        return dbl ? std::bit_cast<uint64_t>(v) : std::bit_cast<uint32_t>(static_cast<float>(v));
    }
    switch (rng() % 6) {
    case 0: return dbl ? std::bit_cast<uint64_t>(std::nan("")) : std::bit_cast<uint32_t>(std::nanf(""));
    case 1: return dbl ? std::bit_cast<uint64_t>(static_cast<double>(int64_t(rng()) >> 30))
                       : std::bit_cast<uint32_t>(static_cast<float>(int32_t(rng()) >> 8));
    case 2: return dbl ? std::bit_cast<uint64_t>(1e300) : std::bit_cast<uint32_t>(3e38f);
    default: {
        std::uniform_real_distribution<double> dist(-1.0e4, 1.0e4);
        const double v = dist(rng);
        return dbl ? std::bit_cast<uint64_t>(v) : std::bit_cast<uint32_t>(static_cast<float>(v));
    }
    }
}

uint64_t random_gpr(std::mt19937_64& rng) {
    switch (rng() % 5) {
    case 0: return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(rng())));
    case 1: return rng() % 3 == 0 ? 0x8000000000000000ull : static_cast<uint64_t>(static_cast<int32_t>(0x80000000u));
    case 2: return rng() % 2 ? ~0ull : 0;
    default: return rng();
    }
}

class LiveOperations : public cvtest::LiveBesideReferenceSuite<LiveOperations> {
protected:
    static void SetUpTestSuite() {
        if (!tools_present()) return;
        fixture_ = new cvtest::CodeFixture;
        std::vector<std::vector<uint32_t>> words;
        std::vector<uint32_t> vrams;
        uint32_t vram = kCodeBase;
        for (const Snippet& s : kSnippets) {
            std::string error;
            auto assembled = cvtest::assemble(std::string(s.body) + " jr $31\n nop\n", error);
            ASSERT_TRUE(assembled) << s.name << ": " << error;
            words.push_back(*assembled);
            vrams.push_back(vram);
            vram += 4 * static_cast<uint32_t>(assembled->size()) + 16;
        }
        const auto jal = [](uint32_t target) { return 0x0C000000u | ((target >> 2) & 0x03FFFFFFu); };
        for (size_t f = 0; f < words.size(); ++f) {
            for (uint32_t& w : words[f]) {
                if (w == kJalSelf) w = jal(vrams[f]);
                if (w == kJalNext) w = jal(vrams[f + 1]);
                if (w == kJalPrev) w = jal(vrams[f - 1]);
            }
            fixture_->add_function(kSnippets[f].name, vrams[f], words[f]);
        }
        std::string error;
        N64Vuderu::reset_live_generator_counters();
        ASSERT_TRUE(build(error, true)) << error;
        carry_flags_ = N64Vuderu::live_generator_counters().carry_flags.load();
    }
    static inline uint64_t carry_flags_ = 0;
};

// The sltus of `carries` that take the carry flag: the first eight there (the rest
// compare), in both builds (with and without the AVX forms); no other snippet has one.
TEST_F(LiveOperations, AnSltuOfASumAgainstItsInputTakesTheAdditionsCarry) {
    if (!tools_present()) GTEST_SKIP() << "no MIPS tools";
    EXPECT_EQ(carry_flags_, 2u * 8u);
}

TEST_F(LiveOperations, MatchTheCGeneratedBuildOnRandomInputs) {
    static cvtest::RdramFixture ram_c, ram_live;
    std::mt19937_64 rng(0x5eed);
    for (size_t f = 0; f < std::size(kSnippets); ++f) {
        const Snippet& s = kSnippets[f];
        if (s.called_only) continue;
        vuderu_func* c_form = reference_->function(s.name);
        ASSERT_NE(c_form, nullptr);
        ASSERT_NE(live_->functions[f], nullptr);
        ASSERT_NE(live_sse_->functions[f], nullptr);
        for (int round = 0; round < 300; ++round) {
            const bool fr = round % 2 == 1;
            // Every other pair of rounds without the AVX forms.
            vuderu_func* live_form = (round / 2) % 2 == 0 ? live_->functions[f] : live_sse_->functions[f];
            vuderu_context c{}, l{};
            cvtest::init_context(c, fr);
            gpr* regs = vuderu_gprs(&c);
            for (int r = 1; r < 32; ++r) regs[r] = random_gpr(rng);
            regs[4] = static_cast<uint64_t>(static_cast<int32_t>(kData + 0x100 + (rng() % 64) * 8));
            regs[5] = static_cast<uint64_t>(static_cast<int32_t>(kData + 0x400 + rng() % 64));
            if (s.wide_pointers)
                for (int r : {4, 5}) regs[r] = (rng() << 32) | (regs[r] & 0xFFFFFFFFu);
            for (int r = 0; r < 32; ++r) {
                const bool dbl = s.finite_floats ? (s.double_sources >> r) & 1 : fr || r % 2 == 0;
                (&c.f0)[r].u64 = random_float_bits(rng, dbl, s.finite_floats);
                if (!dbl && !s.finite_floats && rng() % 2) (&c.f0)[r].u64 = random_float_bits(rng, false, s.finite_floats) |
                                                        (random_float_bits(rng, false, s.finite_floats) << 32);
            }
            std::memcpy(&l, &c, sizeof c);
            l.f_odd = vuderu::odd_float_base(&l, fr);
            for (uint32_t i = 0; i < kDataSize; ++i) {
                const uint8_t b = static_cast<uint8_t>(rng());
                ram_c.write_byte(kData + i, b);
                ram_live.write_byte(kData + i, b);
            }
            set_cop1_cs(0);
            c_form(ram_c.base(), &c);
            set_cop1_cs(0);
            live_form(ram_live.base(), &l);
            for (int r = 0; r < 32; ++r)
                ASSERT_EQ(vuderu_gprs(&c)[r], vuderu_gprs(&l)[r]) << s.name << " r" << r << " round " << round;
            for (int r = 0; r < 32; ++r)
                ASSERT_EQ((&c.f0)[r].u64, (&l.f0)[r].u64) << s.name << " f" << r << " round " << round;
            ASSERT_EQ(std::memcmp(ram_c.base() + (kData - 0x80000000u), ram_live.base() + (kData - 0x80000000u),
                                  kDataSize),
                      0)
                << s.name << " memory, round " << round;
        }
    }
}

// Both generators give the same result for every conversion of the same input in
// every rounding mode; round.w follows the other W conversions' rule (NaN and
// out-of-range values give 0x80000000) and rounds halves away from zero.
TEST_F(LiveOperations, ConversionsAgreeWithEachOtherInEveryRoundingMode) {
    static cvtest::RdramFixture ram;
    const size_t index = static_cast<size_t>(
        std::find_if(std::begin(kSnippets), std::end(kSnippets),
                     [](const Snippet& s) { return std::string(s.name) == "conversion_table"; }) -
        std::begin(kSnippets));
    vuderu_func* c_form = reference_->function("conversion_table");
    vuderu_func* live_form = live_->functions[index];
    ASSERT_NE(c_form, nullptr);
    struct Row {
        double input;
        int32_t round_w;  // in every mode
    };
    const Row kRows[] = {
        {3e9, INT32_MIN},       {-3e9, INT32_MIN},     {std::nan(""), INT32_MIN}, {0.5, 1}, {-0.5, -1},
        {1.5, 2},               {-1.5, -2},            {2147483647.5, INT32_MIN},
    };
    for (const Row& row : kRows)
        for (uint32_t mode = 0; mode < 4; ++mode) {
            vuderu_context c{}, l{};
            cvtest::init_context(c, true);
            c.f2.fl = static_cast<float>(row.input);
            c.f4.d = row.input;
            std::memcpy(&l, &c, sizeof c);
            l.f_odd = vuderu::odd_float_base(&l, true);
            set_cop1_cs(mode);
            c_form(ram.base(), &c);
            set_cop1_cs(mode);
            live_form(ram.base(), &l);
            set_cop1_cs(0);
            const std::string where = "input " + std::to_string(row.input) + ", mode " + std::to_string(mode);
            EXPECT_EQ(static_cast<int32_t>(c.f6.u32l), row.round_w) << "C text, round.w.s, " << where;
            EXPECT_EQ(static_cast<int32_t>(c.f7.u32l), row.round_w) << "C text, round.w.d, " << where;
            EXPECT_EQ(static_cast<int32_t>(l.f6.u32l), row.round_w) << "live, round.w.s, " << where;
            EXPECT_EQ(static_cast<int32_t>(l.f7.u32l), row.round_w) << "live, round.w.d, " << where;
            for (int r = 6; r <= 17; ++r)
                EXPECT_EQ((&c.f0)[r].u64, (&l.f0)[r].u64) << "f" << r << ", " << where;
        }
}

}  // namespace
