// SPIR-V specialisation over modules assembled by the tests, whose outputs are
// compared word for word with the module expected, and over the raster modules for
// a table of draw states, every output checked by the SPIR-V validator.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "renderer/shaders/spirv_optimizer.h"
#include "renderer/shaders/spirv_parser.h"
#include "tests/renderer/shaders/spirv_modules.h"

namespace {

using spirvtest::computeModule;
using VE64::SpirvOptimizer;
using VE64::SpirvParser;
using VE64::SpirvSpecConstant;

using spirvtest::words;

struct Outcome {
    bool ok = false;
    std::vector<uint32_t> words;
    std::string message;  // what the run wrote to stderr
};

// Parses the module, runs the optimiser with stderr captured and hands back the result, the output
// words and the message together. A failed parse is only an EXPECT, because a function that
// returns a value can't use ASSERT, so the run goes ahead regardless.
Outcome specialise(const std::vector<uint32_t>& module, const std::vector<SpirvSpecConstant>& constants,
                   bool optimize = true) {
    SpirvParser parser;
    EXPECT_TRUE(parser.parse(module.data(), module.size() * 4));
    std::vector<uint8_t> output = {1, 2, 3};  // discarded by the run
    testing::internal::CaptureStderr();
    Outcome outcome;
    outcome.ok = SpirvOptimizer::run(parser, constants.data(), static_cast<uint32_t>(constants.size()), output,
                                     optimize);
    // GoogleTest allows one stderr capture at a time, so this one has to be closed before another
    // run starts its own.
    outcome.message = testing::internal::GetCapturedStderr();
    outcome.words = words(output);
    return outcome;
}

// Runs and compares the output with the expected module's instructions; the header
// is the input's, the id bound included, even when ids disappeared.
void expectSpecialised(const std::string& input, const std::vector<SpirvSpecConstant>& constants,
                       const std::string& expected, bool optimize = true) {
    const std::vector<uint32_t> module = spirvtest::assemble(input);
    const Outcome outcome = specialise(module, constants, optimize);
    // ASSERT leaves only this helper; the calling test carries on with its next call.
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.message, "");
    const std::vector<uint32_t> wanted = spirvtest::assemble(expected);
    // The comparisons below step five words into the output, which would run past the end of a
    // shorter one.
    ASSERT_GE(outcome.words.size(), 5u);
    // The header is compared with the input's and not with that of the expected module, whose text
    // uses fewer ids and may assemble to a different id bound.
    EXPECT_TRUE(std::equal(module.begin(), module.begin() + 5, outcome.words.begin())) << "header changed";
    EXPECT_EQ(std::vector<uint32_t>(outcome.words.begin() + 5, outcome.words.end()),
              std::vector<uint32_t>(wanted.begin() + 5, wanted.end()));
    EXPECT_EQ(spirvtest::validate(outcome.words), "");
}

// Builds a constant of a single 32-bit word; a 64-bit constant needs two words, and giving it one
// is among the failures tested below.
SpirvSpecConstant spec(uint32_t id, uint32_t value) { return {id, {value}}; }

// An if-else on `SpecId 0 == 2` whose merge block's OpPhi takes 7 from the then-arm
// and 9 from the else-arm.
const std::string IfElseDeclarations =
    "%6 = OpTypeBool\n%20 = OpSpecConstant %4 0\n%21 = OpConstant %4 2\n%22 = OpConstant %4 7\n"
    "%23 = OpConstant %4 9";
// Both arms are empty but for their branch to %13, so the OpPhi is the only place where the choice
// of arm can be seen.
const std::string IfElseBody =
    "%24 = OpIEqual %6 %20 %21\nOpSelectionMerge %13 None\nOpBranchConditional %24 %11 %12\n"
    "%11 = OpLabel\nOpBranch %13\n%12 = OpLabel\nOpBranch %13\n"
    "%13 = OpLabel\n%25 = OpPhi %4 %22 %11 %23 %12\nOpReturn";
// Kept apart from the declarations because a constant that gets its value also loses this
// decoration: the inputs pass it to computeModule and the expected modules leave it out.
const std::string SpecId0 = "OpDecorate %20 SpecId 0";

