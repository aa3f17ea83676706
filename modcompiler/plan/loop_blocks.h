#pragma once
// Loops of one block closed by a backward bne: the shape that byte loops and counted
// loops both start from.

#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace N64Vuderu {

struct LoopBlock {
    size_t head = 0;    // index of the loop's first instruction (its label)
    size_t branch = 0;  // index of the bne going back to it (its delay slot follows)
};

// `named` (branch and jump targets, as often as named) sorted, each once, into `targets`
// (which may be `named` itself).
void sorted_targets(const std::vector<uint32_t>& named, std::vector<uint32_t>& targets);

// The loop closed by the backward bne at `b`, when it is one block: no other of the
// `targets` (branch and jump targets, sorted, each once) inside, no inserted code from the instruction
// before its head to its delay slot, no relocation inside.
std::optional<LoopBlock> loop_block_at(const Function& f, const std::vector<Instruction>& instructions, size_t b,
                                       const std::vector<uint32_t>& targets, const std::vector<Reloc>& relocs);

// Whether a bne of the function goes back to an instruction of it (no loop block
// without one: the loop searches need not look further).
bool has_backward_bne(const Function& f, const std::vector<Instruction>& instructions);

// Whether a relocation of `relocs` (sorted by address) lies in [from, to].
bool relocated_between(const std::vector<Reloc>& relocs, uint32_t from, uint32_t to);

}  // namespace N64Vuderu
