#pragma once
// Accumulates the time between start and end calls and keeps the last samples
// (one per log) for the inspector's plots.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace VE64 {

class ProfilingTimer {
public:
    explicit ProfilingTimer(uint32_t historySize) : history_(historySize, 0.0) {}

    void start() { started_ = Clock::now(); }
    // Adds the time since start; returns the running total in milliseconds.
    double end() {
        total_ += std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        return total_;
    }
    // Records the running total as the newest sample and clears it.
    void log() {
        if (!history_.empty()) {
            history_[cursor_] = total_;
            cursor_ = (cursor_ + 1) % history_.size();
        }
        total_ = 0.0;
    }
    void logAndRestart() {
        end();
        log();
        start();
    }
    void clear() {
        std::fill(history_.begin(), history_.end(), 0.0);
        cursor_ = 0;
        total_ = 0.0;
    }

    double total() const { return total_; }
    const std::vector<double>& history() const { return history_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_ = Clock::now();
    double total_ = 0.0;
    std::vector<double> history_;
    size_t cursor_ = 0;
};

}  // namespace VE64
