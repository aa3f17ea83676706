#pragma once
// The real-time signals with which the port interrupts a thread to read where it
// is: one for the hang watchdog and one for the thread sampler. A signal has one
// handler per process, so the two never share one (the sampler would count
// nothing once the watchdog had taken it).
#include <csignal>

namespace cv {

inline int watchdog_sample_signal() { return SIGRTMIN + 3; }
inline int thread_sampler_signal() { return SIGRTMIN + 4; }

}  // namespace cv
