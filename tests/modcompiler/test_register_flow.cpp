// The control flow the live generator's register plan follows: the functions it
// leaves to the general plan, the live, possibly written and word registers of a
// loop around a call, and registers a call leaves in host registers; the loop
// weights that rank the registers for their host registers.

#include "modcompiler/plan/loop_weights.h"
#include "modcompiler/plan/register_flow.h"

#include "tests/modcompiler/live_fixture.h"

#include <gtest/gtest.h>

namespace {

using N64Vuderu::RegisterFlow;

constexpr uint32_t bit(int r) { return 1u << r; }

struct Assembled {
    N64Vuderu::Function function;
    std::vector<N64Vuderu::Instruction> instructions;
};

Assembled assembled(const std::string& body) {
    Assembled a;
    a.function.vram = 0x80001000;
    std::string error;
    const auto words = cvtest::assemble(body, error);
    EXPECT_TRUE(words) << error;
    if (!words) return a;
    for (size_t i = 0; i < words->size(); ++i) {
        a.function.words.push_back(__builtin_bswap32((*words)[i]));
        a.instructions.emplace_back((*words)[i], a.function.vram + 4 * static_cast<uint32_t>(i));
    }
    return a;
}

TEST(RegisterFlow, FunctionsWithFlowItDoesNotFollowAreLeftToTheGeneralPlan) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const struct {
        const char* name;
        const char* body;
        bool exact;
    } cases[] = {
        {"a loop and a return", "1: addiu $2, $2, 1\n bne $2, $4, 1b\n nop\n jr $31\n nop\n", true},
        {"a jump through a register", "jr $4\n nop\n", false},
        {"COP0", "mfc0 $2, $12\n jr $31\n nop\n", false},
        {"branch-and-link", "bgezal $4, 1f\n nop\n1: jr $31\n nop\n", false},
        {"a branch into a delay slot", "beq $4, $0, 1f\n nop\n jr $31\n1: addiu $2, $0, 1\n", false},
        {"a branch in a delay slot", "beq $4, $0, 1f\n beq $5, $0, 1f\n nop\n1: jr $31\n nop\n", false},
        {"a branch out of the function", "beq $4, $0, .+0x100\n nop\n jr $31\n nop\n", false},
        {"a likely branch without a way past its delay slot", "jr $31\n nop\n1: beql $4, $0, 1b\n nop\n", false},
        {"a branch at the end", "addiu $2, $0, 1\n addiu $3, $0, 1\n addiu $6, $0, 1\n beq $4, $0, .\n", false},
    };
    for (const auto& c : cases) {
        const Assembled a = assembled(c.body);
        EXPECT_EQ(N64Vuderu::analyze_register_flow(a.function, a.instructions).exact, c.exact) << c.name;
    }
    Assembled inserted = assembled("jr $31\n nop\n");
    inserted.function.inserted_code[0] = "x";
    EXPECT_FALSE(N64Vuderu::analyze_register_flow(inserted.function, inserted.instructions).exact);
}

