#include "common/program_age.h"

#include <chrono>

namespace cvlog {
namespace {

// Read before any other static initialisation of the program (the lowest
// priority a program may take), so that what the program's start costs counts.
const std::chrono::steady_clock::time_point g_program_start __attribute__((init_priority(101))) =
    std::chrono::steady_clock::now();

}  // namespace

double seconds_since_program_start() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_program_start).count();
}

}  // namespace cvlog
