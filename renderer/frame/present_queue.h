#pragma once
// The present queue, in its least form: presenting comes with the present
// thread. Until then every present counts as shown at once, so the workload
// thread never waits for one.
#include <cstdint>

namespace VE64 {

class PresentQueue {
public:
    // Returns once the present record `id` was shown or the queue stopped.
    void waitForPresentId(uint64_t id) { (void)id; }
};

}  // namespace VE64