TEST(RegisterFlow, LiveWrittenAndWordRegistersOfALoopAroundACall) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    // 0: $16 = 4; 1: loop: $9 = $16 + 5 (for the callee); 2: jal; 3: delay slot
    // $12 += $16; 4: $13 += $2 (the callee's result); 5: $16 -= 1; 6: bne; 7: delay
    // slot $8 = $13 | $12; 8: jr $31; 9: nop.
    const Assembled a = assembled(
        "addiu $16, $0, 4\n1: addiu $9, $16, 5\n .word 0x0C000400\n addu $12, $12, $16\n addu $13, $13, $2\n"
        "addiu $16, $16, -1\n bne $16, $0, 1b\n or $8, $13, $12\n jr $31\n nop\n");
    const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
    ASSERT_TRUE(flow.exact);
    using Sync = RegisterFlow::Sync;
    EXPECT_EQ(flow.sync[3], Sync::Call);  // after the jal's delay slot
    EXPECT_EQ(flow.sync[9], Sync::Exit);  // after the return's delay slot
    // Read at entry: $12 and $13 (accumulated) and $8, which the first call's
    // write-back may store unchanged; not $16 (written first) nor $2 (read again).
    EXPECT_EQ(flow.live_in[0], bit(8) | bit(12) | bit(13));
    // Read again after the call: $2 (its result), $12, $13, $16; not $9.
    EXPECT_EQ(flow.live_out[3], bit(2) | bit(12) | bit(13) | bit(16));
    // Possibly written since the last write-back, at the call: $16 and $9 at first,
    // $13 and $16 and $8 around the loop; at the return: the loop's writes since the call.
    EXPECT_EQ(flow.written_in[3] | flow.writes[3], bit(8) | bit(9) | bit(12) | bit(13) | bit(16));
    EXPECT_EQ(flow.written_in[9], bit(8) | bit(13) | bit(16));
    // Words: $9, $12 and $16 hold only 32-bit results wherever they are read in full
    // or written back ($12 and $16 are read from the context after the call, but only
    // their low halves, before being written); $2 is read only in its low half. $13
    // is written back at the call, where on the first pass it holds the value read at
    // entry; $8 is an or of $12 as read after the call.
    EXPECT_EQ(flow.words & (bit(2) | bit(8) | bit(9) | bit(12) | bit(13) | bit(16)),
              bit(2) | bit(9) | bit(12) | bit(16));
}

// Registers read from the context stay words where only their low halves are read:
// a byte copy behind a guard that goes straight to the shared return writes its
// pointers back where its exit falls through into the return, not at the return.
TEST(RegisterFlow, RegistersReadAtEntryAreWordsWhereTheirWritesReachTheReturnWhole) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const struct {
        const char* name;
        const char* body;
        uint32_t used;   // the registers the case looks at
        uint32_t words;  // of those
        size_t join;
        uint32_t joins;  // at `join`
    } cases[] = {
        // 0: blez; 1: end = src + n; 2: lbu; 3: src++; 4: sb; 5: bne; 6: dst++; 7: jr; 8: nop.
        {"the exit falls through into the return",
         "blez $6, 2f\n addu $6, $5, $6\n1: lbu $2, 0($5)\n addiu $5, $5, 1\n sb $2, 0($4)\n bne $5, $6, 1b\n"
         " addiu $4, $4, 1\n2: jr $31\n nop\n",
         bit(2) | bit(4) | bit(5) | bit(6), bit(2) | bit(4) | bit(5) | bit(6), 7, bit(2) | bit(4) | bit(5)},
        // $4, read in full past the join, is kept whole ($6, written on both paths, is a word there).
        {"a full read past the join",
         "blez $6, 2f\n addu $6, $5, $6\n1: lbu $2, 0($5)\n addiu $5, $5, 1\n sb $2, 0($4)\n bne $5, $6, 1b\n"
         " addiu $4, $4, 1\n2: sltu $3, $4, $6\n",
         bit(2) | bit(3) | bit(4) | bit(5) | bit(6), bit(2) | bit(3) | bit(5) | bit(6), 7, bit(2) | bit(5)},
        // 6: a jump to the return: nothing falls through, so the pointer and the count
        // would be written back where they may hold the values read at entry.
        {"the exit jumps to the return",
         "blez $6, 2f\n nop\n1: addiu $5, $5, 1\n addiu $6, $6, -1\n bgtz $6, 1b\n nop\n b 2f\n nop\n2: jr $31\n nop\n",
         bit(5) | bit(6), 0, 8, 0},
        // A full read of the pointer where it may hold the value read at entry; the
        // count, read only as a whole before its first write, is a word.
        {"a full read at the join",
         "blez $6, 2f\n nop\n1: addiu $5, $5, 1\n addiu $6, $6, -1\n bgtz $6, 1b\n nop\n2: dsll $3, $5, 1\n",
         bit(3) | bit(5) | bit(6), bit(6), 6, bit(6)},
    };
    for (const auto& c : cases) {
        const Assembled a = assembled(c.body);
        const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
        ASSERT_TRUE(flow.exact) << c.name;
        EXPECT_EQ(flow.words & c.used, c.words) << c.name;
        ASSERT_LT(c.join, flow.joins.size()) << c.name;
        EXPECT_EQ(flow.joins[c.join], c.joins) << c.name;
        // Past a join the registers it writes back are current in the context.
        EXPECT_EQ(flow.written_in[c.join] & c.joins, 0u) << c.name;
    }
}

}  // namespace

