#pragma once
// Random MIPS programs written instruction by instruction, for the whole-program
// check of mod code (mod_program_check.h): shapes a C compiler seldom writes.
//
// A program is C text: a driver `cv_run(a, b, c, d)` (its `// cv-call:` lines give
// the arguments) that fills a 512-byte buffer, calls the assembly entry and folds
// the entry's result and the buffer into its result, and a top-level asm statement
// with the functions f0 ... fN, written as assembly. The entry sets every register
// the functions read, calls f0 and folds every register (and whether its upper
// half is its sign extension, which only a translation can get wrong) into v0.
// Each function calls and tail-calls only functions after it or itself (the
// recursion counted down by a register its callers set), and every loop counts a
// register no pass can change, so every program ends.
//
// The functions hold every conditional branch and its likely form, branch-and-link,
// delay slots that write what the target or the fall-through reads, branches to the
// function's tail jumps and returns and into their delay slots, jal and jalr with ra saved, recursion (once or
// twice a level), counted backward
// loops, byte loops, jump tables, calls and tail calls through tables of functions,
// unaligned lwl/lwr/swl/swr, HI and LO through mult, div, mthi and mtlo,
// operands that name one register twice, and the idioms the live generator makes in
// fewer instructions (rotations, multiplies by a shift and an add, masked shifts,
// constants in two halves, set-on-compares read by a branch). About two functions in five ("plain")
// have no jump tables, calls or jumps through registers, so that the live
// generator follows their control flow (its counted loops, byte loops and fused
// loads). No division by zero, no instruction that traps.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cvtest {

// How many times programs made each shape, by name.
struct AsmShapes {
    std::map<std::string, uint64_t> counts;
    void add(const std::string& name, uint64_t n = 1) { counts[name] += n; }
    void add(const AsmShapes& other);
    // "name count, name count, ..." in name order.
    std::string text() const;
};

struct AsmProgram {
    std::string source;
    AsmShapes shapes;
};

// The program of `seed` (the same text for the same seed on every host).
AsmProgram make_asm_program(uint64_t seed);

// Every shape a program may make, by the names AsmShapes counts.
const std::vector<std::string>& asm_shape_names();

}  // namespace cvtest
