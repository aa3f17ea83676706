#pragma once
// The multisampling description the renderer's targets are made with.
#include <cstdint>

#include "renderer/rhi/render_types.h"

namespace VE64 {

// With sample-location support the given count and, for 2, 4 and 8 samples, the
// standard sample pattern (sixteenths of a pixel from the pixel centre). Without
// it one sample, except 4 samples where the device has them
// (`fourSamplesSupported`): the graphics API's standard 4-sample positions are
// exactly the 4-sample pattern, so no locations need setting. 2 and 8 samples
// have other standard positions and stay at one.
rhi::RenderMultisampling standardMultisampling(uint32_t sampleCount, bool sampleLocationsSupported,
                                               bool fourSamplesSupported = false);

}  // namespace VE64
