/*
 * Runs game threads on host threads, one at a time, by passing the processor from one context's
 * semaphore to the next. A thread gives up the processor by putting itself in a queue, signalling
 * the thread popped from the running queue, and waiting on its own semaphore. A thread is ended by
 * throwing `thread_terminated`, which unwinds to `host_thread_entry`; that passes the context to
 * the reaper, which joins the host thread and frees the context. At shutdown the exit flag must be
 * set before `stop_thread_reaper` wakes the waiting threads.
 */
#include "os/threads.h"

#include "os/lock_free.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "os/callbacks.h"
#include "os/errors.h"
#include "os/host_thread.h"
#include "os/message_queue.h"
#include "os/os_system.h"
#include "os/runtime_state.h"
#include "os/thread_queue.h"
#include "runtime/game_thread_entry.h"

namespace n64os {
namespace {

// What the calling host thread is (its game thread, if any): a fact of each
// thread, not of the owner's state.
thread_local uint32_t t_self = 0;
thread_local bool t_is_game_thread = false;
thread_local bool t_is_main_thread = false;

detail::SchedulerState& scheduler_state() { return os_system().scheduler; }

moodycamel::BlockingConcurrentQueue<UltraThreadContext*>& reaper_queue() { return scheduler_state().reaper_queue; }

[[noreturn]] void terminate_caller() { throw thread_terminated{}; }

void check_exit() {
    if (exit_requested()) {
        terminate_caller();
    }
}

uint32_t self_or(uint32_t thread) { return thread != 0 ? thread : t_self; }

// Hands a game thread's host thread the processor (or wakes it to unwind). Under
// the scheduler's lock and only while the reaper has not taken the context: a
// thread the exit already ended may be gone by the time another thread, which
// popped it from a queue a moment before the exit, signals it.
void signal_context(UltraThreadContext* context) {
    detail::SchedulerState& s = scheduler_state();
    std::lock_guard lock(s.mutex);
    if (s.live.count(context) != 0) {
        context->running.signal();
    }
}

void resume_thread(uint8_t* rdram, uint32_t thread) { signal_context(thread_at(rdram, thread)->context); }

// Signals the next thread without waiting, so the caller must then block or end, or two game
// threads would run at once.
void schedule_next_thread(uint8_t* rdram) {
    check_exit();
    if (thread_queue_empty(rdram, kRunningQueue)) {
        throw std::runtime_error("No threads left to run!\n");
    }
    uint32_t next = thread_queue_pop(rdram, kRunningQueue);
    resume_thread(rdram, next);
}

void await_resume(uint8_t* rdram, UltraThreadContext* context) {
    check_exit();
    context->running.wait();
    // Shutdown signals every live context, so a wake-up does not by itself mean this thread's
    // turn.
    check_exit();
    // Another thread cleared or replaced the record's context, so this thread has been destroyed;
    // the call with 0 throws.
    if (thread_at(rdram, t_self)->context != context) {
        destroy_thread(rdram, 0);
    }
}

void switch_to_thread(uint8_t* rdram, uint32_t thread) {
    // Read before the other thread is resumed, since that one may destroy this thread and clear
    // the field.
    UltraThreadContext* own = thread_at(rdram, t_self)->context;
    resume_thread(rdram, thread);
    await_resume(rdram, own);
}

void requeue_self_and_switch(uint8_t* rdram, uint32_t thread) {
    make_runnable(rdram, t_self);
    switch_to_thread(rdram, thread);
}

void host_thread_entry(uint8_t* rdram, uint32_t thread, uint32_t entry, gpr arg, UltraThreadContext* context) {
    t_self = thread;
    t_is_game_thread = true;
    set_host_thread_name(game_thread_name(rdram, thread));
    set_host_thread_priority(2);
    context->initialized.signal();

    bool resumed = true;
    try {
        await_resume(rdram, context);
    } catch (const thread_terminated&) {
        // Ended before its first turn: it never held the processor and must not hand it on.
        resumed = false;
    }
    OSThread* record = thread_at(rdram, thread);
    if (resumed && !exit_requested() && record->context == context) {
        // Sign-extended, as the N64's MIPS CPU holds 32-bit values in 64-bit registers: 0x80200000
        // becomes 0xFFFFFFFF80200000.
        gpr sp = static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(record->sp)));
        try {
            run_game_thread_entry(rdram, entry, sp, arg);
        } catch (const thread_terminated&) {
        }
    }
    // If another thread destroyed this one, `context` no longer matches and the processor is not
    // this thread's to hand on.
    if (resumed && !exit_requested() && record->context == context) {
        // The entry returned or the thread destroyed itself: hand the processor on.
        record->context = nullptr;
        try {
            schedule_next_thread(rdram);
        } catch (const thread_terminated&) {
        }
    }
    reaper_queue().enqueue(context);
}

void reap_finished_threads() {
    set_host_thread_name("Thread Reaper");
    detail::SchedulerState& s = scheduler_state();
    for (;;) {
        {
            std::lock_guard lock(s.mutex);
            if (s.reaper_exit && s.live.empty()) {
                return;
            }
        }
        UltraThreadContext* context = nullptr;
        // Times out after 10 ms so that the exit condition is looked at again even when no thread
        // ends.
        if (!s.reaper_queue.wait_dequeue_timed(context, 10'000)) {
            continue;
        }
        std::lock_guard lock(s.mutex);
        if (context->host.joinable()) {
            context->host.join();
        }
        s.live.erase(context);
        delete context;
    }
}

}  // namespace

