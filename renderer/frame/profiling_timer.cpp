/*
 * Collects stage times in a ring of samples and waits for deadlines, all on one clock. A sample is
 * made by start, end, log and clear in that order; end adds to a running total, so several
 * start/end pairs can form one sample. The mutex covers the ring and its index, but start and end
 * touch the total and start time without it, so one thread should do the measuring. Sleep
 * statistics are kept per thread and carry over from one wait to the next.
 */
#include "renderer/frame/profiling_timer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

#include "os/clock.h"

namespace VE64 {

namespace {

uint64_t now() { return static_cast<uint64_t>(n64os::clock_ns()); }

// The running statistics of one thread's sleep steps (Welford's variance).
struct SleepStatistics {
    // In seconds: the mean plus two standard deviations once a step has been learned. The seed is
    // the nominal 0.1 ms step and counts as one sample, so the variance's divisor, count - 1, is
    // at least 1 from the first learned step on.
    double estimate = 0.0001;
    double mean = 0.0001;
    double m2 = 0.0;
    uint64_t count = 1;
};

thread_local SleepStatistics sleepStatistics;

constexpr int64_t kSleepStepNs = 100000;
constexpr double kLearnLimitSeconds = 0.002;

void sleepStep() {
    n64os::ClockSource& source = n64os::clock_source();
    // The wall clock sleeps in whole milliseconds; a step must be far shorter.
    if (dynamic_cast<n64os::WallClock*>(&source) != nullptr) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(kSleepStepNs));
    } else {
        source.sleep_until_ns(source.now_ns() + kSleepStepNs);
    }
}

}  // namespace

ProfilingTimer::ProfilingTimer(uint32_t historySize) : history_(historySize, 0.0) {}

void ProfilingTimer::start() { startTime_ = now(); }

double ProfilingTimer::end() {
    const uint64_t microseconds = (now() - startTime_) / 1000;
    accumulated_ += static_cast<double>(microseconds) / 1000.0;
    // Zero marks the timer as stopped, which logAndRestart tests; each end therefore needs its own
    // start before it.
    startTime_ = 0;
    return accumulated_;
}

void ProfilingTimer::log() { logValue(accumulated_); }

void ProfilingTimer::logValue(double milliseconds) {
    std::lock_guard lock(historyMutex_);
    // An empty ring has no slot to write, and the modulo below would divide by zero.
    if (history_.empty()) return;
    history_[historyIndex_] = milliseconds;
    historyIndex_ = (historyIndex_ + 1) % static_cast<uint32_t>(history_.size());
}

void ProfilingTimer::logAndRestart() {
    if (startTime_ == 0) {
        clear();
        start();
    }
    end();
    log();
    clear();
    start();
}

void ProfilingTimer::reset() {
    std::lock_guard lock(historyMutex_);
    std::fill(history_.begin(), history_.end(), 0.0);
    historyIndex_ = 0;
    accumulated_ = 0.0;
}

double ProfilingTimer::average() const {
    std::lock_guard lock(historyMutex_);
    if (history_.empty()) return 0.0;
    return std::accumulate(history_.begin(), history_.end(), 0.0) / static_cast<double>(history_.size());
}

std::vector<double> ProfilingTimer::orderedHistory() const {
    std::lock_guard lock(historyMutex_);
    std::vector<double> ordered;
    ordered.reserve(history_.size());
    // The next slot to write holds the oldest sample: with 4 slots and index 1 the order is 1, 2,
    // 3, 0.
    for (size_t i = 0; i < history_.size(); ++i) ordered.push_back(history_[(historyIndex_ + i) % history_.size()]);
    return ordered;
}

void Timestamp::reset() { startTime_ = now(); }

int64_t Timestamp::elapsedMicroseconds() const { return (static_cast<int64_t>(now() - startTime_)) / 1000; }

void preciseSleep(int64_t deadlineNs) {
    const int64_t remaining = deadlineNs - n64os::clock_ns();
    if (remaining < 0) return;
    SleepStatistics& s = sleepStatistics;
    double seconds = static_cast<double>(remaining) / 1e9;
    int64_t last = n64os::clock_ns();
    while (seconds > s.estimate) {
        sleepStep();
        const int64_t t = n64os::clock_ns();
        const double observed = static_cast<double>(t - last) / 1e9;
        last = t;
        seconds -= observed;
        // A longer step still shortens the remaining wait, but a single stall must not raise the
        // estimate and cause long spins later.
        if (observed < kLearnLimitSeconds) {
            s.count += 1;
            const double delta = observed - s.mean;
            s.mean += delta / static_cast<double>(s.count);
            s.m2 += delta * (observed - s.mean);
            // If the first step takes 0.3 ms, the mean becomes 0.2 ms, m2 2e-8 and the estimate
            // about 0.48 ms, so sleeping stops once no more than that remains.
            s.estimate = s.mean + 2.0 * std::sqrt(s.m2 / static_cast<double>(s.count - 1));
        }
    }
    while (n64os::clock_ns() < deadlineNs) {
    }
}

double preciseSleepEstimate() { return sleepStatistics.estimate; }

}  // namespace VE64