TEST(SpirvOptimizer, FoldsAnIfElseAndPrunesTheMergeBlocksOpPhi) {
    const std::string input = computeModule(IfElseDeclarations, IfElseBody, SpecId0);
    // Taken: the then-arm; the comparison and the constants only it and the dropped
    // OpPhi pair used go with the else-arm.
    expectSpecialised(input, {spec(0, 2)},
                      computeModule("%6 = OpTypeBool\n%20 = OpConstant %4 2\n%22 = OpConstant %4 7",
                                    "OpBranch %11\n%11 = OpLabel\nOpBranch %13\n"
                                    "%13 = OpLabel\n%25 = OpPhi %4 %22 %11\nOpReturn"));
    // 5 == 2 is false, so %12 survives and the OpPhi keeps the pair of %23 and %12. An OpPhi with
    // one pair left stays an OpPhi; its uses aren't rewritten to the value.
    expectSpecialised(input, {spec(0, 5)},
                      computeModule("%6 = OpTypeBool\n%20 = OpConstant %4 5\n%23 = OpConstant %4 9",
                                    "OpBranch %12\n%12 = OpLabel\nOpBranch %13\n"
                                    "%13 = OpLabel\n%25 = OpPhi %4 %23 %12\nOpReturn"));
}

TEST(SpirvOptimizer, AnIfWithoutElseFoldedToFalseBranchesToTheMergeBlock) {
    // 3 == 2 is false and the false target is the merge block itself, so block %11 disappears and
    // the entry block branches straight to %13. OpSelectionMerge has to go as well, since it may
    // only stand before a conditional branch or a switch.
    expectSpecialised(computeModule("%6 = OpTypeBool\n%20 = OpSpecConstant %4 0\n%21 = OpConstant %4 2",
                                    "%24 = OpIEqual %6 %20 %21\nOpSelectionMerge %13 None\n"
                                    "OpBranchConditional %24 %11 %13\n%11 = OpLabel\nOpBranch %13\n"
                                    "%13 = OpLabel\nOpReturn",
                                    SpecId0),
                      {spec(0, 3)},
                      computeModule("%6 = OpTypeBool\n%20 = OpConstant %4 3", "OpBranch %13\n%13 = OpLabel\nOpReturn"));
}

TEST(SpirvOptimizer, FoldsASwitchOntoTheSwitchConstant) {
    // %21 is declared but unused in the input. A folded switch stays an OpSwitch, with %21 as its
    // selector and the chosen block as its default. As no case literals remain, the selector's
    // value 5 has no influence on where control goes, and OpSelectionMerge stays valid because a
    // switch still follows it.
    const std::string input = computeModule(
        "%21 = OpConstant %4 5\n%20 = OpSpecConstant %4 0",
        "OpSelectionMerge %13 None\nOpSwitch %20 %12 1 %11 2 %14\n%11 = OpLabel\nOpBranch %13\n"
        "%14 = OpLabel\nOpBranch %13\n%12 = OpLabel\nOpBranch %13\n%13 = OpLabel\nOpReturn",
        SpecId0);
    // No case names 7: the default is the only target left.
    expectSpecialised(input, {spec(0, 7)},
                      computeModule("%21 = OpConstant %4 5\n%20 = OpConstant %4 7",
                                    "OpSelectionMerge %13 None\nOpSwitch %21 %12\n%12 = OpLabel\nOpBranch %13\n"
                                    "%13 = OpLabel\nOpReturn"));
    // The value 2 matches the second case, so its target %14 becomes the default, and the blocks
    // %11 and %12 are dropped.
    expectSpecialised(input, {spec(0, 2)},
                      computeModule("%21 = OpConstant %4 5\n%20 = OpConstant %4 2",
                                    "OpSelectionMerge %13 None\nOpSwitch %21 %14\n%14 = OpLabel\nOpBranch %13\n"
                                    "%13 = OpLabel\nOpReturn"));
}