namespace {

// Registers a call leaves in host registers count as written past it: written
// back at the next call or return, and no longer words where the call leaves them
// (their upper halves come from the callee).
TEST(RegisterFlow, RegistersACallLeavesAreWrittenPastIt) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    // 0 addiu, 1 jal, 2 its delay slot (the call), 3 addiu, 4 jal, 5 delay slot, 6 jr, 7 nop
    const Assembled a = assembled("addiu $16, $16, 1\n jal 0x80001000\n addiu $17, $17, 1\n addiu $18, $18, 2\n"
                                  "jal 0x80002000\n nop\n jr $31\n nop\n");
    const RegisterFlow plain = N64Vuderu::analyze_register_flow(a.function, a.instructions);
    std::vector<uint32_t> left(a.instructions.size(), 0);
    left[2] = bit(16) | bit(17);
    const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions, 0, 0, left);
    ASSERT_TRUE(plain.exact && flow.exact);
    EXPECT_EQ(plain.written_in[3] & (bit(16) | bit(17)), 0u);
    EXPECT_EQ(flow.written_in[3] & (bit(16) | bit(17)), bit(16) | bit(17));
    // Written back at the second call: what that call's write-back reads.
    EXPECT_EQ(flow.written_in[5] & (bit(16) | bit(17) | bit(18)), bit(16) | bit(17) | bit(18));
    EXPECT_EQ(flow.written_in[6], 0u);  // after the second call, which leaves nothing
    EXPECT_NE(plain.words & bit(16), 0u);
    EXPECT_EQ(flow.words & (bit(16) | bit(17)), 0u);
    EXPECT_NE(flow.words & bit(18), 0u);
}

}  // namespace

namespace {

// A value is a low half by its own write, not by its register's other writes: a
// copy of an argument (its upper half the context's) and the 32-bit results made
// from it; a 32-bit result that a path brings to a full read beside the argument's
// value is kept whole, and so is the argument's own value.
TEST(RegisterFlow, EachWriteOfA32BitValueMayStayALowHalf) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    // 0: $6 = $4 (the context's value); 1: $6 += 1; 2: $7 = $6 << 2; 3: $8 = $6 & $5;
    // 4: beq; 5: delay slot $2 = $7 + 3; 6: $3 = $4 + 1; 7: (label) daddu $9 = $3 + $0;
    // 8: jr; 9: delay slot $6 = $6 ^ $7.
    const Assembled a = assembled(
        "or $6, $4, $0\n addiu $6, $6, 1\n sll $7, $6, 2\n and $8, $6, $5\n beq $5, $0, 1f\n addiu $2, $7, 3\n"
        "addiu $3, $4, 1\n1: daddu $9, $3, $0\n jr $31\n xor $6, $6, $7\n");
    const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
    ASSERT_TRUE(flow.exact);
    ASSERT_GE(flow.narrow_defs.size(), 10u);
    // $6 is written whole by the copy, so it is no word register; its later 32-bit
    // values may stay low halves, its xor of two such values too.
    EXPECT_EQ(flow.words & bit(6), 0u);
    EXPECT_EQ(flow.narrow_defs[0], 0u);
    EXPECT_EQ(flow.narrow_defs[1], bit(6));
    EXPECT_EQ(flow.narrow_defs[2], bit(7));
    EXPECT_EQ(flow.narrow_defs[9], bit(6));
    // An and with a value read from the context is whole.
    EXPECT_EQ(flow.narrow_defs[3], 0u);
    EXPECT_EQ(flow.narrow_defs[5], bit(2));
    // $3 reaches the daddu on one path, the context's $3 on the other: whole.
    EXPECT_EQ(flow.narrow_defs[6], 0u);
    EXPECT_EQ(flow.narrow_defs[7], 0u);
    // Where the low halves may be: $6 from instruction 1 on, $7 from 2 on, not $3.
    EXPECT_EQ(flow.narrow_in[1] & (bit(3) | bit(6) | bit(7)), 0u);
    EXPECT_EQ(flow.narrow_in[3] & (bit(3) | bit(6) | bit(7)), bit(6) | bit(7));
    EXPECT_EQ(flow.narrow_in[7] & (bit(3) | bit(6) | bit(7)), bit(6) | bit(7));
}

