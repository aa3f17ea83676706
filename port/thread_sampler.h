#pragma once
// The thread sampler (on when CV_SAMPLE is present): every 10 ms it stops each
// other thread of the process for a moment and records where it is; every
// 2 seconds it prints which code of the program the threads are executing and
// which of its return addresses sit on the stacks of threads waiting in the
// system.
#include <cstdint>
#include <map>
#include <string>

namespace cv {

// Called just before the runtime starts; does nothing without CV_SAMPLE.
void sampler_start();
// Called after the runtime has returned: the sampler prints its last summary
// and its thread is joined.
void sampler_stop();

// What the running (or last) sampler has counted so far: its rounds, and the
// samples that found a thread executing the program's own code.
struct SamplerCounts {
    unsigned long long rounds = 0, executing = 0;
};
SamplerCounts sampler_counts();

// What a sampler has counted since it started: its rounds, the samples that
// found a thread waiting in the system, and by offset in the program the
// instruction pointers found executing it and the return addresses found on
// the stacks of waiting threads.
struct SamplerTotals {
    uint64_t rounds = 0, parked = 0;
    std::map<uint64_t, uint64_t> executing, returns;
    std::string module;  // the program's name, before each offset
};
// The summary the sampler prints every 2 seconds and when it stops: the counts,
// then the 6 most frequent executing offsets and the 40 most frequent return
// addresses, the most frequent first.
void print_sampler_summary(const SamplerTotals& totals);

}  // namespace cv
