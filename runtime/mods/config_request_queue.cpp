#include "runtime/mods/config_request_queue.h"

#include <utility>

#include <concurrentqueue/blockingconcurrentqueue.h>

namespace vuderu::mods {

struct ConfigRequestQueue::Queue {
    moodycamel::BlockingConcurrentQueue<ModConfigQueueRequest> requests;
};

ConfigRequestQueue::ConfigRequestQueue() : queue_(std::make_unique<Queue>()) {}
ConfigRequestQueue::~ConfigRequestQueue() = default;

void ConfigRequestQueue::enqueue(ModConfigQueueRequest request) { queue_->requests.enqueue(std::move(request)); }

bool ConfigRequestQueue::try_dequeue(ModConfigQueueRequest& out) { return queue_->requests.try_dequeue(out); }

void ConfigRequestQueue::wait_dequeue(ModConfigQueueRequest& out) { queue_->requests.wait_dequeue(out); }

bool ConfigRequestQueue::wait_dequeue_timed(ModConfigQueueRequest& out, std::chrono::microseconds timeout) {
    return queue_->requests.wait_dequeue_timed(out, timeout.count());
}

}  // namespace vuderu::mods