// Loads of halves and bytes, set-on-compares and constants are made whole as they
// are written; a word load is a 32-bit value like an addition's and may stay a low half.
TEST(RegisterFlow, ValuesWrittenWholeAreNoLowHalves) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    for (const char* load : {"lh", "lb", "lw"}) {
        const Assembled a = assembled(std::string(load) + " $6, 0($4)\n addiu $7, $0, 5\n sltu $8, $6, $7\n lui $10, 0x1234\n"
                                      "addu $9, $6, $7\n jr $31\n xor $2, $9, $10\n");
        const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
        ASSERT_TRUE(flow.exact);
        EXPECT_EQ(flow.narrow_defs[0], std::string(load) == "lw" ? bit(6) : 0u) << load;
        for (size_t i : {1, 2, 3}) EXPECT_EQ(flow.narrow_defs[i], 0u) << load << " " << i;
        EXPECT_EQ(flow.narrow_defs[4], bit(9)) << load;
        EXPECT_EQ(flow.narrow_defs[6], bit(2)) << load;
    }
}

// After a call every value is whole again (written back, read from the context).
TEST(RegisterFlow, NoValueStaysALowHalfPastACall) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    // 0: $6 = $4 + 1; 1: jal; 2: delay slot $7 = $6 + 2; 3: $8 = $6 + $7; 4: jr; 5: nop.
    const Assembled a = assembled("addiu $6, $4, 1\n jal 0x80002000\n addiu $7, $6, 2\n addu $8, $6, $7\n"
                                  "jr $31\n nop\n");
    const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
    ASSERT_TRUE(flow.exact);
    EXPECT_EQ(flow.narrow_defs[0], bit(6));
    EXPECT_EQ(flow.narrow_defs[2], bit(7));
    EXPECT_EQ(flow.narrow_in[2] & bit(6), bit(6));
    EXPECT_EQ(flow.narrow_in[3], 0u);
}

}  // namespace

// An instruction whose two fields name one register reads it in full when either
// field does: a 32-bit value may stay a low half only where both read low halves.
// At the loop's head the register holds the context's value on the first pass and
// the addiu's 32-bit value on the passes after.
TEST(RegisterFlow, ARegisterNamedTwiceIsReadInFullWhenOneFieldReadsItSo) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const struct {
        const char* instruction;
        bool low;  // both fields read only the low half
    } cases[] = {
        {"srav $8, $12, $12", false}, {"dsrav $8, $12, $12", false}, {"dsllv $8, $12, $12", false},
        {"dsrlv $8, $12, $12", false}, {"sd $12, 0($12)", false},     {"sdl $12, 0($12)", false},
        {"srlv $8, $12, $12", true},   {"sllv $8, $12, $12", true},
        {"sw $12, 0($12)", true},      {"addu $8, $12, $12", true},   {"mult $12, $12", true},
    };
    for (const auto& c : cases) {
        // 0: $12 = $4; 1: loop: the instruction; 2: $12 += 4; 3: bne; 4: nop; 5: jr; 6: $12 = 0.
        const Assembled a = assembled(std::string("or $12, $4, $0\n1: ") + c.instruction +
                                      "\n addiu $12, $12, 4\n bne $12, $5, 1b\n nop\n jr $31\n or $12, $0, $0\n");
        const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
        ASSERT_TRUE(flow.exact) << c.instruction;
        EXPECT_EQ(flow.narrow_defs[2] & bit(12), c.low ? bit(12) : 0u) << c.instruction;
        EXPECT_EQ(N64Vuderu::register_reads(a.instructions[1]) & bit(12), bit(12)) << c.instruction;
    }
}

