#pragma once
// Specialisation of a parsed SPIR-V module: the given specialization constants
// become ordinary constants; with optimisation on, the 32-bit integer and boolean
// values that follow from constants are computed, branches and switches on known
// conditions folded, unreachable blocks and values without uses removed, OpPhi
// pruned to the predecessors that remain, dead decorations and debug names dropped.
// Many threads may run at once on the same parsers: every table a run writes is
// thread-local and each caller passes its own output.
#include <cstdint>
#include <vector>

#include "renderer/shaders/spirv_parser.h"

namespace VE64 {

struct SpirvSpecConstant {
    uint32_t specId = 0;
    std::vector<uint32_t> values;  // value words in SPIR-V literal order, low-order word first
};

struct SpirvValue {
    enum State : uint32_t { Unsolved = 0, Constant = 1, Dynamic = 2 };
    uint32_t state = Unsolved;
    uint32_t value = 0;
};

class SpirvOptimizer {
public:
    // Makes in `output` the module of `parser` with `count` constants patched, and
    // with `optimize` the folded and cleaned module. False after one message on
    // stderr; `output` then holds the working copy as far as the run got.
    static bool run(const SpirvParser& parser, const SpirvSpecConstant* constants, uint32_t count,
                    std::vector<uint8_t>& output, bool optimize);
};

}  // namespace VE64
