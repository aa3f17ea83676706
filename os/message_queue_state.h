#pragma once
// The external queue and the requeue flags, a member of the OS emulation's owner.

#include <atomic>
#include <cstdint>

#include "os/lock_free.h"
#include "os/message_queue.h"

namespace n64os::detail {

struct ExternalMessagesState {
    moodycamel::BlockingConcurrentQueue<QueuedMessage> queue{192};
    std::atomic<uint32_t> requeue_mask{0};
};

}  // namespace n64os::detail
