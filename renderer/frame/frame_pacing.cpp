/*
 * Turns a game rate and a display rate into display frames per game frame, their blend weights and
 * the next present time. The counter expects next() once per game frame, then weights() before
 * each frameUsed(), because all three work on the same running totals. The remaining functions
 * keep no state.
 */
#include "renderer/frame/frame_pacing.h"

#include <algorithm>

namespace VE64 {

void DisplayFrameCounter::reset(uint32_t gameRate, uint32_t targetRate) {
    accumulated = consumed = 0;
    lastGameRate = gameRate;
    lastTargetRate = targetRate;
}

uint32_t DisplayFrameCounter::next(uint32_t gameRate, uint32_t targetRate) {
    if (gameRate == 0) return 1;
    if (gameRate != lastGameRate || targetRate != lastTargetRate) reset(gameRate, targetRate);
    accumulated += targetRate;
    // At least one: consumed never runs more than a game frame ahead.
    uint32_t frames = static_cast<uint32_t>(std::max<int64_t>((accumulated - consumed) / gameRate, 1));
    if (frames >= 2 && catchUp) {
        // The frame given up counts as consumed, so the next count does not hand it back.
        consumed += gameRate;
        frames -= 1;
        catchUp = false;
    }
    return frames;
}

void DisplayFrameCounter::weights(uint32_t gameRate, uint32_t targetRate, float* previous, float* current) const {
    const float r = targetRate == 0 ? 1.0f : static_cast<float>(targetRate);
    // At 25 to 60, the second game frame has accumulated 120 and consumed 50, so base is -10:
    // previous clamps to 0 and current is 15/60 = 0.25.
    const int64_t base = consumed + targetRate - accumulated;
    *previous = std::clamp(static_cast<float>(base) / r, 0.0f, 1.0f);
    *current = std::clamp(static_cast<float>(base + gameRate) / r, 0.0f, 1.0f);
}

uint64_t presentDeadline(uint64_t lastPresentTime, uint32_t targetRate, uint32_t gameRate) {
    if (lastPresentTime == 0 || targetRate == 0 || targetRate <= gameRate) return 0;
    return lastPresentTime + 1000000000ull / targetRate;
}

uint32_t roundRefreshRate(uint32_t rate, bool interlaced) {
    if (interlaced) rate *= 2;
    if (rate % 10 == 9) rate += 1;
    return rate;
}

uint32_t combinedRefreshRate(uint32_t swapChainRate, uint32_t windowRate) {
    return std::min(swapChainRate == 0 ? 0xFFFFFFFFu : swapChainRate, windowRate);
}

}  // namespace VE64
