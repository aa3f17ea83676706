/*
 * Moves messages into and out of rings in RDRAM and switches game threads when a blocking call
 * meets a full or empty ring. A game thread's send or receive first drains the external queue,
 * then works on its own ring, then yields to any thread of higher priority. Messages from host
 * threads reach a ring only when a game thread drains or waits on the external queue. The rings
 * carry no lock and rely on one game thread running at a time.
 */
#include "os/message_queue.h"

#include "os/lock_free.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "os/errors.h"
#include "os/os_system.h"
#include "os/runtime_state.h"
#include "os/thread_queue.h"
#include "os/threads.h"
#include "runtime/rdram.h"

namespace n64os {
namespace {

moodycamel::BlockingConcurrentQueue<QueuedMessage>& external_queue() { return os_system().external.queue; }

std::atomic<uint32_t>& requeue_mask() { return os_system().external.requeue_mask; }

OSMesgQueue* mq_at(uint8_t* rdram, uint32_t queue) {
    return reinterpret_cast<OSMesgQueue*>(vuderu::rdram_at(rdram, queue));
}

// A record whose fields would take a slot outside its array (or divide by
// zero) cannot be used safely: report it and end, rather than write anywhere.
OSMesgQueue* checked_queue(uint8_t* rdram, uint32_t queue) {
    OSMesgQueue* q = mq_at(rdram, queue);
    if (q->capacity <= 0 || q->count < 0 || q->count > q->capacity || q->first < 0 || q->first >= q->capacity) {
        char text[160];
        std::snprintf(text, sizeof text, "Corrupt message queue at 0x%08X: count %d, first %d, capacity %d", queue,
                      q->count, q->first, q->capacity);
        report_error(text);
        N64OS_FATAL_EXIT(1);
    }
    return q;
}

uint32_t slot_address(const OSMesgQueue* q, int32_t index) {
    return q->messages + static_cast<uint32_t>(index) * 4;
}

// Waiting senders are linked at `queue + 4`, waiting receivers at `queue + 0`. A call with `block`
// unset never switches threads, which lets `deliver_one` use it in the middle of a drain.
bool put_message(uint8_t* rdram, uint32_t queue, uint32_t message, bool jam, bool block) {
    OSMesgQueue* q = checked_queue(rdram, queue);
    // A loop, since another thread can fill the freed slot before this one gets the processor
    // back.
    while (q->count >= q->capacity) {
        if (!block) {
            return false;
        }
        queue_insert_by_priority(rdram, queue + 4, current_thread());
        run_next_thread_and_wait(rdram);
        q = checked_queue(rdram, queue);
    }
    int32_t slot;
    if (jam) {
        // Adding `capacity` keeps the dividend from going negative: with capacity 4, `first` 0
        // becomes 3.
        q->first = (q->first + q->capacity - 1) % q->capacity;
        slot = q->first;
    } else {
        // With capacity 4, `first` 3 and two messages held, the new one goes to slot 1.
        slot = (q->first + q->count) % q->capacity;
    }
    vuderu::store_u32(rdram, slot_address(q, slot), message);
    q->count += 1;
    // One receiver is woken per message, and it is merely made runnable; the switch comes with a
    // later yield.
    if (!thread_queue_empty(rdram, queue + 0)) {
        make_runnable(rdram, thread_queue_pop(rdram, queue + 0));
    }
    return true;
}

bool take_message(uint8_t* rdram, uint32_t queue, uint32_t destination, bool block) {
    OSMesgQueue* q = checked_queue(rdram, queue);
    while (q->count == 0) {
        if (!block) {
            return false;
        }
        queue_insert_by_priority(rdram, queue + 0, current_thread());
        run_next_thread_and_wait(rdram);
        q = checked_queue(rdram, queue);
    }
    if (destination != 0) {
        vuderu::store_u32(rdram, destination, vuderu::load_u32(rdram, slot_address(q, q->first)));
    }
    q->first = (q->first + 1) % q->capacity;
    q->count -= 1;
    if (!thread_queue_empty(rdram, queue + 4)) {
        make_runnable(rdram, thread_queue_pop(rdram, queue + 4));
    }
    return true;
}

int32_t send_or_jam(uint8_t* rdram, uint32_t queue, uint32_t message, int32_t block, bool jam) {
    // A host thread cannot block on the ring, so `block` is ignored and the result is 0 even if
    // the message is later dropped for a full ring.
    if (!is_game_thread()) {
        post_external_message(queue, message, jam, false);
        return 0;
    }
    deliver_external_messages(rdram);
    bool sent = put_message(rdram, queue, message, jam, block == 1);
    // Runs even after a failed send, because the drain above may have made a thread runnable.
    yield_to_higher_priority(rdram);
    return sent ? 0 : -1;
}

void throw_if_exiting() {
    if (exit_requested()) {
        throw thread_terminated{};
    }
}

// Puts one external message without blocking; true when it is done with
// (delivered or dropped), false when it must be retried later.
bool deliver_one(uint8_t* rdram, const QueuedMessage& m) {
    if (m.queue == 0) {
        return true;  // a wake-up, nothing to deliver
    }
    return put_message(rdram, m.queue, m.message, m.jam, false) || !m.requeue;
}

}  // namespace

uint8_t* create_message_queue(uint8_t* rdram, uint32_t queue, uint32_t messages, int32_t capacity) {
    OSMesgQueue* q = mq_at(rdram, queue);
    q->receivers = 0;
    q->senders = 0;
    q->count = 0;
    q->first = 0;
    q->capacity = capacity;
    q->messages = messages;
    return reinterpret_cast<uint8_t*>(q);
}

int32_t send_message(uint8_t* rdram, uint32_t queue, uint32_t message, int32_t block) {
    return send_or_jam(rdram, queue, message, block, false);
}

int32_t jam_message(uint8_t* rdram, uint32_t queue, uint32_t message, int32_t block) {
    return send_or_jam(rdram, queue, message, block, true);
}

int32_t receive_message(uint8_t* rdram, uint32_t queue, uint32_t destination, int32_t block) {
    deliver_external_messages(rdram);
    bool taken = take_message(rdram, queue, destination, block == 1);
    yield_to_higher_priority(rdram);
    return taken ? 0 : -1;
}

void post_external_message(uint32_t queue, uint32_t message, bool jam, bool requeue) {
    external_queue().enqueue(QueuedMessage{queue, message, jam, requeue});
}

void post_event_message(uint32_t queue, uint32_t message, bool jam, EventKind kind) {
    // Read when the message is posted, so a later `set_requeue_flags` does not alter messages
    // already queued. For Vi, kind 4, a mask of 0x10 gives 1.
    bool requeue = (requeue_mask().load(std::memory_order_relaxed) >> static_cast<uint32_t>(kind)) & 1;
    post_external_message(queue, message, jam, requeue);
}

void set_requeue_flags(bool timer, bool sp_task_done, bool si, bool ai, bool vi, bool pi, bool dp) {
    const bool flags[7] = {timer, sp_task_done, si, ai, vi, pi, dp};
    uint32_t mask = 0;
    for (uint32_t k = 0; k < 7; ++k) {
        mask |= static_cast<uint32_t>(flags[k]) << k;
    }
    requeue_mask().store(mask);
}

void deliver_external_messages(uint8_t* rdram) {
    // Messages to retry are set aside until the queue is drained; posting them back inside the
    // loop would dequeue them again and never end while their ring stays full.
    thread_local std::vector<QueuedMessage> held;
    QueuedMessage m;
    while (external_queue().try_dequeue(m)) {
        if (!deliver_one(rdram, m)) {
            held.push_back(m);
        }
    }
    for (const QueuedMessage& h : held) {
        post_external_message(h.queue, h.message, h.jam, h.requeue);
    }
    held.clear();
}

void wait_for_external_message(uint8_t* rdram) {
    throw_if_exiting();
    QueuedMessage m;
    external_queue().wait_dequeue(m);
    // The wait may have been ended by a shutdown wake-up, so the flag is tested again before RDRAM
    // is touched.
    throw_if_exiting();
    if (!deliver_one(rdram, m)) {
        post_external_message(m.queue, m.message, m.jam, m.requeue);
    }
}

void wait_for_external_message_timeout(uint8_t* rdram, uint32_t milliseconds) {
    throw_if_exiting();
    QueuedMessage m;
    if (!external_queue().wait_dequeue_timed(m, static_cast<int64_t>(milliseconds) * 1000)) {
        return;
    }
    throw_if_exiting();
    if (!deliver_one(rdram, m)) {
        post_external_message(m.queue, m.message, m.jam, m.requeue);
    }
}

void pause_self(uint8_t* rdram) {
    // Left only by an exception, such as the `thread_terminated` thrown once the exit flag is set.
    for (;;) {
        wait_for_external_message(rdram);
        yield_to_higher_priority(rdram);
    }
}

void wake_external_waiter() { post_external_message(0, 0, false, false); }

}  // namespace n64os
