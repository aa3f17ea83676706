/*
 * Builds a multisampling description either from fixed sample patterns or, when the device cannot
 * place samples, from its own positions for 4 samples.
 */
#include "renderer/shaders/multisampling.h"

#include <algorithm>

namespace VE64 {
namespace {

constexpr rhi::RenderMultisamplingLocation kPattern2[] = {{-4, -4}, {4, 4}};
constexpr rhi::RenderMultisamplingLocation kPattern4[] = {{-2, -6}, {6, -2}, {-6, 2}, {2, 6}};
constexpr rhi::RenderMultisamplingLocation kPattern8[] = {{0, -4}, {-2, 2}, {4, 0},  {-4, -6},
                                                          {-6, 4}, {-8, -2}, {2, 6}, {6, -8}};

}  // namespace

rhi::RenderMultisampling standardMultisampling(uint32_t sampleCount, bool sampleLocationsSupported,
                                               bool fourSamplesSupported) {
    rhi::RenderMultisampling result;
    if (!sampleLocationsSupported) {
        // A request for 8 leaves the description's default count here, so callers must read the
        // count from the result, not reuse the one they asked for.
        if (sampleCount == 4 && fourSamplesSupported) result.sampleCount = 4;
        return result;
    }
    result.sampleCount = sampleCount;
    result.sampleLocationsEnabled = sampleCount >= 2;
    // Writes as many locations as the pattern holds: 2 samples fill entries 0 and 1.
    auto copy = [&](const auto& pattern) { std::copy(std::begin(pattern), std::end(pattern), result.sampleLocations); };
    if (sampleCount == 2) copy(kPattern2);
    if (sampleCount == 4) copy(kPattern4);
    if (sampleCount == 8) copy(kPattern8);
    return result;
}

}  // namespace VE64
