#include "modcompiler/plan/counted_loops.h"

#include "modcompiler/plan/loop_blocks.h"
#include "modcompiler/plan/register_flow.h"

#include <algorithm>
#include <optional>

namespace N64Vuderu {

namespace {

// An instruction a pass may hold: 32-bit integer operations that cannot trap, the
// integer loads and stores. No branch, jump, call, trap, HI or LO.
bool pass_instruction(const Instruction& x) {
    const uint32_t op = x.opcode();
    if (op == 0) {
        switch (x.funct()) {
        case 0: case 2: case 3: case 4: case 6: case 7:       // sll srl sra sllv srlv srav
        case 33: case 35: case 36: case 37: case 38: case 39:  // addu subu and or xor nor
        case 42: case 43:                                      // slt sltu
            return true;
        default: return false;
        }
    }
    switch (op) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:  // addiu ... lui
    case 0x20: case 0x21: case 0x23: case 0x24: case 0x25:                        // lb lh lw lbu lhu
    case 0x28: case 0x29: case 0x2B:                                              // sb sh sw
        return true;
    default: return false;
    }
}

// The constant an instruction sets its register to, for the forms of li and move $0.
std::optional<int32_t> constant_set(const Instruction& x) {
    const uint32_t op = x.opcode();
    if (op == 0x09 && x.rs() == 0) return x.simm16();                      // addiu r, $0, imm
    if (op == 0x0D && x.rs() == 0) return static_cast<int32_t>(x.imm16());  // ori r, $0, imm
    if (op == 0x0F) return static_cast<int32_t>(static_cast<uint32_t>(x.imm16()) << 16);  // lui
    if (op == 0 && (x.funct() == 33 || x.funct() == 37) && x.rs() == 0 && x.rt() == 0) return 0;  // addu/or r, $0, $0
    return std::nullopt;
}

// The last instruction writing register `r` in the straight run that falls into the
// instruction at `head`, outside delay slots and relocations; `first` takes its index.
std::optional<size_t> last_write_entering(const Function& f, const std::vector<Instruction>& ins, size_t head, int r,
                                          const std::vector<uint32_t>& targets, const std::vector<Reloc>& relocs,
                                          size_t& first) {
    for (size_t k = head; k-- > 0;) {
        const Instruction& x = ins[k];
        // A label between: the code may come in past the constant.
        if (k + 1 < head && std::binary_search(targets.begin(), targets.end(), f.vram + 4 * static_cast<uint32_t>(k + 1))) return std::nullopt;
        if (x.is_link() || x.is_jump() || x.id() == InstrId::cpu_syscall || x.id() == InstrId::cpu_break)
            return std::nullopt;
        if (f.inserted_code.contains(static_cast<int32_t>(k))) return std::nullopt;
        if (((register_writes(x) >> r) & 1) == 0) continue;
        // Set in a delay slot, it may not have run (a likely branch not taken).
        if (k > 0 && (ins[k - 1].is_branch() || ins[k - 1].is_jump())) return std::nullopt;
        if (relocated_between(relocs, x.address(), x.address())) return std::nullopt;
        first = std::min(first, k);
        return k;
    }
    return std::nullopt;
}

// The constant register `r` holds entering `head`.
std::optional<int32_t> value_entering(const Function& f, const std::vector<Instruction>& ins, size_t head, int r,
                                      const std::vector<uint32_t>& targets, const std::vector<Reloc>& relocs,
                                      size_t& first) {
    if (r == 0) return 0;
    const std::optional<size_t> k = last_write_entering(f, ins, head, r, targets, relocs, first);
    if (!k) return std::nullopt;
    const Instruction& x = ins[*k];
    const std::optional<int32_t> value = constant_set(x);
    if (value && static_cast<int>(x.opcode() == 0 ? x.rd() : x.rt()) != r) return std::nullopt;
    return value;
}

// How far the end register `end` lies past the counter entering `head`, when an addiu
// made it from the counter and the counter is not written after it.
std::optional<int32_t> distance_entering(const Function& f, const std::vector<Instruction>& ins, size_t head, int end,
                                         int counter, const std::vector<uint32_t>& targets,
                                         const std::vector<Reloc>& relocs, size_t& first) {
    if (end == 0) return std::nullopt;
    const std::optional<size_t> k = last_write_entering(f, ins, head, end, targets, relocs, first);
    if (!k) return std::nullopt;
    const Instruction& x = ins[*k];
    if (x.opcode() != 0x09 || static_cast<int>(x.rs()) != counter || static_cast<int>(x.rt()) != end) return std::nullopt;
    for (size_t j = *k + 1; j < head; ++j)
        if ((register_writes(ins[j]) >> counter) & 1) return std::nullopt;
    return x.simm16();
}

bool counted_loop_at(const Function& f, const std::vector<Instruction>& ins, size_t b,
                     const std::vector<uint32_t>& targets, const std::vector<Reloc>& relocs, CountedLoop& loop) {
    const std::optional<LoopBlock> block = loop_block_at(f, ins, b, targets, relocs);
    if (!block) return false;
    const Instruction& branch = ins[b];
    loop.head = block->head;
    loop.branch = b;
    const size_t length = b - loop.head + 1;  // the pass without the bne, with its delay slot
    // The counter: written once a pass, by an addiu of itself; the other side never.
    const int rs = static_cast<int>(branch.rs()), rt = static_cast<int>(branch.rt());
    uint32_t written = 0;
    int counter = 0;
    int32_t step = 0;
    size_t step_at = 0;
    int steps = 0;
    for (size_t k = loop.head; k <= b + 1; ++k) {
        if (k == b) continue;
        const Instruction& x = ins[k];
        if (!pass_instruction(x)) return false;
        const uint32_t w = register_writes(x);
        if (x.opcode() == 0x09 && x.rs() == x.rt() && x.rt() != 0 && (static_cast<int>(x.rt()) == rs || static_cast<int>(x.rt()) == rt)) {
            counter = static_cast<int>(x.rt());
            step = x.simm16();
            step_at = k;
            ++steps;
        } else if (((w >> rs) & 1) || ((w >> rt) & 1)) {
            return false;
        }
        written |= w;
    }
    if (steps != 1 || counter == 0 || step == 0) return false;
    loop.counter = counter;
    loop.end = counter == rs ? rt : rs;
    if (loop.end == loop.counter || ((written >> loop.end) & 1)) return false;
    loop.first = loop.head;
    const bool stepped_before = step_at < b;
    std::optional<int32_t> start = value_entering(f, ins, loop.head, loop.counter, targets, relocs, loop.first);
    std::optional<int32_t> end = value_entering(f, ins, loop.head, loop.end, targets, relocs, loop.first);
    if (!start || !end) {
        // Or the end made from the counter (a pointer and the address past an array):
        // the passes follow from the distance. The counter may come in with any upper
        // half; stepped, it is a word, so only a first comparison before any step
        // could see it: refused where that one would meet the end.
        loop.first = loop.head;
        start = 0;
        end = distance_entering(f, ins, loop.head, loop.end, loop.counter, targets, relocs, loop.first);
        if (!end || (!stepped_before && *end == 0)) return false;
        loop.relative = true;
    }
    // The bne compares the counter as the pass leaves it, or, stepped in the delay
    // slot, as the pass found it. 32-bit arithmetic: both sides are sign-extended
    // words, so the 64-bit comparison is the 32-bit one.
    uint32_t value = static_cast<uint32_t>(*start);
    for (uint32_t pass = 1; pass <= kCountedLoopMaxPasses; ++pass) {
        const uint32_t compared = stepped_before ? value + static_cast<uint32_t>(step) : value;
        value += static_cast<uint32_t>(step);
        if (compared == static_cast<uint32_t>(*end)) {
            if (pass * length > kCountedLoopMaxLength) return false;
            loop.passes = pass;
            loop.start = *start;
            loop.step = step;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CountedLoop> find_counted_loops(const Function& f, const std::vector<Instruction>& instructions,
                                            const std::vector<Reloc>& relocs) {
    if (!has_backward_bne(f, instructions)) return {};
    std::vector<uint32_t> targets;  // sorted, each once (see sorted_targets)
    std::vector<uint32_t> named;  // every branch or jump target, as often as it is named
    for (const Instruction& ins : instructions)
        if (ins.is_branch() || ins.id() == InstrId::cpu_j) named.push_back(ins.branch_target());
    sorted_targets(named, targets);
    std::vector<CountedLoop> loops;
    for (size_t b = 0; b < instructions.size(); ++b) {
        CountedLoop loop;
        if (!instructions[b].is_branch() || !counted_loop_at(f, instructions, b, targets, relocs, loop)) continue;
        // Entered only from above and by its own bne.
        const uint32_t head_vram = f.vram + 4 * static_cast<uint32_t>(loop.head);
        if (std::count(named.begin(), named.end(), head_vram) == 1) loops.push_back(loop);
    }
    return loops;
}

}  // namespace N64Vuderu