// An mflo or mfhi of a 32-bit multiply or divide in the same straight run moves a
// sign-extended 32-bit half: its value may stay a low half. Not after a 64-bit
// multiply, an mtlo, a label or a call, where HI and LO may hold any 64-bit value.
TEST(RegisterFlow, AHalfOfA32BitProductMayStayALowHalf) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const struct {
        const char* name;
        const char* body;  // the move is instruction 2, into $8; a full read of it follows
        bool low;
        const char* branch = "1f";  // the branch after the read: past it, or back to a label of the body
    } cases[] = {
        {"mflo after multu", "multu $4, $5\n addiu $10, $4, 1\n mflo $8\n", true},
        {"mfhi after mult", "mult $4, $5\n addiu $10, $4, 1\n mfhi $8\n", true},
        {"mflo after divu", "divu $0, $4, $5\n addiu $10, $4, 1\n mflo $8\n", true},
        {"mflo after dmultu", "dmultu $4, $5\n addiu $10, $4, 1\n mflo $8\n", false},
        {"mflo after mtlo", "multu $4, $5\n mtlo $6\n mflo $8\n", false},
        {"mfhi after mtlo", "multu $4, $5\n mtlo $6\n mfhi $8\n", true},
        {"mflo after a label", "multu $4, $5\n1: addiu $10, $4, 1\n mflo $8\n", false, "1b"},
        {"mflo of the caller's LO", "addiu $10, $4, 1\n addiu $11, $4, 2\n mflo $8\n", false},
    };
    for (const auto& c : cases) {
        const Assembled a = assembled(std::string(c.body) + " daddu $9, $8, $0\n beq $9, $0, " + c.branch +
                                      "\n nop\n1: jr $31\n sw $9, 0($4)\n");
        const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
        ASSERT_TRUE(flow.exact) << c.name;
        EXPECT_EQ(flow.narrow_defs[2] & bit(8), c.low ? bit(8) : 0u) << c.name;
    }
}

