// The SPIR-V module parser over modules assembled or compiled by the tests and over
// the renderer's raster modules: its tables, the evaluation order and every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "renderer/shaders/spirv_parser.h"
#include "tests/renderer/shaders/spirv_modules.h"

namespace {

using VE64::SpirvNone;
using VE64::SpirvParser;

// Checks a SPIR-V parser from three sides: the exact text it prints when it refuses a module, the
// tables it fills when it accepts one, and the dependency order it derives. Module text is wrapped
// into a compute module, assembled to words, sometimes damaged in place, and handed over as a
// pointer with a byte size. Many expectations are instruction indices within the module, so adding
// a declaration to a test shifts the numbers it expects. The last test walks the edge lists of the
// raster modules and checks relations between the tables instead of fixed indices.
std::string module(const std::string& declarations, const std::string& body = "OpReturn") {
    return spirvtest::computeModule(declarations, body);
}

// Parses the words and returns what the parser wrote to stderr.
std::string parseMessage(SpirvParser& parser, const std::vector<uint32_t>& words, size_t size, bool& parsed) {
    // Capturing has to start before the parse and end right after it, because GoogleTest allows
    // only one stderr capture at a time.
    testing::internal::CaptureStderr();
    // The size travels apart from the vector so that a case can claim a length the words do not
    // have, such as 19 bytes.
    parsed = parser.parse(words.data(), size);
    return testing::internal::GetCapturedStderr();
}

// One way to break a module. The text is assembled first and the patch then damages the result,
// which reaches faults the text alone does not express. An empty message stands for a word-count
// fault, whose text is built from the last word of the patched module, so such a case must leave
// the faulty instruction there as a single word.
struct RefusedModule {
    const char* name;
    std::string text;
    std::function<void(std::vector<uint32_t>&, size_t&)> patch;  // on the words and the byte size
    std::string message;
};

TEST(SpirvParser, RefusesEveryFaultWithItsMessage) {
    const auto none = [](std::vector<uint32_t>&, size_t&) {};
    // Word 3 of the header is the id bound, and valid ids lie below it. Lowering it to 20 puts %50
    // out of range without touching the instruction that uses it.
    const auto bound = [](uint32_t b) { return [b](std::vector<uint32_t>& w, size_t&) { w[3] = b; }; };
    // The selector %7 is a float constant in the case that uses this body, so the module has a
    // constant but no integer one.
    const std::string switchBody = "OpSelectionMerge %12 None\nOpSwitch %7 %12\n%12 = OpLabel\nOpReturn";
    const std::vector<RefusedModule> cases = {
        {"19 bytes", module(""), [](std::vector<uint32_t>&, size_t& size) { size = 19; },
         "Not enough words in SPIR-V."},
        {"bytes swapped", module(""),
         [](std::vector<uint32_t>& w, size_t&) {
             // The swap turns the magic number 0x07230203 into 0x03022307.
             for (uint32_t& word : w) word = __builtin_bswap32(word);
         },
         "Invalid SPIR-V Magic Number on header."},
        {"version 1.6 and one", module(""), [](std::vector<uint32_t>& w, size_t&) { w[1] = 0x00010601; },
         "SPIR-V Version is too new for the library. Max version for the library is 0x10600."},
        {"id bound above SPIR-V's limit", module(""), bound(0x400000),
         "SPIR-V Parsing error. Invalid ID bound: 4194304."},
        {"result id equal to the bound", module("%5 = OpConstant %4 1"), bound(5),
         "SPIR-V Parsing error. Invalid Result ID: 5."},
        {"OpString before OpSpecConstantTrue",
         "OpCapability Shader\n%30 = OpString \"name\"\n" + module("%6 = OpTypeBool\n%7 = OpSpecConstantTrue %6"),
         none, "OpString is not supported yet."},
        {"OpSpecConstantTrue", module("%6 = OpTypeBool\n%7 = OpSpecConstantTrue %6"), none,
         "OpSpecConstantTrue is not supported yet."},
        {"an opcode the headers do not name", module(""),
         [](std::vector<uint32_t>& w, size_t& size) {
             // A one-word instruction: the high half holds the word count 1, the low half the
             // opcode. The byte size was taken before the patch, so it must grow by 4 or the
             // parser would not be told of the new word.
             w.push_back((1u << 16) | 0x7FFFu);
             size += 4;
         },
         "Unknown is not supported yet."},
        {"type id past the bound", module("%5 = OpUndef %50"), bound(20),
         "SPIR-V Parsing error. Invalid Type ID: 50."},
        {"type id defined nowhere", module("%5 = OpUndef %40"), none,
         "SPIR-V Parsing error. Result 40 is not valid."},
        {"operand defined nowhere", module("", "%11 = OpIAdd %4 %40 %40\nOpReturn"), none,
         "SPIR-V Parsing error. Result 40 is not valid."},
        {"operand past the bound", module("", "%11 = OpIAdd %4 %50 %50\nOpReturn"), bound(20),
         "SPIR-V Parsing error. Invalid Operand ID: 50."},
        {"branch to no block", module("", "OpBranch %40"), none, "SPIR-V Parsing error. Invalid Operand ID: 40."},
        {"SpecId on no result", module("OpDecorate %40 SpecId 0"), none,
         "SPIR-V Parsing error. Result 40 is not valid."},
        {"SpecId above the id limit", module("OpDecorate %5 SpecId 4194304\n%5 = OpSpecConstant %4 1"), none,
         "SPIR-V Parsing error. Invalid SpecId: 4194304."},
        {"OpPhi parent that is no block", module("%5 = OpConstant %4 1", "%11 = OpPhi %4 %5 %40\nOpReturn"), none,
         "SPIR-V Parsing error. Invalid Parent ID: 40."},
        {"switch without an integer constant", module("%6 = OpTypeFloat 32\n%7 = OpConstant %6 1", switchBody), none,
         "Unable to find an OpConstantInt to use as replacement for switches. Adding this instruction "
         "automatically is not supported yet."},
        {"word count 0", module(""),
         [](std::vector<uint32_t>& w, size_t& size) {
             // A zero word has word count 0, so a reader stepping by the count would never move
             // past it.
             w.push_back(0);
             size += 4;
         },
         ""},
        {"instruction ending past the module", module(""), [](std::vector<uint32_t>& w, size_t&) { w.back() += 1u << 16; },
         ""},
    };
    for (const RefusedModule& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> words = spirvtest::assemble(c.text);
        // The patches index w[3] and w.back(), which an empty vector does not have.
        ASSERT_FALSE(words.empty());
        size_t size = words.size() * 4;
        c.patch(words, size);
        // Word-count faults name the count and the position of the faulty instruction.
        const std::string expected =
            !c.message.empty() ? c.message
                               : "SPIR-V Parsing error. Invalid word count " + std::to_string(words.back() >> 16) +
                                     " of the instruction at word " + std::to_string(words.size() - 1) + ".";
        SpirvParser parser;
        bool parsed = true;
        // The whole of stderr is compared, so a second message after the first fails the case too.
        EXPECT_EQ(parseMessage(parser, words, size, parsed), expected + "\n");
        EXPECT_FALSE(parsed);
    }
}

// The fewest words of an instruction, from the instruction set's grammar: an
// instruction one word shorter is refused as the module is read (a module ending in
// a one-word OpDecorate once made the optimiser read past it); one of the full
// length is not refused for its word count.
TEST(SpirvParser, AnInstructionShorterThanItsFixedOperandsIsRefused) {
    // The word count includes the first word, which holds count and opcode: OpDecorate needs 3,
    // for that word, the target and the decoration.
    struct Row {
        const char* name;
        uint32_t opcode;
        uint32_t words;
    };
    const std::vector<Row> rows = {
        {"OpReturn", 253, 1},        {"OpLabel", 248, 2},          {"OpBranch", 249, 2},
        {"OpDecorate", 71, 3},       {"OpMemberDecorate", 72, 4},  {"OpSwitch", 251, 3},
        {"OpPhi", 245, 3},           {"OpConstant", 43, 4},        {"OpSpecConstant", 50, 4},
        {"OpTypeInt", 21, 4},        {"OpBranchConditional", 250, 4}, {"OpLoopMerge", 246, 4},
        {"OpIAdd", 128, 5},          {"OpFunction", 54, 5},        {"OpSelect", 169, 6},
        {"OpTypeImage", 25, 9},      {"OpImageSampleExplicitLod", 88, 7}, {"OpBitFieldInsert", 201, 7},
    };
    const std::vector<uint32_t> base = spirvtest::assemble(module(""));
    ASSERT_FALSE(base.empty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VE64::spirvMinimumWordCount(r.opcode), r.words);
        // One word too few, then exactly enough. For OpReturn the short form has count 0 but is
        // still one word long, since its first word is pushed regardless; for OpDecorate it is
        // 0x00020047.
        for (uint32_t words : {r.words - 1, r.words}) {
            std::vector<uint32_t> module = base;
            // Position of the appended instruction counted from the start of the module, header
            // included, as the message reports it.
            const uint32_t at = static_cast<uint32_t>(module.size());
            module.push_back((words << 16) | r.opcode);
            // Filler operands make the module end exactly where the instruction says it does, so
            // the short form is wrong only in being below the minimum.
            for (uint32_t k = 1; k < words; k++) module.push_back(1);
            SpirvParser parser;
            bool parsed = true;
            const std::string message = parseMessage(parser, module, module.size() * 4, parsed);
            const std::string refusal = "SPIR-V Parsing error. Invalid word count " + std::to_string(words) +
                                        " of the instruction at word " + std::to_string(at) + ".\n";
            if (words < r.words) {
                EXPECT_EQ(message, refusal);
                EXPECT_FALSE(parsed);
            } else {
                // The full-length form may still be refused, as its operands are all 1 whatever
                // the instruction expects there. Only the word-count message is ruled out.
                EXPECT_NE(message, refusal);
            }
        }
    }
}

