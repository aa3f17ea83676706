#pragma once
// Counted loops: single-block loops whose number of passes is fixed where the code
// enters them. The counter is set to a constant just before the loop, stepped by a
// constant once a pass, and compared by the loop's bne with a register the loop
// leaves alone that also holds a constant there (or with the zero register), or
// that an addiu made from the counter (a pointer run to the end of an array). The
// live generator lays such a loop out as its passes one after another: the same
// instructions in the same order, without the comparison and the jump back.

#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"

#include <cstdint>
#include <vector>

namespace N64Vuderu {

struct CountedLoop {
    size_t head = 0;    // index of the loop's first instruction (its label)
    size_t branch = 0;  // index of the bne going back to it (its delay slot follows)
    size_t first = 0;   // the earliest of the instructions setting the counter and the end
    int counter = 0;
    int end = 0;
    int32_t start = 0;  // the counter's value entering the loop (0 for a relative one)
    int32_t step = 0;   // its step a pass
    uint32_t passes = 0;
    // The end was made from the counter (a pointer and the address past an array): the
    // counter's value is not known, only how far it goes.
    bool relative = false;
};

// The most passes a counted loop may have, and the most instructions it may come to
// laid out (passes times the instructions of a pass).
constexpr uint32_t kCountedLoopMaxPasses = 16;
constexpr uint32_t kCountedLoopMaxLength = 128;

// The counted loops of a function, by head index. `relocs`: the function's section's.
// A label the function's branches do not name (a jump table's) may still fall
// between `first` and the head: the translator checks those.
std::vector<CountedLoop> find_counted_loops(const Function& f, const std::vector<Instruction>& instructions,
                                            const std::vector<Reloc>& relocs);

}  // namespace N64Vuderu