TEST(SpirvOptimizer, RemovesTheChainThatOnlyFedAFoldedBranch) {
    // %30 only feeds the comparison; %32 also feeds %33, which stays.
    const std::string declarations =
        "%6 = OpTypeBool\n%20 = OpSpecConstant %4 0\n%21 = OpConstant %4 2\n%22 = OpConstant %4 3";
    // With the constant at 1, %30 is 1 + 3 = 4 and %32 is 1 - 2, which wraps to 0xFFFFFFFF, so the
    // comparison is false and the branch goes to %13. %22 leaves with %30, its only user, while
    // %21 stays for %32. %33 has no user either, yet it is kept: only what fed the folded branch
    // is removed.
    expectSpecialised(
        computeModule(declarations,
                      "%30 = OpIAdd %4 %20 %22\n%32 = OpISub %4 %20 %21\n%33 = OpIMul %4 %32 %32\n"
                      "%24 = OpIEqual %6 %30 %32\nOpSelectionMerge %13 None\nOpBranchConditional %24 %11 %13\n"
                      "%11 = OpLabel\nOpBranch %13\n%13 = OpLabel\nOpReturn",
                      SpecId0),
        {spec(0, 1)},
        computeModule("%6 = OpTypeBool\n%20 = OpConstant %4 1\n%21 = OpConstant %4 2",
                      "%32 = OpISub %4 %20 %21\n%33 = OpIMul %4 %32 %32\nOpBranch %13\n%13 = OpLabel\nOpReturn"));
}

TEST(SpirvOptimizer, LeavesBranchesOnValuesKnownOnlyWhenTheShaderRuns) {
    struct Case {
        const char* name;
        std::string declarations;
        std::string condition;  // defines %24
    };
    // Integer division by zero and INT_MIN / -1 have no defined result in SPIR-V, so there is no
    // value to fold to. The float comparison and the remainder do have one, 12 % 4 being 0, but
    // the optimiser is expected to leave those operations alone too, and the branch with them.
    const std::vector<Case> cases = {
        {"float comparison", "%7 = OpTypeFloat 32\n%8 = OpConstant %7 1\n%9 = OpConstant %7 2",
         "%24 = OpFOrdLessThan %6 %8 %9"},
        {"unsigned division by 0", "%8 = OpConstant %4 0", "%9 = OpUDiv %4 %20 %8\n%24 = OpIEqual %6 %9 %8"},
        {"signed division by 0", "%7 = OpTypeInt 32 1\n%8 = OpConstant %7 0",
         "%5 = OpBitcast %7 %20\n%9 = OpSDiv %7 %5 %8\n%24 = OpIEqual %6 %9 %8"},
        {"INT_MIN / -1", "%7 = OpTypeInt 32 1\n%8 = OpConstant %7 -2147483648\n%5 = OpConstant %7 -1",
         "%9 = OpSDiv %7 %8 %5\n%24 = OpIEqual %6 %9 %8"},
        {"unsigned remainder", "%8 = OpConstant %4 4", "%9 = OpUMod %4 %20 %8\n%24 = OpIEqual %6 %9 %8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each condition defines %24, so the same selection can follow all of them. The expected
        // module reuses this body unchanged, which makes any folding show up as a difference.
        const std::string body = c.condition +
                                 "\nOpSelectionMerge %13 None\nOpBranchConditional %24 %11 %13\n"
                                 "%11 = OpLabel\nOpBranch %13\n%13 = OpLabel\nOpReturn";
        // Everything stays but the patched constant and its SpecId.
        expectSpecialised(computeModule("%6 = OpTypeBool\n%20 = OpSpecConstant %4 1\n" + c.declarations, body, SpecId0),
                          {spec(0, 12)},
                          computeModule("%6 = OpTypeBool\n%20 = OpConstant %4 12\n" + c.declarations, body));
    }
}

TEST(SpirvOptimizer, WithoutOptimisationOnlyPatchesTheConstants) {
    const std::string names = "OpName %1 \"main\"\nOpName %20 \"state\"\n";
    const std::string input = "OpCapability Shader\nOpMemoryModel Logical GLSL450\nOpEntryPoint GLCompute %1 \"main\"\n"
                              "OpExecutionMode %1 LocalSize 1 1 1\nOpSource GLSL 450\n" +
                              names;
    // The offset of "%2 = OpTypeVoid" is looked up in an empty module and applied to the full one.
    // That works only while both texts are the same up to that point, which is why no decorations
    // are passed here. The cut makes room for a preamble that carries OpSource and OpName.
    const std::string tail = computeModule(IfElseDeclarations, IfElseBody).substr(
        computeModule("").find("%2 = OpTypeVoid"));
    // Swaps the single line that declares %20 for its patched form, cutting from the declaration
    // up to the line break before %21.
    const std::string patchedTail = tail.substr(0, tail.find("%20 = OpSpecConstant")) + "%20 = OpConstant %4 2" +
                                    tail.substr(tail.find("\n%21 = "));
    // The comparison with 2 could be decided, but with optimisation off the branch, both arms and
    // the debug instructions have to come through untouched.
    expectSpecialised(input + SpecId0 + "\n" + tail, {spec(0, 2)}, input + patchedTail, false);
    // With optimisation the debug instructions go.
    const std::vector<uint32_t> module = spirvtest::assemble(input + SpecId0 + "\n" + tail);
    const Outcome optimised = specialise(module, {spec(0, 2)});
    ASSERT_TRUE(optimised.ok);
    // Steps from instruction to instruction by the length in the upper half of each first word,
    // starting after the header.
    for (size_t i = 5; i < optimised.words.size(); i += optimised.words[i] >> 16) {
        const uint32_t opcode = optimised.words[i] & 0xFFFF;
        EXPECT_TRUE(opcode != 3 && opcode != 5 && opcode != 6) << "debug instruction " << opcode;
    }
}

TEST(SpirvOptimizer, PassesOverUnknownSpecIdsAndKeepsUngivenOnes) {
    // SpecId 1 is declared but given no value: it stays, the branch on it stays.
    const std::string declarations =
        "%6 = OpTypeBool\n%20 = OpSpecConstant %4 0\n%21 = OpConstant %4 2\n%26 = OpSpecConstant %4 4";
    const std::string body =
        "%24 = OpIEqual %6 %26 %21\nOpSelectionMerge %13 None\nOpBranchConditional %24 %11 %13\n"
        "%11 = OpLabel\nOpBranch %13\n%13 = OpLabel\nOpReturn";
    // No decoration carries SpecId 9, so that value is passed over without a message, as
    // expectSpecialised also requires empty stderr. %26 has the default 4, which would make the
    // comparison false, but it keeps its SpecId and can still be given another value later, so the
    // default must not decide the branch.
    expectSpecialised(computeModule(declarations, body, SpecId0 + "\nOpDecorate %26 SpecId 1"),
                      {spec(9, 1), spec(0, 6)},
                      computeModule("%6 = OpTypeBool\n%20 = OpConstant %4 6\n%21 = OpConstant %4 2\n"
                                    "%26 = OpSpecConstant %4 4",
                                    body, "OpDecorate %26 SpecId 1"));
}

TEST(SpirvOptimizer, HeaderOnlyModuleYieldsItsHeader) {
    const std::vector<uint32_t> header = {0x07230203u, 0x00010000u, 7, 1, 0};
    // There is no instruction to patch, and the value for SpecId 0 finds no constant. Comparing
    // the whole output also shows that the bytes specialise() put there beforehand are gone.
    const Outcome outcome = specialise(header, {spec(0, 1)});
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.words, header);
}

