#pragma once
// The game's message queues: rings of u32 messages in RDRAM with lists of
// threads blocked on an empty or a full ring. Only the running game thread
// touches them; every other host thread posts to the external queue, which the
// running game thread delivers at the start of each of its queue calls.
#include <cstdint>

namespace n64os {

// Event kinds, in the order of the requeue flags.
enum class EventKind : uint32_t { Timer = 0, SpTaskDone = 1, Si = 2, Ai = 3, Vi = 4, Pi = 5, Dp = 6 };

struct QueuedMessage {
    uint32_t queue;    // N64 address of the OSMesgQueue (0: a wake-up with no message)
    uint32_t message;
    bool jam;
    bool requeue;      // retry later when the queue is full
};

uint8_t* create_message_queue(uint8_t* rdram, uint32_t queue, uint32_t messages, int32_t capacity);
// 0 when sent, -1 when the queue was full and `block` was not 1.
int32_t send_message(uint8_t* rdram, uint32_t queue, uint32_t message, int32_t block);
int32_t jam_message(uint8_t* rdram, uint32_t queue, uint32_t message, int32_t block);
// 0 when a message was taken (stored at `destination` unless it is 0), -1 when
// the queue was empty and `block` was not 1.
int32_t receive_message(uint8_t* rdram, uint32_t queue, uint32_t destination, int32_t block);

// From any host thread.
void post_external_message(uint32_t queue, uint32_t message, bool jam, bool requeue);
void post_event_message(uint32_t queue, uint32_t message, bool jam, EventKind kind);
// Seven flags in event-kind order; a set flag makes full-queue messages of that
// kind wait in the external queue instead of being dropped.
void set_requeue_flags(bool timer, bool sp_task_done, bool si, bool ai, bool vi, bool pi, bool dp);

// On the running game thread.
void deliver_external_messages(uint8_t* rdram);
void wait_for_external_message(uint8_t* rdram);
void wait_for_external_message_timeout(uint8_t* rdram, uint32_t milliseconds);
// The idle loop of the game: sleeps on the external queue forever. C linkage, as
// generated C text calls it.
extern "C" [[noreturn]] void pause_self(uint8_t* rdram);
// Lets a thread blocked in the external-message wait see the exit flag.
void wake_external_waiter();
}  // namespace n64os
