#pragma once
// Aids for the game loop's use of the host's processors: the spin-yield hook of
// the frame loop's busy wait, and the optional thread sampler (CV_SAMPLE).
#include <cstdint>

namespace cv {

// The frame loop's busy wait calls this at the top of each pass: waits up to
// CV_YIELD_MS milliseconds (default 1, clamped to 0..100) for one event message
// and delivers it, then yields to a higher-priority game thread when one is
// ready. Runs on the game thread.
void spin_yield_hook(uint8_t* rdram);

// The CV_YIELD_MS value (read once).
uint32_t spin_yield_ms();

// Parses a CV_YIELD_MS value: null gives 1; else base 10 clamped to 0..100.
uint32_t parse_yield_ms(const char* value);

}  // namespace cv
