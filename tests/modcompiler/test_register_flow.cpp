// The control flow the live generator's register plan follows: the functions it
// leaves to the general plan, and the live, possibly written and word registers of
// a loop around a call.

#include "modcompiler/register_flow.h"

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
    // Words: $9 and $16 hold only 32-bit results and are never read from the context
    // while live; $8 is an or of registers read at entry, $2 comes from the call.
    EXPECT_EQ(flow.words & (bit(2) | bit(8) | bit(9) | bit(12) | bit(13) | bit(16)), bit(9));
}

}  // namespace
