#pragma once
// The data bound of a test program made with cv_add_test's MEMORY_BOUND
// (memory_bound.cpp).

#include <cstdint>

namespace cvtest {

// Whether the program bounded its data at start (not in sanitizer builds).
bool data_bounded();
// The bound it sets, in bytes.
uint64_t data_bound_bytes();

}  // namespace cvtest
