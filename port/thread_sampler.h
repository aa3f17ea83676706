#pragma once
// The thread sampler (on when CV_SAMPLE is present): every 10 ms it stops each
// other thread of the process for a moment and records where it is; every
// 2 seconds it prints which code of the program the threads are executing and
// which of its return addresses sit on the stacks of threads waiting in the
// system.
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

}  // namespace cv