TEST(SpirvParser, HeaderOnlyModuleParsesAndTheLastVersionIsAccepted) {
    // Magic number, version 1.6, generator, id bound 1 and schema. These five words are the 20
    // bytes passed below.
    std::vector<uint32_t> header = {0x07230203u, 0x00010600u, 0, 1, 0};
    SpirvParser parser(header.data(), 20);
    // As the parser points into the caller's words, they must outlive any use of its word indices.
    EXPECT_EQ(parser.words, header.data()) << "the caller's words are kept, not copied";
    EXPECT_EQ(parser.wordCount, 5u);
    EXPECT_TRUE(parser.instructions.empty());
    EXPECT_TRUE(parser.order.empty());
    // A bound of 1 leaves one table entry, for id 0, which no instruction defines.
    EXPECT_EQ(parser.results, std::vector<uint32_t>{SpirvNone});
    EXPECT_EQ(parser.switchConstantId, SpirvNone);
    // Parsing again starts from an empty parser.
    std::vector<uint32_t> words = spirvtest::assemble(module("%5 = OpConstant %4 1"));
    // This parse fills the tables first; without it the emptiness checked below would not show
    // that they are reset.
    ASSERT_TRUE(parser.parse(words.data(), words.size() * 4));
    EXPECT_TRUE(parser.parse(header.data(), 20));
    EXPECT_TRUE(parser.instructions.empty() && parser.edges.empty() && parser.decorations.empty());
}