// Host registers that hold zero-extended values: a 32-bit result kept as a low half,
// a value from 0 to 2^31 - 1; made so on the way into a label where the register may
// hold a low half, except on a jump that makes nothing on its way; none after a call
// or where the generator reads the context again.
TEST(RegisterFlow, ZeroExtendedRegistersAndTheWaysIntoLabelsThatMakeThem) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const struct {
        const char* name;
        const char* body;
        size_t at;
        uint32_t looked_at, zext;
        std::vector<bool> fixed_jumps;
        std::vector<uint32_t> kill_after;
    } cases[] = {
        // 0: $8 = $4 + 16; 1: loop: lw; 2: $8 += 4; 3: bne; 4: nop; 5: jr; 6: nop.
        {"a pointer made by an addition, through its loop",
         "addiu $8, $4, 16\n1: lw $2, 0($8)\n addiu $8, $8, 4\n bne $8, $5, 1b\n nop\n jr $31\n nop\n", 1, bit(8),
         bit(8), {false, false, false, false, true}, {}},
        // The argument $4 stepped in the loop: made so falling into the loop's head.
        {"a pointer argument stepped in its loop",
         "addiu $2, $0, 0\n1: lw $3, 0($4)\n addiu $4, $4, 4\n bne $4, $5, 1b\n addu $2, $2, $3\n jr $31\n nop\n", 1,
         bit(4) | bit(5), bit(4), {false, false, false, false, true}, {}},
        {"not past a call", "addiu $8, $4, 16\n jal 0x80002000\n nop\n lw $2, 0($8)\n jr $31\n nop\n", 3, bit(8), 0, {}, {}},
        // Instruction 1 stands for a host helper's call (the generator reads the caller's registers again).
        {"not past a host helper", "addiu $8, $4, 16\n addiu $10, $4, 1\n addiu $9, $4, 8\n lw $2, 0($8)\n jr $31\n nop\n",
         3, bit(8) | bit(9), bit(9), {}, {0, ~0u}},
        {"a byte's value but not a signed byte's",
         "lbu $8, 0($4)\n lb $9, 1($4)\n lw $2, 0($8)\n lw $3, 0($9)\n jr $31\n nop\n", 2, bit(8) | bit(9), bit(8), {}, {}},
        // 0: beq to 3; 1: delay slot; 2: $4 += 4; 3: (label) lw $4 from $4. The jump's
        // path brings the argument, made so on the jump unless that makes nothing.
        {"a jump that makes the register so", "beq $6, $0, 1f\n nop\n addiu $4, $4, 4\n1: lw $4, 0($4)\n jr $31\n nop\n",
         3, bit(4), bit(4), {}, {}},
        {"a jump that makes nothing", "beq $6, $0, 1f\n nop\n addiu $4, $4, 4\n1: lw $4, 0($4)\n jr $31\n nop\n", 3,
         bit(4), 0, {false, true}, {}},
    };
    for (const auto& c : cases) {
        const Assembled a = assembled(c.body);
        RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
        ASSERT_TRUE(flow.exact) << c.name;
        N64Vuderu::analyze_zero_extension(a.instructions, flow, {}, c.kill_after, c.fixed_jumps);
        ASSERT_LT(c.at, flow.zext_in.size()) << c.name;
        EXPECT_EQ(flow.zext_in[c.at] & c.looked_at, c.zext) << c.name;
        EXPECT_EQ(flow.zext_in[0], 0u) << c.name;
    }
    // Falling into the loop's head, the argument is made so there.
    const Assembled loop = assembled(cases[1].body);
    RegisterFlow flow = N64Vuderu::analyze_register_flow(loop.function, loop.instructions);
    N64Vuderu::analyze_zero_extension(loop.instructions, flow, {}, {}, cases[1].fixed_jumps);
    EXPECT_EQ(flow.zext_fall[1] & bit(4), bit(4));
    // A branch to the instruction after its delay slot: taken or not, the way from
    // the slot falls into the label (index 2), which makes the argument so there.
    const Assembled next = assembled("beq $6, $0, 1f\n nop\n1: lw $3, 0($4)\n addiu $4, $4, 4\n bne $4, $5, 1b\n"
                                     " addu $2, $2, $3\n jr $31\n nop\n");
    flow = N64Vuderu::analyze_register_flow(next.function, next.instructions);
    ASSERT_TRUE(flow.exact);
    N64Vuderu::analyze_zero_extension(next.instructions, flow, {}, {}, {});
    EXPECT_EQ(flow.zext_in[2] & bit(4), bit(4));
    EXPECT_EQ(flow.zext_fall[2] & bit(4), bit(4));
}

