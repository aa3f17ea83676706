#pragma once
// The four-slot ring the workload and present queues hand their records round:
// the producer (the Gfx thread) fills the slot at `write` and hands it on, the
// queue's thread reads at `read`, and `barrier` is the slot the producer may not
// enter (the one the thread still holds). `mutex` guards the three cursors and
// `changed` wakes whoever waits for one of them to move; the producer alone moves
// `write`, so it reads it without the lock.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace VE64 {

struct SlotRing {
    explicit SlotRing(uint32_t firstBarrier) : barrier(firstBarrier) {}

    // 3 when `write` is 0, else write - 1.
    uint32_t previousWriteIndex() const { return write == 0 ? 3 : write - 1; }
    // Hands the slot at `write` on: waits while the next slot is the barrier and
    // `running` holds, moves `write` there (counting it in `handedOn` when given)
    // and wakes the waiters.
    void handOn(const std::atomic<bool>& running, std::atomic<uint64_t>* handedOn = nullptr) {
        std::unique_lock lock(mutex);
        const uint32_t next = (write + 1) & 3;
        changed.wait(lock, [&] { return next != barrier || !running; });
        write = next;
        if (handedOn != nullptr) handedOn->fetch_add(1);
        lock.unlock();
        changed.notify_all();
    }
    // The thread's next slot: waits until one is written or `running` is cleared
    // (false then), takes it and moves `read` on; `queuedBehind`, when given,
    // tells whether another written slot waits behind it.
    bool take(const std::atomic<bool>& running, uint32_t& index, bool* queuedBehind = nullptr) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return read != write || !running; });
        if (!running) return false;
        index = read;
        read = (read + 1) & 3;
        if (queuedBehind != nullptr) *queuedBehind = write != read;
        return true;
    }
    // The thread reads the last written slot again.
    void repeatLast() {
        {
            std::lock_guard lock(mutex);
            read = previousWriteIndex();
        }
        changed.notify_all();
    }
    // The thread moves the barrier on, past the slot it let go of; the producer
    // may be waiting for exactly that slot.
    void releaseBarrier() {
        {
            std::lock_guard lock(mutex);
            barrier = (barrier + 1) & 3;
        }
        changed.notify_all();
    }
    uint32_t barrierCursor() {
        std::lock_guard lock(mutex);
        return barrier;
    }
    uint32_t readCursor() {
        std::lock_guard lock(mutex);
        return read;
    }

    uint32_t read = 0;
    uint32_t write = 0;
    uint32_t barrier;
    std::mutex mutex;
    std::condition_variable changed;
};

}  // namespace VE64
