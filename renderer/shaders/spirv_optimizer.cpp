/*
 * Specialises a parsed SPIR-V module into a smaller one. The words are copied to the output and
 * specialisation constants become ordinary ones; when optimising, integer and boolean results are
 * then folded in the parser's order, and a branch whose condition became known loses its untaken
 * side along with the blocks and values only that side used. Everything is edited in place:
 * dropped words are overwritten with a marker and nothing moves until the last step, so the
 * parser's instruction and word indices stay valid throughout. The parser is only read; in-degrees
 * and use counts are copied per run and counted down.
 */
#include "renderer/shaders/spirv_optimizer.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "renderer/shaders/spirv_failures.h"
#include "renderer/shaders/spirv_words.h"

namespace VE64 {

namespace {

using spv::Op;
using spirv_words::HeaderWords;
using spirv_words::op;

// Marks a dropped word. Only an instruction's first word is tested for it, so a literal 0xFFFFFFFF
// further in does no harm. Read as a header it would give opcode 0xFFFF and a count of 65535
// words, hence the presence test before a count is used.
constexpr uint32_t Removed = 0xFFFFFFFFu;

// Relies on the SPIR-V numbering, where OpBranch (249) to OpUnreachable (255) are consecutive; a
// removed word's opcode 0xFFFF falls outside the range.
bool isTerminator(uint32_t opcode) { return opcode >= op(Op::OpBranch) && opcode <= op(Op::OpUnreachable); }
// Dropped by compactInstructions when optimising, which also keeps an OpName from outliving the id
// it names.
bool isDebugInstruction(uint32_t opcode) {
    return opcode == op(Op::OpSource) || opcode == op(Op::OpName) || opcode == op(Op::OpMemberName);
}

using spirv_failures::fail;
using spirv_failures::failf;

// The tables and work lists of a run: one set per thread, their capacity kept from
// run to run.
struct Scratch {
    // Remaining references to a label, indexed by the instruction index of its OpLabel, not by its
    // id.
    std::vector<uint32_t> inDegrees;
    // Remaining uses of a result, also indexed by the defining instruction's index.
    std::vector<uint32_t> useCounts;
    // What is known of each result, indexed by result id, unlike the two tables above.
    std::vector<SpirvValue> resultValues;
    std::vector<uint32_t> droppedValues;
    std::vector<uint32_t> conditions;
    std::vector<uint32_t> labels;
    std::vector<uint32_t> operands;
};
thread_local Scratch scratch;

class Run {
public:
    Run(const SpirvParser& parser, std::vector<uint8_t>& output, bool optimize)
        : parser_(parser), output_(output), optimize_(optimize), s_(scratch) {}

    // Constants are patched first so that folding sees them as plain OpConstants, and compaction
    // comes last because it breaks the parser's word indices. Without optimisation only the
    // patching, the phi pass and the compaction run. On false the output holds an unfinished
    // working copy.
    bool run(const SpirvSpecConstant* constants, uint32_t count) {
        prepare();
        if (!patchSpecConstants(constants, count)) return false;
        if (optimize_) {
            if (!resolveOperations()) return false;
            removeDeadDecorations();
        }
        if (!resolvePhis()) return false;
        compactInstructions();
        return true;
    }

private:
    const SpirvParser& parser_;
    std::vector<uint8_t>& output_;
    bool optimize_;
    Scratch& s_;
    uint32_t* w_ = nullptr;  // the working copy's words

    // The pointer comes from the parser's original word index, so it is good only between prepare
    // and compactInstructions.
    uint32_t* at(uint32_t index) const { return w_ + parser_.instructions[index].wordIndex; }
    bool present(uint32_t index) const { return at(index)[0] != Removed; }
    static uint32_t opcodeOf(const uint32_t* instruction) { return instruction[0] & 0xFFFFu; }
    static uint32_t countOf(const uint32_t* instruction) { return instruction[0] >> 16; }
    // Maps a result id to the index of its defining instruction, or SpirvNone for an id beyond the
    // table.
    uint32_t definition(uint32_t id) const {
        return id < parser_.results.size() ? parser_.results[id] : SpirvNone;
    }

    void prepare() {
        s_.resultValues.assign(parser_.results.size(), SpirvValue{});
        s_.inDegrees.assign(parser_.inDegrees.begin(), parser_.inDegrees.end());
        s_.useCounts.assign(parser_.outDegrees.begin(), parser_.outDegrees.end());
        output_.resize(parser_.wordCount * 4);
        // The output is resized before this copy, so the parser's words must not live in the
        // output vector.
        if (!output_.empty()) memcpy(output_.data(), parser_.words, output_.size());
        w_ = reinterpret_cast<uint32_t*>(output_.data());
    }

