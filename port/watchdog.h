#pragma once
// The hang watchdog: a thread arms it around work that must return within a
// given time; when it does not, a report on standard error names the work and
// lists where the stuck thread was seen running. The thread is left running.
#include <cstdint>

namespace cv {

// Watches the calling thread for `seconds`; arming again replaces the label,
// the time and the deadline. `label` must outlive the arming (a constant string).
// Starts the watchdog thread on first use.
void arm_watchdog(const char* label, int seconds);

// Cancels the watch.
void disarm_watchdog();

// Hang reports written so far in this process.
uint64_t watchdog_hang_reports();

}  // namespace cv
