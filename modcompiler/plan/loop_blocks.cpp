/*
 * Tells whether a backward bne closes a loop of one straight block, and gives its head and branch
 * as instruction indices. has_backward_bne is a single scan that lets a search stop early.
 * sorted_targets prepares the list that loop_block_at bisects, so it has to run first.
 */
#include "modcompiler/plan/loop_blocks.h"

#include <algorithm>

namespace N64Vuderu {

bool relocated_between(const std::vector<Reloc>& relocs, uint32_t from, uint32_t to) {
    // The first relocation at or past `from` settles it: when that one lies past `to`, so do the
    // later ones.
    const auto r = std::lower_bound(relocs.begin(), relocs.end(), from,
                                    [](const Reloc& x, uint32_t vram) { return x.address < vram; });
    return r != relocs.end() && r->address <= to;
}

std::optional<LoopBlock> loop_block_at(const Function& f, const std::vector<Instruction>& instructions, size_t b,
                                       const std::vector<uint32_t>& targets, const std::vector<Reloc>& relocs) {
    const Instruction& branch = instructions[b];
    if (branch.id() != InstrId::cpu_bne || b + 1 >= instructions.size()) return std::nullopt;
    const uint32_t head_vram = branch.branch_target();
    // Tested before the subtraction below, which would wrap for a head under f.vram. A bne to
    // itself passes.
    if (head_vram < f.vram || head_vram > branch.address()) return std::nullopt;
    const LoopBlock loop{(head_vram - f.vram) / 4, b};
    const uint32_t last = branch.address() + 4;  // the delay slot
    // Strictly past the head, whose own label is allowed. With the head at 0x100 and the bne at
    // 0x108, a target at 0x10C refuses the loop, one at 0x110 does not.
    const auto inside = std::upper_bound(targets.begin(), targets.end(), head_vram);
    if (inside != targets.end() && *inside <= last) return std::nullopt;
    for (size_t k = loop.head == 0 ? 0 : loop.head - 1; k <= b + 1; ++k)
        if (f.inserted_code.contains(static_cast<int32_t>(k))) return std::nullopt;
    if (relocated_between(relocs, head_vram, last)) return std::nullopt;
    return loop;
}

void sorted_targets(const std::vector<uint32_t>& named, std::vector<uint32_t>& targets) {
    if (&targets != &named) targets = named;
    std::sort(targets.begin(), targets.end());
    // unique drops only neighbouring duplicates, hence the sort before it.
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
}

bool has_backward_bne(const Function& f, const std::vector<Instruction>& instructions) {
    for (const Instruction& x : instructions)
        if (x.id() == InstrId::cpu_bne && x.branch_target() >= f.vram && x.branch_target() <= x.address()) return true;
    return false;
}

}  // namespace N64Vuderu