    // The length is read before the loop because the first write destroys the header. The
    // instruction must still be present.
    void removeInstruction(uint32_t index) {
        uint32_t* instruction = at(index);
        const uint32_t count = countOf(instruction);
        for (uint32_t i = 0; i < count; i++) instruction[i] = Removed;
    }

    bool patchSpecConstants(const SpirvSpecConstant* constants, uint32_t count) {
        for (uint32_t c = 0; c < count; c++) {
            const SpirvSpecConstant& constant = constants[c];
            // Ids the module does not declare are skipped, so one list of constants can serve
            // modules that use only some of them.
            if (constant.specId >= parser_.specConstants.size()) continue;
            const SpirvSpecIdEntry& entry = parser_.specConstants[constant.specId];
            if (entry.constantInstruction == SpirvNone) continue;
            uint32_t* instruction = at(entry.constantInstruction);
            const uint32_t opcode = opcodeOf(instruction);
            const uint32_t n = countOf(instruction);
            if (opcode == op(Op::OpSpecConstant)) {
                if (n < 4) return fail("Optimization error. Specialization constant has less words than expected.");
                // Header, type and result id take three words and the rest is the value: a 32-bit
                // constant has n = 4 and needs one value word, a 64-bit one n = 5 and two.
                if (constant.values.size() != n - 3) {
                    return failf(
                        "Optimization error. Value count for specialization constant %u differs from the expected "
                        "size.",
                        constant.specId);
                }
                // OpConstant has the same layout and length as OpSpecConstant, so only the opcode
                // and value words change. A spec id listed twice fails on its second turn, since
                // the opcode is by then no longer a specialisation one.
                instruction[0] = (n << 16) | op(Op::OpConstant);
                for (uint32_t i = 0; i < n - 3; i++) instruction[3 + i] = constant.values[i];
            } else if (opcode == op(Op::OpSpecConstantTrue) || opcode == op(Op::OpSpecConstantFalse)) {
                // An empty value list counts as false.
                const bool value = !constant.values.empty() && constant.values[0] != 0;
                instruction[0] = (n << 16) | op(value ? Op::OpConstantTrue : Op::OpConstantFalse);
            } else {
                return failf("Optimization error. Can't patch opCode %u.", opcode);
            }
            // A SpecId decoration may only target a specialisation constant, which this no longer
            // is.
            removeInstruction(entry.decorationInstruction);
        }
        return true;
    }

    // Walks the parser's order, in which operands must come before their users, phis excepted.
    // Results are only recorded in resultValues; the instructions themselves stay as they are, and
    // the recorded values take effect through foldBranch. Blocks cut by an earlier fold are passed
    // over, so one fold can make later ones possible.
    bool resolveOperations() {
        for (uint32_t index : parser_.order) {
            if (!present(index)) continue;
            uint32_t* instruction = at(index);
            const uint32_t opcode = opcodeOf(instruction);
            bool hasResult = false, hasResultType = false;
            spirvResultAndType(opcode, hasResult, hasResultType);
            if (hasResult) {
                const bool phi = opcode == op(Op::OpPhi);
                // Trimmed before its operands are looked at, so that a value arriving over a dead
                // edge does not make the phi dynamic.
                if (phi && !resolvePhi(index)) return false;
                bool dynamic = false;
                uint32_t unsolved = SpirvNone;
                forEachIdOperand(instruction, [&](uint32_t id) {
                    if (dynamic || unsolved != SpirvNone) return;
                    const uint32_t state = id < s_.resultValues.size() ? s_.resultValues[id].state
                                                                       : SpirvValue::Unsolved;
                    if (state == SpirvValue::Dynamic) {
                        dynamic = true;
                    } else if (state == SpirvValue::Unsolved && !phi) {
                        // A phi may name a value defined later, such as one carried round a loop;
                        // for other instructions an unsolved operand means the order is broken.
                        unsolved = id;
                    }
                });
                if (unsolved != SpirvNone) {
                    return failf("Error in resolution of the operations. Operand %u was not solved.", unsolved);
                }
                // The result id follows the result type when there is one, otherwise the header.
                const uint32_t resultId = instruction[hasResultType ? 2 : 1];
                s_.resultValues[resultId] = dynamic ? SpirvValue{SpirvValue::Dynamic, 0} : evaluateResult(instruction);
            } else if (opcode == op(Op::OpBranchConditional) || opcode == op(Op::OpSwitch)) {
                foldBranch(index);
            }
        }
        return true;
    }

