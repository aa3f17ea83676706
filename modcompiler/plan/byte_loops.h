#pragma once
// Byte loops: single-block loops that only load and store bytes through pointers
// stepped by one and end when a stepped register meets a register the loop leaves
// alone (a copy, a fill). The live generator runs eight passes of such a loop at a
// time where the pointers' low bits are known, reading and writing the same bytes
// in the same order as the loop does.

#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"

#include <cstdint>
#include <vector>

namespace N64Vuderu {

struct ByteLoopStep {
    enum class Kind : uint8_t { LoadUnsigned, LoadSigned, Store, Step };
    Kind kind = Kind::Step;
    int reg = 0;     // loaded, stored or stepped register
    int base = 0;    // address register of a load or store
    int32_t imm = 0; // offset of a load or store, amount of a step (+1 or -1)
    size_t index = 0;  // instruction index in the function
};

struct ByteLoop {
    size_t head = 0;    // index of the loop's first instruction (its label)
    size_t branch = 0;  // index of the bne going back to it (its delay slot follows)
    std::vector<ByteLoopStep> steps;  // one pass in the order it runs, the delay slot last
    std::vector<int> bases;           // distinct address registers, one or two
    int counter = 0;  // the stepped register the bne compares
    int end = 0;      // the register it is compared with (not written by the loop)
    int stride = 0;   // the counter's step
    // The bne runs its delay slot first and jumps on its comparison (the live
    // generator's form): the code right after that jump is the loop's exit.
    bool exit_after_branch = false;
};

// The largest offset a byte loop's loads and stores may have (either sign).
constexpr int32_t kByteLoopMaxOffset = 32;

// The byte loops of a function, by head index. `relocs`: the function's section's.
std::vector<ByteLoop> find_byte_loops(const Function& f, const std::vector<Instruction>& instructions,
                                      const std::vector<Reloc>& relocs);

}  // namespace N64Vuderu