TEST(SpirvOptimizer, FailsWithOneMessage) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<SpirvSpecConstant> constants;
        std::string message;
        // A plain function pointer is enough because the lambdas assigned to it capture nothing.
        void (*patch)(std::vector<uint32_t>&);
        bool afterParse = false;  // the words changed under a parser that took them whole
    };
    const auto noPatch = [](std::vector<uint32_t>&) {};
    // Opcode 43 is OpConstant, which is what %20 has become once the first value is applied, so
    // the second value for the same SpecId no longer meets an OpSpecConstant. In the removed block
    // case %7 is false, so block %12 goes and takes the definition of %20 with it, while %21 in
    // the merge block still needs it.
    const std::vector<Case> cases = {
        {"the same SpecId twice", computeModule("%20 = OpSpecConstant %4 0", "OpReturn", SpecId0),
         {spec(0, 1), spec(0, 2)}, "Optimization error. Can't patch opCode 43.", noPatch},
        {"one word for a 64-bit constant",
         computeModule("%8 = OpTypeInt 64 0\n%20 = OpSpecConstant %8 0", "OpReturn", "OpDecorate %20 SpecId 3"),
         {spec(3, 1)}, "Optimization error. Value count for specialization constant 3 differs from the expected size.",
         noPatch},
        {"a constant of three words",
         computeModule("%20 = OpSpecConstant %4 0", "OpReturn", SpecId0), {spec(0, 1)},
         "Optimization error. Specialization constant has less words than expected.",
         [](std::vector<uint32_t>& w) {
             // The OpSpecConstant loses its value word, which becomes an OpFunctionEnd.
             for (size_t i = 5; i < w.size(); i += w[i] >> 16) {
                 // The instruction had four words: opcode, type, id and value. Three words for it
                 // and one for the OpFunctionEnd add up to the same four, so the instructions
                 // after it keep their positions and a walk by length stays in step.
                 if ((w[i] & 0xFFFF) == 50) {
                     w[i] = (3u << 16) | 50;
                     w[i + 3] = (1u << 16) | 56;
                     return;
                 }
             }
         },
         true},
        {"a value from a removed block used outside it",
         computeModule("%6 = OpTypeBool\n%7 = OpConstantFalse %6\n%5 = OpConstant %4 1",
                       "OpSelectionMerge %13 None\nOpBranchConditional %7 %12 %13\n"
                       "%12 = OpLabel\n%20 = OpIAdd %4 %5 %5\nOpBranch %13\n"
                       "%13 = OpLabel\n%21 = OpIAdd %4 %20 %5\nOpReturn"),
         {}, "Error in resolution of the operations. Operand 20 was not solved.", noPatch},
        {"an OpPhi before any block", computeModule("%5 = OpConstant %4 1\n%6 = OpPhi %4 %5 %10"), {},
         "Unable to find a label before OpPhi.", noPatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> module = spirvtest::assemble(c.text);
        Outcome outcome;
        if (c.afterParse) {
            // The parser refuses such an instruction itself; the run's own test is
            // reached with the words changed after a parse.
            SpirvParser parser;
            ASSERT_TRUE(parser.parse(module.data(), module.size() * 4));
            // The parser still reads the words from this vector, which is how the change reaches
            // the run. A patch may therefore overwrite words but must not resize the vector, as
            // that could move its storage.
            c.patch(module);
            std::vector<uint8_t> output;
            testing::internal::CaptureStderr();
            outcome.ok = SpirvOptimizer::run(parser, c.constants.data(), static_cast<uint32_t>(c.constants.size()),
                                             output, true);
            outcome.message = testing::internal::GetCapturedStderr();
        } else {
            c.patch(module);
            outcome = specialise(module, c.constants);
        }
        EXPECT_FALSE(outcome.ok);
        // The exact comparison also rules out a second message or a partial one on the way to the
        // failure.
        EXPECT_EQ(outcome.message, c.message + "\n");
    }
}