    SpirvValue value(uint32_t id) const {
        return id < s_.resultValues.size() ? s_.resultValues[id] : SpirvValue{};
    }

    SpirvValue evaluateResult(const uint32_t* instruction) const {
        const uint32_t opcode = opcodeOf(instruction);
        const uint32_t count = countOf(instruction);
        // Operands start at word 3, after header, type and result id. For OpConstant word 3 is a
        // literal that gets looked up here as if it were an id, which is why value() checks the
        // range; the outcome is not used in that case.
        const uint32_t a = count > 3 ? value(instruction[3]).value : 0;
        const uint32_t b = count > 4 ? value(instruction[4]).value : 0;
        const int32_t sa = static_cast<int32_t>(a), sb = static_cast<int32_t>(b);
        const auto constant = [](uint32_t v) { return SpirvValue{SpirvValue::Constant, v}; };
        const SpirvValue dynamic{SpirvValue::Dynamic, 0};
        switch (static_cast<Op>(opcode)) {
        case Op::OpConstantTrue: return constant(1);
        case Op::OpConstantFalse: return constant(0);
        case Op::OpConstant: {
            const uint32_t type = definition(instruction[1]);
            if (type == SpirvNone || count < 4) return dynamic;
            const uint32_t* typeInstruction = at(type);
            // Only 32-bit integers are tracked. Floats and other widths become dynamic, and so
            // does whatever is computed from them.
            if (opcodeOf(typeInstruction) == op(Op::OpTypeInt) && countOf(typeInstruction) > 2 &&
                typeInstruction[2] == 32) {
                return constant(instruction[3]);
            }
            return dynamic;
        }
        case Op::OpBitcast: return constant(a);
        // Unsigned arithmetic wraps as the shader's does: 0xFFFFFFFF + 1 gives 0.
        case Op::OpIAdd: return constant(a + b);
        case Op::OpISub: return constant(a - b);
        case Op::OpIMul: return constant(a * b);
        // Division by 0, and INT_MIN / -1, would fault on the host: their value is
        // left to the shader.
        case Op::OpUDiv: return b == 0 ? dynamic : constant(a / b);
        case Op::OpSDiv:
            if (b == 0 || (sa == INT32_MIN && sb == -1)) return dynamic;
            return constant(static_cast<uint32_t>(sa / sb));
        case Op::OpLogicalEqual: return constant((a != 0) == (b != 0));
        case Op::OpLogicalNotEqual: return constant((a != 0) != (b != 0));
        case Op::OpLogicalOr: return constant(a != 0 || b != 0);
        case Op::OpLogicalAnd: return constant(a != 0 && b != 0);
        case Op::OpLogicalNot: return constant(a == 0);
        case Op::OpSelect:
            if (count < 6) return dynamic;
            return a != 0 ? value(instruction[4]) : value(instruction[5]);
        case Op::OpIEqual: return constant(a == b);
        case Op::OpINotEqual: return constant(a != b);
        case Op::OpUGreaterThan: return constant(a > b);
        case Op::OpUGreaterThanEqual: return constant(a >= b);
        case Op::OpULessThan: return constant(a < b);
        case Op::OpULessThanEqual: return constant(a <= b);
        case Op::OpSGreaterThan: return constant(sa > sb);
        case Op::OpSGreaterThanEqual: return constant(sa >= sb);
        case Op::OpSLessThan: return constant(sa < sb);
        case Op::OpSLessThanEqual: return constant(sa <= sb);
        // The mask keeps the host shift defined for counts of 32 and more: a count of 33 shifts by
        // 1.
        case Op::OpShiftRightLogical: return constant(a >> (b & 31));
        case Op::OpShiftRightArithmetic: return constant(static_cast<uint32_t>(sa >> (b & 31)));
        case Op::OpShiftLeftLogical: return constant(a << (b & 31));
        case Op::OpBitwiseOr: return constant(a | b);
        case Op::OpBitwiseXor: return constant(a ^ b);
        case Op::OpBitwiseAnd: return constant(a & b);
        case Op::OpNot: return constant(~a);
        // Five words mean a single value and parent pair is left, so the phi equals that value.
        // With two pairs it is dynamic even if both values agree.
        case Op::OpPhi: return count == 5 ? value(instruction[3]) : dynamic;
        default: return dynamic;
        }
    }

