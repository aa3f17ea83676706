#pragma once
// How often each instruction of a function runs, as register planning guesses it:
// eight times over for each loop around it, so that the registers of the deepest
// loops win the host registers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace N64Vuderu {

// Loops deeper than this weigh as this many.
inline constexpr uint32_t kLoopLevels = 5;

// By instruction: 8 to the power of the loops around it (at most kLoopLevels), from
// the control flow (`successors` as in RegisterFlow: up to two by instruction, the
// instruction count for none; instruction 0 is the entry). The loops are the cycles:
// each strongly connected part of the code is one, and the loops inside it are the
// parts that stay connected without the edges back to where it is entered (its
// heads). Edges back to one head, and a cycle entered at two places (a loop whose
// first pass starts in its middle), make one loop; so does a loop inside it whose
// head is where it is entered. A backward jump to where two paths join, with no way
// from there back to the jump, makes none. Code reached from no entry weighs 1.
std::vector<uint64_t> loop_weights(const std::vector<std::array<size_t, 2>>& successors);

// Levels counted by range_weights.
inline constexpr uint32_t kRangeLevels = 3;

// Without the control flow, from the backward branches' ranges (the first and last
// instruction each covers) over `n` instructions: 8 to the power of the ranges
// around an instruction, at most kRangeLevels. This also counts the backward jumps
// to shared code (a function's returns jumping back to its one epilogue), which
// weighs that code as a loop: right for a function that calls itself, whose
// epilogue runs once per call and whose loops each pass over a part of the work.
std::vector<uint64_t> range_weights(const std::vector<std::pair<uint32_t, uint32_t>>& ranges, size_t n);

}  // namespace N64Vuderu