void create_game_thread(uint8_t* rdram, uint32_t thread, int32_t id, uint32_t entry, gpr arg, uint32_t sp,
                        int32_t priority) {
    check_exit();
    OSThread* t = thread_at(rdram, thread);
    t->next = 0;
    t->queue = 0;
    t->priority = priority;
    t->id = id;
    t->state = kThreadStopped;
    t->sp = sp - 16;
    auto* context = new UltraThreadContext();
    t->context = context;
    {
        detail::SchedulerState& s = scheduler_state();
        // Keeps the reaper off until the handle is stored and the context listed; a thread that
        // ends at once could otherwise be freed first and then listed as live.
        std::lock_guard lock(s.mutex);
        context->host = std::thread(host_thread_entry, rdram, thread, entry, arg, context);
        s.live.insert(context);
    }
    // By the time this returns, the new thread has taken its name from the record and goes on to
    // wait for its first turn.
    context->initialized.wait();
}

void start_thread(uint8_t* rdram, uint32_t thread) {
    if (t_self != 0) {
        make_runnable(rdram, thread);
        yield_to_higher_priority(rdram);
    } else {
        // The first game thread, started by a host thread that runs none.
        thread_at(rdram, thread)->state = kThreadRunnable;
        resume_thread(rdram, thread);
    }
}

void destroy_thread(uint8_t* rdram, uint32_t thread) {
    // Throws without touching the record; `host_thread_entry` then finds its context still in
    // place and hands the processor on.
    if (thread == 0 || thread == t_self) {
        terminate_caller();
    }
    OSThread* t = thread_at(rdram, thread);
    if (t->state != kThreadStopped) {
        thread_queue_remove(rdram, t->queue, thread);
    }
    UltraThreadContext* context = t->context;
    if (context == nullptr) {
        return;
    }
    // Cleared before the signal, because the woken thread compares this field to learn that it was
    // destroyed.
    t->context = nullptr;
    signal_context(context);  // it wakes, finds its record taken and unwinds
}

void set_thread_priority(uint8_t* rdram, uint32_t thread, int32_t priority) {
    thread = self_or(thread);
    OSThread* t = thread_at(rdram, thread);
    if (t->priority == priority) {
        return;
    }
    t->priority = priority;
    if (thread != t_self && t->state != kThreadStopped) {
        // Re-insert only where it actually stood: a thread in no queue (it
        // stopped itself, or was popped) must not be linked into one.
        if (thread_queue_remove(rdram, t->queue, thread)) {
            // `thread_queue_remove` leaves `t->queue` set, so it still names the queue to return
            // to.
            queue_insert_by_priority(rdram, t->queue, thread);
        }
    }
    yield_to_higher_priority(rdram);
}

int32_t get_thread_priority(uint8_t* rdram, uint32_t thread) {
    return thread_at(rdram, self_or(thread))->priority;
}

int32_t get_thread_id(uint8_t* rdram, uint32_t thread) { return thread_at(rdram, self_or(thread))->id; }

// The caller must already be in a queue, as a message queue's waiter is, or no thread will find it
// to resume it.
void run_next_thread_and_wait(uint8_t* rdram) {
    if (t_self == 0) {
        throw std::runtime_error("A host thread that runs no game thread cannot wait for the processor");
    }
    UltraThreadContext* own = thread_at(rdram, t_self)->context;
    schedule_next_thread(rdram);
    await_resume(rdram, own);
}

void yield_to_higher_priority(uint8_t* rdram) {
    if (t_self == 0 || thread_queue_empty(rdram, kRunningQueue)) {
        return;
    }
    uint32_t head = thread_queue_peek(rdram, kRunningQueue);
    // Equal priority does not preempt: a running thread of priority 10 gives way to 11 but not to
    // 10.
    if (thread_at(rdram, head)->priority > thread_at(rdram, t_self)->priority) {
        thread_queue_pop(rdram, kRunningQueue);
        requeue_self_and_switch(rdram, head);
    }
}

// The thread must be in no other queue, since its one `next` link is overwritten. No switch
// happens here; that takes a later yield or wait.
void make_runnable(uint8_t* rdram, uint32_t thread) {
    queue_insert_by_priority(rdram, kRunningQueue, thread);
    thread_at(rdram, thread)->state = kThreadRunnable;
}

// `t_self` stays 0, so this thread's sends go straight to the rings, yet
// `yield_to_higher_priority` returns at once.
void set_main_thread() {
    t_is_main_thread = true;
    t_is_game_thread = true;
}

bool is_game_thread() { return t_is_game_thread; }
bool is_main_thread() { return t_is_main_thread; }

uint32_t current_thread() { return t_self; }

std::string game_thread_name(uint8_t* rdram, uint32_t thread) {
    OSThread* t = thread_at(rdram, thread);
    if (auto name = thread_callbacks().get_game_thread_name) {
        return name(t);
    }
    return "Game Thread " + std::to_string(t->id);
}

void start_thread_reaper() {
    detail::SchedulerState& s = scheduler_state();
    std::lock_guard lock(s.mutex);
    s.reaper_exit = false;
    s.reaper = std::thread(reap_finished_threads);
}

void stop_thread_reaper() {
    detail::SchedulerState& s = scheduler_state();
    {
        std::lock_guard lock(s.mutex);
        s.reaper_exit = true;
        for (UltraThreadContext* context : s.live) {
            context->running.signal();
        }
    }
    // A thread idling in the external-message wait holds the processor and
    // waits on no semaphore of its own: wake it too.
    wake_external_waiter();
    if (s.reaper.joinable()) {
        s.reaper.join();
    }
}

// Counts ended threads too until the reaper has joined them.
size_t live_thread_count() {
    detail::SchedulerState& s = scheduler_state();
    std::lock_guard lock(s.mutex);
    return s.live.size();
}

}  // namespace n64os
