/*
 * Finds small loops that move bytes through pointers stepped by one, and describes a pass of each
 * as a list of steps. For a branch, loop_block_at supplies the enclosing block, pass_step
 * classifies its instructions one by one, and byte_loop_at then checks how the registers are used
 * together. One unsuitable instruction rejects the whole loop. find_byte_loops tries the
 * function's branches in turn and finally drops loops whose head is the target of more than one
 * back edge.
 */
#include "modcompiler/plan/byte_loops.h"

#include "modcompiler/plan/loop_blocks.h"

#include <algorithm>
#include <array>

namespace N64Vuderu {

namespace {

using Kind = ByteLoopStep::Kind;

// One instruction of a byte loop's pass, or false when it is of no such loop.
bool pass_step(const Instruction& ins, size_t index, ByteLoopStep& step) {
    // step is filled in before the limits are tested, so its contents count only when the result
    // is true.
    const int32_t imm = ins.simm16();
    step.index = index;
    switch (ins.id()) {
    case InstrId::cpu_lbu:
    case InstrId::cpu_lb:
        step.kind = ins.id() == InstrId::cpu_lbu ? Kind::LoadUnsigned : Kind::LoadSigned;
        step.reg = static_cast<int>(ins.rt());
        step.base = static_cast<int>(ins.rs());
        step.imm = imm;
        // Register 0 is refused as destination because a load into it has no effect, and as base
        // because it is no pointer.
        return step.reg != 0 && step.base != 0 && imm >= -kByteLoopMaxOffset && imm <= kByteLoopMaxOffset;
    case InstrId::cpu_sb:
        step.kind = Kind::Store;
        step.reg = static_cast<int>(ins.rt());
        step.base = static_cast<int>(ins.rs());
        step.imm = imm;
        // Unlike a load, a store may use register 0 as its value: that is how a loop clears
        // memory.
        return step.base != 0 && imm >= -kByteLoopMaxOffset && imm <= kByteLoopMaxOffset;
    case InstrId::cpu_addiu:
        step.kind = Kind::Step;
        step.reg = static_cast<int>(ins.rt());
        step.imm = imm;
        // Source and destination must be the same register, so that the instruction is a step in
        // place and not a copy with an offset.
        return step.reg != 0 && ins.rs() == ins.rt() && (imm == 1 || imm == -1);
    default: return false;
    }
}

// The loop of the backward bne at `b`, when it is a byte loop.
bool byte_loop_at(const Function& f, const std::vector<Instruction>& instructions, size_t b,
                  const std::vector<uint32_t>& targets, const std::vector<Reloc>& relocs, ByteLoop& loop) {
    const std::optional<LoopBlock> block = loop_block_at(f, instructions, b, targets, relocs);
    if (!block) return false;
    const Instruction& branch = instructions[b];
    loop.head = block->head;
    loop.branch = b;
    std::vector<size_t> order;
    // The order of execution is the body, then the delay slot. With head 10 and the bne at 13, the
    // pass is 10, 11, 12, 14; the bne itself becomes no step.
    for (size_t k = loop.head; k < b; ++k) order.push_back(k);
    order.push_back(b + 1);
    // Bit masks with one bit per register: bit r of stepped is set when the pass steps register r,
    // and bit r of loaded when it loads into it.
    uint32_t stepped = 0, loaded = 0;
    std::array<int, 32> stride{};
    for (size_t k : order) {
        ByteLoopStep step;
        if (!pass_step(instructions[k], k, step)) return false;
        if (step.kind == Kind::Step) {
            if ((stepped >> step.reg) & 1) return false;  // stepped once a pass
            stepped |= 1u << step.reg;
            stride[step.reg] = step.imm;
        } else if (step.kind != Kind::Store) {
            loaded |= 1u << step.reg;
        }
        // Bases are kept distinct, so several loads and stores through one pointer at different
        // offsets count as one.
        if (step.kind != Kind::Step && std::find(loop.bases.begin(), loop.bases.end(), step.base) == loop.bases.end())
            loop.bases.push_back(step.base);
        loop.steps.push_back(step);
    }
    if (loop.bases.empty() || loop.bases.size() > 2) return false;
    // The counter is stepped before the bne; the other side is left alone.
    const int rs = static_cast<int>(branch.rs()), rt = static_cast<int>(branch.rt());
    // The bne may name its operands in either order, so the stepped one is taken as the counter.
    // If neither is stepped, rt is chosen here and the next test rejects the loop.
    const bool rs_counts = ((stepped >> rs) & 1) != 0;
    loop.counter = rs_counts ? rs : rt;
    loop.end = rs_counts ? rt : rs;
    if (loop.counter == 0 || ((stepped >> loop.counter) & 1) == 0) return false;
    // The other side must hold still for the whole pass. This also refuses a bne between two
    // stepped registers.
    if (((stepped | loaded) >> loop.end) & 1) return false;
    // The delay slot runs after the comparison, so a counter stepped there would be compared with
    // its old value. Steps of other registers are allowed in it.
    if (loop.steps.back().kind == Kind::Step && loop.steps.back().reg == loop.counter) return false;
    loop.stride = stride[loop.counter];
    // Loaded registers are only loaded and stored: no address, step or comparison.
    for (int base : loop.bases)
        if ((loaded >> base) & 1) return false;
    // A register both loaded and stepped would not be a plain byte value nor a regular counter, so
    // the two sets must not overlap.
    return (loaded & stepped) == 0;
}

}  // namespace

std::vector<ByteLoop> find_byte_loops(const Function& f, const std::vector<Instruction>& instructions,
                                      const std::vector<Reloc>& relocs) {
    // A quick way out for functions with no backward bne, which spares collecting the targets.
    if (!has_backward_bne(f, instructions)) return {};
    std::vector<uint32_t> targets;
    for (const Instruction& ins : instructions)
        if (ins.is_branch() || ins.id() == InstrId::cpu_j) targets.push_back(ins.branch_target());
    sorted_targets(targets, targets);
    std::vector<ByteLoop> loops;
    for (size_t b = 0; b < instructions.size(); ++b) {
        // A fresh loop for each attempt, because byte_loop_at may have added steps and bases
        // before it gives up.
        ByteLoop loop;
        if (instructions[b].is_branch() && byte_loop_at(f, instructions, b, targets, relocs, loop))
            loops.push_back(std::move(loop));
    }
    // The head is an instruction index, while branch targets are addresses, so it is converted at
    // four bytes an instruction: index 3 lies at f.vram + 12.
    const auto head_vram = [&](const ByteLoop& loop) { return f.vram + 4 * static_cast<uint32_t>(loop.head); };
    // One loop a head: a second back edge to the same head makes it no single block.
    std::vector<ByteLoop> single;
    for (const ByteLoop& loop : loops) {
        // Counts jumps and branches at or after the head that go to it, including the loop's own
        // bne. Entries from before the head do not count. With two back edges both candidates are
        // dropped, not just the second.
        const size_t backs = static_cast<size_t>(std::count_if(instructions.begin(), instructions.end(), [&](const Instruction& ins) {
            return (ins.is_branch() || ins.id() == InstrId::cpu_j) && ins.address() >= head_vram(loop) &&
                   ins.branch_target() == head_vram(loop);
        }));
        if (backs == 1) single.push_back(loop);
    }
    return single;
}

}  // namespace N64Vuderu