    // Rewrites a branch on a known condition to its one target, giving up a reference for every
    // label it no longer names and, last, its use of the condition. A condition not known to be
    // constant leaves the branch untouched.
    void foldBranch(uint32_t index) {
        uint32_t* instruction = at(index);
        const uint32_t opcode = opcodeOf(instruction);
        const uint32_t n = countOf(instruction);
        if (n < 2) return;
        const uint32_t condition = instruction[1];
        const SpirvValue c = value(condition);
        if (c.state != SpirvValue::Constant) return;
        if (opcode == op(Op::OpBranchConditional)) {
            if (n < 4) return;
            const uint32_t target = c.value != 0 ? instruction[2] : instruction[3];
            removeLabelReference(c.value != 0 ? instruction[3] : instruction[2]);
            uint32_t* start = instruction;
            // The OpSelectionMerge directly before goes too, since it may not precede a plain
            // OpBranch. Its label is released before start[1] overwrites it. The 3 merge words and
            // 4 branch words become a 2-word OpBranch in the merge's place and 5 removed words. An
            // OpLoopMerge stays, being allowed before OpBranch.
            if (index > 0 && present(index - 1) && opcodeOf(at(index - 1)) == op(Op::OpSelectionMerge) &&
                at(index - 1) + 3 == instruction) {
                removeLabelReference(at(index - 1)[1]);
                start = at(index - 1);
            }
            uint32_t* end = instruction + n;
            start[0] = (2u << 16) | op(Op::OpBranch);
            start[1] = target;
            for (uint32_t* p = start + 2; p < end; p++) *p = Removed;
        } else {
            uint32_t target = SpirvNone;
            // Literal and label pairs follow the default label. With cases 1 to A and 4 to B,
            // default D and value 4, A and D lose a reference and B becomes the target; with value
            // 9, A and B lose one and D stays.
            for (uint32_t p = 3; p + 1 < n; p += 2) {
                if (instruction[p] == c.value) {
                    if (target != SpirvNone) removeLabelReference(target);
                    target = instruction[p + 1];
                } else {
                    removeLabelReference(instruction[p + 1]);
                }
            }
            if (target == SpirvNone) {
                target = instruction[2];
            } else {
                removeLabelReference(instruction[2]);
            }
            // It remains an OpSwitch, now with just a default, so a preceding OpSelectionMerge is
            // still followed by an instruction it may precede.
            instruction[0] = (3u << 16) | op(Op::OpSwitch);
            instruction[1] = parser_.switchConstantId;
            instruction[2] = target;
            for (uint32_t p = 3; p < n; p++) instruction[p] = Removed;
            const uint32_t constant = definition(parser_.switchConstantId);
            // Counted before the old condition is released: if both are the same constant with one
            // use, the count goes 1, 2, 1 instead of reaching 0 and deleting it.
            if (constant != SpirvNone) s_.useCounts[constant]++;
        }
        s_.conditions.clear();
        s_.conditions.push_back(condition);
        removeResultUses(s_.conditions);
    }

    // Drops one reference to a label; a block left with none is removed, and the labels it named
    // are queued in turn. A work list replaces recursion, so long chains of blocks do not deepen
    // the stack. The operands of removed instructions are gathered and released once the blocks
    // are gone.
    void removeLabelReference(uint32_t label) {
        s_.labels.clear();
        s_.operands.clear();
        s_.labels.push_back(label);
        while (!s_.labels.empty()) {
            const uint32_t id = s_.labels.back();
            s_.labels.pop_back();
            const uint32_t block = definition(id);
            // A count already at zero is left alone, as decrementing it would wrap.
            if (block == SpirvNone || s_.inDegrees[block] == 0) continue;
            if (--s_.inDegrees[block] != 0) continue;
            // Unreachable: remove the block up to and including its terminator.
            for (uint32_t i = block; i < parser_.instructions.size(); i++) {
                if (!present(i)) continue;
                const uint32_t* instruction = at(i);
                const uint32_t opcode = opcodeOf(instruction);
                // Labels, operands and the opcode must all be taken before removeInstruction
                // overwrites the words.
                forEachLabelOperand(instruction, [&](uint32_t l) { s_.labels.push_back(l); });
                forEachIdOperand(instruction, [&](uint32_t o) { s_.operands.push_back(o); });
                removeInstruction(i);
                if (isTerminator(opcode)) break;
            }
        }
        removeResultUses(s_.operands);
    }

    // Takes the list by reference and empties it.
    void removeResultUses(std::vector<uint32_t>& list) {
        while (!list.empty()) {
            const uint32_t id = list.back();
            list.pop_back();
            const uint32_t index = definition(id);
            if (index == SpirvNone || !present(index) || s_.useCounts[index] == 0) continue;
            if (--s_.useCounts[index] != 0) continue;
            // A result without uses is removed and its own operands lose a use, so a whole chain
            // can go: once a comparison that fed only a folded branch is deleted, the values it
            // compared are released too.
            forEachIdOperand(at(index), [&](uint32_t o) { list.push_back(o); });
            removeInstruction(index);
        }
    }