// The registers an instruction reads, as the MIPS instruction set has them: moves to
// COP0 and COP1 read their general register, moves from them none; float loads and
// stores read only their base; the merging loads and the stores read both fields; a
// return reads nothing (the live generator does not read ra for it).
TEST(RegisterFlow, TheRegistersEachInstructionReads) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const struct {
        const char* instruction;
        uint32_t reads;
    } cases[] = {
        {"mtc0 $5, $12", bit(5)},         {"mfc0 $5, $12", 0},           {"mtc1 $5, $f2", bit(5)},
        {"dmtc1 $6, $f2", bit(6)},        {"ctc1 $7, $31", bit(7)},      {"mfc1 $5, $f2", 0},
        {"dmfc1 $5, $f2", 0},             {"cfc1 $5, $31", 0},           {"lwc1 $f5, 0($7)", bit(7)},
        {"ldc1 $f4, 8($6)", bit(6)},      {"swc1 $f5, 4($7)", bit(7)},   {"sdc1 $f4, 8($6)", bit(6)},
        {"addi $5, $6, 1", bit(6)},       {"addiu $5, $5, 1", bit(5)},   {"lui $5, 1", 0},
        {"slti $5, $6, 1", bit(6)},       {"lw $5, 0($6)", bit(6)},      {"lbu $5, 0($6)", bit(6)},
        {"lwl $5, 0($6)", bit(5) | bit(6)}, {"lwr $5, 3($6)", bit(5) | bit(6)}, {"sw $5, 0($6)", bit(5) | bit(6)},
        {"sb $0, 0($6)", bit(6)},         {"jr $31", 0},                 {"jr $5", bit(5)},
        {"bgez $5, .+8", bit(5)},         {"beq $5, $6, .+8", bit(5) | bit(6)}, {"srav $8, $12, $12", bit(12)},
        {"subu $8, $0, $9", bit(9)},      {"mthi $9", bit(9)},           {"mfhi $9", 0},
    };
    for (const auto& c : cases) {
        const Assembled a = assembled(std::string(".set noreorder\n") + c.instruction + "\n nop\n");
        ASSERT_FALSE(a.instructions.empty()) << c.instruction;
        EXPECT_EQ(N64Vuderu::register_reads(a.instructions[0]), c.reads) << c.instruction;
    }
}

namespace {

// 8 to the power of each depth.
std::vector<uint64_t> weights_of_depths(const std::vector<uint32_t>& depths) {
    std::vector<uint64_t> w;
    for (uint32_t d : depths) w.push_back(uint64_t{1} << (3 * d));
    return w;
}

}  // namespace

