#pragma once
// Frame pacing rules shared by the workload and present threads, as plain
// functions of the rates involved.
//
// With a target rate R above the game rate e, each game frame yields about R/e
// display frames: `accumulated` gains R per game frame, `consumed` gains e per
// display frame (shown, dropped or abandoned), and the frames of one game frame
// are the whole game frames left between the two. A 25 fps game shown at 60 Hz
// yields 2, 2, 3, 2, 3, 2, 2, 3, ...
#include <cstdint>

namespace VE64 {

struct DisplayFrameCounter {
    int64_t accumulated = 0;
    int64_t consumed = 0;
    uint32_t lastGameRate = 0;
    uint32_t lastTargetRate = 0;
    // Set when the workload thread had to wait for the present thread; the next
    // count of two or more frames gives one up to catch up.
    bool catchUp = false;

    // Whether a game frame at `gameRate` is interpolated at `targetRate`
    // (`usable`: the frame is not a paused repetition and has a framebuffer to
    // interpolate).
    static bool interpolates(uint32_t gameRate, uint32_t targetRate, bool usable) {
        return usable && gameRate != 0 && targetRate > gameRate;
    }
    // Starts again from zero for the rate pair.
    void reset(uint32_t gameRate, uint32_t targetRate);
    // The display frames of the next interpolated game frame (at least 1); a
    // change of either rate starts again from zero first.
    uint32_t next(uint32_t gameRate, uint32_t targetRate);
    // One display frame of the current game frame was used up (shown or dropped).
    void frameUsed(uint32_t gameRate) { consumed += gameRate; }
    // The weights (previous, current) of the next display frame, each clamped to [0, 1].
    void weights(uint32_t gameRate, uint32_t targetRate, float* previous, float* current) const;
};

// Steady-clock nanoseconds the next present waits for, or 0 for no wait: only
// interpolated output (target above game rate) is paced, never the first present.
uint64_t presentDeadline(uint64_t lastPresentTime, uint32_t targetRate, uint32_t gameRate);

// A display mode's refresh rate as the renderer uses it: interlaced modes count
// both fields, and rates one below a multiple of ten round up (59 -> 60).
uint32_t roundRefreshRate(uint32_t rate, bool interlaced);

// The display refresh rate the renderer assumes: the lower of the swap chain's
// (0 = not reported, no limit) and the window's (0 = not measured: unknown) rates.
uint32_t combinedRefreshRate(uint32_t swapChainRate, uint32_t windowRate);

}  // namespace VE64
