#pragma once
// The live code generator's process-wide counters: functions, labels,
// trampolines and byte loops made so far. Reset when the runtime prepares the mods at start.

#include <atomic>
#include <cstdint>

namespace N64Vuderu {

struct LiveGeneratorCounters {
    std::atomic<uint64_t> functions{0};
    std::atomic<uint64_t> labels{0};
    std::atomic<uint64_t> trampolines{0};
    std::atomic<uint64_t> byte_loops{0};  // loops given eight-pass groups
    std::atomic<uint64_t> byte_loop_ends{0};  // of those, loops whose groups may make the last pass
    std::atomic<uint64_t> counted_loops{0};   // loops laid out pass after pass
    std::atomic<uint64_t> counted_host_layouts{0};    // of those, loops with a layout through host addresses
    std::atomic<uint64_t> counted_host_registers{0};  // registers holding host addresses in those layouts
    std::atomic<uint64_t> counted_known_counters{0};  // counters made once, after the passes
    std::atomic<uint64_t> indexed_loads{0};   // loads that form the address an addu before them would have made
    std::atomic<uint64_t> direct_accesses{0};  // loads and stores through a zero-extended base register (no lea)
    std::atomic<uint64_t> carry_flags{0};  // sltus that take the carry flag of the addition before them
};

LiveGeneratorCounters& live_generator_counters();

// Sets all the counters to 0.
void reset_live_generator_counters();

}  // namespace N64Vuderu
