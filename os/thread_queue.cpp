/*
 * Keeps game threads in singly linked lists threaded through their own records, with the running
 * queue's head in host memory and other heads in RDRAM. The single `next` and `queue` fields allow
 * a thread in one queue at a time.
 */
#include "os/thread_queue.h"

#include "os/os_system.h"

namespace n64os {

uint32_t* thread_queue_head(uint8_t* rdram, uint32_t queue) {
    if (queue == kRunningQueue) {
        return &os_system().scheduler.running_queue;
    }
    return reinterpret_cast<uint32_t*>(vuderu::rdram_at(rdram, queue));
}

void queue_insert_by_priority(uint8_t* rdram, uint32_t queue, uint32_t thread) {
    OSThread* t = thread_at(rdram, thread);
    uint32_t* link = thread_queue_head(rdram, queue);
    // `link` is the word to rewrite, either the head or a `next`, so an empty queue needs no
    // special case. Inserting priority 10 into 20, 10, 5 puts it right after 20.
    while (*link != 0 && thread_at(rdram, *link)->priority > t->priority) {
        link = &thread_at(rdram, *link)->next;
    }
    t->next = *link;
    t->queue = queue;
    *link = thread;
}

uint32_t thread_queue_pop(uint8_t* rdram, uint32_t queue) {
    uint32_t* head = thread_queue_head(rdram, queue);
    uint32_t thread = *head;
    OSThread* t = thread_at(rdram, thread);
    *head = t->next;
    t->queue = 0;
    return thread;
}

bool thread_queue_remove(uint8_t* rdram, uint32_t queue, uint32_t thread) {
    if (queue == 0) {
        return false;
    }
    uint32_t* link = thread_queue_head(rdram, queue);
    while (*link != 0) {
        if (*link == thread) {
            *link = thread_at(rdram, thread)->next;
            return true;
        }
        link = &thread_at(rdram, *link)->next;
    }
    return false;
}

bool thread_queue_empty(uint8_t* rdram, uint32_t queue) { return *thread_queue_head(rdram, queue) == 0; }

uint32_t thread_queue_peek(uint8_t* rdram, uint32_t queue) { return *thread_queue_head(rdram, queue); }

}  // namespace n64os
