#pragma once
// Time utilities of the renderer. All of them read the emulation's clock
// (`n64os::clock_ns`), so a manual clock drives them in tests.
//
// ProfilingTimer measures a stage again and again and keeps the last N samples
// (milliseconds) in a ring for the inspector's plots and averages.
// Timestamp is a start point reporting the time elapsed since it.
// preciseSleep waits for a deadline to well under a millisecond: it sleeps in
// 0.1 ms steps while a learned estimate of one step's length says it is safe,
// then spins.
#include <cstdint>
#include <mutex>
#include <vector>

namespace VE64 {

class ProfilingTimer {
public:
    explicit ProfilingTimer(uint32_t historySize);

    void start();
    // Adds the time since `start` (whole microseconds) to the running total;
    // returns the total in milliseconds.
    double end();
    void clear() { accumulated_ = 0.0; }
    // Writes the running total into the ring's next slot.
    void log();
    void logValue(double milliseconds);
    // Logs the time since the previous call and starts measuring again; the
    // first call logs about 0.
    void logAndRestart();
    void reset();

    uint32_t getIndex() const { return historyIndex_; }
    uint32_t getCount() const { return static_cast<uint32_t>(history_.size()); }
    const double* getHistory() const { return history_.data(); }
    const std::vector<double>& history() const { return history_; }
    double total() const { return accumulated_; }
    // Mean of every slot of the ring, unwritten (zero) slots included.
    double average() const;
    // The ring oldest first, copied under the ring's lock: other threads (the
    // developer overlay's plot) read it while the owner logs.
    std::vector<double> orderedHistory() const;

private:
    mutable std::mutex historyMutex_;  // the ring and its index
    std::vector<double> history_;
    uint32_t historyIndex_ = 0;
    double accumulated_ = 0.0;
    uint64_t startTime_ = 0;
};

class Timestamp {
public:
    Timestamp() { reset(); }
    void reset();
    int64_t elapsedMicroseconds() const;
    double elapsedMilliseconds() const { return elapsedMicroseconds() / 1000.0; }
    double elapsedSeconds() const { return elapsedMicroseconds() / 1000000.0; }

private:
    uint64_t startTime_ = 0;
};

// Returns once the clock has reached the deadline (nanoseconds of
// `n64os::clock_ns`). A deadline in the past returns at once.
void preciseSleep(int64_t deadlineNs);

// The calling thread's learned length of one 0.1 ms sleep step, in seconds.
double preciseSleepEstimate();

}  // namespace VE64
