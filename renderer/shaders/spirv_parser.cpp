/*
 * Turns a block of SPIR-V words into tables and a dependency graph that can be walked in a stable
 * order. Parsing runs in three stages that stop at the first failure: one cuts the words into
 * instructions and records where each result id is defined, the next checks operands and links
 * definitions to users, and the last sorts the graph. The second stage needs the finished id
 * table, because labels, functions and phi values may be used before they are defined. The free
 * functions describe operand layout per opcode through constant tables, and the stages share the
 * parser's members, which hold instruction indices rather than pointers.
 */
#include "renderer/shaders/spirv_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "renderer/shaders/spirv_failures.h"
#include "renderer/shaders/spirv_words.h"

#include "spirv_opcode_names.h"

namespace VE64 {

namespace {

// Compared with words read in host byte order, so a module stored in the opposite byte order is
// refused too.
constexpr uint32_t SpirvMagic = 0x07230203u;
constexpr uint32_t SpirvMaxVersion = 0x00010600u;
// 4194303 in decimal. It caps the size of the id table and, further down, of the table indexed by
// SpecId.
constexpr uint32_t SpirvMaxIdBound = 0x3FFFFFu;
constexpr uint32_t DecorationSpecId = 1;

using spirv_words::HeaderWords;
using spirv_words::op;

// The accepted opcodes as inclusive ranges of numbers.
constexpr uint32_t SupportedRanges[][2] = {
    {1, 1},     {3, 3},     {5, 6},     {10, 12},   {14, 17},   {19, 30},   {32, 33},   {41, 44},
    {46, 46},   {50, 50},   {54, 57},   {59, 59},   {61, 62},   {65, 65},   {71, 72},   {79, 84},
    {86, 100},  {103, 103}, {106, 106}, {109, 112}, {124, 124}, {126, 152}, {154, 155}, {164, 191},
    {194, 205}, {207, 209}, {245, 255}, {400, 400},
};

// A row gives the word of the first operand, how many operands follow, and the step between them
// in words. `literal` is the position, counted from the first operand and starting at 0, of one
// operand that is not an id.
constexpr SpirvOperandRow row(uint32_t first, uint32_t count, uint32_t stride, uint32_t literal = SpirvNone,
                              bool literalIsString = false) {
    return {first, count, stride, literal, literalIsString};
}
// For instructions whose operand list has no fixed length, such as struct members or call
// arguments.
constexpr uint32_t All = SpirvAllOperands;

// Word 3 is the instruction set id, word 4 the literal instruction number (operand 1 of the row),
// and the arguments start at word 5.
constexpr SpirvOperandRow ExtInstRow = row(3, All, 1, 1);
// Operand 1 is the entry point's name. It spans a varying number of words, so the interface ids
// after it can only be found by measuring the string.
constexpr SpirvOperandRow EntryPointRow = row(2, All, 1, 1, true);
constexpr SpirvOperandRow Word1Row = row(1, 1, 1);
constexpr SpirvOperandRow Word2Row = row(2, 1, 1);
constexpr SpirvOperandRow TypeArrayRow = row(2, 2, 1);
constexpr SpirvOperandRow Word2AllRow = row(2, All, 1);
constexpr SpirvOperandRow UnaryRow = row(3, 1, 1);
constexpr SpirvOperandRow Word3AllRow = row(3, All, 1);
constexpr SpirvOperandRow Word4Row = row(4, 1, 1);
constexpr SpirvOperandRow StoreRow = row(1, 2, 1);
constexpr SpirvOperandRow BinaryRow = row(3, 2, 1);
// Image and coordinate come first, then the literal image operand mask at word 5, then the ids
// that belong to the mask. The depth-comparing and gather forms have one more id before the mask,
// hence literal 3 in the next row.
constexpr SpirvOperandRow SampleRow = row(3, All, 1, 2);
constexpr SpirvOperandRow DrefSampleRow = row(3, All, 1, 3);
constexpr SpirvOperandRow ImageWriteRow = row(1, All, 1, 3);
constexpr SpirvOperandRow TernaryRow = row(3, 3, 1);
constexpr SpirvOperandRow BitFieldInsertRow = row(3, 4, 1);
// Visits only the values, at words 3, 5, 7 and so on. The parent labels between them are linked
// separately in buildGraph.
constexpr SpirvOperandRow PhiRow = row(3, All, 2);

// Covers the merge block and the continue target; the loop control literals that follow are not
// labels.
constexpr SpirvOperandRow LoopMergeLabels = row(1, 2, 1);
constexpr SpirvOperandRow SingleLabel = row(1, 1, 1);
constexpr SpirvOperandRow BranchConditionalLabels = row(2, 2, 1);
// The default label is at word 2, then literal and label alternate. With 7 words the labels are at
// 2, 4 and 6, and the literals at 3 and 5 are stepped over.
constexpr SpirvOperandRow SwitchLabels = row(2, All, 2);

using spirv_failures::fail;
using spirv_failures::failf;

// The words an instruction of an accepted opcode holds at least: word 0 and its
// fixed operands (a string operand takes at least one word). The operand walks
// and the optimiser read these words without testing the word count again.
struct MinimumWords {
    uint32_t first, last, words;
};
// Must stay in ascending order, since the lookup stops at the first entry that starts past the
// opcode. An accepted opcode left out would get only the result-word minimum, and its operands
// could then be read past its end. Example: 128 to 152 need 5 words, being word 0, type, result
// and two operands.
constexpr MinimumWords MinimumWordCounts[] = {
    {1, 1, 3},     {3, 3, 3},     {5, 5, 3},     {6, 6, 4},     {10, 10, 2},   {11, 11, 3},   {12, 12, 5},
    {14, 14, 3},   {15, 15, 4},   {16, 16, 3},   {17, 17, 2},   {19, 20, 2},   {21, 21, 4},   {22, 22, 3},
    {23, 24, 4},   {25, 25, 9},   {26, 26, 2},   {27, 27, 3},   {28, 28, 4},   {29, 29, 3},   {30, 30, 2},
    {32, 32, 4},   {33, 33, 3},   {41, 42, 3},   {43, 43, 4},   {44, 44, 3},   {46, 46, 3},   {50, 50, 4},
    {54, 54, 5},   {55, 55, 3},   {56, 56, 1},   {57, 57, 4},   {59, 59, 4},   {61, 61, 4},   {62, 62, 3},
    {65, 65, 4},   {71, 71, 3},   {72, 72, 4},   {79, 79, 5},   {80, 80, 3},   {81, 81, 4},   {82, 82, 5},
    {83, 84, 4},   {86, 87, 5},   {88, 88, 7},   {89, 89, 6},   {90, 90, 8},   {91, 91, 5},   {92, 92, 7},
    {93, 93, 6},   {94, 94, 8},   {95, 95, 5},   {96, 97, 6},   {98, 98, 5},   {99, 100, 4},  {103, 103, 5},
    {106, 106, 4}, {109, 112, 4}, {124, 124, 4}, {126, 127, 4}, {128, 152, 5}, {154, 155, 4}, {164, 167, 5},
    {168, 168, 4}, {169, 169, 6}, {170, 191, 5}, {194, 199, 5}, {200, 200, 4}, {201, 201, 7}, {202, 203, 6},
    {204, 205, 4}, {207, 209, 4}, {245, 245, 3}, {246, 246, 4}, {247, 247, 3}, {248, 249, 2}, {250, 250, 4},
    {251, 251, 3}, {252, 253, 1}, {254, 254, 2}, {255, 255, 1}, {400, 400, 4},
};

}  // namespace

// Opcode 129 passes the earlier entries and matches {128, 152, 5}, giving 5. Opcode 13 lies in a
// gap, so the loop breaks at {14, 14, 3} and the answer comes from the result flags.
uint32_t spirvMinimumWordCount(uint32_t opcode) {
    for (const MinimumWords& entry : MinimumWordCounts) {
        if (opcode < entry.first) break;
        if (opcode <= entry.last) return entry.words;
    }
    // An opcode this parser does not accept is refused by name later; until then
    // only its result words are read.
    bool hasResult = false, hasResultType = false;
    spirvResultAndType(opcode, hasResult, hasResultType);
    return hasResult ? (hasResultType ? 3 : 2) : 1;
}

// Relies on the ranges being sorted: opcode 13 is past {10, 12} and below {14, 17}, so the search
// ends there with false.
bool isSupportedOpcode(uint32_t opcode) {
    for (const auto& range : SupportedRanges) {
        if (opcode < range[0]) return false;
        if (opcode <= range[1]) return true;
    }
    return false;
}

// Describes only operands that are ids of values, types or functions. The result type, branch
// targets and phi parents are left out because buildGraph links them itself. Null means there is
// nothing of this kind to visit, as for OpConstant, whose operands are literals.
const SpirvOperandRow* getIdOperands(uint32_t opcode) {
    using spv::Op;
    if (opcode >= op(Op::OpIAdd) && opcode <= op(Op::OpSMulExtended)) return &BinaryRow;
    if (opcode >= op(Op::OpIEqual) && opcode <= op(Op::OpFUnordGreaterThanEqual)) return &BinaryRow;
    switch (static_cast<Op>(opcode)) {
    case Op::OpExtInst: return &ExtInstRow;
    case Op::OpEntryPoint: return &EntryPointRow;
    case Op::OpExecutionMode:
    case Op::OpDecorate:
    case Op::OpMemberDecorate:
    case Op::OpBranchConditional:
    case Op::OpSwitch:
    case Op::OpReturnValue: return &Word1Row;
    case Op::OpTypeVector:
    case Op::OpTypeImage:
    case Op::OpTypeSampledImage:
    case Op::OpTypeRuntimeArray: return &Word2Row;
    case Op::OpTypeArray: return &TypeArrayRow;
    case Op::OpTypeStruct:
    case Op::OpTypeFunction: return &Word2AllRow;
    // The storage class sits at word 2, so the pointed-to type is at word 3, where the value
    // instructions below keep their operand.
    case Op::OpTypePointer:
    case Op::OpLoad:
    case Op::OpCompositeExtract:
    case Op::OpCopyObject:
    case Op::OpTranspose:
    case Op::OpImage:
    case Op::OpImageQueryLevels:
    case Op::OpConvertFToU:
    case Op::OpConvertFToS:
    case Op::OpConvertSToF:
    case Op::OpConvertUToF:
    case Op::OpBitcast:
    case Op::OpSNegate:
    case Op::OpFNegate:
    case Op::OpAny:
    case Op::OpAll:
    case Op::OpLogicalNot:
    case Op::OpNot:
    case Op::OpBitReverse:
    case Op::OpBitCount:
    case Op::OpDPdx:
    case Op::OpDPdy:
    case Op::OpFwidth:
    case Op::OpCopyLogical: return &UnaryRow;
    case Op::OpConstantComposite:
    case Op::OpFunctionCall:
    case Op::OpAccessChain:
    case Op::OpCompositeConstruct: return &Word3AllRow;
    // Word 3 holds a literal for both, the function control or the storage class. Word 4 is the
    // function type or the variable's initializer; the initializer is optional, so a variable may
    // have just 4 words.
    case Op::OpFunction:
    case Op::OpVariable: return &Word4Row;
    case Op::OpStore: return &StoreRow;
    // The component or index literals after the two ids must not be taken for ids, so the row
    // stops at two.
    case Op::OpVectorShuffle:
    case Op::OpCompositeInsert:
    case Op::OpSampledImage:
    case Op::OpImageQuerySizeLod:
    case Op::OpLogicalEqual:
    case Op::OpLogicalNotEqual:
    case Op::OpLogicalOr:
    case Op::OpLogicalAnd:
    case Op::OpShiftRightLogical:
    case Op::OpShiftRightArithmetic:
    case Op::OpShiftLeftLogical:
    case Op::OpBitwiseOr:
    case Op::OpBitwiseXor:
    case Op::OpBitwiseAnd: return &BinaryRow;
    case Op::OpImageSampleImplicitLod:
    case Op::OpImageSampleExplicitLod:
    case Op::OpImageSampleProjImplicitLod:
    case Op::OpImageSampleProjExplicitLod:
    case Op::OpImageFetch:
    case Op::OpImageRead: return &SampleRow;
    case Op::OpImageSampleDrefImplicitLod:
    case Op::OpImageSampleDrefExplicitLod:
    case Op::OpImageSampleProjDrefImplicitLod:
    case Op::OpImageSampleProjDrefExplicitLod:
    case Op::OpImageGather:
    case Op::OpImageDrefGather: return &DrefSampleRow;
    case Op::OpImageWrite: return &ImageWriteRow;
    case Op::OpSelect:
    case Op::OpBitFieldSExtract:
    case Op::OpBitFieldUExtract: return &TernaryRow;
    case Op::OpBitFieldInsert: return &BitFieldInsertRow;
    case Op::OpPhi: return &PhiRow;
    default: return nullptr;
    }
}

// Kept apart from the id operands because their edges run the other way: from the branch or merge
// instruction to the label it names.
const SpirvOperandRow* getLabelOperands(uint32_t opcode) {
    switch (static_cast<spv::Op>(opcode)) {
    case spv::Op::OpLoopMerge: return &LoopMergeLabels;
    case spv::Op::OpSelectionMerge:
    case spv::Op::OpBranch: return &SingleLabel;
    case spv::Op::OpBranchConditional: return &BranchConditionalLabels;
    case spv::Op::OpSwitch: return &SwitchLabels;
    default: return nullptr;
    }
}

// Returns the word after the literal. The name "main" at word 3 fills that word and has its zero
// byte in word 4, so the result is 5.
uint32_t skipLiteralOperand(const uint32_t* instruction, uint32_t wordCount, uint32_t position, bool isString) {
    if (!isString) return position + 1;
    // The string's words up to the one holding its terminating zero byte, which is
    // (length + 4) / 4 words; an unterminated string ends with the instruction.
    for (uint32_t p = position; p < wordCount; p++) {
        uint8_t bytes[4];
        // Testing for a zero in any of the four bytes gives the same answer in either byte order.
        memcpy(bytes, &instruction[p], 4);
        if (bytes[0] == 0 || bytes[1] == 0 || bytes[2] == 0 || bytes[3] == 0) return p + 1;
    }
    return wordCount;
}

void spirvResultAndType(uint32_t opcode, bool& hasResult, bool& hasResultType) {
    spv::HasResultAndType(static_cast<spv::Op>(opcode), &hasResult, &hasResultType);
}

// A linear search, used here only to word an error message. An opcode without an entry gives a
// printable text, not null.
const char* spirvOpcodeName(uint32_t opcode) {
    for (const SpirvOpcodeName& entry : spirvOpcodeNames) {
        if (entry.opcode == opcode) return entry.name;
    }
    return "Unknown";
}

// Lets one parser be used for several modules. Most tables keep their capacity for the next parse.
void SpirvParser::clear() {
    words = nullptr;
    wordCount = 0;
    instructions.clear();
    inDegrees.clear();
    outDegrees.clear();
    order.clear();
    results.clear();
    specConstants.clear();
    decorations.clear();
    phis.clear();
    edges.clear();
    switchConstantId = SpirvNone;
}

// Puts the edge at the front of the source's list, so a list is walked newest first. Links are
// indices into `edges` and stay valid when the vector grows. Repeated edges are kept: an add of x
// to itself gives two edges from x, which the in-degree counts match.
void SpirvParser::addEdge(uint32_t source, uint32_t target) {
    edges.push_back({target, instructions[source].firstEdge});
    instructions[source].firstEdge = static_cast<int32_t>(edges.size() - 1);
}

// The data is not copied: `words` points into the caller's buffer, which must stay alive and
// unchanged while the tables are in use. After a failure the tables hold whatever was built so
// far.
bool SpirvParser::parse(const void* data, size_t size) {
    clear();
    return parseWords(data, size) && buildGraph() && sortInstructions();
}

bool SpirvParser::parseWords(const void* data, size_t size) {
    words = static_cast<const uint32_t*>(data);
    // One to three bytes left over at the end are ignored.
    wordCount = size / 4;
    if (size < HeaderWords * 4) return fail("Not enough words in SPIR-V.");
    if (words[0] != SpirvMagic) return fail("Invalid SPIR-V Magic Number on header.");
    if (words[1] > SpirvMaxVersion) {
        return failf("SPIR-V Version is too new for the library. Max version for the library is 0x%X.",
                     SpirvMaxVersion);
    }
    const uint32_t idBound = words[3];
    // The tables are sized by the id bound: one above SPIR-V's universal limit would
    // allocate gigabytes for a module of a few words.
    if (idBound > SpirvMaxIdBound) return failf("SPIR-V Parsing error. Invalid ID bound: %u.", idBound);
    results.assign(idBound, SpirvNone);
    // The capacity may come from a larger module parsed earlier; this gives the excess back.
    results.shrink_to_fit();
    // Only an estimate. Instructions without a result, such as stores, can make the list longer
    // than the id bound.
    instructions.reserve(idBound);
    edges.reserve(idBound);

    // The position has 64 bits, so adding a word count to it cannot wrap around in the bounds
    // check below.
    for (uint64_t position = HeaderWords; position < wordCount;) {
        const uint32_t word0 = words[position];
        const uint32_t count = word0 >> 16;
        const uint32_t opcode = word0 & 0xFFFFu;
        bool hasResult = false, hasResultType = false;
        spirvResultAndType(opcode, hasResult, hasResultType);
        const uint32_t resultWord = hasResultType ? 2 : 1;
        // Refused here, since the walk would never move on or would read past the
        // instruction or the module: an instruction ending past the module, or one
        // shorter than its fixed operands (a word count of 0 among them).
        if (count < spirvMinimumWordCount(opcode) || position + count > wordCount) {
            return failf("SPIR-V Parsing error. Invalid word count %u of the instruction at word %u.", count,
                         static_cast<uint32_t>(position));
        }
        const uint32_t index = static_cast<uint32_t>(instructions.size());
        if (hasResult) {
            // In bounds because the minimum word count includes the result word. The id still
            // needs its own check, as it indexes `results`; with an id bound of 0 every result is
            // refused.
            const uint32_t id = words[position + resultWord];
            if (id >= idBound) return failf("SPIR-V Parsing error. Invalid Result ID: %u.", id);
            results[id] = index;
        }
        if (opcode == op(spv::Op::OpDecorate) || opcode == op(spv::Op::OpMemberDecorate)) {
            decorations.push_back(index);
        } else if (opcode == op(spv::Op::OpPhi)) {
            phis.push_back(index);
        }
        // -1 marks an empty edge list.
        instructions.push_back({static_cast<uint32_t>(position), -1});
        position += count;
    }
    return true;
}

// Edges point from what must be handled first to what depends on it. Each id is checked against
// the table before it is used as an index.
bool SpirvParser::buildGraph() {
    const uint32_t resultCount = static_cast<uint32_t>(results.size());
    auto defined = [&](uint32_t id) { return id < resultCount && results[id] != SpirvNone; };
    bool hasSwitch = false;
    for (uint32_t index = 0; index < instructions.size(); index++) {
        const uint32_t* instruction = words + instructions[index].wordIndex;
        const uint32_t count = instruction[0] >> 16;
        const uint32_t opcode = instruction[0] & 0xFFFFu;
        if (!isSupportedOpcode(opcode)) return failf("%s is not supported yet.", spirvOpcodeName(opcode));

        bool hasResult = false, hasResultType = false;
        spirvResultAndType(opcode, hasResult, hasResultType);
        if (hasResultType) {
            const uint32_t type = instruction[1];
            if (type >= resultCount) return failf("SPIR-V Parsing error. Invalid Type ID: %u.", type);
            if (results[type] == SpirvNone) return failf("SPIR-V Parsing error. Result %u is not valid.", type);
            addEdge(results[type], index);
            // Remembers the first constant with an integer type, to stand in when a switch is
            // replaced. The type was checked just above, so its instruction can be read here.
            if (opcode == op(spv::Op::OpConstant) && switchConstantId == SpirvNone &&
                (words[instructions[results[type]].wordIndex] & 0xFFFFu) == op(spv::Op::OpTypeInt)) {
                switchConstantId = instruction[2];
            }
        }

        // The visitor cannot leave the walk early, so this flag turns the remaining calls into
        // no-ops and keeps the output to a single message.
        bool valid = true;
        forEachIdOperand(instruction, [&](uint32_t id) {
            if (!valid) return;
            if (id >= resultCount) {
                valid = failf("SPIR-V Parsing error. Invalid Operand ID: %u.", id);
            } else if (results[id] == SpirvNone) {
                valid = failf("SPIR-V Parsing error. Result %u is not valid.", id);
            } else {
                addEdge(results[id], index);
            }
        });
        forEachLabelOperand(instruction, [&](uint32_t id) {
            if (!valid) return;
            if (!defined(id)) {
                valid = failf("SPIR-V Parsing error. Invalid Operand ID: %u.", id);
            } else {
                // The reverse of the operand edges: a label sorts after the branches and merges
                // that name it.
                addEdge(index, results[id]);
            }
        });
        if (!valid) return false;

        // OpDecorate may have just 3 words, so the length is tested before the SpecId in word 3 is
        // read.
        if (opcode == op(spv::Op::OpDecorate) && count >= 4 && instruction[2] == DecorationSpecId) {
            const uint32_t target = instruction[1];
            if (!defined(target)) return failf("SPIR-V Parsing error. Invalid Operand ID: %u.", target);
            const uint32_t specId = instruction[3];
            // The table is indexed by SpecId: one as large as the id limit at most.
            if (specId > SpirvMaxIdBound) return failf("SPIR-V Parsing error. Invalid SpecId: %u.", specId);
            // The table grows on demand: SpecId 7 arriving first makes 8 entries, and 0 to 6 keep
            // their default value. A repeated SpecId overwrites the earlier entry.
            if (specConstants.size() <= specId) specConstants.resize(static_cast<size_t>(specId) + 1);
            specConstants[specId] = {results[target], index};
        } else if (opcode == op(spv::Op::OpSwitch)) {
            hasSwitch = true;
        } else if (opcode == op(spv::Op::OpPhi) && count >= 4) {
            // A phi of 7 words has parents at words 4 and 6. These edges place the phi after the
            // labels of its predecessors, in addition to the values it selects from.
            for (uint32_t position = 4; position < count; position += 2) {
                const uint32_t parent = instruction[position];
                if (!defined(parent)) return failf("SPIR-V Parsing error. Invalid Parent ID: %u.", parent);
                addEdge(results[parent], index);
            }
        }
    }
    if (hasSwitch && switchConstantId == SpirvNone) {
        return fail(
            "Unable to find an OpConstantInt to use as replacement for switches. Adding this instruction "
            "automatically is not supported yet.");
    }
    return true;
}

bool SpirvParser::sortInstructions() {
    const size_t count = instructions.size();
    // These counts are kept as members and left intact; the sort below uses up its own copy.
    inDegrees.assign(count, 0);
    outDegrees.assign(count, 0);
    for (uint32_t source = 0; source < count; source++) {
        for (int32_t e = instructions[source].firstEdge; e >= 0; e = edges[e].next) {
            inDegrees[edges[e].target]++;
            outDegrees[source]++;
        }
    }

    // Kahn's algorithm over a working copy of the in-degrees.
    std::vector<uint32_t> remaining = inDegrees;
    std::vector<uint32_t> stack;
    // An instruction's count reaches zero once, so it is pushed at most once and the stack never
    // outgrows this.
    stack.reserve(count);
    for (uint32_t i = 0; i < count; i++) {
        if (remaining[i] == 0) stack.push_back(i);
    }
    order.reserve(count);
    while (!stack.empty()) {
        const uint32_t top = stack.back();
        stack.pop_back();
        order.push_back(top);
        for (int32_t e = instructions[top].firstEdge; e >= 0; e = edges[e].next) {
            if (--remaining[edges[e].target] == 0) stack.push_back(edges[e].target);
        }
    }
    // Instructions on a cycle, or behind one, never drop to zero and are missing from the order. A
    // loop counter phi does this: the phi needs the incremented value, which in turn needs the
    // phi.
    if (order.size() < count) {
        return fail(
            "Sorting shader failed, possibly due to a cyclic dependency in the instruction graph (possibly "
            "from loop operations).");
    }

    // The level of an instruction is the length of the longest dependency path
    // ending at it; the final order is by level, then by index.
    std::vector<uint32_t> levels(count, 0);
    // Needs the topological order: by the time a source is reached its own level is final. An
    // integer type is at level 0, a constant of that type at 1, and an add of two such constants
    // at 2.
    for (uint32_t source : order) {
        for (int32_t e = instructions[source].firstEdge; e >= 0; e = edges[e].next) {
            levels[edges[e].target] = std::max(levels[edges[e].target], levels[source] + 1);
        }
    }
    // Still a valid dependency order, because an edge's target has a higher level than its source.
    // Breaking ties by index makes the result independent of the order in which the stack was
    // emptied.
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return levels[a] != levels[b] ? levels[a] < levels[b] : a < b; });
    return true;
}

}  // namespace VE64