// Draw states as the values of SpecIds 0 to 4: omL, omH, ccL, ccH and flags.
const std::vector<std::array<uint32_t, 5>> DrawStates = {
    {0, 0, 0, 0, 0},
    {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {0x00FFFE04u, 0xFFFFF3F9u, 0x00000000u, 0x00000000u, 0x00000000u},
    {0x00121824u, 0xFF33FFFFu, 0x0C184240u, 0x00000000u, 0x00000011u},
    {0xFC121824u, 0xFF33FFFFu, 0x0F0A4000u, 0x00302000u, 0x000000C4u},
    {0x0011FE04u, 0xFFFFF7FBu, 0xC8112078u, 0x00102CF0u, 0x00010200u},
};

std::vector<SpirvSpecConstant> stateConstants(const std::array<uint32_t, 5>& state) {
    std::vector<SpirvSpecConstant> constants;
    // The position of a word in the state is its SpecId, so the order of the table's columns
    // matters.
    for (uint32_t i = 0; i < 5; i++) constants.push_back(spec(i, state[i]));
    return constants;
}

// The table's states and pseudo-random ones: every field of every word varies.
std::vector<std::array<uint32_t, 5>> manyDrawStates() {
    std::vector<std::array<uint32_t, 5>> states = DrawStates;
    // The fixed seed gives the same twenty states on every run, so a failure can be repeated.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20; i++) {
        std::array<uint32_t, 5> state;
        for (uint32_t& word : state) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            // The upper half is taken because the low bits of such a generator modulo 2^64 repeat
            // after short periods.
            word = static_cast<uint32_t>(seed >> 32);
        }
        states.push_back(state);
    }
    return states;
}