TEST(LoopWeights, EachLoopAroundAnInstructionCountsOnce) {
    constexpr size_t x = ~size_t{0};  // no successor (replaced by the instruction count)
    const struct {
        const char* name;
        std::vector<std::array<size_t, 2>> successors;
        std::vector<uint32_t> depths;
    } cases[] = {
        {"straight code", {{1, x}, {2, x}, {x, x}}, {0, 0, 0}},
        {"one loop", {{1, x}, {2, x}, {1, 3}, {x, x}}, {0, 1, 1, 0}},
        {"one instruction going back to itself", {{1, x}, {1, 2}, {x, x}}, {0, 1, 0}},
        {"a loop inside a loop", {{1, x}, {2, x}, {3, x}, {2, 4}, {1, 5}, {x, x}}, {0, 1, 2, 2, 1, 0}},
        {"two edges back to one head (a continue)", {{1, x}, {2, 3}, {1, x}, {4, x}, {1, 5}, {x, x}},
         {0, 1, 1, 1, 1, 0}},
        {"a loop entered at two places (its first pass starts in its middle)",
         {{1, 3}, {2, x}, {3, x}, {4, x}, {1, 5}, {x, x}}, {0, 1, 1, 1, 1, 0}},
        {"the same with a loop inside its second part",
         {{1, 3}, {2, x}, {3, x}, {4, x}, {5, x}, {4, 6}, {1, 7}, {x, x}}, {0, 1, 1, 1, 2, 2, 1, 0}},
        // Where it is entered the outer loop's edges in are cut: a loop inside it from
        // there counts as the outer one.
        {"the same with a loop inside from where it is entered",
         {{1, 3}, {2, x}, {3, x}, {4, x}, {3, 5}, {1, 6}, {x, x}}, {0, 1, 1, 1, 1, 1, 0}},
        {"a backward jump to where two paths join, no way back", {{1, 4}, {2, x}, {3, x}, {x, x}, {5, x}, {2, x}},
         {0, 0, 0, 0, 0, 0}},
        {"two loops one after the other", {{1, x}, {1, 2}, {3, x}, {4, x}, {3, 5}, {x, x}}, {0, 1, 0, 1, 1, 0}},
        {"a loop left at two places", {{1, x}, {2, 5}, {3, x}, {1, 4}, {x, x}, {x, x}}, {0, 1, 1, 1, 0, 0}},
        {"code reached from no entry", {{x, x}, {1, 2}, {1, x}}, {0, 0, 0}},
        {"six loops deep weigh as five",
         {{1, x}, {2, x}, {3, x}, {4, x}, {5, x}, {6, x}, {7, x}, {6, 8}, {5, 9}, {4, 10}, {3, 11}, {2, 12}, {1, 13},
          {x, x}},
         {0, 1, 2, 3, 4, 5, 5, 5, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<std::array<size_t, 2>> successors = c.successors;
        for (auto& s : successors)
            for (size_t& t : s)
                if (t == x) t = successors.size();
        EXPECT_EQ(N64Vuderu::loop_weights(successors), weights_of_depths(c.depths)) << c.name;
    }
}

TEST(LoopWeights, RangesCountEachBackwardBranchUpToThreeLevels) {
    // Crossing ranges count twice where they overlap; four nested ones weigh as three.
    EXPECT_EQ(N64Vuderu::range_weights({{1, 3}, {2, 4}}, 6), weights_of_depths({0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(N64Vuderu::range_weights({{0, 7}, {1, 6}, {2, 5}, {3, 4}}, 8),
              weights_of_depths({1, 2, 3, 3, 3, 3, 2, 1}));
    EXPECT_EQ(N64Vuderu::range_weights({}, 2), weights_of_depths({0, 0}));
}

// The weights over a function's own flow (delay slots and likely branches as the live
// generator translates them): a nest of two loops, a loop whose first pass starts at
// its test, and a return that jumps back to the shared epilogue, which is no loop.
TEST(LoopWeights, TheLoopsOfAFunctionsFlow) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    const Assembled a = assembled(
        "addiu $2, $0, 3\n"      // 0
        "1: addiu $3, $0, 3\n"   // 1: the outer loop
        "2: addiu $3, $3, -1\n"  // 2: the inner loop
        "bne $3, $0, 2b\n"       // 3
        "addiu $6, $6, 1\n"      // 4
        "addiu $2, $2, -1\n"     // 5
        "bnel $2, $0, 1b\n"      // 6
        "nop\n"                  // 7
        "b 4f\n"                 // 8: to the test of the next loop
        "addiu $7, $0, 4\n"      // 9
        "3: addiu $8, $8, 2\n"   // 10
        "4: addiu $7, $7, -1\n"  // 11
        "bgtz $7, 3b\n"          // 12
        "nop\n"                  // 13
        "beq $4, $0, 6f\n"       // 14
        "nop\n"                  // 15
        "5: jr $31\n"            // 16: the epilogue
        "nop\n"                  // 17
        "6: addiu $2, $0, 9\n"   // 18
        "b 5b\n"                 // 19
        "nop\n");                // 20
    const RegisterFlow flow = N64Vuderu::analyze_register_flow(a.function, a.instructions);
    ASSERT_TRUE(flow.exact);
    std::vector<uint32_t> depths = {0, 1, 2, 2, 2, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    depths.resize(a.instructions.size(), 0);  // the assembler's padding, reached from nowhere
    EXPECT_EQ(N64Vuderu::loop_weights(flow.successors), weights_of_depths(depths));
}