TEST(SpirvParser, OrdersByLevelThenByIndex) {
    // Instructions: 0 OpCapability, 1 OpMemoryModel, 2 OpEntryPoint, 3 OpExecutionMode,
    // 4 OpTypeVoid, 5 OpTypeFunction, 6 OpTypeInt, 7 OpConstant, 8 OpFunction, 9 OpLabel,
    // 10 OpIAdd, 11 OpReturn, 12 OpFunctionEnd.
    const std::vector<uint32_t> words = spirvtest::assemble(module("%5 = OpConstant %4 7", "%11 = OpIAdd %4 %5 %5\nOpReturn"));
    SpirvParser parser(words.data(), words.size() * 4);
    ASSERT_EQ(parser.instructions.size(), 13u);
    // Level 0 is 0, 1, 4, 6, 9, 11, 12, which use no result. Level 1 is 5 and 7, which need a
    // type. Level 2 is 8, which needs the function type, and 10, which needs the constant. Level 3
    // is 2 and 3, which name the function although they come before it in the module.
    EXPECT_EQ(parser.order, (std::vector<uint32_t>{0, 1, 4, 6, 9, 11, 12, 5, 7, 8, 10, 2, 3}));
    // Use counts: the constant twice by the addition, the function by the entry point
    // and the execution mode; the integer type by the constant and the addition.
    EXPECT_EQ(parser.outDegrees[7], 2u);
    EXPECT_EQ(parser.outDegrees[8], 2u);
    EXPECT_EQ(parser.outDegrees[6], 2u);
    // Each use counts separately: the result type once and %5 twice.
    EXPECT_EQ(parser.inDegrees[10], 3u);
    EXPECT_EQ(parser.results[5], 7u);
    EXPECT_EQ(parser.results[11], 10u);
    // %6 lies below the bound but nothing in this module defines it.
    EXPECT_EQ(parser.results[6], SpirvNone);
    EXPECT_EQ(parser.instructions[2].wordIndex, 10u) << "after the header, OpCapability (2 words) and OpMemoryModel (3)";
}

