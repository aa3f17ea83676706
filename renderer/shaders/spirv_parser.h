#pragma once
// The analysis of a SPIR-V module that specialisation reads: an index of its
// instructions, the defining instruction of every result id, the dependency graph
// between instructions with their in- and out-degrees, the SpecId table and an
// evaluation order in which every instruction comes after what it depends on.
// The parser accepts a fixed subset of SPIR-V (see `isSupportedOpcode`) and keeps
// the caller's words without copying them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VE64 {

// Stands for "none" in every index and id of the parser and the optimiser.
inline constexpr uint32_t SpirvNone = 0xFFFFFFFFu;

struct SpirvInstruction {
    uint32_t wordIndex;  // position of the instruction's word 0 in the module
    int32_t firstEdge;   // newest edge leaving the instruction, -1 when none
};

struct SpirvEdge {
    uint32_t target;  // instruction at which the edge ends
    int32_t next;     // next older edge leaving the same instruction, -1 at the end
};

struct SpirvSpecIdEntry {
    uint32_t constantInstruction = SpirvNone;    // instruction whose result carries the SpecId
    uint32_t decorationInstruction = SpirvNone;  // the OpDecorate naming it
};

// One row of the id-operand or label-operand tables: operands from word `first`,
// `stride` words apart, at most `count` of them (`SpirvAllOperands`: up to the end
// of the instruction). `literal` is the number of the one literal operand among
// the id operands (SpirvNone when there is none), a string when `literalIsString`.
inline constexpr uint32_t SpirvAllOperands = 0xFFFFFFFFu;
struct SpirvOperandRow {
    uint32_t first;
    uint32_t count;
    uint32_t stride;
    uint32_t literal;
    bool literalIsString;
};

bool isSupportedOpcode(uint32_t opcode);
// The id-operand row of an opcode, null when it has no id operands.
const SpirvOperandRow* getIdOperands(uint32_t opcode);
// The label-operand row of a merge or branch instruction, null for other opcodes.
const SpirvOperandRow* getLabelOperands(uint32_t opcode);
// The position after the literal operand at `position` of an instruction of
// `wordCount` words: one word, or a string's words with its terminating zero byte.
uint32_t skipLiteralOperand(const uint32_t* instruction, uint32_t wordCount, uint32_t position,
                            bool isString);
// Whether the opcode has a result id and a result type, from the SPIR-V headers.
void spirvResultAndType(uint32_t opcode, bool& hasResult, bool& hasResultType);

// The fewest words an instruction of the opcode holds: word 0 and its fixed operands.
uint32_t spirvMinimumWordCount(uint32_t opcode);
// The opcode's name from the SPIR-V grammar, "Unknown" for a number it does not name.
const char* spirvOpcodeName(uint32_t opcode);

// Calls `f(id)` for every id operand of the instruction at `instruction` (its word 0)
// by the row of its opcode, literal operands skipped.
template <typename F>
void forEachIdOperand(const uint32_t* instruction, F&& f) {
    const uint32_t wordCount = instruction[0] >> 16;
    const SpirvOperandRow* row = getIdOperands(instruction[0] & 0xFFFFu);
    if (row == nullptr) return;
    uint32_t position = row->first;
    for (uint32_t k = 0; k < row->count; k++) {
        if (k == row->literal) {
            position = skipLiteralOperand(instruction, wordCount, position, row->literalIsString);
            continue;
        }
        if (position >= wordCount) break;
        f(instruction[position]);
        position += row->stride;
    }
}

// Calls `f(id)` for every label operand of a merge or branch instruction.
template <typename F>
void forEachLabelOperand(const uint32_t* instruction, F&& f) {
    const uint32_t wordCount = instruction[0] >> 16;
    const SpirvOperandRow* row = getLabelOperands(instruction[0] & 0xFFFFu);
    if (row == nullptr) return;
    uint32_t position = row->first;
    for (uint32_t k = 0; k < row->count && position < wordCount; k++) {
        f(instruction[position]);
        position += row->stride;
    }
}

class SpirvParser {
public:
    const uint32_t* words = nullptr;
    uint64_t wordCount = 0;
    std::vector<SpirvInstruction> instructions;
    std::vector<uint32_t> inDegrees;
    std::vector<uint32_t> outDegrees;
    std::vector<uint32_t> order;
    std::vector<uint32_t> results;
    std::vector<SpirvSpecIdEntry> specConstants;
    std::vector<uint32_t> decorations;
    std::vector<uint32_t> phis;
    std::vector<SpirvEdge> edges;
    uint32_t switchConstantId = SpirvNone;

    SpirvParser() = default;
    SpirvParser(const void* data, size_t size) { parse(data, size); }

    // Analyses `size` bytes of module words; false after one message on stderr.
    bool parse(const void* data, size_t size);
    void clear();

    void addEdge(uint32_t source, uint32_t target);

private:
    bool parseWords(const void* data, size_t size);
    bool buildGraph();
    bool sortInstructions();
};

}  // namespace VE64
