#pragma once
// Queues of game threads: a u32 word naming the first OSThread, the threads
// chained through `next` in descending priority. A queue is named by the N64
// address of its word; the running queue is a host word named 0xFFFFFFFF.
// Only the game thread that holds the processor touches them.
#include <cstdint>

#include "os/ultra_types.h"
#include "runtime/rdram.h"

namespace n64os {

inline OSThread* thread_at(uint8_t* rdram, uint32_t thread) {
    return reinterpret_cast<OSThread*>(vuderu::rdram_at(rdram, thread));
}

// Pointer to the word of a queue.
uint32_t* thread_queue_head(uint8_t* rdram, uint32_t queue);

// Inserts before the first thread of lower or equal priority, so that among
// equal priorities the most recently inserted comes first.
void queue_insert_by_priority(uint8_t* rdram, uint32_t queue, uint32_t thread);
// Removes the first thread and clears its `queue`; the queue must not be empty.
uint32_t thread_queue_pop(uint8_t* rdram, uint32_t queue);
// Unlinks the thread wherever it stands; false when the queue name is 0 or the
// thread is not in it. The thread's `queue` field is left as it was.
bool thread_queue_remove(uint8_t* rdram, uint32_t queue, uint32_t thread);
bool thread_queue_empty(uint8_t* rdram, uint32_t queue);
uint32_t thread_queue_peek(uint8_t* rdram, uint32_t queue);

}  // namespace n64os