// The raster modules as the renderer carries them (inlined, locals stored once
// replaced by their values): every draw state folds into a valid module, and the
// pixel modules lose the branches whose conditions the state decides.
TEST(SpirvOptimizer, SpecialisesTheRasterModulesIntoValidModules) {
    const std::vector<std::array<uint32_t, 5>> states = manyDrawStates();
    for (const spirvtest::RasterModule& m : spirvtest::rasterModules()) {
        SCOPED_TRACE(m.name);
        // One parser serves all the states of a module, with two runs for each, so a run must
        // leave nothing behind in it that would affect the next.
        SpirvParser parser;
        ASSERT_TRUE(parser.parse(m.words, m.size));
        size_t smallest = m.size;
        for (const auto& state : states) {
            SCOPED_TRACE(testing::Message() << std::hex << state[0] << " " << state[1] << " " << state[2] << " "
                                            << state[3] << " " << state[4]);
            const std::vector<SpirvSpecConstant> constants = stateConstants(state);
            std::vector<uint8_t> patched, folded;
            // Patching alone gives the baseline: its size shows what folding removes beyond the
            // SpecId decorations.
            ASSERT_TRUE(SpirvOptimizer::run(parser, constants.data(), 5, patched, false));
            ASSERT_TRUE(SpirvOptimizer::run(parser, constants.data(), 5, folded, true));
            EXPECT_EQ(spirvtest::validate(patched.data(), patched.size()), "");
            ASSERT_EQ(spirvtest::validate(folded.data(), folded.size()), "");
            // An OpDecorate with a SpecId takes four words, or 16 bytes, so five of them make 80.
            // Turning OpSpecConstant into OpConstant doesn't change the length, so nothing else
            // may alter the size, and each module has to declare all five SpecIds.
            EXPECT_EQ(patched.size(), m.size - 5 * 16) << "five SpecId decorations of four words gone";
            // A pixel module has to shrink for every state; for the others a state that folds
            // nothing is accepted, but not one that makes the module grow.
            if (strstr(m.name, "_ps_") != nullptr) {
                EXPECT_LT(folded.size(), patched.size());
            } else {
                EXPECT_LE(folded.size(), patched.size());
            }
            smallest = std::min(smallest, folded.size());
        }
        // The right-hand side is the size after patching alone, so at least one state has to
        // remove more than the decorations, in the modules without "_ps_" in their name too.
        EXPECT_LT(smallest, m.size - 5 * 16) << "some state folds a branch";
        if (strstr(m.name, "_ps_") != nullptr) {
            EXPECT_LT(smallest * 2, m.size) << "some state halves it";
        }
    }
}

TEST(SpirvOptimizer, ManyThreadsSpecialiseOneParserAlike) {
    const spirvtest::RasterModule& m = spirvtest::rasterModules()[2];
    SpirvParser parser;
    ASSERT_TRUE(parser.parse(m.words, m.size));
    // The reference outputs are made on this thread before any other starts, and from then on they
    // are only read.
    std::vector<std::vector<uint8_t>> expected(DrawStates.size());
    for (size_t s = 0; s < DrawStates.size(); s++) {
        const auto constants = stateConstants(DrawStates[s]);
        ASSERT_TRUE(SpirvOptimizer::run(parser, constants.data(), 5, expected[s], true));
    }
    constexpr int Threads = 6, Rounds = 8;
    // Each thread writes its own element and no other, so the counters need no lock.
    std::vector<int> mismatches(Threads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; t++) {
        // The thread number is captured by value because the loop changes t while the threads run.
        // The parser, the expected outputs and the counters are captured by reference and outlive
        // the threads, which are joined below.
        threads.emplace_back([&, t] {
            // The buffer is reused from round to round, so each run also has to replace the result
            // of the one before it.
            std::vector<uint8_t> output;
            for (int r = 0; r < Rounds; r++) {
                // Threads in the same round work on different states: in round 5 thread 2 takes (2
                // + 5) % 6 = 1 and thread 3 takes 2. Eight rounds take every thread through all
                // six states, two of them twice.
                const size_t s = static_cast<size_t>(t + r) % DrawStates.size();
                const auto constants = stateConstants(DrawStates[s]);
                if (!SpirvOptimizer::run(parser, constants.data(), 5, output, true) || output != expected[s]) {
                    mismatches[t]++;
                }
            }
        });
    }
    // The counters may be read only after the join, and destroying a thread that is still joinable
    // would end the program.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < Threads; t++) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