    // The label operands of the first terminator of the block starting at `label`,
    // removed instructions passed over; false when there is no terminator.
    bool blockBranchesTo(uint32_t label, uint32_t block) const {
        // Here label is an instruction index while block is a label id, as forEachLabelOperand
        // yields ids.
        for (uint32_t i = label; i < parser_.instructions.size(); i++) {
            if (!present(i)) continue;
            const uint32_t* instruction = at(i);
            if (!isTerminator(opcodeOf(instruction))) continue;
            bool found = false;
            forEachLabelOperand(instruction, [&](uint32_t l) { found = found || l == block; });
            return found;
        }
        return false;
    }

    // Keeps only the pairs whose parent block still exists and still branches to the phi's block.
    // Repeating it on a trimmed phi changes nothing unless more edges have gone since.
    bool resolvePhi(uint32_t index) {
        uint32_t block = SpirvNone;
        for (uint32_t i = index; i-- > 0;) {
            const uint32_t* instruction = at(i);
            if (instruction[0] != Removed && opcodeOf(instruction) == op(Op::OpLabel)) {
                block = instruction[1];
                break;
            }
        }
        if (block == SpirvNone) return fail("Unable to find a label before OpPhi.");
        uint32_t* phi = at(index);
        const uint32_t n = countOf(phi);
        uint32_t write = 3;
        s_.droppedValues.clear();
        for (uint32_t k = 3; k + 1 < n; k += 2) {
            const uint32_t valueId = phi[k], parent = phi[k + 1];
            const uint32_t parentLabel = definition(parent);
            // Presence alone is not enough: a parent can survive while its folded branch now leads
            // elsewhere.
            if (parentLabel != SpirvNone && present(parentLabel) && blockBranchesTo(parentLabel, block)) {
                // Kept pairs slide down in place; write never passes k, so no unread pair is
                // overwritten. With n = 7 and the first pair dropped, words 5 and 6 move to 3 and
                // 4, the count becomes 5 and the old words 5 and 6 are marked removed.
                phi[write] = valueId;
                phi[write + 1] = parent;
                write += 2;
            } else {
                s_.droppedValues.push_back(valueId);
            }
        }
        phi[0] = (write << 16) | op(Op::OpPhi);
        for (uint32_t k = write; k < n; k++) phi[k] = Removed;
        removeResultUses(s_.droppedValues);
        return true;
    }

    void removeDeadDecorations() {
        for (uint32_t decoration : parser_.decorations) {
            if (!present(decoration)) continue;
            const uint32_t target = definition(at(decoration)[1]);
            // A decoration whose target has no known definition is kept; only a target that was
            // defined and then removed takes it along.
            if (target != SpirvNone && !present(target)) removeInstruction(decoration);
        }
    }

    // Needed even after resolveOperations, because a branch folded after a phi was visited can cut
    // another of its incoming edges.
    bool resolvePhis() {
        for (uint32_t phi : parser_.phis) {
            if (present(phi) && !resolvePhi(phi)) return false;
        }
        return true;
    }

    void compactInstructions() {
        // The module header stays in place, its id bound unchanged; gaps in the id numbering are
        // allowed.
        size_t write = HeaderWords;
        for (const SpirvInstruction& entry : parser_.instructions) {
            const uint32_t* instruction = w_ + entry.wordIndex;
            if (instruction[0] == Removed) continue;
            // The current header gives the length, so the tail cut from a shortened phi or switch
            // is left behind. For a branch folded into its merge, the merge's entry yields the
            // OpBranch and the old branch's entry is skipped as removed.
            const uint32_t count = countOf(instruction);
            if (count == 0) continue;
            if (optimize_ && isDebugInstruction(opcodeOf(instruction))) continue;
            // Source and destination may overlap, which memcpy does not allow.
            memmove(w_ + write, instruction, count * 4u);
            write += count;
        }
        output_.resize(write * 4);
    }
};

}  // namespace

// Uses the calling thread's scratch tables, so separate threads can run at once with separate
// outputs. False means the reason has been printed and the output is not to be used.
bool SpirvOptimizer::run(const SpirvParser& parser, const SpirvSpecConstant* constants, uint32_t count,
                         std::vector<uint8_t>& output, bool optimize) {
    return Run(parser, output, optimize).run(constants, count);
}

}  // namespace VE64
