// Linked into the test programs whose tests drive threads (cv_add_test's
// MEMORY_BOUND): at start the program's data is bounded (RLIMIT_DATA: its heap
// and its private writable mappings, thread stacks among them), so that a fault
// that makes it grow without end fails it (allocations fail: std::bad_alloc, or
// the runtime's own out-of-memory exit) instead of taking the machine's memory.
// Child processes inherit the bound. Address space is not bounded (RLIMIT_AS):
// the runtime reserves 4 GiB of it that it never fills. Sanitizer builds run
// unbounded: their shadow memory is reserved as private writable mappings of
// terabytes, which count as data.
#include "tests/support/memory_bound.h"

#include <sys/resource.h>

namespace cvtest {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr rlim_t kBound = rlim_t{CV_TEST_MEMORY_BOUND_MIB} << 20;

// A tighter bound given from outside (ulimit -d) is kept.
const bool bounded = [] {
    if (kSanitized) return false;
    rlimit limit{};
    if (::getrlimit(RLIMIT_DATA, &limit) != 0) return false;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= kBound) return true;
    limit.rlim_cur = limit.rlim_max != RLIM_INFINITY && limit.rlim_max < kBound ? limit.rlim_max : kBound;
    return ::setrlimit(RLIMIT_DATA, &limit) == 0;
}();

}  // namespace

bool data_bounded() { return bounded; }
uint64_t data_bound_bytes() { return kBound; }

}  // namespace cvtest