TEST(SpirvParser, LabelsCountTheirBranchesAndOpPhisTheirParents) {
    const std::vector<uint32_t> words = spirvtest::assemble(module(
        "%5 = OpConstant %4 1\n%6 = OpTypeBool\n%7 = OpConstantTrue %6",
        "OpSelectionMerge %13 None\nOpBranchConditional %7 %12 %13\n"
        "%12 = OpLabel\nOpBranch %13\n"
        "%13 = OpLabel\n%14 = OpPhi %4 %5 %10 %5 %12\nOpReturn"));
    SpirvParser parser(words.data(), words.size() * 4);
    ASSERT_FALSE(parser.order.empty());
    const uint32_t merge = parser.results[13], then = parser.results[12], entry = parser.results[10];
    // Edges run from a branch to the label it names, so a label is ordered after the branches that
    // lead to it. An OpPhi reverses the role: its parent labels are the sources and it is the
    // target.
    EXPECT_EQ(parser.inDegrees[merge], 3u) << "the merge, the false label and the then-block's branch";
    EXPECT_EQ(parser.inDegrees[then], 1u);
    EXPECT_EQ(parser.outDegrees[entry], 1u) << "parent of the OpPhi";
    EXPECT_EQ(parser.outDegrees[merge], 0u);
    EXPECT_EQ(parser.phis, std::vector<uint32_t>{parser.results[14]});
}

TEST(SpirvParser, RecordsSpecIdsAndTheSwitchConstant) {
    const std::vector<uint32_t> words = spirvtest::assemble(module(
        "OpDecorate %20 SpecId 4\nOpDecorate %21 SpecId 0\n%20 = OpSpecConstant %4 1\n%21 = OpSpecConstant %4 2\n"
        "%6 = OpTypeFloat 32\n%7 = OpConstant %6 1\n%8 = OpTypeInt 64 0\n%9 = OpConstant %8 5\n%13 = OpConstant %4 3",
        "OpSelectionMerge %12 None\nOpSwitch %13 %12 1 %12\n%12 = OpLabel\nOpReturn"));
    SpirvParser parser(words.data(), words.size() * 4);
    ASSERT_FALSE(parser.order.empty());
    // The table is indexed by SpecId and reaches to the highest one used, 4, so the ids between
    // hold empty entries.
    ASSERT_EQ(parser.specConstants.size(), 5u);
    for (uint32_t id = 1; id <= 3; id++) {
        EXPECT_EQ(parser.specConstants[id].constantInstruction, SpirvNone) << id;
        EXPECT_EQ(parser.specConstants[id].decorationInstruction, SpirvNone) << id;
    }
    // The ids are decorated in the order 4, 0, so a table filled in order of appearance instead of
    // by SpecId would fail here.
    EXPECT_EQ(parser.specConstants[4].constantInstruction, parser.results[20]);
    EXPECT_EQ(parser.specConstants[0].constantInstruction, parser.results[21]);
    ASSERT_EQ(parser.decorations.size(), 2u);
    EXPECT_EQ(parser.specConstants[4].decorationInstruction, parser.decorations[0]);
    EXPECT_EQ(parser.specConstants[0].decorationInstruction, parser.decorations[1]);
    // The float constant %7 is passed over, and so are the integer specialisation constants %20
    // and %21, although all three come earlier. The switch's own selector %13 comes later and is
    // not preferred.
    EXPECT_EQ(parser.switchConstantId, 9u) << "the first integer constant, though 64-bit";
}

