#pragma once
// The registry's queue of save requests: any thread queues, the save thread
// takes them in order. The lock-free queue behind it is kept out of this header
// so that the registry's many includers do not compile it.

#include <chrono>
#include <memory>

#include "runtime/mods/mod_config_save.h"

namespace vuderu::mods {

class ConfigRequestQueue {
public:
    ConfigRequestQueue();
    ~ConfigRequestQueue();
    ConfigRequestQueue(const ConfigRequestQueue&) = delete;
    ConfigRequestQueue& operator=(const ConfigRequestQueue&) = delete;

    void enqueue(ModConfigQueueRequest request);
    // False, with `out` unchanged, when the queue is empty.
    bool try_dequeue(ModConfigQueueRequest& out);
    // Waits as long as it takes for the next request.
    void wait_dequeue(ModConfigQueueRequest& out);
    // Waits at most `timeout`; false when none came.
    bool wait_dequeue_timed(ModConfigQueueRequest& out, std::chrono::microseconds timeout);

private:
    struct Queue;
    std::unique_ptr<Queue> queue_;
};

}  // namespace vuderu::mods