TEST(SpirvParser, LoopCarryingItsCounterThroughAnOpPhiIsRefused) {
    const std::string source = R"(#version 450
layout(local_size_x = 1) in;
layout(std430, binding = 0) buffer Data { uint count; uint result; };
void main() {
    uint sum = 0u;
    for (uint i = 0u; i < count; i++) sum += i * 3u;
    result = sum;
})";
    // Unoptimised, the counter lives in a variable.
    const std::vector<uint32_t> variables = spirvtest::compileGlsl(source, spirvtest::Stage::Compute);
    SpirvParser parser;
    // A load names the variable and not the value last stored, so the counter forms no cycle here.
    // The branch back to the loop header forms none either.
    EXPECT_TRUE(parser.parse(variables.data(), variables.size() * 4));
    // Optimised, the loop header's OpPhi takes the incremented counter.
    const std::vector<uint32_t> phis = spirvtest::compileGlsl(source, spirvtest::Stage::Compute, true);
    bool parsed = true;
    // The OpPhi needs the incremented counter and the addition needs the OpPhi, so neither can be
    // placed before the other.
    EXPECT_EQ(parseMessage(parser, phis, phis.size() * 4, parsed),
              "Sorting shader failed, possibly due to a cyclic dependency in the instruction graph (possibly from "
              "loop operations).\n");
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(parser.phis.empty());
    // Instructions on the cycle, and those that depend on them, are left out of the order.
    EXPECT_LT(parser.order.size(), parser.instructions.size()) << "the partial order stays";
}

TEST(SpirvParser, ParsesTheRasterModulesIntoAConsistentGraph) {
    for (const spirvtest::RasterModule& m : spirvtest::rasterModules()) {
        SCOPED_TRACE(m.name);
        SpirvParser parser;
        ASSERT_TRUE(parser.parse(m.words, m.size));
        // Equal sizes mean that the sort placed every instruction, which a cycle would prevent.
        ASSERT_EQ(parser.order.size(), parser.instructions.size());
        // The draw state's five words are SpecIds 0 to 4.
        ASSERT_GE(parser.specConstants.size(), 5u);
        for (uint32_t id = 0; id < 5; id++) EXPECT_NE(parser.specConstants[id].constantInstruction, SpirvNone) << id;
        // Every edge runs forward in the order, and every result id maps to its definition.
        std::vector<uint32_t> position(parser.instructions.size());
        // The inverse of the order: position[i] is the place at which instruction i is evaluated.
        for (uint32_t i = 0; i < parser.order.size(); i++) position[parser.order[i]] = i;
        size_t edges = 0;
        for (uint32_t s = 0; s < parser.instructions.size(); s++) {
            // Edges of one source form a linked list through next, ended by a negative index.
            for (int32_t e = parser.instructions[s].firstEdge; e >= 0; e = parser.edges[e].next, edges++) {
                ASSERT_LT(position[s], position[parser.edges[e].target]);
            }
        }
        // Reaching as many edges as the table holds shows that none is missing from the lists.
        EXPECT_EQ(edges, parser.edges.size());
        for (uint32_t id = 0; id < parser.results.size(); id++) {
            if (parser.results[id] == SpirvNone) continue;
            const uint32_t* instruction = m.words + parser.instructions[parser.results[id]].wordIndex;
            bool hasResult = false, hasType = false;
            VE64::spirvResultAndType(instruction[0] & 0xFFFF, hasResult, hasType);
            ASSERT_TRUE(hasResult);
            // With a result type the id is word 2, as in OpIAdd; without one it is word 1, as in
            // OpLabel.
            ASSERT_EQ(instruction[hasType ? 2 : 1], id);
        }
    }
}

}  // namespace
